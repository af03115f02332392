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
    // A text window covering (x1, y1)-(x2, y2) with the title `caption`, white on black.
    TextWindow(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2, std::int16_t kind,
               std::string_view caption);

    // The window operation the text window extends.

    void HandleEvent(Event& event) override;

    // Its own operations, appended in this order.

    // Brings the cursor cell back inside the client area.
    virtual void ClampCursor();
    // The colour of the characters typed from now on.
    virtual void SetTextColor(std::uint16_t newColor);
    // The colour of the cells behind the characters typed from now on.
    virtual void SetBackColor(std::uint16_t newColor);

    // The cell written last, in screen coordinates: x of its left edge.
    std::int16_t cursorX = 0;
    std::int16_t cursorY = 0;  // the top of the line of the cell written last
    std::uint16_t textColor = 15;  // the colour of typed characters
    std::uint16_t backColor = 0;  // the colour behind typed characters
};

}  // namespace kirra
