/*
 * Echoes each printable key straight onto the screen at a cursor that advances cell by cell.
 * HandleEvent lets the base window act first, then sets its own font and colours, clamps the
 * cursor, draws the character and restores the graphics state. The cursor is in screen
 * coordinates, so ClampCursor must run before each use to follow the client area.
 */
#include "controls/TextWindow.h"

#include "input/Input.h"
#include "platform/graph/Graph.h"

namespace kirra {

TextWindow::TextWindow(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2, std::int16_t kind,
                       std::string_view caption)
    : Window(x1, y1, x2, y2, kind, caption)
{
    backColor = 0;
    textColor = 15;
    clientColor = 0;
    // The frame is not laid out yet; the first ClampCursor brings the
    // cursor into the client area whatever it starts as.
    cursorX = client.x1;
    cursorY = client.y1;
}

void TextWindow::ClampCursor()
{
    if (cursorX < client.x1) cursorX = client.x1;
    if (cursorY < client.y1) cursorY = client.y1;
    if (cursorX > client.x2) cursorX = client.x2;
    if (cursorY > client.y2) cursorY = client.y2;
}

void TextWindow::SetTextColor(std::uint16_t newColor)
{
    textColor = newColor;
}

void TextWindow::SetBackColor(std::uint16_t newColor)
{
    backColor = newColor;
    clientColor = newColor;
}

void TextWindow::HandleEvent(Event& event)
{
    Window::HandleEvent(event);

    // Font, colour and fill are shared by everything that draws, so they are saved here; a return
    // added before the restoring calls at the end would leak this window's settings.
    graph::TextSettingsType savedText{};
    graph::GetTextSettings(savedText);
    const int savedColor = graph::GetColor();
    graph::FillSettingsType savedFill{};
    graph::GetFillSettings(savedFill);
    graph::SetTextStyle(graph::SMALL_FONT, graph::HORIZ_DIR, 5);
    graph::SetTextJustify(graph::LEFT_TEXT, graph::TOP_TEXT);

    const int cw = graph::TextWidth("M");
    // Three pixels between lines.
    const int lh = graph::TextHeight("M") + 3;
    graph::SetFillStyle(graph::SOLID_FILL, static_cast<int>(backColor));
    graph::SetColor(static_cast<int>(textColor));

    ClampCursor();

    if (event.keyCode != 0 && event.printable) {
        // The cursor names the cell written last, so it moves before the
        // character is drawn.
        cursorX = static_cast<std::int16_t>(cursorX + cw);
        // Wraps when a whole cell no longer fits: with client.x2 at 100 and cw 8, a cell may start
        // at 92 but not at 93.
        if (cursorX > client.x2 - cw) {
            cursorX = client.x1;
            cursorY = static_cast<std::int16_t>(cursorY + lh);
        }
        if (cursorY > client.y2 - lh) {
            cursorX = client.x1;
            cursorY = client.y1;
        }
        HideMouse();
        // Text output leaves the background as it is, so the cell is filled first to erase an
        // older character.
        graph::Bar(cursorX, cursorY + 2, cursorX + cw - 1, cursorY + lh);
        const char character = static_cast<char>(event.charCode);
        graph::OutTextXY(cursorX, cursorY, std::string_view(&character, 1));
        ShowMouse();
    }

    graph::SetColor(savedColor);
    graph::SetTextJustify(savedText.horiz, savedText.vert);
    graph::SetTextStyle(savedText.font, savedText.direction, savedText.charSize);
    graph::SetFillStyle(savedFill.pattern, savedFill.color);
}

}  // namespace kirra
