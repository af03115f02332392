/*
 * Paints a row of menu titles and runs the menu pulled down from one of them. A press or a key
 * leads to Open, which loops: it builds a PopupMenu from the title's items, saves the screen under
 * it, runs it, restores the screen and then acts on the outcome. Title places are not stored but
 * measured from the texts on demand, so painting and hit testing agree. The callbacks given to the
 * popup read openMenu when called, so it must name the running menu until the run is over.
 */
#include "controls/MenuBar.h"

#include <algorithm>
#include <string>

#include "controls/GraphicsScope.h"
#include "controls/MarkedText.h"
#include "controls/ProgramLoop.h"
#include "controls/SavedArea.h"
#include "input/Input.h"
#include "input/Keys.h"
#include "platform/graph/Graph.h"

namespace kirra {

namespace {

constexpr std::size_t npos = static_cast<std::size_t>(-1);
std::int16_t S16(int v) { return static_cast<std::int16_t>(v); }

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
    // An item with an empty text is what the popup takes for a separator.
    if (menu < menus.size()) menus[menu].items.push_back(Item{});
}

void MenuBar::SetItemEnabled(std::size_t menu, std::size_t item, bool flag)
{
    if (menu < menus.size() && item < menus[menu].items.size()) menus[menu].items[item].enabled = flag;
}

// Adds up the widths of the titles from the left, each its shown text plus 12. With the bar at x 0
// and texts 30 and 40 wide, the first title runs from 4 to 46 and the second from 46 to 98. An
// index past the last title gives an all-zero rectangle.
Rect MenuBar::TitleRect(std::size_t index) const
{
    graph::TextSettingsType saved{};
    graph::GetTextSettings(saved);
    // Widths depend on the font in force, so the measuring font is set here and the caller's put
    // back after the loop.
    graph::SetTextStyle(graph::SMALL_FONT, graph::HORIZ_DIR, 5);
    int x = bounds.x1 + 4;
    Rect r{};
    for (std::size_t i = 0; i < menus.size(); ++i) {
        const int w = graph::TextWidth(MarkedText::Of(menus[i].title).shown) + 12;
        if (i == index) r = Rect{S16(x), S16(bounds.y1 + 1), S16(x + w), S16(bounds.y2 - 1)};
        x += w;
    }
    graph::SetTextStyle(saved.font, saved.direction, saved.charSize);
    return r;
}

Point MenuBar::PopupCorner(std::size_t index) const
{
    const Point size = PopupMenu::SizeOf(menus[index].items);
    // With a largest x of 639, a title at 600 and a menu 120 wide, 720 is too far, so the menu
    // starts at 519. One wider than the screen starts at 0.
    int x1 = TitleRect(index).x1;
    // A menu near the screen's right edge ends at it.
    if (x1 + size.x > graph::GetMaxX()) x1 = std::max(0, graph::GetMaxX() - size.x);
    return Point{S16(x1), S16(bounds.y2 + 1)};
}

std::size_t MenuBar::TitleAt(const Point& p) const
{
    for (std::size_t i = 0; i < menus.size(); ++i) {
        if (PointInRect(p, TitleRect(i))) return i;
    }
    return npos;
}

void MenuBar::DrawTitleText(std::size_t index, bool raised)
{
    const Rect r = TitleRect(index);
    if (raised) DrawBevel(r.x1, r.y1, r.x2, r.y2, lightColor, darkColor, faceColor, 1);
    else FillRect(r, faceColor);
    graph::SetColor(InkColor());
    // The 6 pixels at the left are half of the 12 that TitleRect adds to the text's width.
    MarkedText::Write(menus[index].title, r.x1 + 6, r.y1 + 1);
}

void MenuBar::Draw()
{
    shown_ = true;
    GraphicsScope scope;
    DrawBevel(bounds.x1, bounds.y1, bounds.x2, bounds.y2, lightColor, darkColor, faceColor, 1);
    for (std::size_t i = 0; i < menus.size(); ++i) DrawTitleText(i, i == openMenu);
}

bool MenuBar::TakeKey(Event& event)
{
    if (menus.empty() || event.keyCode == 0) return false;
    if (event.keyCode == keys::F10 && !event.modified) {
        // The key is cleared before Open, which returns only when the menu is closed and a chosen
        // action has run.
        event.keyCode = 0;
        Open(0, false);
        return true;
    }
    if (!event.modified || event.charCode != 0) return false;
    for (std::size_t i = 0; i < menus.size(); ++i) {
        const MarkedText m = MarkedText::Of(menus[i].title);
        if (m.at == MarkedText::noHotkey) continue;
        const std::uint16_t code = keys::AltCodeOf(m.Hotkey());
        // A code of 0 means that the hotkey has no Alt key to match. Of two titles with the same
        // hotkey the left one opens.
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
        // The press is used up even where it hits no title.
        event.mouseCode = mouseNone;
        if (at != npos) Open(at, true);
    }
}

void MenuBar::Open(std::size_t index, bool byPress)
{
    ProgramLoop* loop = ProgramLoop::Current();
    PopupMenu::Pointer pointer;
    pointer.held = byPress;
    {
        // The mouse as it was before the menu opened: a condition it still
        // reports is not something the user did in the menu.
        std::uint16_t x = 0;
        std::uint16_t y = 0;
        // After a press the driver may go on reporting it; taken as the previous code, it is not a
        // new press to the popup.
        pointer.lastCode = byPress ? mouseLeftPressed : ReadMouse(x, y);
        if (!byPress) pointer.lastWhere = Point{S16(x), S16(y)};
    }
    PopupMenu::Surroundings around;
    around.opensAnother = [this](const Point& p) {
        const std::size_t over = TitleAt(p);
        return over != npos && over != openMenu;
    };
    around.holds = [this](const Point& p) { return TitleAt(p) != npos; };
    around.drawAround = [this] {
        GraphicsScope scope;
        DrawTitleText(openMenu, true);
    };
    around.lit = [this](std::size_t item) { highlighted = item; };
    around.sideKeys = true;
    const std::size_t count = menus.size();
    std::size_t next = index;
    while (next != npos && next < count) {
        openMenu = next;
        PopupMenu popup(menus[openMenu].items, PopupCorner(openMenu));
        // The popup reports only later changes through `lit`, so its first highlight is copied
        // here.
        highlighted = popup.highlighted;
        // The screen under the menu is kept to be put back; without the
        // memory for it the menu does not open.
        SavedArea under;
        if (!under.Save(popup.bounds)) {
            openMenu = npos;
            return;
        }
        around.drawAround();
        popup.Draw();
        // Kept because openMenu is cleared before the title is drawn flat and the outcome is
        // handled.
        const std::size_t menu = openMenu;
        const PopupMenu::Outcome outcome = popup.Run(pointer, around);
        openMenu = npos;
        under.Restore();
        {
            GraphicsScope scope;
            DrawTitleText(menu, false);
        }
        switch (outcome) {
        case PopupMenu::Outcome::ended:
            // Ends as everywhere; refused, the menu stays closed.
            if (loop != nullptr) loop->EndByChord();
            return;
        case PopupMenu::Outcome::chosen: {
            // The action runs with the menu gone; it may open a window.
            const auto action = menus[menu].items[popup.chosen].action;
            if (action) action();
            return;
        }
        // `count` is added first because the index is unsigned: from menu 0 of 3 this gives 2,
        // where 0 - 1 would wrap round.
        case PopupMenu::Outcome::previous: next = (menu + count - 1) % count; break;
        case PopupMenu::Outcome::next: next = (menu + 1) % count; break;
        // `pointer` goes on into the next run, so a button still held there can choose an item by
        // its release.
        case PopupMenu::Outcome::elsewhere: next = TitleAt(pointer.lastWhere); break;
        case PopupMenu::Outcome::closed: next = npos; break;
        }
    }
}

void MenuBar::WriteState(StateWriter& state)
{
    Control::WriteState(state);
    // npos is past any size, so a closed bar lands here, and its left-over highlight is not
    // written.
    if (openMenu >= menus.size()) {
        state.Nothing("openMenu");
    } else {
        state.Number("openMenu", static_cast<std::int64_t>(openMenu));
        state.Number("highlighted", static_cast<std::int64_t>(highlighted));
    }
}

}  // namespace kirra
