/*
 * Keeps a list of strings with a chosen index and a top line, and draws the lines in view beside a
 * scroll bar that the list owns. Keys and presses go through ChooseByUser, which calls Choose and
 * then reports a real change; Choose and SetItems called by the program report nothing. Scrolling
 * by the bar comes back through its onChange, which sets the top line and leaves the choice alone.
 */
#include "controls/ListBox.h"

#include <algorithm>
#include <cctype>
#include <utility>

#include "controls/GraphicsScope.h"
#include "input/Input.h"
#include "input/Keys.h"
#include "platform/graph/Graph.h"

namespace kirra {

namespace {
std::int16_t S16(int v) { return static_cast<std::int16_t>(v); }
}  // namespace

ListBox::ListBox(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2, std::vector<std::string> texts)
    : Control(x1, y1, x2, y2, ""), bar(S16(x2 - barWidth), y1, x2, y2)
{
    bar.onChange = [this](std::int32_t v) {
        top = static_cast<std::size_t>(v);
        if (shown_) Draw();
    };
    SetItems(std::move(texts));
}

void ListBox::CalcFrame()
{
    Control::CalcFrame();
    bar.SetBounds(Rect{S16(bounds.x2 - barWidth), bounds.y1, bounds.x2, bounds.y2});
    bar.CalcFrame();
    // A list laid out at another height shows another number of lines: the
    // top line stays in range and the bar's page follows, without drawing,
    // since the form repaints once it is laid out.
    const std::size_t lines = VisibleLines();
    const std::size_t last = items.size() > lines ? items.size() - lines : 0;
    // The bar's page still holds the line count of the previous layout, so it is read before being
    // replaced below. With 20 items, top 0, item 9 chosen and 10 lines shrinking to 6, top becomes
    // 9 + 1 - 6 = 4.
    const auto before = static_cast<std::size_t>(bar.page);
    const bool chosenInView = chosen != none && chosen >= top && chosen < top + before;
    top = std::min(top, last);
    // The chosen line in view stays in view on a shorter list.
    if (chosenInView && chosen >= top + lines) top = chosen + 1 - lines;
    bar.maximum = static_cast<std::int32_t>(last);
    bar.page = static_cast<std::int32_t>(lines);
    bar.value = static_cast<std::int32_t>(top);
}

void ListBox::Shift(const Point& delta)
{
    // The bar is a member and not a child of the form, so the list has to move it along itself.
    Control::Shift(delta);
    bar.Shift(delta);
}

void ListBox::Conceal()
{
    Control::Conceal();
    bar.Conceal();
}

void ListBox::Unshift()
{
    Control::Unshift();
    bar.Unshift();
}

Rect ListBox::Lines() const
{
    return Rect{S16(bounds.x1 + 2), S16(bounds.y1 + 2), S16(bounds.x2 - barWidth - 3), S16(bounds.y2 - 2)};
}

std::size_t ListBox::VisibleLines() const
{
    const Rect r = Lines();
    // Bounds from 0 to 99 leave rows 2 to 97, 96 pixels, thus 8 lines of 12. A box too low for one
    // line still counts as 1, so a page is never zero.
    return static_cast<std::size_t>(std::max(1, (r.y2 - r.y1 + 1) / lineHeight));
}

void ListBox::UpdateBar()
{
    const std::size_t lines = VisibleLines();
    // The highest top line that still fills the box: 20 items in 8 lines give 12. The test comes
    // first because the sizes are unsigned and would wrap.
    const std::size_t last = items.size() > lines ? items.size() - lines : 0;
    bar.SetRange(static_cast<std::int32_t>(last), static_cast<std::int32_t>(lines));
    bar.SetValue(static_cast<std::int32_t>(top), false);
}

void ListBox::SetItems(std::vector<std::string> newItems)
{
    items = std::move(newItems);
    chosen = items.empty() ? none : 0;
    top = 0;
    UpdateBar();
    if (shown_) Draw();
}

void ListBox::ScrollTo(std::size_t index)
{
    const std::size_t lines = VisibleLines();
    const std::size_t last = items.size() > lines ? items.size() - lines : 0;
    top = std::min(index, last);
    UpdateBar();
}

void ListBox::Choose(std::size_t index)
{
    if (items.empty()) {
        chosen = none;
        return;
    }
    // An index past the end becomes the last item. The view moves only as far as needed: with top
    // 0 and 8 lines, choosing item 10 scrolls to 10 + 1 - 8 = 3, which puts it on the bottom line.
    chosen = std::min(index, items.size() - 1);
    const std::size_t lines = VisibleLines();
    if (chosen < top) ScrollTo(chosen);
    else if (chosen >= top + lines) ScrollTo(chosen + 1 - lines);
    if (shown_) Draw();
}

void ListBox::ChooseNone()
{
    chosen = none;
    if (shown_) Draw();
}

void ListBox::ChooseByUser(std::size_t index)
{
    const std::size_t before = chosen;
    Choose(index);
    // Compared after Choose has cut the index to the list, so Down on the last item reports
    // nothing.
    if (chosen != before && onChange) onChange(chosen);
}

void ListBox::DrawLine(std::size_t index)
{
    const Rect r = Lines();
    // The index must not lie above the top line, as the subtraction is unsigned; Draw starts at
    // top.
    const int y = r.y1 + static_cast<int>(index - top) * lineHeight;
    const bool isChosen = index == chosen;
    const Rect line{r.x1, S16(y), r.x2, S16(y + lineHeight - 1)};
    if (isChosen) FillRect(line, enabled ? chosenColor : darkColor);
    graph::SetColor(isChosen ? chosenTextColor : InkColor());
    // The text is cut to whole characters that fit the line.
    std::string_view text = items[index];
    while (!text.empty() && graph::TextWidth(text) > r.x2 - r.x1 - 4) text.remove_suffix(1);
    graph::OutTextXY(r.x1 + 2, y - 1, text);
    if (isChosen) DrawFocus(line);
}

void ListBox::Draw()
{
    shown_ = true;
    {
        // The inner block ends the scope before the bar draws, so the settings are restored by
        // then.
        GraphicsScope scope;
        DrawBevel(bounds.x1, bounds.y1, S16(bounds.x2 - barWidth - 1), bounds.y2, darkColor, lightColor,
                  enabled ? fieldColor : faceColor, 1);
        const std::size_t end = std::min(items.size(), top + VisibleLines());
        for (std::size_t i = top; i < end; ++i) DrawLine(i);
        // With no line chosen the focus shows on the box itself.
        if (chosen == none) DrawFocus(Lines());
    }
    bar.enabled = enabled;
    bar.Draw();
}

std::size_t ListBox::NextStartingWith(char c) const
{
    const auto lower = [](char ch) { return static_cast<char>(std::tolower(static_cast<unsigned char>(ch))); };
    const std::size_t n = items.size();
    // The search starts after the chosen item and reaches it last, so pressing a letter again
    // steps through its items: with 5 items and item 3 chosen it tries 4, 0, 1, 2, 3.
    const std::size_t from = chosen == none ? 0 : chosen + 1;
    for (std::size_t k = 0; k < n; ++k) {
        const std::size_t i = (from + k) % n;
        if (!items[i].empty() && lower(items[i][0]) == lower(c)) return i;
    }
    return none;
}

void ListBox::HandleEvent(Event& event)
{
    if (!enabled) return;
    // The bar scrolls the lines, wherever over the list the wheel turns.
    if (event.wheel != 0) bar.HandleEvent(event);
    if (event.mouseCode == mouseLeftPressed && PointInRect(event.where, bar.bounds)) {
        bar.HandleEvent(event);
    } else if (event.mouseCode == mouseLeftPressed && PointInRect(event.where, Lines())) {
        const auto row = static_cast<std::size_t>((event.where.y - Lines().y1) / lineHeight);
        const std::size_t index = top + row;
        // Read before ChooseByUser moves the choice, or a first press on a line would also
        // activate it.
        const bool again = index == chosen;
        if (index < items.size() && !again) ChooseByUser(index);
        WaitForRelease();
        // A second press on the chosen item acts, once it is released.
        if (index < items.size() && again && onActivate) onActivate(chosen);
        event.mouseCode = mouseNone;
    }
    if (event.keyCode == 0 || items.empty()) return;

    const std::size_t lines = VisibleLines();
    const std::size_t last = items.size() - 1;
    // With nothing chosen the first step chooses the top line in view.
    const bool unchosen = chosen == none;
    const std::size_t at = unchosen ? top : chosen;
    if (event.charCode > 32 && event.charCode < 127) {
        const std::size_t next = NextStartingWith(static_cast<char>(event.charCode));
        if (next != none) ChooseByUser(next);
        // The character is used up even when no item starts with it.
        event.keyCode = 0;
        return;
    }
    if (event.modified) return;
    switch (event.keyCode) {
    case keys::Up: ChooseByUser(unchosen ? at : (at > 0 ? at - 1 : 0)); break;
    case keys::Down: ChooseByUser(unchosen ? at : std::min(last, at + 1)); break;
    // The test keeps the unsigned index from wrapping: with 8 lines the choice goes from item 3 to
    // 0, and from item 20 to 12.
    case keys::PgUp: ChooseByUser(at > lines ? at - lines : 0); break;
    case keys::PgDn: ChooseByUser(std::min(last, at + lines)); break;
    case keys::Home: ChooseByUser(0); break;
    case keys::End: ChooseByUser(last); break;
    case keys::Enter:
    case keys::KpEnter:
        // Without an action of its own the list leaves Enter to the form's
        // default button.
        if (!onActivate || unchosen) return;
        onActivate(chosen);
        break;
    default: return;
    }
    // A zero key code tells the form the key is spent; otherwise Enter would go on to press its
    // default button.
    event.keyCode = 0;
}

void ListBox::WriteState(StateWriter& state)
{
    Control::WriteState(state);
    if (chosen == none) state.Nothing("chosen");
    else state.Number("chosen", static_cast<std::int64_t>(chosen));
    state.Number("top", static_cast<std::int64_t>(top));
    state.Number("count", static_cast<std::int64_t>(items.size()));
}

}  // namespace kirra
