/*
 * Turns a value from 0 to maximum into a thumb's place in a trough, and presses, drags, wheel
 * turns and keys back into a value. The rectangles are worked out from bounds and the current
 * fields at each call, so drawing and hit tests agree. HandleEvent sends its changes through
 * SetValue, which clamps, redraws and then notifies. SetRange clamps and redraws but does not
 * notify.
 */
#include "controls/ScrollBar.h"

#include <algorithm>

#include "controls/GraphicsScope.h"
#include "input/Input.h"
#include "input/Keys.h"
#include "platform/graph/Graph.h"

namespace kirra {

namespace {
std::int16_t S16(int v) { return static_cast<std::int16_t>(v); }
}  // namespace

ScrollBar::ScrollBar(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2, Orientation way)
    : Control(x1, y1, x2, y2, ""), orientation(way)
{
}

Rect ScrollBar::UpBox() const
{
    if (Lying()) return Rect{bounds.x1, bounds.y1, S16(bounds.x1 + (bounds.y2 - bounds.y1)), bounds.y2};
    return Rect{bounds.x1, bounds.y1, bounds.x2, S16(bounds.y1 + (bounds.x2 - bounds.x1))};
}

Rect ScrollBar::DownBox() const
{
    if (Lying()) return Rect{S16(bounds.x2 - (bounds.y2 - bounds.y1)), bounds.y1, bounds.x2, bounds.y2};
    return Rect{bounds.x1, S16(bounds.y2 - (bounds.x2 - bounds.x1)), bounds.x2, bounds.y2};
}

Rect ScrollBar::Trough() const
{
    // The trough starts one pixel past the first arrow box and ends one before the second; in a
    // bar too short for both it comes out empty, its end before its start.
    if (Lying()) return Rect{S16(UpBox().x2 + 1), bounds.y1, S16(DownBox().x1 - 1), bounds.y2};
    return Rect{bounds.x1, S16(UpBox().y2 + 1), bounds.x2, S16(DownBox().y1 - 1)};
}

Rect ScrollBar::Thumb() const
{
    const Rect t = Trough();
    const int length = std::max(0, Lying() ? t.x2 - t.x1 + 1 : t.y2 - t.y1 + 1);
    // With a trough of 100 pixels, maximum 90 and page 10, the whole is 100, the thumb 10 and the
    // room 90, so value 45 starts it 45 pixels along. The products are taken in 64 bits since
    // length times page can pass the int range.
    const std::int64_t whole = static_cast<std::int64_t>(maximum) + page;
    int thumb = whole > 0 ? static_cast<int>(static_cast<std::int64_t>(length) * page / whole) : length;
    // A page of 10 in a whole of 1000 would give 1 pixel of 100 and is raised to 8; the outer min
    // keeps the thumb inside a trough shorter than that.
    thumb = std::min(length, std::max<int>(minimumThumb, thumb));
    const int room = length - thumb;
    const int offset = maximum > 0 ? static_cast<int>(static_cast<std::int64_t>(room) * value / maximum) : 0;
    if (Lying()) return Rect{S16(t.x1 + offset), t.y1, S16(t.x1 + offset + thumb - 1), t.y2};
    return Rect{t.x1, S16(t.y1 + offset), t.x2, S16(t.y1 + offset + thumb - 1)};
}

void ScrollBar::SetRange(std::int32_t newMaximum, std::int32_t newPage)
{
    maximum = std::max<std::int32_t>(0, newMaximum);
    page = std::max<std::int32_t>(1, newPage);
    value = std::clamp(value, std::int32_t{0}, maximum);
    if (shown_) Draw();
}

bool ScrollBar::SetValue(std::int32_t newValue, bool notify)
{
    newValue = std::clamp(newValue, std::int32_t{0}, maximum);
    if (newValue == value) return false;
    value = newValue;
    // Drawn before onChange runs, so the handler finds the new value both stored and shown.
    if (shown_) Draw();
    if (notify && onChange) onChange(value);
    return true;
}

void ScrollBar::DrawArrow(const Rect& box, bool back)
{
    DrawBevel(box.x1, box.y1, box.x2, box.y2, lightColor, darkColor, faceColor, 1);
    const int cx = (box.x1 + box.x2) / 2;
    const int cy = (box.y1 + box.y2) / 2;
    graph::SetColor(InkColor());
    // A small triangle, its point towards the end it scrolls to.
    for (int row = 0; row < 4; ++row) {
        if (Lying()) {
            const int x = back ? cx - 2 + row : cx + 1 - row;
            graph::Line(x, cy - row, x, cy + row);
        } else {
            const int y = back ? cy - 2 + row : cy + 1 - row;
            graph::Line(cx - row, y, cx + row, y);
        }
    }
}

void ScrollBar::Draw()
{
    shown_ = true;
    GraphicsScope scope;
    DrawArrow(UpBox(), true);
    DrawArrow(DownBox(), false);
    const Rect t = Trough();
    if (t.y2 < t.y1 || t.x2 < t.x1) return;
    FillRect(t, darkColor);
    const Rect th = Thumb();
    DrawBevel(th.x1, th.y1, th.x2, th.y2, lightColor, darkColor, faceColor, 1);
    if (Lying()) DrawFocus(Rect{S16(th.x1 + 1), th.y1, S16(th.x2 - 1), th.y2});
    else DrawFocus(Rect{th.x1, S16(th.y1 + 1), th.x2, S16(th.y2 - 1)});
}

void ScrollBar::DragThumb(const Event& start)
{
    const Rect t = Trough();
    const Rect th0 = Thumb();
    // Where in the thumb it was taken hold of; subtracting this keeps the thumb from jumping to
    // the pointer.
    const int grab = Lying() ? start.where.x - th0.x1 : start.where.y - th0.y1;
    const int room = Lying() ? (t.x2 - t.x1) - (th0.x2 - th0.x1) : (t.y2 - t.y1) - (th0.y2 - th0.y1);
    Event next;
    do {
        PollEvent(next);
        // Without room there is nothing to divide by; continue goes on to the loop's test, so the
        // release still ends the drag.
        if (room <= 0 || maximum == 0) continue;
        const int along = Lying() ? next.where.x - grab - t.x1 : next.where.y - grab - t.y1;
        // Half the room is added below to round to the nearest value: with room 90 and maximum 45,
        // pixel 31 gives (1395 + 45) / 90 = 16.
        const int top = std::clamp(along, 0, room);
        // The value whose thumb lies nearest the pointer's place.
        SetValue(static_cast<std::int32_t>((static_cast<std::int64_t>(top) * maximum + room / 2) / room));
    } while (next.mouseCode != mouseLeftReleased);
}

void ScrollBar::HandleEvent(Event& event)
{
    if (!enabled) return;
    if (event.wheel != 0) {
        SetValue(static_cast<std::int32_t>(std::clamp<std::int64_t>(
            value + static_cast<std::int64_t>(event.wheel) * wheelStep, 0, maximum)));
        event.wheel = 0;
    }
    if (event.mouseCode == mouseLeftPressed && PointInRect(event.where, bounds)) {
        const Point p = event.where;
        // Taken before the value changes: after a page the thumb may lie under the pointer, and
        // the last test must still know the press was outside it.
        const Rect th = Thumb();
        if (PointInRect(p, UpBox())) SetValue(value - 1);
        else if (PointInRect(p, DownBox())) SetValue(value + 1);
        else if (Lying() ? p.x < th.x1 : p.y < th.y1) SetValue(value - page);
        else if (Lying() ? p.x > th.x2 : p.y > th.y2) SetValue(value + page);
        else DragThumb(event);
        // DragThumb has already read the release, so only the other presses wait for one.
        if (!PointInRect(p, th)) WaitForRelease();
        event.mouseCode = mouseNone;
    }
    if (event.keyCode == 0 || event.modified) return;
    switch (event.keyCode) {
    case keys::Up: SetValue(value - 1); break;
    case keys::Down: SetValue(value + 1); break;
    case keys::Left:
        if (!Lying()) return;
        SetValue(value - 1);
        break;
    case keys::Right:
        if (!Lying()) return;
        SetValue(value + 1);
        break;
    case keys::PgUp: SetValue(value - page); break;
    case keys::PgDn: SetValue(value + page); break;
    case keys::Home: SetValue(0); break;
    case keys::End: SetValue(maximum); break;
    default: return;
    }
    event.keyCode = 0;
}

void ScrollBar::WriteState(StateWriter& state)
{
    Control::WriteState(state);
    state.Number("value", value);
    state.Number("maximum", maximum);
    state.Number("page", page);
}

}  // namespace kirra
