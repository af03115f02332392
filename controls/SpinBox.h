#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "controls/Control.h"

namespace kirra {

// A whole number inside bounds: a sunken white box with the number at its
// right, and two arrow boxes at its right edge, the upper one adding a
// step, the lower one taking it away. With the focus, Up and Down step,
// PgUp and PgDn step ten times, Home and End go to the bounds. Digits (and
// a minus sign first, where the least value is negative) are typed into
// the box; Backspace takes the last one back; the typed number is taken
// on Enter, on any key that steps, or when the focus leaves, kept inside
// the bounds, and Esc gives the typing up. A character that cannot be part
// of a number beeps.
class SpinBox : public Control {
public:
    // The arrow boxes' width.
    static constexpr std::int16_t arrowWidth = 13;
    // Pixels between the box's edge and the number.
    static constexpr std::int16_t margin = 4;

    // `x1`..`y2` relative to the form's client area; the value starts at
    // `start`, kept inside `minimum`..`maximum` (swapped when given the
    // other way round).
    SpinBox(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2, std::int32_t minimum,
            std::int32_t maximum, std::int32_t start = 0);

    // The window operations it replaces.

    void Draw() override;
    // The focus look; the typing stays, for its form takes it when the
    // focus leaves (a redraw takes the look for a moment).
    void DrawTitle(bool active) override;
    // Presses on the arrows and the keys above.
    void HandleEvent(Event& event) override;
    // The value, its bounds and the typing under way, besides the
    // control's own.
    void WriteState(StateWriter& state) override;

    // Its own operations, appended in this order.

    // Sets the value, kept inside the bounds, and gives up any typing;
    // calls onChange when it changed and `notify` is true. Returns whether
    // it changed.
    virtual bool SetValue(std::int32_t newValue, bool notify = true);
    // Takes the number typed so far (none: nothing changes). Returns
    // whether the value changed.
    virtual bool Commit();
    // The text the box shows: the typing, or else the value.
    [[nodiscard]] virtual std::string Shown() const;

    // The least value.
    std::int32_t minimum = 0;
    // The greatest value.
    std::int32_t maximum = 100;
    // The current value.
    std::int32_t value = 0;
    // What an arrow moves by, at least 1.
    std::int32_t step = 1;
    // Runs with the new value after the user changed it.
    std::function<void(std::int32_t)> onChange;
    // The digits typed since the last value was taken; empty when not
    // typing.
    std::string typed;

private:
    [[nodiscard]] Rect UpBox() const;
    [[nodiscard]] Rect DownBox() const;
    void DrawArrow(const Rect& box, bool up);
    bool StepBy(std::int64_t delta);
    // Adds `c` to the typing; false, with a beep, when it cannot be part
    // of a number inside the bounds.
    bool TypeCharacter(char c);
};

}  // namespace kirra
