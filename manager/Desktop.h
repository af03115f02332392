#pragma once

#include "controls/Dialog.h"

namespace kirra {

// The manager's own window, inserted first and never closed: a small window
// at the top-left corner titled "KIRRA-Manager" that shows the logo "Kirra",
// scaled to its client area, with a dark grey shadow.
class Desktop : public Dialog {
public:
    // The desktop window at the top-left corner.
    Desktop();

    // Draws the logo, scaled to the client area, with its shadow.
    void DrawContents() override;
};

}  // namespace kirra
