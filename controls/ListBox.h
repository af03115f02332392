#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "controls/Control.h"
#include "controls/ScrollBar.h"

namespace kirra {

// A list of text items in a sunken white box, one of them chosen (drawn in
// white on blue), with a vertical scroll bar along its right edge. Up,
// Down, PgUp, PgDn, Home and End move the choice, a letter moves it to the
// next item starting with that letter; a press chooses, and Enter or a
// press on the item already chosen runs onActivate. The scroll bar's
// arrows, trough and thumb, and the wheel turned over the list, scroll the
// view without changing the choice. A program may leave nothing chosen
// (ChooseNone): no line is lit until the user or the program chooses one.
// Drawing touches only the lines in view, so scrolling costs the same for
// ten items as for ten thousand.
class ListBox : public Control {
public:
    // The height of one line.
    static constexpr std::int16_t lineHeight = 12;
    // The scroll bar's width.
    static constexpr std::int16_t barWidth = 14;
    // No item chosen: the list is empty, or the program chose none.
    static constexpr std::size_t none = static_cast<std::size_t>(-1);

    // `x1`..`y2` relative to the form's client area, the bar included.
    ListBox(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2, std::vector<std::string> items = {});

    // The window operations it replaces.

    // Lays the scroll bar out along the right edge.
    void CalcFrame() override;
    // The lines in view and the bar.
    void Draw() override;
    // The bar moves with the list.
    void Shift(const Point& delta) override;
    // Back from the shift, the bar too.
    void Unshift() override;
    // Keys, presses on the lines and on the scroll bar, the wheel.
    void HandleEvent(Event& event) override;
    // The chosen item (none when nothing is), the top line and the items'
    // count, besides the control's own.
    void WriteState(StateWriter& state) override;

    // The control operation it extends.

    // The bar goes off the screen with the list.
    void Conceal() override;

    // Its own operations, appended in this order.

    // Replaces the items; the first is chosen and in view.
    virtual void SetItems(std::vector<std::string> newItems);
    // Chooses item `index` (cut to the list) and scrolls it into view.
    virtual void Choose(std::size_t index);
    // Shows item `index` as the top line, kept inside the list.
    virtual void ScrollTo(std::size_t index);
    // How many lines the box shows.
    [[nodiscard]] virtual std::size_t VisibleLines() const;
    // Leaves no item chosen; the view stays where it is.
    virtual void ChooseNone();

    // The items.
    std::vector<std::string> items;
    // The chosen item, `none` for an empty list or after ChooseNone.
    std::size_t chosen = none;
    // The item on the top line.
    std::size_t top = 0;
    // Runs with the chosen item when the user chose another.
    std::function<void(std::size_t)> onChange;
    // Runs with the chosen item on Enter or a press on it.
    std::function<void(std::size_t)> onActivate;
    // The vertical scroll bar, a part of the list.
    ScrollBar bar;

private:
    [[nodiscard]] Rect Lines() const;
    void DrawLine(std::size_t index);
    void UpdateBar();
    // Moves the choice to `index` as the user does: in view, told.
    void ChooseByUser(std::size_t index);
    [[nodiscard]] std::size_t NextStartingWith(char c) const;
};

}  // namespace kirra
