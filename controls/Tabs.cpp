#include "controls/Tabs.h"

#include <utility>

#include "controls/GraphicsScope.h"
#include "input/Input.h"
#include "input/Keys.h"
#include "platform/graph/Graph.h"

namespace kirra {

namespace {

std::int16_t S16(int v) { return static_cast<std::int16_t>(v); }

// Room around a header's caption: the bevel and a few pixels each side.
constexpr int headerPadding = 14;
// How much lower than the shown header the others start.
constexpr int hiddenHeaderDrop = 2;
// Bits of the BIOS shift-flag byte for the two Shift keys.
constexpr std::uint16_t shiftBits = 0x03;

}  // namespace

Tabs::Tabs(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2) : Control(x1, y1, x2, y2, "") {}

std::size_t Tabs::AddPage(std::string_view caption)
{
    if (pages_.size() >= pageCapacity) {
        Beep();
        return none;
    }
    Page page;
    const std::size_t amp = caption.find('&');
    if (amp != std::string_view::npos && amp + 1 < caption.size()) {
        page.caption = std::string(caption.substr(0, amp)) + std::string(caption.substr(amp + 1));
        page.hotkeyAt = amp;
    } else {
        page.caption = caption;
    }
    pages_.push_back(std::move(page));
    if (shown == none) shown = 0;
    if (shown_) Draw();
    return pages_.size() - 1;
}

bool Tabs::Put(std::size_t page, Window& control)
{
    if (page >= pages_.size() || &control == this) {
        Beep();
        return false;
    }
    Member* member = nullptr;
    for (std::size_t i = 1; i <= memberCount_; ++i) {
        if (members_[i].control == &control) member = &members_[i];
    }
    if (member == nullptr) {
        if (memberCount_ >= memberCapacity) {
            Beep();
            return false;
        }
        member = &members_[++memberCount_];
        *member = Member{};
        member->control = &control;
    }
    member->page = page;
    ApplyEnabled();
    ConcealHidden();
    // A control inserted into a form on the screen was drawn there; the
    // panel painted again covers it when its page is not the one shown.
    if (shown_) Draw();
    return true;
}

void Tabs::Remove(const Window& control)
{
    for (std::size_t i = 1; i <= memberCount_; ++i) {
        if (members_[i].control != &control) continue;
        members_[i] = members_[memberCount_];
        members_[memberCount_--] = Member{};
        return;
    }
}

std::size_t Tabs::PageOf(const Window& control) const
{
    for (std::size_t i = 1; i <= memberCount_; ++i) {
        if (members_[i].control == &control) return members_[i].page;
    }
    return none;
}

bool Tabs::Hides(const Window& control) const
{
    const std::size_t page = PageOf(control);
    return page != none && page != shown;
}

void Tabs::ShowPage(std::size_t page)
{
    if (page >= pages_.size() || page == shown) return;
    shown = page;
    ConcealHidden();
    if (shown_) Draw();
    if (onChange) onChange(page);
}

std::size_t Tabs::PageCount() const { return pages_.size(); }

bool Tabs::PageEnabled(std::size_t page) const { return page < pages_.size() && pages_[page].enabled; }

void Tabs::SetPageEnabled(std::size_t page, bool flag)
{
    if (page >= pages_.size()) return;
    pages_[page].enabled = flag;
    ApplyEnabled();
    if (shown_) Draw();
}

void Tabs::ConcealHidden()
{
    for (std::size_t i = 1; i <= memberCount_; ++i) {
        auto* control = dynamic_cast<Control*>(members_[i].control);
        if (control != nullptr && members_[i].page != shown) control->Conceal();
    }
}

void Tabs::Conceal()
{
    Control::Conceal();
    for (std::size_t i = 1; i <= memberCount_; ++i) {
        if (auto* control = dynamic_cast<Control*>(members_[i].control)) control->Conceal();
    }
}

void Tabs::SetEnabled(bool flag)
{
    enabled = flag;
    ApplyEnabled();
    Control::SetEnabled(flag);
}

void Tabs::ApplyEnabled() { ApplyEnabled(0); }

void Tabs::ApplyEnabled(std::size_t depth)
{
    for (std::size_t i = 1; i <= memberCount_; ++i) {
        Member& m = members_[i];
        auto* control = dynamic_cast<Control*>(m.control);
        if (control == nullptr) continue;
        const bool live = enabled && pages_[m.page].enabled;
        // The flags alone: a control on a hidden page must not draw
        // itself, and the Tabs draws the shown page once it is done.
        bool changed = false;
        if (!live && !m.greyed) {
            m.ownEnabled = control->enabled;
            m.greyed = true;
            control->enabled = false;
            control->focused = false;
            changed = true;
        } else if (live && m.greyed) {
            m.greyed = false;
            control->enabled = m.ownEnabled;
            changed = true;
        }
        // A Tabs on a page holds controls of its own, which go greyed and
        // come back with it. No form holds more Tabs inside each other
        // than it has children, so deeper is a loop of Tabs put on each
        // other's pages, and it stops there.
        auto* nested = dynamic_cast<Tabs*>(control);
        if (changed && nested != nullptr && depth < memberCapacity) nested->ApplyEnabled(depth + 1);
    }
}

std::size_t Tabs::Step(int step, bool wrap) const
{
    const auto n = static_cast<long>(pages_.size());
    if (n == 0 || shown == none) return none;
    long at = static_cast<long>(shown);
    for (long k = 1; k <= n; ++k) {
        at += step;
        if (wrap) at = (at % n + n) % n;
        else if (at < 0 || at >= n) return none;
        if (pages_[static_cast<std::size_t>(at)].enabled) return static_cast<std::size_t>(at);
    }
    return none;
}

void Tabs::Choose(std::size_t page)
{
    if (!PageEnabled(page) || page == shown) return;
    ShowPage(page);
}

bool Tabs::TakeKey(Event& event)
{
    if (!enabled || pages_.empty() || event.keyCode == 0 || !event.modified) return false;
    if (keys::Matches(keys::Chord{ctrlTabCode, keys::Modifier::ctrl}, event)) {
        // Shift does not change the code; the BIOS flags tell it.
        const bool back = (ReadShiftFlags() & shiftBits) != 0;
        Choose(Step(back ? -1 : 1, true));
        event.keyCode = 0;
        return true;
    }
    // Alt with a letter or digit carries no character.
    if (event.charCode != 0) return false;
    for (std::size_t i = 0; i < pages_.size(); ++i) {
        const Page& page = pages_[i];
        if (page.hotkeyAt == none) continue;
        const std::uint16_t code = keys::AltCodeOf(page.caption[page.hotkeyAt]);
        if (code == 0 || !keys::Matches(keys::Chord{code, keys::Modifier::alt}, event)) continue;
        // A greyed header's hotkey is spent on nothing, as a greyed menu
        // item's is.
        Choose(i);
        event.keyCode = 0;
        return true;
    }
    return false;
}

void Tabs::HandleEvent(Event& event)
{
    if (!enabled) return;
    if (event.mouseCode == mouseLeftPressed) {
        for (std::size_t i = 0; i < pages_.size(); ++i) {
            if (!PointInRect(event.where, HeaderRect(i))) continue;
            Choose(i);
            WaitForRelease();
            break;
        }
        event.mouseCode = mouseNone;
    }
    if (event.keyCode == 0 || event.modified) return;
    std::size_t to = none;
    if (event.keyCode == keys::Left) to = Step(-1, false);
    else if (event.keyCode == keys::Right) to = Step(1, false);
    else return;
    event.keyCode = 0;
    Choose(to);
}

Rect Tabs::HeaderRect(std::size_t page) const
{
    graph::TextSettingsType saved{};
    graph::GetTextSettings(saved);
    graph::SetTextStyle(graph::SMALL_FONT, graph::HORIZ_DIR, 5);
    int x = bounds.x1 + 2;
    int width = 0;
    for (std::size_t i = 0; i <= page && i < pages_.size(); ++i) {
        if (i != 0) x += width + 1;
        width = graph::TextWidth(pages_[i].caption) + headerPadding;
    }
    graph::SetTextStyle(saved.font, saved.direction, saved.charSize);
    const int top = page == shown ? bounds.y1 : bounds.y1 + hiddenHeaderDrop;
    return Rect{S16(x), S16(top), S16(x + width - 1), S16(bounds.y1 + headerHeight)};
}

std::uint16_t Tabs::HeaderInk(std::size_t page) const
{
    return enabled && pages_[page].enabled ? textColor : greyColor;
}

void Tabs::Draw()
{
    shown_ = true;
    {
        GraphicsScope scope;
        const auto panelTop = S16(bounds.y1 + headerHeight);
        FillRect(Rect{bounds.x1, bounds.y1, bounds.x2, S16(panelTop - 1)}, faceColor);
        // The panel: an outline, lit on the top and left, shaded on the
        // bottom and right.
        FillRect(Rect{bounds.x1, panelTop, bounds.x2, bounds.y2}, faceColor);
        graph::SetColor(textColor);
        graph::Rectangle(bounds.x1, panelTop, bounds.x2, bounds.y2);
        graph::SetColor(lightColor);
        graph::Line(bounds.x1 + 1, panelTop + 1, bounds.x2 - 1, panelTop + 1);
        graph::Line(bounds.x1 + 1, panelTop + 1, bounds.x1 + 1, bounds.y2 - 1);
        graph::SetColor(darkColor);
        graph::Line(bounds.x2 - 1, panelTop + 2, bounds.x2 - 1, bounds.y2 - 1);
        graph::Line(bounds.x1 + 2, bounds.y2 - 1, bounds.x2 - 1, bounds.y2 - 1);
        for (std::size_t i = 0; i < pages_.size(); ++i) {
            const Rect r = HeaderRect(i);
            graph::SetColor(textColor);
            graph::Line(r.x1, r.y1 + 1, r.x1, r.y2);
            graph::Line(r.x1 + 1, r.y1, r.x2 - 1, r.y1);
            graph::Line(r.x2, r.y1 + 1, r.x2, r.y2);
            graph::SetColor(lightColor);
            graph::Line(r.x1 + 1, r.y1 + 1, r.x1 + 1, r.y2);
            graph::Line(r.x1 + 1, r.y1 + 1, r.x2 - 1, r.y1 + 1);
            graph::SetColor(darkColor);
            graph::Line(r.x2 - 1, r.y1 + 2, r.x2 - 1, r.y2);
            // The shown header opens into the panel: the panel's outline
            // and lit edge are taken away under it.
            if (i == shown) {
                graph::SetColor(faceColor);
                graph::Line(r.x1 + 2, r.y2, r.x2 - 2, r.y2);
                graph::Line(r.x1 + 2, r.y2 + 1, r.x2 - 2, r.y2 + 1);
            }
            const Page& page = pages_[i];
            const int x = r.x1 + headerPadding / 2;
            const int y = r.y1 + 2;
            graph::SetColor(HeaderInk(i));
            graph::OutTextXY(x, y, page.caption);
            if (page.hotkeyAt != none) {
                const std::string_view text = page.caption;
                const int ux = x + graph::TextWidth(text.substr(0, page.hotkeyAt));
                const int uw = graph::TextWidth(text.substr(page.hotkeyAt, 1));
                const int uy = y + graph::TextHeight("M") + 3;
                graph::Line(ux, uy, ux + uw - 1, uy);
            }
            if (i == shown) DrawFocus(Rect{S16(r.x1 + 2), S16(r.y1 + 2), S16(r.x2 - 2), S16(r.y2 - 1)});
        }
    }
    for (std::size_t i = 1; i <= memberCount_; ++i) {
        if (members_[i].page == shown) members_[i].control->Draw();
    }
}

void Tabs::WriteState(StateWriter& state)
{
    Control::WriteState(state);
    if (shown == none) state.Nothing("page");
    else state.Number("page", static_cast<std::int64_t>(shown));
    std::vector<bool> enabledPages;
    enabledPages.reserve(pages_.size());
    for (const Page& page : pages_) enabledPages.push_back(page.enabled);
    state.Flags("pagesEnabled", enabledPages);
}

}  // namespace kirra
