#pragma once

#include "controls/Dialog.h"

namespace kirra {

// The manager's own window, inserted first and never closed: a small window
// at the top-left corner titled "KIRRA-Manager" that shows the logo "Kirra",
// scaled to its client area, with a dark grey shadow.
class Desktop : public Dialog {
public:
    Desktop();

    void DrawContents() override;
};

}  // namespace kirra
