#pragma once

#include <functional>
#include <string>

namespace kirra {

// One entry of a menu, pulled down from a menu bar or opened at the
// pointer as a control's context menu.
struct MenuItem {
    std::string text;              // with an "&" before its hotkey; empty for a separator
    std::string shortcut;          // shown at the right, for the user to read
    std::function<void()> action;  // runs when the item is chosen
    bool enabled = true;           // greyed and not chosen when false
};

}  // namespace kirra
