/*
 * Keeps one independent flag per item on top of ChoiceGroup and draws each as a small box, crossed
 * when set. Acting on an item flips its flag and then reports it through onChange, while
 * SetChecked stores a value without reporting it. Drawing and state output both read the flags
 * through Checked, which answers false for an index out of range.
 */
#include "controls/CheckBoxGroup.h"

#include <utility>

#include "platform/graph/Graph.h"

namespace kirra {

// The base is built first, so the flags are sized from its items; texts has already been moved
// from by then.
CheckBoxGroup::CheckBoxGroup(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2,
                             std::string_view caption, std::vector<std::string> texts)
    : ChoiceGroup(x1, y1, x2, y2, caption, std::move(texts)), checked_(items.size(), false)
{
}

void CheckBoxGroup::Act(std::size_t index)
{
    if (index >= checked_.size()) return;
    checked_[index] = !checked_[index];
    if (onChange) onChange(index);
}

bool CheckBoxGroup::Marked(std::size_t index) const { return Checked(index); }

bool CheckBoxGroup::Checked(std::size_t index) const { return index < checked_.size() && checked_[index]; }

// Redraws only once the group is shown, so flags can be preset before that.
void CheckBoxGroup::SetChecked(std::size_t index, bool flag)
{
    if (index >= checked_.size()) return;
    checked_[index] = flag;
    if (shown_) Draw();
}

void CheckBoxGroup::DrawMark(std::size_t index, int x, int y)
{
    const auto s = [](int v) { return static_cast<std::int16_t>(v); };
    DrawBevel(s(x), s(y), s(x + markSide), s(y + markSide), darkColor, lightColor, enabled ? fieldColor : faceColor, 1);
    if (!Marked(index)) return;
    graph::SetColor(InkColor());
    graph::Line(x + 2, y + 2, x + markSide - 2, y + markSide - 2);
    graph::Line(x + 2, y + markSide - 2, x + markSide - 2, y + 2);
}

void CheckBoxGroup::WriteState(StateWriter& state)
{
    ChoiceGroup::WriteState(state);
    std::vector<bool> marks(items.size());
    for (std::size_t i = 0; i < marks.size(); ++i) marks[i] = Checked(i);
    state.Flags("checked", marks);
}

}  // namespace kirra
