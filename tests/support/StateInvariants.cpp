/*
 * Checks a state dump against the live windows it was taken from and collects a line of text for
 * each rule that is broken. The stack as a whole is checked first, then each window, and a
 * dialog's children along with the dialog. Dump entries and live objects are paired by position
 * alone, so the dump must describe the manager's present state. A broken rule does not stop the
 * checks, so one call can report several.
 */
#include "tests/support/StateInvariants.h"

#include <sstream>

#include <nlohmann/json.hpp>

#include "controls/Button.h"
#include "controls/Dialog.h"
#include "manager/WindowManager.h"

namespace kirra {

namespace testing_support {

namespace {

// The dump holds a rectangle as an array of four numbers in the order x1, y1, x2, y2; the JSON
// library throws if one of them is not a number.
Rect RectOf(const nlohmann::json& value)
{
    return Rect{value[0].get<std::int16_t>(), value[1].get<std::int16_t>(), value[2].get<std::int16_t>(),
                value[3].get<std::int16_t>()};
}

// Sharing an edge counts as inside. An inverted rectangle can pass, as (50,10,40,20) does within
// (0,0,639,479), so inversion needs a check of its own.
bool Inside(const Rect& inner, const Rect& outer)
{
    return inner.x1 >= outer.x1 && inner.y1 >= outer.y1 && inner.x2 <= outer.x2 && inner.y2 <= outer.y2;
}

// Keeps a reference to the caller's list, which must outlive it; the lines come out in the order
// of the checks.
class Collector {
public:
    explicit Collector(std::vector<std::string>& lines) : lines_(lines) {}

    void Expect(bool holds, const std::string& what, const std::string& line)
    {
        if (!holds) lines_.push_back(what + ": " + line);
    }

private:
    std::vector<std::string>& lines_;
};

// The checks that hold for a window wherever it is: its rectangle and size.
void CheckWindow(Collector& out, const std::string& name, const nlohmann::json& entry, const Window& window,
                 const Rect& screen)
{
    const Rect b = RectOf(entry["bounds"]);
    out.Expect(b.x1 <= b.x2 && b.y1 <= b.y2, name, "bounds " + StateInvariants::RectText(b) + " are inverted");
    out.Expect(Inside(b, screen), name, "bounds " + StateInvariants::RectText(b) + " leave the screen");
    // The minimum is held against the difference of the corners, not the number of pixels: a
    // window from x 10 to 109 covers 100 columns but measures 99 here, so it fails a minimum width
    // of 100.
    out.Expect(b.x2 - b.x1 >= window.minWidth && b.y2 - b.y1 >= window.minHeight, name,
               "bounds " + StateInvariants::RectText(b) + " are below the minimum " + std::to_string(window.minWidth) + " by " +
                   std::to_string(window.minHeight));
    out.Expect(window.zoneCount >= 0 && static_cast<std::size_t>(window.zoneCount) <= Window::zoneCapacity, name,
               "zone count " + std::to_string(window.zoneCount) + " is beyond the capacity");
}

void CheckChildren(Collector& out, const std::string& name, const nlohmann::json& entry, const Dialog& dialog)
{
    const nlohmann::json& children = entry["children"];
    out.Expect(dialog.childCount <= Dialog::childCapacity, name, "child count beyond the capacity");
    out.Expect(children.size() == dialog.childCount, name, "the dump's children are not the dialog's");
    const auto focus = entry["focusIndex"].get<int>();
    // The focus counts from 1, and 0 is right only for a dialog with no children: with three
    // children, 1 to 3 pass while 0 and 4 fail.
    out.Expect(dialog.childCount == 0 ? focus == 0 : focus >= 1 && focus <= dialog.childCount, name,
               "focus index " + std::to_string(focus) + " names no child");
    const Rect client = RectOf(entry["client"]);
    // Children count from 1 in the dialog and from 0 in the dump. Stopping at the smaller count
    // keeps a mismatch, already reported above, from reading past the end of the dump's array.
    for (std::uint16_t k = 1; k <= dialog.childCount && k <= children.size(); ++k) {
        const Window& child = *dialog.children[k];
        const std::string childName = name + " / " + std::string(child.title.view());
        const Rect b = RectOf(children[k - 1]["bounds"]);
        out.Expect(Inside(b, client), childName, "bounds " + StateInvariants::RectText(b) + " leave the client area " + StateInvariants::RectText(client));
        if (const auto* button = dynamic_cast<const Button*>(&child)) {
            // With the client's corner at (20,30) and an offset of 5,8 the button must start at
            // (25,38). A button left behind when its dialog moved fails here even if it still lies
            // inside the client area.
            out.Expect(b.x1 == client.x1 + button->offsetX && b.y1 == client.y1 + button->offsetY, childName,
                       "bounds " + StateInvariants::RectText(b) + " are not at the offset " + std::to_string(button->offsetX) + "," +
                           std::to_string(button->offsetY) + " from the client area " + StateInvariants::RectText(client));
        }
    }
}

}  // namespace

std::string StateInvariants::RectText(const Rect& r)
{
    std::ostringstream out;
    out << "(" << r.x1 << "," << r.y1 << "," << r.x2 << "," << r.y2 << ")";
    return out.str();
}

std::vector<std::string> StateInvariants::Check(const nlohmann::json& dump, WindowManager& manager)
{
    std::vector<std::string> lines;
    Collector out(lines);
    const Rect screen = manager.screenRect;
    const nlohmann::json& windows = dump["windows"];

    out.Expect(manager.windowCount <= WindowManager::windowCapacity, "stack", "window count beyond the capacity");
    out.Expect(windows.size() == manager.windowCount, "stack", "the dump's windows are not the stack's");
    int desktops = 0;
    for (const nlohmann::json& entry : windows) {
        // The pointer is null when the type is not a string, so such an entry counts as no desktop
        // instead of throwing.
        const auto* type = entry["type"].get_ptr<const std::string*>();
        desktops += type != nullptr && *type == "Desktop" ? 1 : 0;
    }
    out.Expect(desktops == 1, "stack", std::to_string(desktops) + " desktops");
    out.Expect(manager.desktop != nullptr, "stack", "the manager lost its desktop");

    for (std::uint16_t i = 1; i <= manager.windowCount && i <= windows.size(); ++i) {
        const nlohmann::json& entry = windows[i - 1];
        const Window& window = *manager.windows[i];
        const std::string name = "window " + std::to_string(i) + " \"" + std::string(window.title.view()) + "\"";
        CheckWindow(out, name, entry, window, screen);
        const bool maximized = entry["maximized"].get<bool>();
        // Binds maximized windows only; an ordinary window may cover the screen too.
        out.Expect(!maximized || RectOf(entry["bounds"]) == screen, name, "maximized but not covering the screen");
        if (const auto* dialog = dynamic_cast<const Dialog*>(&window)) CheckChildren(out, name, entry, *dialog);
    }

    return lines;
}

}  // namespace testing_support

}  // namespace kirra
