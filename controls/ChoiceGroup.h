#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "controls/Control.h"

namespace kirra {

// What check boxes and radio buttons share: a captioned group of items, one
// a line, each with its mark, and a cursor on the item that Space acts on,
// moved by Up and Down. A press on an item moves the cursor there and acts
// on it. The types differ in what acting does and how the mark looks.
class ChoiceGroup : public Control {
public:
    // Pixels from the group's top to its first item, and between items.
    static constexpr std::int16_t itemHeight = 16;
    // The side of an item's mark.
    static constexpr std::int16_t markSide = 10;

    // `items` one a line in the given order, under `caption`.
    ChoiceGroup(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2, std::string_view caption,
                std::vector<std::string> items);

    // The window operations it replaces.

    void Draw() override;
    // Up, Down, Space and presses on items.
    void HandleEvent(Event& event) override;
    // The item the cursor is on, besides the control's own.
    void WriteState(StateWriter& state) override;

    // Its own operations, appended in this order.

    // Acts on item `index` (from 0) as Space or a press does.
    virtual void Act(std::size_t index) = 0;
    // Whether item `index` shows its mark filled.
    [[nodiscard]] virtual bool Marked(std::size_t index) const = 0;
    // Draws item `index`'s mark in the square at (x, y).
    virtual void DrawMark(std::size_t index, int x, int y) = 0;
    // The item at `p`, or npos.
    [[nodiscard]] virtual std::size_t ItemAt(const Point& p) const;
    // Moves the cursor by `step` items, staying inside the group; returns
    // whether it moved.
    virtual bool MoveCursor(int step);

    // The items' texts.
    std::vector<std::string> items;
    // The item that Space acts on.
    std::size_t cursor = 0;

protected:
    // The screen row where item `index`'s line begins.
    [[nodiscard]] int ItemTop(std::size_t index) const;
};

}  // namespace kirra
