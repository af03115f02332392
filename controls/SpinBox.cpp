/*
 * Holds a whole number and, beside it, text being typed that has not become the value yet. Typing
 * changes only the text; Commit turns it into a number, and SetValue clamps that, clears the text,
 * redraws and then calls onChange. StepBy commits first, so a step starts from the typed number.
 * Shown picks the text over the value whenever there is any.
 */
#include "controls/SpinBox.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "controls/GraphicsScope.h"
#include "input/Input.h"
#include "input/Keys.h"
#include "platform/graph/Graph.h"
#include "window/StateWriter.h"

namespace kirra {

namespace {

std::int16_t S16(int v) { return static_cast<std::int16_t>(v); }

// How many characters a number takes written out, its sign included.
std::size_t Written(std::int64_t n) { return std::to_string(n).size(); }

}  // namespace

SpinBox::SpinBox(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2, std::int32_t least,
                 std::int32_t greatest, std::int32_t start)
    : Control(x1, y1, x2, y2, ""), minimum(std::min(least, greatest)), maximum(std::max(least, greatest))
{
    value = std::clamp(start, minimum, maximum);
}

Rect SpinBox::UpBox() const
{
    // Rows 0 to 20 split into 0 to 10 above and 11 to 20 below, so no row belongs to both.
    const int middle = (bounds.y1 + bounds.y2) / 2;
    return Rect{S16(bounds.x2 - arrowWidth + 1), bounds.y1, bounds.x2, S16(middle)};
}

Rect SpinBox::DownBox() const
{
    const int middle = (bounds.y1 + bounds.y2) / 2;
    return Rect{S16(bounds.x2 - arrowWidth + 1), S16(middle + 1), bounds.x2, bounds.y2};
}

std::string SpinBox::Shown() const { return typed.empty() ? std::to_string(value) : typed; }

bool SpinBox::SetValue(std::int32_t newValue, bool notify)
{
    typed.clear();
    newValue = std::clamp(newValue, std::min(minimum, maximum), std::max(minimum, maximum));
    const bool changed = newValue != value;
    value = newValue;
    // Drawn even when the value stays the same, because the typing just cleared may still be on
    // the screen.
    if (shown_) Draw();
    if (changed && notify && onChange) onChange(value);
    return changed;
}

bool SpinBox::Commit()
{
    if (typed.empty()) return false;
    // A lone minus sign is no number: the typing is given up.
    const bool number = typed != "-";
    // A lone minus passes the present value to SetValue, which clears the text. Other text is
    // short enough for strtoll but may pass int32, hence the clamp before the cast.
    const std::int64_t n = number ? std::strtoll(typed.c_str(), nullptr, 10) : value;
    return SetValue(static_cast<std::int32_t>(std::clamp<std::int64_t>(n, INT32_MIN, INT32_MAX)));
}

void SpinBox::WriteState(StateWriter& state)
{
    Control::WriteState(state);
    state.Number("value", value);
    const std::int64_t range[] = {minimum, maximum};
    state.Numbers("range", range);
    state.Text("typed", typed);
}

bool SpinBox::StepBy(std::int64_t delta)
{
    // With value 5, step 1 and 40 typed, bounds allowing, this takes 40 and the step then gives
    // 41; onChange can run for both.
    Commit();
    const std::int64_t next = static_cast<std::int64_t>(value) + delta;
    return SetValue(static_cast<std::int32_t>(std::clamp<std::int64_t>(next, INT32_MIN, INT32_MAX)));
}

bool SpinBox::TypeCharacter(char c)
{
    const bool digit = c >= '0' && c <= '9';
    const bool sign = c == '-' && typed.empty() && minimum < 0;
    // No more characters than the longer bound needs, so the typing
    // always fits in an int64 and in a box made for the bounds.
    const std::size_t longest = std::max(Written(minimum), Written(maximum));
    // Only the length is held to here, not the bounds: between 0 and 100, 999 is accepted as
    // typing and becomes 100 in Commit, while a fourth digit beeps.
    if ((!digit && !sign) || typed.size() >= longest) {
        Beep();
        return false;
    }
    typed += c;
    return true;
}

void SpinBox::DrawArrow(const Rect& box, bool up)
{
    DrawBevel(box.x1, box.y1, box.x2, box.y2, lightColor, darkColor, faceColor, 1);
    const int cx = (box.x1 + box.x2) / 2;
    const int cy = (box.y1 + box.y2) / 2;
    graph::SetColor(InkColor());
    for (int row = 0; row < 3; ++row) {
        const int y = up ? cy - 1 + row : cy + 1 - row;
        graph::Line(cx - row, y, cx + row, y);
    }
}

void SpinBox::Draw()
{
    shown_ = true;
    GraphicsScope scope;
    const Rect box{bounds.x1, bounds.y1, S16(bounds.x2 - arrowWidth), bounds.y2};
    DrawBevel(box.x1, box.y1, box.x2, box.y2, darkColor, lightColor, enabled ? fieldColor : faceColor, 1);
    const std::string text = Shown();
    const int h = graph::TextHeight("M");
    const int y = bounds.y1 + (bounds.y2 - bounds.y1) / 2 - h / 2 - 2;
    graph::SetColor(InkColor());
    // Placed by its right end, so the last digit stays put as the number grows.
    graph::OutTextXY(box.x2 - margin - graph::TextWidth(text), y, text);
    DrawArrow(UpBox(), true);
    DrawArrow(DownBox(), false);
    DrawFocus(Rect{S16(box.x1 + 1), S16(box.y1 + 1), S16(box.x2 - 1), S16(box.y2 - 1)});
}

void SpinBox::DrawTitle(bool active)
{
    // The typing stays through the form's redraws, which take every
    // child's focus look for a moment; the form commits it when the focus
    // really leaves.
    Control::DrawTitle(active);
}

void SpinBox::HandleEvent(Event& event)
{
    if (!enabled) return;
    if (event.mouseCode == mouseLeftPressed && PointInRect(event.where, bounds)) {
        if (PointInRect(event.where, UpBox())) StepBy(std::max(1, step));
        else if (PointInRect(event.where, DownBox())) StepBy(-static_cast<std::int64_t>(std::max(1, step)));
        // A press on the number itself changes nothing but is still waited out and used up.
        WaitForRelease();
        event.mouseCode = mouseNone;
    }
    if (event.keyCode == 0) return;
    // Comes before the test for modified, so a printable character is judged here even when the
    // event is marked so; refused ones are used up too, after the beep.
    if (event.printable && event.charCode >= 32 && event.charCode < 127) {
        if (TypeCharacter(static_cast<char>(event.charCode))) Draw();
        event.keyCode = 0;
        return;
    }
    if (event.modified) return;
    // 64 bits wide, so ten times a large step does not overflow.
    const std::int64_t one = std::max(1, step);
    switch (event.keyCode) {
    case keys::Up: StepBy(one); break;
    case keys::Down: StepBy(-one); break;
    case keys::PgUp: StepBy(10 * one); break;
    case keys::PgDn: StepBy(-10 * one); break;
    // The typing is taken before the jump, so onChange may run for it and then for the bound.
    case keys::Home: Commit(); SetValue(minimum); break;
    case keys::End: Commit(); SetValue(maximum); break;
    case keys::Backspace:
        if (typed.empty()) {
            Beep();
        } else {
            // Once the last character goes, the box shows the value again.
            typed.pop_back();
            Draw();
        }
        break;
    case keys::Esc:
        // With nothing typed, Esc is the form's (its cancel).
        if (typed.empty()) return;
        typed.clear();
        Draw();
        break;
    case keys::Enter:
        // The form still sees Enter (its default button), with the
        // number taken first.
        Commit();
        return;
    default: return;
    }
    event.keyCode = 0;
}

}  // namespace kirra
