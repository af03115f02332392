#pragma once

#include <cstdint>
#include <functional>

#include "controls/Control.h"

namespace kirra {

// A scroll bar, standing (the least value at the top) or lying (at the
// left): an arrow box at each end and a trough between them holding a
// thumb, whose length is to the trough's as the page is to the whole and
// whose place is in proportion to the value. A press on an arrow scrolls
// by one, on the trough before or after the thumb by a page, and the thumb
// follows the pointer while it is dragged; the wheel turned over it
// scrolls by wheelStep a notch. With the focus, Up, Down (or Left, Right
// for a lying bar), PgUp, PgDn, Home and End do the same.
class ScrollBar : public Control {
public:
    // Which way the bar runs.
    enum class Orientation : std::uint8_t { vertical, horizontal };

    // The thumb is never shorter than this many pixels.
    static constexpr std::int16_t minimumThumb = 8;

    // `x1`..`y2` relative to the form's client area; the arrow boxes are
    // square, as long as the bar is thick.
    ScrollBar(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2,
              Orientation orientation = Orientation::vertical);

    // The window operations it replaces.

    void Draw() override;
    // Presses, drags, the wheel and the scrolling keys.
    void HandleEvent(Event& event) override;
    // The value, the greatest value and the page, besides the control's own.
    void WriteState(StateWriter& state) override;

    // Its own operations, appended in this order.

    // Sets the whole range: values 0 to `maximum`, `page` of them in view.
    // The value is kept inside it.
    virtual void SetRange(std::int32_t maximum, std::int32_t page);
    // Sets the value, kept inside 0..maximum; calls onChange when it changed
    // and `notify` is true. Returns whether it changed.
    virtual bool SetValue(std::int32_t newValue, bool notify = true);
    // The thumb's rectangle on the screen.
    [[nodiscard]] virtual Rect Thumb() const;
    // The trough between the arrow boxes.
    [[nodiscard]] virtual Rect Trough() const;

    // The greatest value.
    std::int32_t maximum = 0;
    // How many values one page holds.
    std::int32_t page = 1;
    // The current value, 0 to maximum.
    std::int32_t value = 0;
    // How far one notch of the wheel scrolls.
    std::int32_t wheelStep = 3;
    // Runs with the new value after the user changed it.
    std::function<void(std::int32_t)> onChange;
    // Which way the bar runs.
    Orientation orientation = Orientation::vertical;

private:
    [[nodiscard]] bool Lying() const { return orientation == Orientation::horizontal; }
    [[nodiscard]] Rect UpBox() const;
    [[nodiscard]] Rect DownBox() const;
    // The arrow in `box`, pointing to the least value when `back`.
    void DrawArrow(const Rect& box, bool back);
    // Follows a drag of the thumb until the release.
    void DragThumb(const Event& start);
};

}  // namespace kirra
