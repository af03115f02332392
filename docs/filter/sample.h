#pragma once

#include "window/Window.h"

namespace kirra {

// A type's own comment.
class Sample {
public:
    // The operation table, in its fixed order.

    // The first operation's own line.
    virtual void First();
    // Two lines that document
    // the second operation.
    virtual void Second();

    // A group of fields.

    int width = 0;  // a field's trailing line
    int height = 0;
};

}  // namespace kirra
