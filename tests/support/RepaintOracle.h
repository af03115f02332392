#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "input/Rect.h"

namespace kirra {

class WindowManager;

namespace testing_support {

// Whether the screen shows what the windows draw: the whole screen is
// repainted, as the main loop does after a window's restore, and compared
// with what it showed before. Left out are the pixels that a redraw rightly
// changes: the client area of a text window (typed text is not kept) and a
// dialog's children (the active child's look), where such a window is the
// one in front. The form controls and action buttons are compared: they
// draw from their fields (text, caret and its blink, focus, choice), so a
// repaint must show what they showed.
//
// The repaint draws every window at its own place, so afterwards every
// window's frame is laid out for where it is; the check itself reads them so.
class RepaintOracle {
public:
    struct Result {
        std::size_t differing = 0;
        // The first differing pixel in reading order and the rectangle that
        // holds them all; meaningful when differing is not 0.
        int firstX = 0;
        int firstY = 0;
        Rect extent{};
        // The colour there before and after the repaint.
        std::uint8_t shown = 0;
        std::uint8_t redrawn = 0;
    };

    static Result Check(WindowManager& manager);

private:
    // For each pixel, row by row, whether a redraw may change it.
    static std::vector<bool> ErasableMask(WindowManager& manager);
};

}  // namespace testing_support

}  // namespace kirra
