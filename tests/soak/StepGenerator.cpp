#include "tests/soak/StepGenerator.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <vector>

#include "controls/Control.h"
#include "controls/Dialog.h"
#include "controls/DropDown.h"
#include "controls/EditField.h"
#include "controls/ListBox.h"
#include "controls/MenuBar.h"
#include "controls/PopupMenu.h"
#include "controls/Slider.h"
#include "controls/SpinBox.h"
#include "controls/Table.h"
#include "controls/Tabs.h"
#include "controls/TextEditor.h"
#include "manager/WindowManager.h"
#include "window/Window.h"

namespace kirra {

namespace soak {

namespace {

std::string At(Point p) { return std::to_string(p.x) + " " + std::to_string(p.y); }

// Keys a user might strike in any state. Ctrl+Esc is left out (the soak's
// check), and so are the exit chords, Alt+X, Ctrl+N and Shift+comma.
constexpr std::array<std::string_view, 44> keys{
    "up", "down", "left", "right", "enter", "esc", "tab", "shift+tab", "f3", "ctrl+space", "alt+slash",
    "shift+left", "shift+kp4", "shift+pgup", "shift+kp9", "shift+kpplus", "ctrl+o", "alt+t", "shift+lbracket",
    "kp2", "kp4", "kp6", "kp8", "kpenter", "home", "end", "pgup", "pgdn", "ins", "del", "backspace", "space",
    "a", "x", "n", "comma", "slash", "f1", "f10", "ctrl+equals", "alt+8", "ctrl+up", "alt+f4", "shift+f3",
};

// Arrow keys and their aliases, for the keyboard modes.
constexpr std::array<std::string_view, 10> arrows{
    "up", "down", "left", "right", "kp8", "kp2", "kp4", "kp6", "shift+left", "shift+kpplus",
};

// The keys that choose in the menu and end a keyboard mode (code 28).
constexpr std::array<std::string_view, 4> enters{"enter", "ctrl+o", "alt+t", "shift+lbracket"};

constexpr std::array<std::string_view, 3> menuKeys{"f3", "ctrl+space", "alt+slash"};

// The keys of the text controls and the forms' pages: word steps,
// selection, the clipboard's keys, undo and redo, the pages' switching.
constexpr std::array<std::string_view, 34> editKeys{
    "ctrl+left", "ctrl+right", "shift+left", "shift+right", "shift+up", "shift+down", "shift+home",
    "shift+end", "ctrl+home", "ctrl+end", "ctrl+a", "ctrl+c", "ctrl+x", "ctrl+v", "ctrl+ins", "shift+ins",
    "shift+del", "ctrl+z", "ctrl+y", "enter", "tab", "backspace", "del", "home", "end", "pgup", "pgdn",
    "ctrl+tab", "ctrl+shift+tab", "up", "down", "left", "right", "ins",
};

// What the clipboard may hold: words, nothing much, a line longer than any
// field, characters beyond ASCII, a tab.
constexpr std::array<std::string_view, 8> clipboards{
    "pasted",
    "x",
    " two words ",
    "\xc3\xa9t\xc3\xa9 \xe2\x82\xac" "5",
    "a\tb",
    "1234567890",
    "-42",
    "The quick brown fox jumps over the lazy dog, then over the lazy dog again, and once more for good measure "
    "until the line is far wider than any field on the screen and runs past every box it could land in.",
};

Rect Grown(const Rect& r, int by)
{
    return Rect{static_cast<std::int16_t>(r.x1 - by), static_cast<std::int16_t>(r.y1 - by),
                static_cast<std::int16_t>(r.x2 + by), static_cast<std::int16_t>(r.y2 + by)};
}

// The hotkey of a title marked with "&", as a key name; "" for none.
std::string HotkeyName(std::string_view marked)
{
    const std::size_t at = marked.find('&');
    if (at == std::string_view::npos || at + 1 >= marked.size()) return "";
    const char c = marked[at + 1];
    if (c >= 'A' && c <= 'Z') return std::string(1, static_cast<char>(c - 'A' + 'a'));
    if (c >= 'a' && c <= 'z') return std::string(1, c);
    return "";
}

template <std::size_t n>
std::string_view Pick(std::mt19937_64& rng, const std::array<std::string_view, n>& from)
{
    return from[std::uniform_int_distribution<std::size_t>(0, n - 1)(rng)];
}

}  // namespace

int StepGenerator::Uniform(int low, int high) { return std::uniform_int_distribution<int>(low, high)(rng_); }

bool StepGenerator::Chance(int percent) { return Uniform(1, 100) <= percent; }

Point StepGenerator::In(const Rect& r)
{
    const int x1 = std::min(r.x1, r.x2);
    const int x2 = std::max(r.x1, r.x2);
    const int y1 = std::min(r.y1, r.y2);
    const int y2 = std::max(r.y1, r.y2);
    return Point{static_cast<std::int16_t>(Uniform(x1, x2)), static_cast<std::int16_t>(Uniform(y1, y2))};
}

Point StepGenerator::Target()
{
    const int roll = Uniform(1, 100);
    if (roll <= 65) return In(Rect{0, 0, 639, 479});
    if (roll <= 90) return In(Rect{-100, -100, 740, 580});
    if (roll <= 97) return In(Rect{-2000, -2000, 2000, 2000});
    return In(Rect{-32768, -32768, 32767, 32767});
}

Point StepGenerator::FramePoint(const Window& window)
{
    const int part = Uniform(0, 16);
    if (part < 12) return In(window.borderZones[static_cast<std::size_t>(part + 1)]);
    switch (part) {
    case 12: return In(window.titleBar);
    case 13: return In(window.zoomBox);
    case 14: return In(window.menuBox);
    case 15: return In(window.client);
    default: return In(window.bounds);
    }
}

std::string StepGenerator::Key()
{
    std::string_view key = Pick(rng_, keys);
    // The last window closed leaves nothing to aim at for the rest of a
    // run: Alt+F4 and the system menu, whose Close the keys after it may
    // reach, come seldom for it.
    const auto closing = [](std::string_view k) {
        return k == "alt+f4" || std::find(menuKeys.begin(), menuKeys.end(), k) != menuKeys.end();
    };
    if (spareLast_ && closing(key) && Chance(90)) key = Pick(rng_, keys);
    return "key " + std::string(key) + "\n";
}

std::string StepGenerator::Text()
{
    static constexpr std::string_view letters = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789 .,;";
    std::string text;
    const int length = Uniform(1, 12);
    for (int i = 0; i < length; ++i) text += letters[static_cast<std::size_t>(Uniform(0, letters.size() - 1))];
    // A trailing space would be lost to the line's end.
    if (text.back() == ' ') text.back() = 'z';
    return "type " + text + "\n";
}

std::string StepGenerator::TitleDrag(const Window& top)
{
    return "drag " + At(In(top.titleBar)) + " " + At(Target()) + " " + std::to_string(Uniform(1, 12)) + "\n";
}

std::string StepGenerator::BorderDrag(const Window& top)
{
    const Point from = In(top.borderZones[static_cast<std::size_t>(Uniform(1, 12))]);
    return "drag " + At(from) + " " + At(Target()) + " " + std::to_string(Uniform(1, 12)) + "\n";
}

std::string StepGenerator::BorderPressEndedByKey(const Window& top)
{
    // A resize ends on Enter as well as on the release, with the pointer
    // wherever the last report put it.
    std::string lines = "press " + At(In(top.borderZones[static_cast<std::size_t>(Uniform(1, 12))])) + "\n";
    for (int i = Uniform(0, 4); i > 0; --i) lines += "move " + At(Target()) + "\n";
    lines += Chance(60) ? "key " + std::string(Pick(rng_, enters)) + "\n" : "release\n";
    if (Chance(50)) lines += "release\n";
    return lines;
}

std::string StepGenerator::ZoomBox(const Window& top)
{
    if (Chance(75)) return "click " + At(In(top.zoomBox)) + "\n";
    // Pressed, then slid off before the release: nothing happens.
    return "press " + At(In(top.zoomBox)) + "\nmove " + At(Target()) + "\nrelease\n";
}

int StepGenerator::MenuItem()
{
    // "Close" seldom, so that most runs keep their windows for long.
    static constexpr std::array<int, Window::menuItemCount> weights{20, 20, 3, 20, 20, 17};
    int roll = Uniform(1, 100);
    // Close far more seldom for the last window.
    if (spareLast_ && roll > 40 && roll <= 43 && Chance(90)) roll = 44;
    for (int k = 0; k < Window::menuItemCount; ++k) {
        roll -= weights[static_cast<std::size_t>(k)];
        if (roll <= 0) return k + 1;
    }
    return Window::menuItemCount;
}

std::string StepGenerator::MenuByMouse(const Window& top)
{
    const Rect& box = top.menuBox;
    // The menu as it opens: below the box, moved left or up where it would
    // leave the screen; its items lie in the rectangle 3 pixels inside it.
    Rect m{box.x1, box.y2, static_cast<std::int16_t>(box.x1 + 80), static_cast<std::int16_t>(box.y2 + 110)};
    if (m.x2 > 639) m = Rect{static_cast<std::int16_t>(box.x2 - 80), m.y1, box.x2, m.y2};
    if (m.y2 > 479) m = Rect{m.x1, static_cast<std::int16_t>(box.y1 - 110), m.x2, box.y1};
    const int itemHeight = (m.y2 - m.y1 - 6) / Window::menuItemCount;
    std::string lines = "press " + At(In(box)) + "\n";
    if (Chance(30)) {
        // Sliding over the items with the button still down highlights nothing.
        lines += "move " + At(In(m)) + "\n";
    }
    lines += "release\n";
    const int roll = Uniform(1, 100);
    if (roll <= 75) {
        const int itemTop = m.y1 + 3 + (MenuItem() - 1) * itemHeight;
        const Point p{static_cast<std::int16_t>(Uniform(m.x1 + 3, m.x2 - 3)),
                      static_cast<std::int16_t>(Uniform(itemTop + 1, itemTop + itemHeight - 1))};
        lines += (Chance(85) ? "click " : "press ") + At(p) + "\n";
    } else if (roll <= 90) {
        // The border, a boundary row, or a miss.
        lines += "click " + At(In(Rect{static_cast<std::int16_t>(m.x1 - 5), static_cast<std::int16_t>(m.y1 - 5),
                                      static_cast<std::int16_t>(m.x2 + 5), static_cast<std::int16_t>(m.y2 + 5)})) +
                 "\n";
    } else {
        lines += "key esc\n";
    }
    return lines;
}

std::string StepGenerator::MenuByKeys(const Window& top)
{
    std::string lines = "key " + std::string(Pick(rng_, menuKeys)) + "\n";
    if (Chance(10)) {
        for (int i = Uniform(0, 9); i > 0; --i) lines += Chance(70) ? "key down\n" : "key up\n";
    } else {
        // Down from item 1 to the item, or up round the end, sometimes a
        // whole turn further.
        const int item = MenuItem();
        const bool down = Chance(60);
        int presses = down ? item - 1 : (Window::menuItemCount + 1 - item) % Window::menuItemCount;
        if (Chance(15)) presses += Window::menuItemCount;
        for (int i = presses; i > 0; --i) lines += down ? "key down\n" : "key up\n";
    }
    if (Chance(8)) return lines + "key esc\n";
    lines += "key " + std::string(Pick(rng_, enters)) + "\n";
    // If the item was Move or Resize, a keyboard mode is running now; if it
    // was greyed, the menu is still open; otherwise these keys reach the
    // window.
    for (int i = Uniform(0, 25); i > 0; --i) lines += "key " + std::string(Pick(rng_, arrows)) + "\n";
    const int roll = Uniform(1, 100);
    if (roll <= 60) lines += "key " + std::string(Pick(rng_, enters)) + "\n";
    else if (roll <= 85) lines += "press " + At(FramePoint(top)) + "\n";
    else lines += "click " + At(Target()) + "\n";
    if (Chance(50)) lines += "key esc\n";
    return lines;
}

std::string StepGenerator::Raise(const WindowManager& manager)
{
    const auto position = static_cast<std::size_t>(Uniform(1, manager.windowCount));
    const Window& window = *manager.windows[position];
    const Rect& b = window.bounds;
    if (Chance(60)) return "click " + At(In(b)) + "\n";
    // A press on a lower window's title row raises it and drags it at once.
    const Rect titleRow{static_cast<std::int16_t>(b.x1 + 26), static_cast<std::int16_t>(b.y1 + 9),
                        static_cast<std::int16_t>(b.x2 - 26), static_cast<std::int16_t>(b.y1 + 27)};
    return "drag " + At(In(titleRow)) + " " + At(Target()) + " " + std::to_string(Uniform(1, 10)) + "\n";
}

std::string StepGenerator::Hover(const WindowManager& manager)
{
    std::string lines;
    const Window& top = *manager.windows[manager.windowCount];
    for (int i = Uniform(1, 4); i > 0; --i) lines += "move " + At(FramePoint(top)) + "\n";
    return lines;
}

std::string StepGenerator::LooseMouse(const WindowManager& manager)
{
    const Window& top = *manager.windows[manager.windowCount];
    const Point p = Chance(80) ? FramePoint(top) : Target();
    switch (Uniform(0, 6)) {
    case 0: return "press " + At(p) + "\n";
    case 1: return "release " + At(p) + "\n";
    case 2: return "move " + At(p) + "\n";
    case 3: return "press\n";
    case 4: return "release\n";
    case 5: return "rpress " + At(p) + "\nrrelease\n";
    default: return "wait " + std::to_string(Uniform(1, 300)) + "\n";
    }
}

std::string StepGenerator::Wheel(const Rect& over)
{
    const int roll = Uniform(1, 100);
    int notches = Uniform(1, 4);
    if (roll > 95) notches = 127;
    else if (roll > 85) notches = Uniform(5, 40);
    if (Chance(50)) notches = -notches;
    if (Chance(15)) return "wheel " + std::to_string(notches) + "\n";
    return "wheel " + std::to_string(notches) + " " + At(In(over)) + "\n";
}

std::string StepGenerator::Clipboard()
{
    return "clipboard " + std::string(Pick(rng_, clipboards)) + "\n" + (Chance(70) ? "key ctrl+v\n" : "key shift+ins\n");
}

std::string StepGenerator::EditKeys()
{
    std::string lines;
    for (int i = Uniform(1, 6); i > 0; --i) lines += "key " + std::string(Pick(rng_, editKeys)) + "\n";
    return lines;
}

std::string StepGenerator::ContextMenu(const Window& control)
{
    // The menu opens just beyond the pointer, inside the screen; where its
    // items are is worked out roughly, near misses being worth trying too.
    const Point at = In(control.bounds);
    std::string lines = "rpress " + At(at) + "\n";
    if (Chance(25)) lines += "move " + At(In(Grown(Rect{at.x, at.y, at.x, at.y}, 60))) + "\n";
    lines += "rrelease\n";
    const Rect near{static_cast<std::int16_t>(at.x - 140), static_cast<std::int16_t>(at.y - 90),
                    static_cast<std::int16_t>(at.x + 140), static_cast<std::int16_t>(at.y + 90)};
    switch (Uniform(0, 5)) {
    case 0:
    case 1: return lines + "click " + At(In(near)) + "\n";
    case 2: {
        for (int i = Uniform(0, 5); i > 0; --i) lines += Chance(70) ? "key down\n" : "key up\n";
        return lines + "key enter\n";
    }
    case 3: return lines + "key esc\n";
    case 4: return lines + "rpress " + At(In(near)) + "\nrrelease\n" + (Chance(50) ? "key esc\n" : "");
    default: return lines + "key " + std::string(Pick(rng_, keys)) + "\n";
    }
}

std::string StepGenerator::MenuBarStep(const MenuBar& bar)
{
    if (bar.menus.empty()) return "";
    const auto which = static_cast<std::size_t>(Uniform(0, static_cast<int>(bar.menus.size()) - 1));
    const MenuBar::Menu& menu = bar.menus[which];
    const std::string hotkey = HotkeyName(menu.title);
    // F10 opens the first menu.
    std::string lines = hotkey.empty() || (which == 0 && Chance(30)) ? "key f10\n" : "key alt+" + hotkey + "\n";
    if (menu.items.empty()) return lines + "key esc\n";
    // The items Down walks to, the end chord's item seldom: it ends the
    // program as the chord does, and the run with it.
    std::vector<std::size_t> reachable;
    for (std::size_t i = 0; i < menu.items.size(); ++i) {
        if (PopupMenu::Choosable(menu.items[i]) && (menu.items[i].shortcut != "Alt+X" || Chance(5))) reachable.push_back(i);
    }
    if (reachable.empty()) return lines + "key esc\n";
    const auto step = static_cast<std::size_t>(Uniform(0, static_cast<int>(reachable.size()) - 1));
    const std::string itemKey = HotkeyName(menu.items[reachable[step]].text);
    const int roll = Uniform(1, 100);
    if (roll <= 60 && !itemKey.empty()) return lines + "key " + itemKey + "\n";
    if (roll <= 85) {
        for (std::size_t i = 0; i < reachable[step]; ++i) {
            if (PopupMenu::Choosable(menu.items[i])) lines += "key down\n";
        }
        return lines + "key enter\n";
    }
    if (roll <= 93) return lines + "key right\nkey enter\n";
    return lines + "key esc\n";
}

std::string StepGenerator::SliderStep(const Slider& slider)
{
    const Rect thumb = slider.Thumb();
    const Rect& b = slider.bounds;
    switch (Uniform(0, 3)) {
    case 0:
    case 1: {
        // Along its groove mostly, past its ends and off the screen now and then.
        const Point to = Chance(80) ? In(Grown(b, 40)) : Target();
        return "drag " + At(In(thumb)) + " " + At(to) + " " + std::to_string(Uniform(1, 10)) + "\n";
    }
    case 2: return "click " + At(In(b)) + "\n" + (Chance(50) ? "click " + At(In(b)) + "\n" : "");
    default: {
        static constexpr std::array<std::string_view, 8> slide{"left", "right", "up", "down", "home", "end", "pgup", "pgdn"};
        std::string lines = "click " + At(In(thumb)) + "\n";
        for (int i = Uniform(1, 5); i > 0; --i) lines += "key " + std::string(Pick(rng_, slide)) + "\n";
        return lines;
    }
    }
}

std::string StepGenerator::TableStep(const Table& table)
{
    const Rect& b = table.bounds;
    // The header's row and the column edges on it, as the table lays them out.
    const auto headerTop = static_cast<std::int16_t>(b.y1 + 2);
    const auto headerBottom = static_cast<std::int16_t>(b.y1 + 1 + Table::headerHeight);
    const Rect header{static_cast<std::int16_t>(b.x1 + 2), headerTop, static_cast<std::int16_t>(b.x2 - Table::barWidth - 3),
                      headerBottom};
    switch (Uniform(table.columns.empty() ? 1 : 0, 4)) {
    case 0: {
        int edge = header.x1 - 1;
        const auto column = static_cast<std::size_t>(Uniform(0, static_cast<int>(table.columns.size()) - 1));
        for (std::size_t i = 0; i <= column && i < table.columns.size(); ++i) edge += table.columns[i].width;
        const Point from{static_cast<std::int16_t>(edge + Uniform(-Table::edgeReach, Table::edgeReach)),
                         static_cast<std::int16_t>(Uniform(headerTop, headerBottom))};
        const Point to = Chance(85) ? Point{static_cast<std::int16_t>(from.x + Uniform(-200, 200)), from.y} : Target();
        return "drag " + At(from) + " " + At(to) + " " + std::to_string(Uniform(1, 8)) + "\n";
    }
    case 1: return "click " + At(In(header)) + "\n";
    case 2: {
        // A press on a line, a second one the double press.
        const Point p = In(b);
        return "click " + At(p) + "\n" + (Chance(40) ? "click " + At(p) + "\n" : "");
    }
    case 3: return "drag " + At(In(header)) + " " + At(In(Grown(b, 30))) + " " + std::to_string(Uniform(1, 6)) + "\n";
    default: {
        static constexpr std::array<std::string_view, 9> walk{"up", "down", "home", "end", "pgup", "pgdn", "enter", "m", "v"};
        std::string lines;
        for (int i = Uniform(1, 5); i > 0; --i) lines += "key " + std::string(Pick(rng_, walk)) + "\n";
        return lines;
    }
    }
}

std::string StepGenerator::EditorStep(const Window& editor)
{
    const Rect& b = editor.bounds;
    switch (Uniform(0, 5)) {
    case 0: return "click " + At(In(b)) + "\n" + Text();
    case 1: return "drag " + At(In(b)) + " " + At(In(Grown(b, 20))) + " " + std::to_string(Uniform(1, 6)) + "\n";
    case 2: {
        // A double press selects a word.
        const Point p = In(b);
        return "click " + At(p) + "\nclick " + At(p) + "\n";
    }
    case 3: return Clipboard();
    case 4: return "click " + At(In(b)) + "\nkey shift+left\nkey shift+left\n" + (Chance(50) ? "key ctrl+x\n" : "key ctrl+c\n");
    default: return EditKeys();
    }
}

std::string StepGenerator::DropDownStep(const DropDown& drop)
{
    const Rect& b = drop.bounds;
    std::string lines;
    switch (Uniform(0, 2)) {
    case 0: lines = "click " + At(In(b)) + "\n"; break;
    case 1: lines = "press " + At(In(b)) + "\n"; break;
    default: lines = Chance(50) ? "key alt+down\n" : "key f4\n"; break;
    }
    // While the list is open: a press on it or beside it, the keys, a wheel.
    const Rect list = drop.ListRect();
    switch (Uniform(0, 4)) {
    case 0: return lines + "click " + At(In(list)) + "\n";
    case 1: return lines + "move " + At(In(list)) + "\nrelease\n" + (Chance(50) ? "key enter\n" : "");
    case 2: {
        static constexpr std::array<std::string_view, 10> walk{"up", "down", "home", "end", "pgup", "pgdn", "enter", "esc", "b", "alt+up"};
        for (int i = Uniform(1, 5); i > 0; --i) lines += "key " + std::string(Pick(rng_, walk)) + "\n";
        return lines;
    }
    case 3: return lines + Wheel(list) + "key enter\n";
    default: return lines + "click " + At(Target()) + "\n";
    }
}

std::string StepGenerator::SpinBoxStep(const SpinBox& spin)
{
    const Rect& b = spin.bounds;
    const auto middle = static_cast<std::int16_t>((b.y1 + b.y2) / 2);
    const Rect arrows{static_cast<std::int16_t>(b.x2 - SpinBox::arrowWidth + 1), b.y1, b.x2, b.y2};
    switch (Uniform(0, 3)) {
    case 0: {
        std::string lines;
        for (int i = Uniform(1, 4); i > 0; --i) lines += "click " + At(In(arrows)) + "\n";
        return lines;
    }
    case 1: {
        // Held down on an arrow while time passes.
        const Point p = In(Rect{arrows.x1, b.y1, arrows.x2, Chance(50) ? middle : b.y2});
        return "press " + At(p) + "\nwait " + std::to_string(Uniform(1, 1500)) + "\nrelease\n";
    }
    case 2: {
        static constexpr std::array<std::string_view, 8> typed{"42", "0", "-5", "999999999999", "7x", "", "100", "1e3"};
        return "click " + At(In(b)) + "\ntype " + std::string(Pick(rng_, typed)) + "z\n" +
               (Chance(60) ? "key enter\n" : "key tab\n");
    }
    default: {
        static constexpr std::array<std::string_view, 9> walk{"up", "down", "pgup", "pgdn", "home", "end", "backspace", "minus", "enter"};
        std::string lines = "click " + At(In(b)) + "\n";
        for (int i = Uniform(1, 5); i > 0; --i) lines += "key " + std::string(Pick(rng_, walk)) + "\n";
        return lines;
    }
    }
}

std::string StepGenerator::TabsStep(const Tabs& tabs)
{
    if (tabs.PageCount() == 0 || Chance(30)) return Chance(60) ? "key ctrl+tab\n" : "key ctrl+shift+tab\n";
    const auto page = static_cast<std::size_t>(Uniform(0, static_cast<int>(tabs.PageCount()) - 1));
    return "click " + At(In(tabs.HeaderRect(page))) + "\n";
}

std::string StepGenerator::AtControl(Dialog& dialog)
{
    if (dialog.childCount == 0) return "";
    auto index = static_cast<std::uint16_t>(Uniform(1, dialog.childCount));
    // Mostly a child the user can see: one on a hidden page is tried once more.
    if (!dialog.ChildShown(index)) index = static_cast<std::uint16_t>(Uniform(1, dialog.childCount));
    Window& child = *dialog.children[index];
    const int roll = Uniform(1, 100);
    if (roll <= 10) return ContextMenu(child);
    if (roll <= 18) return Wheel(child.bounds);
    if (roll <= 22) return Clipboard();
    if (const auto* bar = dynamic_cast<const MenuBar*>(&child)) return MenuBarStep(*bar);
    if (const auto* slider = dynamic_cast<const Slider*>(&child)) return SliderStep(*slider);
    if (const auto* table = dynamic_cast<const Table*>(&child)) return TableStep(*table);
    if (const auto* drop = dynamic_cast<const DropDown*>(&child)) return DropDownStep(*drop);
    if (const auto* spin = dynamic_cast<const SpinBox*>(&child)) return SpinBoxStep(*spin);
    if (const auto* tabs = dynamic_cast<const Tabs*>(&child)) return TabsStep(*tabs);
    if (dynamic_cast<const TextEditor*>(&child) != nullptr || dynamic_cast<const EditField*>(&child) != nullptr) {
        return EditorStep(child);
    }
    if (dynamic_cast<const ListBox*>(&child) != nullptr && Chance(40)) {
        return "drag " + At(In(child.bounds)) + " " + At(In(Grown(child.bounds, 30))) + " 4\n";
    }
    return "click " + At(In(child.bounds)) + "\n" + (Chance(30) ? EditKeys() : "");
}

std::string StepGenerator::Next(const WindowManager& manager)
{
    spareLast_ = manager.windowCount <= 2;
    if (manager.windowCount == 0) return Key();
    const Window& top = *manager.windows[manager.windowCount];
    if (auto* dialog = dynamic_cast<Dialog*>(manager.windows[manager.windowCount].get());
        dialog != nullptr && dialog->childCount > 0 && Chance(40)) {
        std::string lines = AtControl(*dialog);
        if (!lines.empty()) return lines;
    }
    const int roll = Uniform(1, 100);
    if (roll <= 10) return TitleDrag(top);
    if (roll <= 24) return BorderDrag(top);
    if (roll <= 28) return BorderPressEndedByKey(top);
    if (roll <= 34) return ZoomBox(top);
    // The system menu closes the window on one of its items, whichever way
    // it is walked: the last window seldom gets it.
    if (roll > 34 && roll <= 50 && spareLast_ && Chance(85)) return Key();
    if (roll <= 40) return MenuByMouse(top);
    if (roll <= 50) return MenuByKeys(top);
    if (roll <= 54) return Chance(50) ? "key tab\n" : "key shift+tab\n";
    if (roll <= 58) return Text();
    if (roll <= 64) return Raise(manager);
    if (roll <= 69) return Hover(manager);
    if (roll <= 81) return LooseMouse(manager);
    if (roll <= 85) return "click " + At(Target()) + "\n";
    return Key();
}

}  // namespace soak

}  // namespace kirra
