/*
 * Places and paints a push button, and shows a press by painting it sunken and then raised again.
 * Both looks go through Paint, which reads the current bounds, owner rectangle and caption colour.
 * Move recomputes bounds from the owner rectangle, so that rectangle has to be set before moving
 * or drawing.
 */
#include "controls/Button.h"

#include "input/Input.h"
#include "platform/graph/Graph.h"

namespace kirra {

Button::Button(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2, std::int16_t depth,
               std::string_view caption, std::int16_t faceColor)
{
    // A button takes none of the general window defaults: only the fields
    // that it draws and places itself with are set.
    bounds = Rect{x1, y1, x2, y2};
    minWidth = minimumSide;
    minHeight = minimumSide;
    // A side that is too short grows to the right or downwards: x1 = 10 and x2 = 30 give x2 = 50.
    if (x2 - x1 < minWidth) bounds.x2 = static_cast<std::int16_t>(x1 + minWidth);
    if (y2 - y1 < minHeight) bounds.y2 = static_cast<std::int16_t>(y1 + minHeight);
    // Move places the button from these offsets, not from bounds, so a negative start becomes the
    // owner's edge there.
    offsetX = x1 < 0 ? std::int16_t{0} : x1;
    offsetY = y1 < 0 ? std::int16_t{0} : y1;

    title = caption;
    color = static_cast<std::uint16_t>(faceColor);
    captionColor = 8;
    borderWidth = depth;
    hotkey = ExtractHotkey();
}

bool Button::InsideOwner() const
{
    return bounds.x1 >= ownerRect.x1 && bounds.x2 <= ownerRect.x2 && bounds.y1 >= ownerRect.y1 &&
           bounds.y2 <= ownerRect.y2;
}

void Button::Paint(Look look)
{
    // A button that reaches beyond its owner would paint over the frame, so
    // it is not drawn at all.
    if (!InsideOwner()) return;

    // The early return stays above this call, so hiding is matched by ShowMouse at the end.
    HideMouse();
    graph::TextSettingsType savedText{};
    graph::GetTextSettings(savedText);
    const int savedColor = graph::GetColor();
    graph::SetTextStyle(graph::SMALL_FONT, graph::HORIZ_DIR, 5);

    const auto depth = static_cast<std::uint16_t>(borderWidth);
    if (look == Look::raised) DrawBevel(bounds.x1, bounds.y1, bounds.x2, bounds.y2, 15, 8, 7, depth);
    else DrawBevel(bounds.x1, bounds.y1, bounds.x2, bounds.y2, 8, 15, 7, depth);

    const int w = bounds.x2 - bounds.x1;
    const int h = bounds.y2 - bounds.y1;
    const int cw = graph::TextWidth("M");
    const int ch = graph::TextHeight("M");
    ShortString caption = title;
    // The limit leaves room for the bevel: w = 80, cw = 8 and borderWidth = 2 give 8 characters.
    caption.Cut(cw > 0 ? w / cw - borderWidth : 0);
    // The caption is centred as if every character were as wide as "M".
    const int tw = static_cast<int>(caption.size()) * cw;
    int x = bounds.x1 + w / 2 - tw / 2;
    int y = bounds.y1 + h / 2 - ch;
    if (look == Look::raised) {
        graph::SetColor(static_cast<int>(captionColor));
    } else {
        graph::SetColor(0);
        x += 5;
        y += 5;
    }
    graph::OutTextXY(x, y, caption.view());

    graph::SetColor(savedColor);
    graph::SetTextJustify(savedText.horiz, savedText.vert);
    graph::SetTextStyle(savedText.font, savedText.direction, savedText.charSize);
    ShowMouse();
}

void Button::Draw()
{
    Paint(Look::raised);
}

void Button::DrawPressed()
{
    Paint(Look::sunken);
}

void Button::DrawTitle(bool active)
{
    if (active) {
        captionColor = 8;
        Draw();
    } else {
        captionColor = 15;
        Draw();
        // Set back to 8, so that a later plain Draw, such as the one ending a press, does not use
        // the inactive colour.
        captionColor = 8;
    }
}

void Button::Move(Event&)
{
    // The size is taken before x1 and y1 change; afterwards it would mix old and new edges.
    const int w = bounds.x2 - bounds.x1;
    const int h = bounds.y2 - bounds.y1;
    bounds.x1 = static_cast<std::int16_t>(ownerRect.x1 + offsetX);
    bounds.y1 = static_cast<std::int16_t>(ownerRect.y1 + offsetY);
    bounds.x2 = static_cast<std::int16_t>(bounds.x1 + w);
    bounds.y2 = static_cast<std::int16_t>(bounds.y1 + h);
}

void Button::HandleEvent(Event& event)
{
    constexpr std::uint16_t enterKey = 28;
    const bool clicked = event.mouseCode == mouseLeftPressed && PointInRect(event.where, bounds);
    // The event is left unchanged, so the caller still sees the click or Enter.
    if (clicked || event.keyCode == enterKey) {
        DrawPressed();
        Pause(pressMilliseconds);
        Draw();
    }
}

std::uint16_t Button::ExtractHotkey()
{
    const std::string_view text = title.view();
    const std::size_t p = text.find('&');
    if (p == std::string_view::npos) return 0;
    // Read before the erase, because text is a view into title. "&Open" gives 'O' (79), and
    // "Open&" gives 0.
    const std::uint16_t key = p + 1 < text.size() ? static_cast<unsigned char>(text[p + 1]) : 0;
    title.Erase(p);
    return key;
}

}  // namespace kirra
