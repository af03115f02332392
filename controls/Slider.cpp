/*
 * Maps a value between two bounds to a pixel offset along a groove and back. Thumb does the first
 * and ValueAt the second, both over the distance Travel gives, and offsets count from two pixels
 * inside bounds, which DragThumb has to match. Keys and presses beside the thumb step or jump, and
 * what the user does ends in SetValue, which clamps, redraws and then calls onChange.
 */
#include "controls/Slider.h"

#include <algorithm>
#include <cstdint>

#include "controls/GraphicsScope.h"
#include "input/Input.h"
#include "input/Keys.h"
#include "platform/graph/Graph.h"
#include "window/StateWriter.h"

namespace kirra {

namespace {
std::int16_t S16(int v) { return static_cast<std::int16_t>(v); }
}  // namespace

// Members are initialised in the order the class declares them, so minimum is ready when value is
// set from it.
Slider::Slider(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2, std::int32_t least,
               std::int32_t greatest, Orientation way)
    : Control(x1, y1, x2, y2, ""), minimum(std::min(least, greatest)), maximum(std::max(least, greatest)),
      value(minimum), orientation(way)
{
}

int Slider::Travel() const
{
    // A slider 115 pixels long, less 4 for the ends and 11 for the thumb, leaves offsets 0 to 100;
    // one too short for the thumb gets 0.
    const int along = Lying() ? bounds.x2 - bounds.x1 + 1 : bounds.y2 - bounds.y1 + 1;
    return std::max(0, along - 4 - thumbLength);
}

Rect Slider::Groove() const
{
    // Two pixels of face at each end leave room for the focus mark.
    if (Lying()) {
        const int cy = (bounds.y1 + bounds.y2) / 2;
        return Rect{S16(bounds.x1 + 2), S16(cy - 2), S16(bounds.x2 - 2), S16(cy + 2)};
    }
    const int cx = (bounds.x1 + bounds.x2) / 2;
    return Rect{S16(cx - 2), S16(bounds.y1 + 2), S16(cx + 2), S16(bounds.y2 - 2)};
}

Rect Slider::Thumb() const
{
    // The span is 64 bits wide because the bounds may lie further apart than an int32 holds; equal
    // bounds put the thumb at the start instead of dividing by zero.
    const std::int64_t span = static_cast<std::int64_t>(maximum) - minimum;
    const int offset =
        span > 0 ? static_cast<int>(static_cast<std::int64_t>(Travel()) * (static_cast<std::int64_t>(value) - minimum) / span)
                 : 0;
    if (Lying()) {
        const int x = bounds.x1 + 2 + offset;
        return Rect{S16(x), S16(bounds.y1 + 2), S16(x + thumbLength - 1), S16(bounds.y2 - 2)};
    }
    const int y = bounds.y1 + 2 + offset;
    return Rect{S16(bounds.x1 + 2), S16(y), S16(bounds.x2 - 2), S16(y + thumbLength - 1)};
}

std::int32_t Slider::ValueAt(int offset) const
{
    const int travel = Travel();
    if (travel <= 0) return minimum;
    offset = std::clamp(offset, 0, travel);
    const std::int64_t span = static_cast<std::int64_t>(maximum) - minimum;
    // Half the travel is added to round: over 100 pixels with bounds 0 and 10, offset 34 gives 390
    // / 100 = 3 and offset 35 gives 400 / 100 = 4.
    return static_cast<std::int32_t>(minimum + (static_cast<std::int64_t>(offset) * span + travel / 2) / travel);
}

bool Slider::SetValue(std::int32_t newValue, bool notify)
{
    // The fields are the program's to set: bounds given the wrong way
    // round still bound.
    newValue = std::clamp(newValue, std::min(minimum, maximum), std::max(minimum, maximum));
    if (newValue == value) return false;
    value = newValue;
    if (shown_) Draw();
    if (notify && onChange) onChange(value);
    return true;
}

void Slider::WriteState(StateWriter& state)
{
    Control::WriteState(state);
    state.Number("value", value);
    const std::int64_t range[] = {minimum, maximum};
    state.Numbers("range", range);
}

bool Slider::StepBy(std::int64_t delta)
{
    // Near the top of int32, 2147483640 plus 10 is held at 2147483647 rather than wrapping to a
    // negative number, before SetValue applies the bounds.
    const std::int64_t next = static_cast<std::int64_t>(value) + delta;
    return SetValue(static_cast<std::int32_t>(std::clamp<std::int64_t>(next, INT32_MIN, INT32_MAX)));
}

void Slider::Draw()
{
    shown_ = true;
    GraphicsScope scope;
    // The whole face is painted first to wipe out the thumb's old place.
    FillRect(bounds, faceColor);
    const Rect g = Groove();
    DrawBevel(g.x1, g.y1, g.x2, g.y2, darkColor, lightColor, enabled ? darkColor : faceColor, 1);
    const Rect t = Thumb();
    DrawBevel(t.x1, t.y1, t.x2, t.y2, lightColor, darkColor, faceColor, 1);
    if (!enabled) {
        // A greyed thumb: its face crossed by the grey of disabled text.
        graph::SetColor(greyColor);
        if (Lying()) graph::Line((t.x1 + t.x2) / 2, t.y1 + 3, (t.x1 + t.x2) / 2, t.y2 - 3);
        else graph::Line(t.x1 + 3, (t.y1 + t.y2) / 2, t.x2 - 3, (t.y1 + t.y2) / 2);
    }
    DrawFocus(Rect{S16(bounds.x1 - 1), S16(bounds.y1 - 1), S16(bounds.x2 + 1), S16(bounds.y2 + 1)});
}

void Slider::DragThumb(const Event& start)
{
    const Rect t0 = Thumb();
    const int grab = Lying() ? start.where.x - t0.x1 : start.where.y - t0.y1;
    Event next;
    do {
        PollEvent(next);
        const int at = Lying() ? next.where.x - grab - (bounds.x1 + 2) : next.where.y - grab - (bounds.y1 + 2);
        // Each poll sets a value, the release's too, but onChange runs only when the value differs
        // from the last.
        SetValue(ValueAt(at));
    } while (next.mouseCode != mouseLeftReleased);
}

void Slider::HandleEvent(Event& event)
{
    if (!enabled) return;
    if (event.mouseCode == mouseLeftPressed && PointInRect(event.where, bounds)) {
        const Rect t = Thumb();
        const Point p = event.where;
        if (PointInRect(p, t)) {
            DragThumb(event);
        } else {
            const bool before = Lying() ? p.x < t.x1 : p.y < t.y1;
            StepBy(before ? -static_cast<std::int64_t>(page) : page);
            // One press moves one page; the release is used up here, as DragThumb does for a drag.
            WaitForRelease();
        }
        event.mouseCode = mouseNone;
    }
    if (event.keyCode == 0 || event.modified) return;
    // For the keys, a step or page of 0 or less still moves by 1.
    const std::int64_t one = std::max(1, step);
    const std::int64_t many = std::max(1, page);
    switch (event.keyCode) {
    case keys::Left:
    case keys::Up: StepBy(-one); break;
    case keys::Right:
    case keys::Down: StepBy(one); break;
    case keys::PgUp: StepBy(-many); break;
    case keys::PgDn: StepBy(many); break;
    case keys::Home: SetValue(minimum); break;
    case keys::End: SetValue(maximum); break;
    default: return;
    }
    event.keyCode = 0;
}

}  // namespace kirra
