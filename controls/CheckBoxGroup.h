#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "controls/ChoiceGroup.h"

namespace kirra {

// A group of check boxes: each item on or off by itself. Space or a press
// toggles the item; Up and Down move between them.
class CheckBoxGroup : public ChoiceGroup {
public:
    // `items` one a line, all off.
    CheckBoxGroup(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2, std::string_view caption,
                  std::vector<std::string> items);

    // The group operations it gives.

    // Toggles item `index`.
    void Act(std::size_t index) override;
    // Whether item `index` is checked.
    [[nodiscard]] bool Marked(std::size_t index) const override;
    // A sunken white square, crossed when checked.
    void DrawMark(std::size_t index, int x, int y) override;

    // The window operation it extends.

    // Whether each item is checked, besides the group's own.
    void WriteState(StateWriter& state) override;

    // Its own operations, appended in this order.

    // Checks or clears item `index` (out of range does nothing).
    virtual void SetChecked(std::size_t index, bool flag);
    // Whether item `index` is checked (false out of range).
    [[nodiscard]] virtual bool Checked(std::size_t index) const;

    // Runs after the user toggled an item, with its index.
    std::function<void(std::size_t)> onChange;

private:
    std::vector<bool> checked_;
};

}  // namespace kirra
