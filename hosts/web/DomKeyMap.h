#pragma once

#include <string_view>

#include "hosts/HeldModifiers.h"

namespace kirra {

namespace hosts {

// The browser's keyboard events in the BIOS key table's terms. A key event
// names the key twice: `code`, its place on the keyboard (KeyboardEvent.code,
// such as "KeyA" or "Numpad5"), and `key`, what it gives in the user's
// layout (KeyboardEvent.key, such as "a" or "&").
class DomKeyMap {
public:
    // The table name of the key (a, f1, kp5, lbracket, ...), empty for a key
    // the PC keyboard does not have or a modifier key. Letters follow the
    // user's layout, every other key its place on a US keyboard, as the
    // window host names them.
    static std::string_view NameOf(std::string_view code, std::string_view key);

    // Whether `code` is one of Shift, Ctrl or Alt, whose presses and
    // releases change the shift flags only.
    static bool IsModifierCode(std::string_view code);
};

}  // namespace hosts

}  // namespace kirra
