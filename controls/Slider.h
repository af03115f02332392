#pragma once

#include <cstdint>
#include <functional>

#include "controls/Control.h"

namespace kirra {

// A value chosen along a groove by a raised thumb, lying (horizontal) or
// standing (vertical, the least value at the top). The thumb follows the
// pointer while it is dragged; a press on the groove beside the thumb
// moves it a page towards the press. With the focus, Left and Up move one
// step towards the least value, Right and Down one step towards the
// greatest, PgUp and PgDn a page, Home and End to the ends.
class Slider : public Control {
public:
    // Which way the groove runs.
    enum class Orientation : std::uint8_t { horizontal, vertical };

    // The thumb's length along the groove.
    static constexpr std::int16_t thumbLength = 11;

    // `x1`..`y2` relative to the form's client area; values run from
    // `minimum` to `maximum` (swapped when given the other way round).
    Slider(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2, std::int32_t minimum,
           std::int32_t maximum, Orientation orientation = Orientation::horizontal);

    // The window operations it replaces.

    void Draw() override;
    // Presses, drags and the keys above.
    void HandleEvent(Event& event) override;
    // The value and its bounds, besides the control's own.
    void WriteState(StateWriter& state) override;

    // Its own operations, appended in this order.

    // Sets the value, kept inside minimum..maximum; calls onChange when it
    // changed and `notify` is true. Returns whether it changed.
    virtual bool SetValue(std::int32_t newValue, bool notify = true);
    // The thumb's rectangle on the screen.
    [[nodiscard]] virtual Rect Thumb() const;
    // The groove the thumb slides in.
    [[nodiscard]] virtual Rect Groove() const;

    // The least value.
    std::int32_t minimum = 0;
    // The greatest value.
    std::int32_t maximum = 100;
    // The current value.
    std::int32_t value = 0;
    // What an arrow key moves by, at least 1.
    std::int32_t step = 1;
    // What PgUp, PgDn and a press on the groove move by, at least 1.
    std::int32_t page = 10;
    // Which way the groove runs.
    Orientation orientation = Orientation::horizontal;
    // Runs with the new value after the user changed it.
    std::function<void(std::int32_t)> onChange;

private:
    [[nodiscard]] bool Lying() const { return orientation == Orientation::horizontal; }
    // How many pixels the thumb's start may travel along the groove.
    [[nodiscard]] int Travel() const;
    // The value whose thumb starts nearest `offset` pixels along.
    [[nodiscard]] std::int32_t ValueAt(int offset) const;
    // Follows a drag of the thumb until the release.
    void DragThumb(const Event& start);
    // Adds `delta`, saturating rather than passing the int32 range.
    bool StepBy(std::int64_t delta);
};

}  // namespace kirra
