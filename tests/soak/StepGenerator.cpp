#include "tests/soak/StepGenerator.h"

#include <array>
#include <string_view>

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

std::string StepGenerator::Key() { return "key " + std::string(Pick(rng_, keys)) + "\n"; }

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

std::string StepGenerator::Next(const WindowManager& manager)
{
    if (manager.windowCount == 0) return Key();
    const Window& top = *manager.windows[manager.windowCount];
    const int roll = Uniform(1, 100);
    if (roll <= 10) return TitleDrag(top);
    if (roll <= 24) return BorderDrag(top);
    if (roll <= 28) return BorderPressEndedByKey(top);
    if (roll <= 34) return ZoomBox(top);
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
