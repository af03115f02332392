/*
 * Keeps one chosen index for a group and moves the cursor along with it. Keyboard moves come
 * through MoveCursor, which hands the new cursor to Act; Act runs onChange, while SetChosen
 * changes the choice without calling it. DrawMark reads the choice back through Marked.
 */
#include "controls/RadioGroup.h"

#include <array>
#include <utility>

#include "platform/graph/Graph.h"

namespace kirra {

RadioGroup::RadioGroup(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2,
                       std::string_view caption, std::vector<std::string> texts)
    : ChoiceGroup(x1, y1, x2, y2, caption, std::move(texts))
{
}

void RadioGroup::Act(std::size_t index)
{
    if (index >= items.size()) return;
    const bool changed = index != chosen;
    // Both fields are set before onChange runs, so the handler already sees the new choice;
    // choosing the same item again calls nothing.
    chosen = index;
    cursor = index;
    if (changed && onChange) onChange(index);
}

bool RadioGroup::Marked(std::size_t index) const { return index == chosen; }

bool RadioGroup::MoveCursor(int step)
{
    // When the cursor did not move, Act is not reached and the choice stays.
    if (!ChoiceGroup::MoveCursor(step)) return false;
    Act(cursor);
    return true;
}

void RadioGroup::SetChosen(std::size_t index)
{
    if (index >= items.size()) return;
    chosen = index;
    cursor = index;
    if (shown_) Draw();
}

void RadioGroup::DrawMark(std::size_t index, int x, int y)
{
    const int h = markSide / 2;
    const int cx = x + h;
    const int cy = y + h;
    // The diamond's outline: dark on the upper sides, light on the lower,
    // filled white inside.
    const std::array<graph::PointType, 4> diamond{{{cx, y}, {x + markSide, cy}, {cx, y + markSide}, {x, cy}}};
    graph::SetFillStyle(graph::SOLID_FILL, enabled ? fieldColor : faceColor);
    graph::SetColor(enabled ? fieldColor : faceColor);
    graph::FillPoly(4, diamond.data());
    graph::SetColor(darkColor);
    graph::Line(x, cy, cx, y);
    graph::Line(cx, y, x + markSide, cy);
    graph::SetColor(lightColor);
    graph::Line(x + markSide, cy, cx, y + markSide);
    graph::Line(cx, y + markSide, x, cy);
    if (!Marked(index)) return;
    graph::SetColor(InkColor());
    // Five rows whose half-width is 2 less the distance from the middle: 1, 3, 5, 3 and 1 pixels
    // wide.
    for (int d = -2; d <= 2; ++d) graph::Line(cx - (2 - (d < 0 ? -d : d)), cy + d, cx + (2 - (d < 0 ? -d : d)), cy + d);
}

void RadioGroup::WriteState(StateWriter& state)
{
    ChoiceGroup::WriteState(state);
    state.Number("chosen", static_cast<std::int64_t>(chosen));
}

}  // namespace kirra
