/*
 * Measures, draws and runs a box of items until a key, the mouse or an end chord ends the run. Run
 * polls in a loop and turns what it reads into a new highlight or an Outcome, which the caller
 * carries out. Rows have two heights, and SizeOf, ItemTop, ItemAt and Draw must agree on them, or
 * clicks and drawing part ways. What is known of the mouse lives in the caller's Pointer, so a
 * press can begin in one menu and end in the next.
 */
#include "controls/PopupMenu.h"

#include <algorithm>

#include "controls/GraphicsScope.h"
#include "controls/MarkedText.h"
#include "controls/ProgramLoop.h"
#include "input/Input.h"
#include "input/Keys.h"
#include "platform/graph/Graph.h"

namespace kirra {

namespace {

std::int16_t S16(int v) { return static_cast<std::int16_t>(v); }

// The mouse code as the menu reads it: a menu opened by the right button
// takes that button's presses and releases as clicks too.
std::uint16_t ReadCode(std::uint16_t code, bool rightButton)
{
    // The left button's codes pass through unchanged, so either button works in such a menu.
    if (!rightButton) return code;
    if (code == mouseRightPressed) return mouseLeftPressed;
    if (code == mouseRightReleased) return mouseLeftReleased;
    return code;
}

// Follows a press to its release, which belongs to it and does nothing.
void FollowToRelease(bool rightButton)
{
    Event next;
    do {
        PollEvent(next);
    } while (ReadCode(next.mouseCode, rightButton) != mouseLeftReleased);
}

}  // namespace

PopupMenu::PopupMenu(const std::vector<MenuItem>& items, Point corner)
    : Control(corner.x, corner.y, corner.x, corner.y, ""), items_(items)
{
    // The base was given an empty box at the corner; the real one follows once the items are
    // measured.
    const Point size = SizeOf(items);
    bounds = Rect{corner.x, corner.y, S16(corner.x + size.x), S16(corner.y + size.y)};
    client = bounds;
    // The highlight starts at 0, so it has to move only if a separator stands there. With nothing
    // but separators it comes round to 0 again.
    if (!items_.empty() && items_[0].text.empty()) StepHighlight(1);
}

// The widest text (at least 40) and the widest shortcut set the width. Texts of 60 and 30, one
// shortcut of 20 and a separator give 60 + 44 + 24 = 128 across and 6 + 14 + 14 + 6 = 40 down.
Point PopupMenu::SizeOf(const std::vector<MenuItem>& items)
{
    graph::TextSettingsType saved{};
    graph::GetTextSettings(saved);
    graph::SetTextStyle(graph::SMALL_FONT, graph::HORIZ_DIR, 5);
    int textWidth = 40;
    int shortcutWidth = 0;
    int height = 6;
    for (const MenuItem& item : items) {
        textWidth = std::max(textWidth, graph::TextWidth(MarkedText::Of(item.text).shown));
        shortcutWidth = std::max(shortcutWidth, graph::TextWidth(item.shortcut));
        height += item.text.empty() ? separatorHeight : itemHeight;
    }
    graph::SetTextStyle(saved.font, saved.direction, saved.charSize);
    const int width = textWidth + (shortcutWidth > 0 ? shortcutWidth + 24 : 0) + 24;
    return Point{S16(width), S16(height)};
}

Point PopupMenu::CornerAt(const Point& at, const Point& size)
{
    const int maxX = graph::GetMaxX();
    const int maxY = graph::GetMaxY();
    // The pointer stays just outside the menu, so the release of the press
    // that opened it falls on no item.
    int x = at.x + 1;
    int y = at.y + 1;
    // With a largest x of 639, a pointer at 600 and a width of 100, 601 + 100 is too far, so the
    // menu goes to 499 and ends at 599, just left of the pointer. The clamp below is for a menu
    // with room on neither side.
    if (x + size.x > maxX) x = at.x - 1 - size.x;
    if (y + size.y > maxY) y = at.y - 1 - size.y;
    x = std::clamp(x, 0, std::max(0, maxX - size.x));
    y = std::clamp(y, 0, std::max(0, maxY - size.y));
    return Point{S16(x), S16(y)};
}

bool PopupMenu::Choosable(const MenuItem& item) { return !item.text.empty() && item.enabled; }

bool PopupMenu::CanFocus() { return false; }

int PopupMenu::ItemTop(std::size_t item) const
{
    // The 3 pixels are the upper half of the 6 that SizeOf adds to the height.
    int y = bounds.y1 + 3;
    for (std::size_t i = 0; i < item; ++i) y += items_[i].text.empty() ? separatorHeight : itemHeight;
    return y;
}

std::size_t PopupMenu::ItemAt(const Point& p) const
{
    if (!PointInRect(p, bounds)) return none;
    for (std::size_t i = 0; i < items_.size(); ++i) {
        const int top = ItemTop(i);
        const int h = items_[i].text.empty() ? separatorHeight : itemHeight;
        // Only the height decides within the box, so its side edges belong to the row beside them.
        // A separator counts as no item.
        if (p.y >= top && p.y < top + h) return items_[i].text.empty() ? none : i;
    }
    return none;
}

void PopupMenu::Draw()
{
    shown_ = true;
    GraphicsScope scope;
    const Rect& r = bounds;
    DrawBevel(r.x1, r.y1, r.x2, r.y2, lightColor, darkColor, faceColor, 2);
    for (std::size_t i = 0; i < items_.size(); ++i) {
        const int top = ItemTop(i);
        const MenuItem& item = items_[i];
        if (item.text.empty()) {
            graph::SetColor(darkColor);
            graph::Line(r.x1 + 4, top + 2, r.x2 - 4, top + 2);
            graph::SetColor(lightColor);
            graph::Line(r.x1 + 4, top + 3, r.x2 - 4, top + 3);
            continue;
        }
        const bool lit = i == highlighted;
        if (lit) FillRect(Rect{S16(r.x1 + 3), S16(top), S16(r.x2 - 3), S16(top + itemHeight - 1)}, chosenColor);
        // A greyed item can be lit: it gets the bar but keeps its grey text.
        graph::SetColor(!item.enabled ? greyColor : (lit ? chosenTextColor : textColor));
        MarkedText::Write(item.text, r.x1 + 10, top);
        if (!item.shortcut.empty()) {
            graph::OutTextXY(r.x2 - 10 - graph::TextWidth(item.shortcut), top, item.shortcut);
        }
    }
}

void PopupMenu::StepHighlight(int step)
{
    const auto n = static_cast<long>(items_.size());
    long at = static_cast<long>(highlighted);
    for (long k = 0; k < n; ++k) {
        // Adding n keeps the sum from going below zero, where % would give a negative place: up
        // from 0 of 5 items is (0 - 1 + 5) % 5 = 4. Greyed items are not skipped. At most n steps
        // are taken, so a menu of separators ends the loop, and an empty one never divides by 0.
        at = (at + step + n) % n;
        if (!items_[static_cast<std::size_t>(at)].text.empty()) break;
    }
    highlighted = static_cast<std::size_t>(at);
}

void PopupMenu::Light(std::size_t item, const Surroundings& around)
{
    highlighted = item;
    if (around.lit) around.lit(highlighted);
    // The whole menu is drawn, so the item lit before loses its bar.
    Draw();
}

PopupMenu::Outcome PopupMenu::Run(Pointer& pointer, const Surroundings& around)
{
    chosen = none;
    const auto choose = [this](std::size_t item) {
        chosen = item;
        return Outcome::chosen;
    };
    const auto test = [](const std::function<bool(const Point&)>& f, const Point& p) { return f && f(p); };
    ProgramLoop* loop = ProgramLoop::Current();
    std::uint64_t ticks = loop != nullptr ? loop->TicksDelivered() : 0;
    for (;;) {
        if (loop != nullptr) {
            loop->DeliverDueTicks();
            if (loop->TicksDelivered() != ticks) {
                // A tick drew its window through the stack, over the menu;
                // the menu is drawn again before the poll shows the screen.
                ticks = loop->TicksDelivered();
                // What lies around the menu comes first and the menu last, on top.
                if (around.drawAround) around.drawAround();
                Draw();
            }
        }
        Event ev;
        PollEvent(ev);
        if (loop != nullptr && loop->IsEndChord(ev)) return Outcome::ended;
        const std::uint16_t code = ReadCode(ev.mouseCode, around.rightButton);
        // These three compare with the previous poll, so they must be worked out before `pointer`
        // is updated below.
        const bool moved = ev.where != pointer.lastWhere;
        const bool newPress = code == mouseLeftPressed && pointer.lastCode != mouseLeftPressed;
        const bool newRelease = code == mouseLeftReleased && pointer.lastCode != mouseLeftReleased;
        pointer.lastWhere = ev.where;
        pointer.lastCode = code;
        const bool another = test(around.opensAnother, ev.where);
        const std::size_t item = ItemAt(ev.where);
        // A resting pointer with no button held leaves the highlight alone; otherwise it would
        // undo each step made with Up or Down.
        if (moved || newPress || (pointer.held && code != mouseLeftReleased)) {
            if (item != none && item != highlighted) {
                Light(item, around);
            } else if (pointer.held && another) {
                return Outcome::elsewhere;
            }
        }
        if (newRelease) {
            // A release without a press seen before does not count. One that counts but falls on a
            // greyed item, a separator or the title leaves the menu open.
            const bool counts = pointer.held;
            pointer.held = false;
            if (counts && item != none && Choosable(items_[item])) return choose(item);
        }
        if (newPress) {
            pointer.held = true;
            // `held` stays true on this way out, so the next menu takes the press as its own.
            if (another) return Outcome::elsewhere;
            // A press outside the menu and what holds it closes it.
            if (item == none && !test(around.holds, ev.where) && !PointInRect(ev.where, bounds)) {
                FollowToRelease(around.rightButton);
                pointer.held = false;
                // FollowToRelease polls with an event of its own, so the release it saw is noted
                // here for the caller.
                pointer.lastCode = mouseLeftReleased;
                return Outcome::closed;
            }
        }
        // Mouse handling is over for this poll; what follows needs a key.
        if (ev.keyCode == 0) continue;
        if (!ev.modified) {
            switch (ev.keyCode) {
            case keys::Esc: return Outcome::closed;
            case keys::Up: StepHighlight(-1); Light(highlighted, around); continue;
            case keys::Down: StepHighlight(1); Light(highlighted, around); continue;
            case keys::Left:
                if (around.sideKeys) return Outcome::previous;
                continue;
            case keys::Right:
                if (around.sideKeys) return Outcome::next;
                continue;
            case keys::Enter:
            case keys::KpEnter:
                // The size test covers an empty menu, whose highlight of 0 names no item. A greyed
                // item beeps and the menu stays open.
                if (highlighted < items_.size() && Choosable(items_[highlighted])) return choose(highlighted);
                Beep();
                continue;
            default: break;
            }
        }
        // An item's hotkey, alone or with Alt.
        for (std::size_t i = 0; i < items_.size(); ++i) {
            const MarkedText m = MarkedText::Of(items_[i].text);
            // Greyed items are passed over, so of two items with the same hotkey the first that
            // can be chosen wins.
            if (m.at == MarkedText::noHotkey || !Choosable(items_[i])) continue;
            const bool plain = ev.charCode != 0 && m.IsHotkey(static_cast<char>(ev.charCode));
            const std::uint16_t alt = keys::AltCodeOf(m.Hotkey());
            if (plain || (alt != 0 && keys::Matches(keys::Chord{alt, keys::Modifier::alt}, ev))) return choose(i);
        }
    }
}

void PopupMenu::WriteState(StateWriter& state)
{
    Control::WriteState(state);
    state.Number("highlighted", static_cast<std::int64_t>(highlighted));
}

}  // namespace kirra
