#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "hosts/HeldModifiers.h"
#include "platform/keyboard/BiosKeyboard.h"

namespace kirra {

namespace hosts {

// What every host does with a real key once it knows the key's name in the
// BIOS key table (each host finds the name through its column of
// hosts/host-keys.tsv): the one modifier the BIOS translates with, the
// shift-flag byte and the key as a script writes it.
class HostKeyMap {
public:
    // The modifier the BIOS translates `keyName` with: Alt before Ctrl
    // before Shift, as a PC BIOS checks them; CapsLock turns Shift over for
    // letters and NumLock for the keypad's digits and point.
    static pc::KeyModifier ModifierOf(std::string_view keyName, const HeldModifiers& held);

    // The BIOS shift-flag byte.
    static std::uint8_t ShiftFlagsOf(const HeldModifiers& held);

    // The keystroke written as a script's key chord ("ctrl+shift+tab"): every
    // modifier held, so that a replay holds the same ones.
    static std::string ChordOf(std::string_view keyName, pc::KeyModifier modifier, const HeldModifiers& held);

    // The table name of a letter key, "a" to "z", for `letter` of either
    // case; empty for anything else. Letters follow the user's layout, so a
    // host names them by what the key prints rather than by its place.
    static std::string_view LetterName(char letter);
};

}  // namespace hosts

}  // namespace kirra
