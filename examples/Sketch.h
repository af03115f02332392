#pragma once

#include <cstdint>
#include <string_view>

#include <kirra/window/Window.h>

namespace example {

// A window type of its own: the frame, title bar, moving, resizing and the
// system menu are the base Window's; only the client area is this type's.
// It draws a small bar chart with the window's client-relative operations,
// so it follows the window wherever the user moves or stretches it.
class Sketch : public kirra::Window {
public:
    static constexpr std::uint16_t firstBarColor = 9;  // light blue

    Sketch(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2, std::string_view caption);

    // Called by Draw with the mouse cursor already hidden, after the frame
    // and the empty client area have been painted.
    void DrawContents() override;

    // Gives the bars the next colour of the palette's bright half; the
    // caller repaints the window.
    void NextColor();

    std::uint16_t barColor = firstBarColor;
};

}  // namespace example
