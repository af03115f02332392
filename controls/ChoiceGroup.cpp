/*
 * Draws a captioned column of items and turns presses and keys into cursor moves and calls of Act,
 * which the derived types define. Draw and ItemAt take their rows from the same ItemTop, so a
 * press hits the row that was painted. HandleEvent changes the state first, then repaints the
 * whole group, and clears the codes it used so that the form does not act on them again.
 */
#include "controls/ChoiceGroup.h"

#include <utility>

#include "controls/GraphicsScope.h"
#include "input/Input.h"
#include "input/Keys.h"
#include "platform/graph/Graph.h"

namespace kirra {

ChoiceGroup::ChoiceGroup(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2,
                         std::string_view caption, std::vector<std::string> texts)
    : Control(x1, y1, x2, y2, caption), items(std::move(texts))
{
}

int ChoiceGroup::ItemTop(std::size_t index) const
{
    // The caption takes the first row: with bounds.y1 at 100, item 0 begins at 116 and item 2 at
    // 148.
    return bounds.y1 + itemHeight + static_cast<int>(index) * itemHeight;
}

void ChoiceGroup::Draw()
{
    shown_ = true;
    GraphicsScope scope;
    FillRect(bounds, faceColor);
    // An etched frame under the caption's line holds the items.
    const int top = bounds.y1 + itemHeight / 2;
    graph::SetColor(darkColor);
    graph::Rectangle(bounds.x1, top, bounds.x2 - 1, bounds.y2 - 1);
    graph::SetColor(lightColor);
    graph::Rectangle(bounds.x1 + 1, top + 1, bounds.x2, bounds.y2);
    const int captionWidth = graph::TextWidth(title.view());
    if (!title.empty()) {
        // Painted after the frame, this wipes a gap in its top edge for the caption to stand in.
        FillRect(Rect{static_cast<std::int16_t>(bounds.x1 + 6), bounds.y1, static_cast<std::int16_t>(bounds.x1 + 10 + captionWidth),
                      static_cast<std::int16_t>(top + 2)},
                 faceColor);
        graph::SetColor(InkColor());
        graph::OutTextXY(bounds.x1 + 8, bounds.y1, title.view());
    }
    for (std::size_t i = 0; i < items.size(); ++i) {
        const int y = ItemTop(i);
        if (y + itemHeight > bounds.y2) break;
        const int markY = y + (itemHeight - markSide) / 2;
        DrawMark(i, bounds.x1 + 8, markY);
        graph::SetColor(InkColor());
        graph::OutTextXY(bounds.x1 + 8 + markSide + 6, y, items[i]);
        if (i == cursor) {
            DrawFocus(Rect{static_cast<std::int16_t>(bounds.x1 + 8 + markSide + 3), static_cast<std::int16_t>(y),
                           static_cast<std::int16_t>(bounds.x1 + 8 + markSide + 9 + graph::TextWidth(items[i])),
                           static_cast<std::int16_t>(y + itemHeight - 1)});
        }
    }
}

std::size_t ChoiceGroup::ItemAt(const Point& p) const
{
    if (!PointInRect(p, bounds)) return std::string::npos;
    for (std::size_t i = 0; i < items.size(); ++i) {
        const int y = ItemTop(i);
        if (p.y >= y && p.y < y + itemHeight) return i;
    }
    return std::string::npos;
}

bool ChoiceGroup::MoveCursor(int step)
{
    // Signed, so that -1 from item 0 gives -1 and is refused instead of wrapping to a huge index.
    const auto target = static_cast<long>(cursor) + step;
    if (items.empty() || target < 0 || target >= static_cast<long>(items.size())) return false;
    cursor = static_cast<std::size_t>(target);
    return true;
}

void ChoiceGroup::HandleEvent(Event& event)
{
    if (!enabled) return;
    if (event.mouseCode == mouseLeftPressed) {
        const std::size_t at = ItemAt(event.where);
        if (at != std::string::npos) {
            cursor = at;
            Act(at);
            // Dialog passes a press on without DrawTitle(true), so the group takes the focus
            // itself.
            focused = true;
            Draw();
            // Waits only after the repaint, so the new mark shows while the button is still held.
            WaitForRelease();
        }
        event.mouseCode = mouseNone;
    }
    if (event.keyCode == 0 || event.modified) return;
    bool used = true;
    switch (event.keyCode) {
    case keys::Up:
    case keys::Left:
        used = MoveCursor(-1);
        break;
    case keys::Down:
    case keys::Right:
        used = MoveCursor(1);
        break;
    case keys::Space:
        if (cursor < items.size()) Act(cursor);
        break;
    default:
        used = false;
        break;
    }
    // At either end MoveCursor returns false, and the arrow key stays in the event for the caller.
    if (!used) return;
    event.keyCode = 0;
    Draw();
}

void ChoiceGroup::WriteState(StateWriter& state)
{
    Control::WriteState(state);
    state.Number("cursor", static_cast<std::int64_t>(cursor));
}

}  // namespace kirra
