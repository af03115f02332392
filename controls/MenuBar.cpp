#include "controls/MenuBar.h"

#include <algorithm>
#include <string>

#include "controls/GraphicsScope.h"
#include "controls/ProgramLoop.h"
#include "input/Input.h"
#include "input/Keys.h"
#include "platform/graph/Graph.h"
#include "platform/heap/Heap.h"

namespace kirra {

namespace {

constexpr std::size_t npos = static_cast<std::size_t>(-1);
std::int16_t S16(int v) { return static_cast<std::int16_t>(v); }

// A text with its "&" taken out, and where the hotkey character stands.
struct Marked {
    std::string shown;
    std::size_t at = npos;
};

Marked Unmark(std::string_view text)
{
    Marked m;
    const std::size_t amp = text.find('&');
    if (amp == std::string_view::npos || amp + 1 >= text.size()) {
        m.shown = text;
        return m;
    }
    m.shown = std::string(text.substr(0, amp)) + std::string(text.substr(amp + 1));
    m.at = amp;
    return m;
}

char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// Writes `text` at (x, y) with its hotkey underlined.
void WriteMarked(std::string_view text, int x, int y)
{
    const Marked m = Unmark(text);
    graph::OutTextXY(x, y, m.shown);
    if (m.at == npos) return;
    const int ux = x + graph::TextWidth(std::string_view(m.shown).substr(0, m.at));
    const int uw = graph::TextWidth(std::string_view(m.shown).substr(m.at, 1));
    const int uy = y + graph::TextHeight("M") + 3;
    graph::Line(ux, uy, ux + uw - 1, uy);
}

}  // namespace

MenuBar::MenuBar(std::int16_t x1, std::int16_t y1, std::int16_t x2) : Control(x1, y1, x2, S16(y1 + barHeight), "") {}

bool MenuBar::CanFocus() { return false; }

std::size_t MenuBar::AddMenu(std::string_view caption)
{
    menus.push_back(Menu{std::string(caption), {}});
    if (shown_) Draw();
    return menus.size() - 1;
}

std::size_t MenuBar::AddItem(std::size_t menu, std::string_view text, std::string_view shortcut,
                             std::function<void()> action)
{
    if (menu >= menus.size()) return npos;
    menus[menu].items.push_back(Item{std::string(text), std::string(shortcut), std::move(action), true});
    return menus[menu].items.size() - 1;
}

void MenuBar::AddSeparator(std::size_t menu)
{
    if (menu < menus.size()) menus[menu].items.push_back(Item{});
}

void MenuBar::SetItemEnabled(std::size_t menu, std::size_t item, bool flag)
{
    if (menu < menus.size() && item < menus[menu].items.size()) menus[menu].items[item].enabled = flag;
}

bool MenuBar::Choosable(const Item& item) { return !item.text.empty() && item.enabled; }

Rect MenuBar::TitleRect(std::size_t index) const
{
    graph::TextSettingsType saved{};
    graph::GetTextSettings(saved);
    graph::SetTextStyle(graph::SMALL_FONT, graph::HORIZ_DIR, 5);
    int x = bounds.x1 + 4;
    Rect r{};
    for (std::size_t i = 0; i < menus.size(); ++i) {
        const int w = graph::TextWidth(Unmark(menus[i].title).shown) + 12;
        if (i == index) r = Rect{S16(x), S16(bounds.y1 + 1), S16(x + w), S16(bounds.y2 - 1)};
        x += w;
    }
    graph::SetTextStyle(saved.font, saved.direction, saved.charSize);
    return r;
}

Rect MenuBar::PopupRect(std::size_t index) const
{
    graph::TextSettingsType saved{};
    graph::GetTextSettings(saved);
    graph::SetTextStyle(graph::SMALL_FONT, graph::HORIZ_DIR, 5);
    int textWidth = 40;
    int shortcutWidth = 0;
    int height = 6;
    for (const Item& item : menus[index].items) {
        textWidth = std::max(textWidth, graph::TextWidth(Unmark(item.text).shown));
        shortcutWidth = std::max(shortcutWidth, graph::TextWidth(item.shortcut));
        height += item.text.empty() ? separatorHeight : itemHeight;
    }
    graph::SetTextStyle(saved.font, saved.direction, saved.charSize);
    const Rect head = TitleRect(index);
    const int width = textWidth + (shortcutWidth > 0 ? shortcutWidth + 24 : 0) + 24;
    int x1 = head.x1;
    // A menu near the screen's right edge ends at it.
    if (x1 + width > graph::GetMaxX()) x1 = std::max(0, graph::GetMaxX() - width);
    return Rect{S16(x1), S16(bounds.y2 + 1), S16(x1 + width), S16(bounds.y2 + 1 + height)};
}

int MenuBar::ItemTop(std::size_t menu, std::size_t item) const
{
    int y = PopupRect(menu).y1 + 3;
    for (std::size_t i = 0; i < item; ++i) y += menus[menu].items[i].text.empty() ? separatorHeight : itemHeight;
    return y;
}

std::size_t MenuBar::TitleAt(const Point& p) const
{
    for (std::size_t i = 0; i < menus.size(); ++i) {
        if (PointInRect(p, TitleRect(i))) return i;
    }
    return npos;
}

std::size_t MenuBar::ItemAt(const Point& p) const
{
    if (openMenu == npos) return npos;
    const Rect r = PopupRect(openMenu);
    if (!PointInRect(p, r)) return npos;
    const auto& items = menus[openMenu].items;
    for (std::size_t i = 0; i < items.size(); ++i) {
        const int top = ItemTop(openMenu, i);
        const int h = items[i].text.empty() ? separatorHeight : itemHeight;
        if (p.y >= top && p.y < top + h) return items[i].text.empty() ? npos : i;
    }
    return npos;
}

void MenuBar::DrawTitleText(std::size_t index, bool raised)
{
    const Rect r = TitleRect(index);
    if (raised) DrawBevel(r.x1, r.y1, r.x2, r.y2, lightColor, darkColor, faceColor, 1);
    else FillRect(r, faceColor);
    graph::SetColor(InkColor());
    WriteMarked(menus[index].title, r.x1 + 6, r.y1 + 1);
}

void MenuBar::Draw()
{
    shown_ = true;
    GraphicsScope scope;
    DrawBevel(bounds.x1, bounds.y1, bounds.x2, bounds.y2, lightColor, darkColor, faceColor, 1);
    for (std::size_t i = 0; i < menus.size(); ++i) DrawTitleText(i, i == openMenu);
}

void MenuBar::DrawPopup()
{
    GraphicsScope scope;
    const Rect r = PopupRect(openMenu);
    DrawBevel(r.x1, r.y1, r.x2, r.y2, lightColor, darkColor, faceColor, 2);
    const auto& items = menus[openMenu].items;
    for (std::size_t i = 0; i < items.size(); ++i) {
        const int top = ItemTop(openMenu, i);
        const Item& item = items[i];
        if (item.text.empty()) {
            graph::SetColor(darkColor);
            graph::Line(r.x1 + 4, top + 2, r.x2 - 4, top + 2);
            graph::SetColor(lightColor);
            graph::Line(r.x1 + 4, top + 3, r.x2 - 4, top + 3);
            continue;
        }
        const bool lit = i == highlighted;
        if (lit) FillRect(Rect{S16(r.x1 + 3), S16(top), S16(r.x2 - 3), S16(top + itemHeight - 1)}, chosenColor);
        graph::SetColor(!item.enabled ? greyColor : (lit ? chosenTextColor : textColor));
        WriteMarked(item.text, r.x1 + 10, top);
        if (!item.shortcut.empty()) {
            graph::OutTextXY(r.x2 - 10 - graph::TextWidth(item.shortcut), top, item.shortcut);
        }
    }
}

void MenuBar::StepHighlight(int step)
{
    const auto& items = menus[openMenu].items;
    const auto n = static_cast<long>(items.size());
    long at = static_cast<long>(highlighted);
    for (long k = 0; k < n; ++k) {
        at = (at + step + n) % n;
        if (!items[static_cast<std::size_t>(at)].text.empty()) break;
    }
    highlighted = static_cast<std::size_t>(at);
}

bool MenuBar::TakeKey(Event& event)
{
    if (menus.empty() || event.keyCode == 0) return false;
    if (event.keyCode == keys::F10 && !event.modified) {
        event.keyCode = 0;
        Open(0, false);
        return true;
    }
    if (!event.modified || event.charCode != 0) return false;
    for (std::size_t i = 0; i < menus.size(); ++i) {
        const Marked m = Unmark(menus[i].title);
        if (m.at == npos) continue;
        const std::uint16_t code = keys::AltCodeOf(m.shown[m.at]);
        if (code != 0 && keys::Matches(keys::Chord{code, keys::Modifier::alt}, event)) {
            event.keyCode = 0;
            Open(i, false);
            return true;
        }
    }
    return false;
}

void MenuBar::HandleEvent(Event& event)
{
    if (!enabled) return;
    if (event.mouseCode == mouseLeftPressed) {
        const std::size_t at = TitleAt(event.where);
        event.mouseCode = mouseNone;
        if (at != npos) Open(at, true);
    }
}

void MenuBar::Open(std::size_t index, bool byPress)
{
    ProgramLoop* loop = ProgramLoop::Current();
    Pointer pointer;
    pointer.held = byPress;
    {
        // The mouse as it was before the menu opened: a condition it still
        // reports is not something the user did in the menu.
        std::uint16_t x = 0;
        std::uint16_t y = 0;
        pointer.lastCode = byPress ? mouseLeftPressed : ReadMouse(x, y);
        if (!byPress) pointer.lastWhere = Point{S16(x), S16(y)};
    }
    std::size_t next = index;
    while (next != npos && next < menus.size()) {
        openMenu = next;
        highlighted = 0;
        if (!menus[openMenu].items.empty() && menus[openMenu].items[0].text.empty()) StepHighlight(1);
        const Rect r = PopupRect(openMenu);
        // The screen under the menu is kept to be put back; without the
        // memory for it the menu does not open.
        void* saved = pc::GetMem(graph::ImageSize(r.x1, r.y1, r.x2, r.y2));
        if (saved == nullptr) {
            Beep();
            openMenu = npos;
            return;
        }
        HideMouse();
        graph::GetImage(r.x1, r.y1, r.x2, r.y2, saved);
        ShowMouse();
        {
            GraphicsScope scope;
            DrawTitleText(openMenu, true);
        }
        DrawPopup();
        const std::size_t menu = openMenu;
        const std::uint64_t ticksBefore = loop != nullptr ? loop->TicksDelivered() : 0;
        pointer.ticks = ticksBefore;
        const std::size_t chosen = RunOpen(pointer, next);
        openMenu = npos;
        // A window that ticked while the menu was open drew itself anew
        // under it, so the screen kept is older than what lies there.
        if (loop != nullptr && loop->TicksDelivered() != ticksBefore) {
            loop->RepaintArea(r);
        } else {
            HideMouse();
            graph::PutImage(r.x1, r.y1, saved, graph::COPY_PUT);
            ShowMouse();
        }
        pc::FreeMem(saved);
        {
            GraphicsScope scope;
            DrawTitleText(menu, false);
        }
        if (pointer.endAsked) {
            // Ends as everywhere; refused, the menu stays closed.
            if (loop != nullptr) loop->EndByChord();
            return;
        }
        if (chosen != npos) {
            // The action runs with the menu gone; it may open a window.
            const auto action = menus[menu].items[chosen].action;
            if (action) action();
            return;
        }
    }
}

std::size_t MenuBar::RunOpen(Pointer& pointer, std::size_t& next)
{
    next = npos;
    const std::size_t count = menus.size();
    ProgramLoop* loop = ProgramLoop::Current();
    for (;;) {
        if (loop != nullptr) {
            loop->DeliverDueTicks();
            if (loop->TicksDelivered() != pointer.ticks) {
                // A tick drew its window through the stack, over the menu;
                // the menu is drawn again before the poll shows the screen.
                pointer.ticks = loop->TicksDelivered();
                {
                    GraphicsScope scope;
                    DrawTitleText(openMenu, true);
                }
                DrawPopup();
            }
        }
        Event ev;
        PollEvent(ev);
        if (loop != nullptr && loop->IsEndChord(ev)) {
            pointer.endAsked = true;
            return npos;
        }
        const bool moved = ev.where != pointer.lastWhere;
        const bool newPress = ev.mouseCode == mouseLeftPressed && pointer.lastCode != mouseLeftPressed;
        const bool newRelease = ev.mouseCode == mouseLeftReleased && pointer.lastCode != mouseLeftReleased;
        pointer.lastWhere = ev.where;
        pointer.lastCode = ev.mouseCode;
        const std::size_t over = TitleAt(ev.where);
        const std::size_t item = ItemAt(ev.where);
        if (moved || newPress || (pointer.held && ev.mouseCode != mouseLeftReleased)) {
            if (item != npos && item != highlighted) {
                highlighted = item;
                DrawPopup();
            } else if (pointer.held && over != npos && over != openMenu) {
                next = over;
                return npos;
            }
        }
        if (newRelease) {
            const bool counts = pointer.held;
            pointer.held = false;
            if (counts && item != npos && Choosable(menus[openMenu].items[item])) return item;
        }
        if (newPress) {
            if (over != npos && over != openMenu) {
                next = over;
                pointer.held = true;
                return npos;
            }
            pointer.held = true;
            // A press outside the menu and its title closes it.
            if (item == npos && over == npos && !PointInRect(ev.where, PopupRect(openMenu))) {
                Control::WaitForRelease();
                pointer.held = false;
                pointer.lastCode = mouseLeftReleased;
                return npos;
            }
        }
        if (ev.keyCode == 0) continue;
        const auto& items = menus[openMenu].items;
        if (!ev.modified) {
            switch (ev.keyCode) {
            case keys::Esc: return npos;
            case keys::Up: StepHighlight(-1); DrawPopup(); continue;
            case keys::Down: StepHighlight(1); DrawPopup(); continue;
            case keys::Left: next = (openMenu + count - 1) % count; return npos;
            case keys::Right: next = (openMenu + 1) % count; return npos;
            case keys::Enter:
            case keys::KpEnter:
                if (highlighted < items.size() && Choosable(items[highlighted])) return highlighted;
                Beep();
                continue;
            default: break;
            }
        }
        // An item's hotkey, alone or with Alt.
        for (std::size_t i = 0; i < items.size(); ++i) {
            const Marked m = Unmark(items[i].text);
            if (m.at == npos || !Choosable(items[i])) continue;
            const char c = m.shown[m.at];
            const bool plain = ev.charCode != 0 && Lower(static_cast<char>(ev.charCode)) == Lower(c);
            const std::uint16_t alt = keys::AltCodeOf(c);
            if (plain || (alt != 0 && keys::Matches(keys::Chord{alt, keys::Modifier::alt}, ev))) return i;
        }
    }
}

void MenuBar::WriteState(StateWriter& state)
{
    Control::WriteState(state);
    if (openMenu >= menus.size()) {
        state.Nothing("openMenu");
    } else {
        state.Number("openMenu", static_cast<std::int64_t>(openMenu));
        state.Number("highlighted", static_cast<std::int64_t>(highlighted));
    }
}

}  // namespace kirra
