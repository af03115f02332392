#include "controls/DropDown.h"

#include <algorithm>
#include <cctype>
#include <string_view>
#include <utility>

#include "controls/GraphicsScope.h"
#include "controls/ProgramLoop.h"
#include "controls/SavedArea.h"
#include "input/Input.h"
#include "input/Keys.h"
#include "platform/graph/Graph.h"

namespace kirra {

namespace {

std::int16_t S16(int v) { return static_cast<std::int16_t>(v); }

// Alt+Down has a scan code of its own, which the BIOS gives with Alt held.
constexpr std::uint16_t altDownScan = 160;

}  // namespace

DropDown::DropDown(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2, std::vector<std::string> texts)
    : Control(x1, y1, x2, y2, ""), list_(x1, y1, x2, y2)
{
    SetItems(std::move(texts));
}

void DropDown::SetItems(std::vector<std::string> newItems)
{
    items = std::move(newItems);
    chosen = items.empty() ? none : 0;
    if (shown_) Draw();
}

void DropDown::Choose(std::size_t index)
{
    chosen = items.empty() ? none : std::min(index, items.size() - 1);
    if (shown_) Draw();
}

void DropDown::ChooseByUser(std::size_t index)
{
    const std::size_t before = chosen;
    Choose(index);
    if (chosen != before && onChange) onChange(chosen);
}

std::size_t DropDown::NextStartingWith(char c) const
{
    const auto lower = [](char ch) { return static_cast<char>(std::tolower(static_cast<unsigned char>(ch))); };
    const std::size_t n = items.size();
    const std::size_t from = chosen == none ? 0 : chosen + 1;
    for (std::size_t k = 0; k < n; ++k) {
        const std::size_t i = (from + k) % n;
        if (!items[i].empty() && lower(items[i][0]) == lower(c)) return i;
    }
    return none;
}

Rect DropDown::ListRect() const
{
    const std::size_t lines = std::clamp<std::size_t>(items.size(), 1, maxLines);
    // The list box shows whole lines inside its 2-pixel edges.
    const int height = static_cast<int>(lines) * ListBox::lineHeight + 3;
    int y1 = bounds.y2 + 1;
    if (y1 + height > graph::GetMaxY()) y1 = bounds.y1 - 1 - height;
    y1 = std::clamp(y1, 0, std::max(0, graph::GetMaxY() - height));
    return Rect{bounds.x1, S16(y1), bounds.x2, S16(y1 + height)};
}

void DropDown::Draw()
{
    shown_ = true;
    GraphicsScope scope;
    const Rect field{bounds.x1, bounds.y1, S16(bounds.x2 - buttonWidth - 1), bounds.y2};
    DrawBevel(field.x1, field.y1, field.x2, field.y2, darkColor, lightColor, enabled ? fieldColor : faceColor, 1);
    if (chosen < items.size()) {
        // The text is cut to whole characters that fit the field.
        std::string_view text = items[chosen];
        while (!text.empty() && graph::TextWidth(text) > field.x2 - field.x1 - 8) text.remove_suffix(1);
        const int h = graph::TextHeight("M");
        graph::SetColor(InkColor());
        graph::OutTextXY(field.x1 + 4, field.y1 + (field.y2 - field.y1) / 2 - h / 2 - 2, text);
    }
    DrawFocus(Rect{S16(field.x1 + 1), S16(field.y1 + 1), S16(field.x2 - 1), S16(field.y2 - 1)});
    // The button looks pressed while the list is open.
    const Rect button{S16(bounds.x2 - buttonWidth), bounds.y1, bounds.x2, bounds.y2};
    DrawBevel(button.x1, button.y1, button.x2, button.y2, open ? darkColor : lightColor, open ? lightColor : darkColor,
              faceColor, 1);
    const int cx = (button.x1 + button.x2) / 2 + (open ? 1 : 0);
    const int cy = (button.y1 + button.y2) / 2 - 1 + (open ? 1 : 0);
    graph::SetColor(InkColor());
    for (int i = 0; i < 4; ++i) graph::Line(cx - 3 + i, cy + i, cx + 3 - i, cy + i);
}

bool DropDown::IsToggleKey(const Event& event)
{
    if (event.keyCode == keys::F4 && !event.modified) return true;
    return keys::Matches(keys::Chord{keys::WithAlt(altDownScan), keys::Modifier::alt}, event);
}

void DropDown::HandleEvent(Event& event)
{
    if (!enabled) return;
    if (event.mouseCode == mouseLeftPressed && PointInRect(event.where, bounds)) {
        event.mouseCode = mouseNone;
        Open(true);
        return;
    }
    if (event.keyCode == 0 || items.empty()) return;
    if (IsToggleKey(event)) {
        event.keyCode = 0;
        Open(false);
        return;
    }
    if (event.charCode > 32 && event.charCode < 127) {
        const std::size_t next = NextStartingWith(static_cast<char>(event.charCode));
        if (next != none) ChooseByUser(next);
        event.keyCode = 0;
        return;
    }
    if (event.modified) return;
    const std::size_t at = chosen == none ? 0 : chosen;
    switch (event.keyCode) {
    case keys::Up: ChooseByUser(at > 0 ? at - 1 : 0); break;
    case keys::Down: ChooseByUser(std::min(items.size() - 1, at + 1)); break;
    case keys::Home: ChooseByUser(0); break;
    case keys::End: ChooseByUser(items.size() - 1); break;
    default: return;
    }
    event.keyCode = 0;
}

void DropDown::Open(bool byPress)
{
    if (!enabled || open) return;
    if (items.empty()) {
        Beep();
        if (byPress) WaitForRelease();
        return;
    }
    const Rect r = ListRect();
    // The screen under the list is kept before the list is laid out (a
    // list shown once draws itself as it changes); without the memory for
    // it the list does not open.
    SavedArea under;
    if (!under.Save(r)) {
        if (byPress) WaitForRelease();
        return;
    }
    list_.SetBounds(r);
    list_.CalcFrame();
    list_.SetItems(items);
    list_.Choose(chosen);
    list_.enabled = true;
    list_.focused = true;
    open = true;
    Draw();
    list_.Draw();
    bool ended = false;
    const std::size_t picked = RunOpen(byPress, ended);
    // What the run told the list to do lived in the run.
    list_.onChange = nullptr;
    list_.onActivate = nullptr;
    open = false;
    under.Restore();
    Draw();
    if (ended) {
        // Ends as everywhere; refused, the list stays closed.
        if (ProgramLoop* loop = ProgramLoop::Current()) loop->EndByChord();
        return;
    }
    if (picked != none) ChooseByUser(picked);
}

std::size_t DropDown::RunOpen(bool byPress, bool& ended)
{
    ended = false;
    ProgramLoop* loop = ProgramLoop::Current();
    std::uint64_t ticks = loop != nullptr ? loop->TicksDelivered() : 0;
    // The driver reports its last condition on every poll: only a press
    // made while the list is open acts, not the one that opened it.
    std::uint16_t lastCode = mouseLeftPressed;
    if (!byPress) {
        std::uint16_t x = 0;
        std::uint16_t y = 0;
        lastCode = ReadMouse(x, y);
    }
    // A press on a line chooses it: the list tells of the line pressed
    // (onChange for another line, onActivate for the lit one).
    bool pressing = false;
    bool picked = false;
    list_.onChange = [&](std::size_t) { picked = pressing; };
    list_.onActivate = [&](std::size_t) { picked = pressing; };
    for (;;) {
        if (loop != nullptr) {
            loop->DeliverDueTicks();
            if (loop->TicksDelivered() != ticks) {
                // A tick drew its window through the stack, over the list.
                ticks = loop->TicksDelivered();
                list_.Draw();
            }
        }
        Event ev;
        PollEvent(ev);
        if (loop != nullptr && loop->IsEndChord(ev)) {
            ended = true;
            return none;
        }
        const bool newPress = ev.mouseCode == mouseLeftPressed && lastCode != mouseLeftPressed;
        lastCode = ev.mouseCode;
        if (newPress) {
            if (PointInRect(ev.where, list_.bounds)) {
                pressing = true;
                picked = false;
                // Follows the press to its release, on a line or the bar.
                list_.HandleEvent(ev);
                pressing = false;
                if (picked) return list_.chosen;
                continue;
            }
            // A press on the field or elsewhere closes the list and does
            // nothing else.
            WaitForRelease();
            return none;
        }
        if (ev.keyCode == 0) continue;
        if (IsToggleKey(ev)) return none;
        if (!ev.modified) {
            if (ev.keyCode == keys::Esc) return none;
            if (ev.keyCode == keys::Enter || ev.keyCode == keys::KpEnter) return list_.chosen;
        }
        list_.HandleEvent(ev);
    }
}

void DropDown::WriteState(StateWriter& state)
{
    Control::WriteState(state);
    if (chosen == none) state.Nothing("chosen");
    else state.Number("chosen", static_cast<std::int64_t>(chosen));
    state.Flag("open", open);
    if (open) state.Number("highlighted", static_cast<std::int64_t>(list_.chosen));
    state.Number("count", static_cast<std::int64_t>(items.size()));
}

}  // namespace kirra
