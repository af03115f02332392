#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "controls/ChoiceGroup.h"

namespace kirra {

// A group of radio buttons: exactly one item chosen. A press or Space
// chooses the item; Up and Down (and Left and Right) move to the next item
// and choose it, stopping at the ends.
class RadioGroup : public ChoiceGroup {
public:
    // `items` one a line, the first chosen.
    RadioGroup(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2, std::string_view caption,
               std::vector<std::string> items);

    // The group operations it gives.

    // Chooses item `index`.
    void Act(std::size_t index) override;
    // Whether item `index` is the chosen one.
    [[nodiscard]] bool Marked(std::size_t index) const override;
    // A sunken white diamond, with a black dot when chosen.
    void DrawMark(std::size_t index, int x, int y) override;
    // Moves and chooses.
    bool MoveCursor(int step) override;

    // The window operation it extends.

    // The chosen item, besides the group's own.
    void WriteState(StateWriter& state) override;

    // Its own operations, appended in this order.

    // Chooses item `index` (out of range does nothing); the cursor follows.
    virtual void SetChosen(std::size_t index);

    // The chosen item, always inside the list (0 for an empty one).
    std::size_t chosen = 0;
    // Runs after the user chose an item, with its index.
    std::function<void(std::size_t)> onChange;
};

}  // namespace kirra
