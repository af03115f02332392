#pragma once

#include <cstdint>
#include <string_view>

#include "window/Window.h"

namespace kirra {

// A window that echoes typed characters into its client area, one cell at a
// time, wrapping at the right edge and starting again at the top-left corner
// at the bottom. It keeps no text: a redraw of the window erases it.
class TextWindow : public Window {
public:
    TextWindow(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2, std::int16_t kind,
               std::string_view caption);

    // The window operation the text window extends.
    void HandleEvent(Event& event) override;

    // Its own operations, appended in this order.
    virtual void ClampCursor();
    virtual void SetTextColor(std::uint16_t newColor);
    virtual void SetBackColor(std::uint16_t newColor);

    // The cell written last, in screen coordinates: x of its left edge, y of
    // the top of its line.
    std::int16_t cursorX = 0;
    std::int16_t cursorY = 0;
    std::uint16_t textColor = 15;
    std::uint16_t backColor = 0;
};

}  // namespace kirra
