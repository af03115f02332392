#pragma once

#include "platform/Palette.h"

namespace kirra {

namespace hosts {

// Where the screen lies in a window: a whole-number scale, so that every
// screen pixel is a square of the same size, centred with black bars round
// it. Used in window coordinates for the pointer and in output pixels for
// drawing.
struct Letterbox {
    int scale = 1;
    int x = 0;  // left edge of the screen's picture
    int y = 0;  // top edge

    // The largest scale at which the screen fits `width` x `height` (at
    // least 1, cropping a window too small for the screen), centred.
    static Letterbox Fit(int width, int height)
    {
        int s = width / pc::screenWidth < height / pc::screenHeight ? width / pc::screenWidth
                                                                    : height / pc::screenHeight;
        if (s < 1) s = 1;
        return Letterbox{s, (width - pc::screenWidth * s) / 2, (height - pc::screenHeight * s) / 2};
    }

    // The screen pixel under a window position; outside the picture it lies
    // off the screen, for the driver to clamp.
    [[nodiscard]] int ScreenX(int windowX) const { return FloorDiv(windowX - x, scale); }
    [[nodiscard]] int ScreenY(int windowY) const { return FloorDiv(windowY - y, scale); }

    // The window position at the centre of a screen pixel.
    [[nodiscard]] int WindowX(int screenX) const { return x + screenX * scale + scale / 2; }
    [[nodiscard]] int WindowY(int screenY) const { return y + screenY * scale + scale / 2; }

private:
    static int FloorDiv(int a, int b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }
};

}  // namespace hosts

}  // namespace kirra
