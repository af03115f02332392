#pragma once

#include <cstdint>

#include "controls/Control.h"

namespace kirra {

// A bar that shows how far a piece of work has come: a sunken white box
// filled from the left in the list's chosen blue, in proportion to the
// value, with the percentage in its middle (black on white, white on blue).
// It only shows: it never takes the focus nor reacts to input.
class ProgressBar : public Control {
public:
    // Pixels between the box's edge and the filled part.
    static constexpr std::int16_t inset = 2;

    // `x1`..`y2` relative to the form's client area; values run from 0 to
    // `maximum`.
    ProgressBar(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2, std::int32_t maximum = 100);

    // The window operations it replaces.

    void Draw() override;
    // The value and the greatest, besides the control's own.
    void WriteState(StateWriter& state) override;

    // The control operations it replaces.

    // A bar that only shows never takes the focus.
    bool CanFocus() override;

    // Its own operations, appended in this order.

    // Sets the value, kept inside 0..maximum, and draws the bar again when
    // what it shows changed.
    virtual void SetValue(std::int32_t newValue);
    // Sets the greatest value (at least 1); the value is kept inside it.
    virtual void SetMaximum(std::int32_t newMaximum);
    // The filled part's rectangle on the screen (empty at 0: x2 < x1).
    [[nodiscard]] virtual Rect Filled() const;

    // The greatest value, at least 1.
    std::int32_t maximum = 100;
    // The current value, 0 to maximum.
    std::int32_t value = 0;
    // Whether the percentage is written in the bar.
    bool showPercent = true;
};

}  // namespace kirra
