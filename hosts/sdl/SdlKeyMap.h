#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include <SDL_keyboard.h>

#include "hosts/HeldModifiers.h"
#include "platform/keyboard/BiosKeyboard.h"

namespace kirra {

namespace hosts {

// Translates real keys into the emulated BIOS keyboard's terms: the key's
// name in the BIOS key table, the one modifier the BIOS translates with, and
// the shift-flag byte.
class SdlKeyMap {
public:
    // The table name of the key (a, f1, kp5, lbracket, ...), empty for a key
    // the PC keyboard does not have or a modifier key. Letters follow the
    // user's layout, every other key its place on a US keyboard, as the
    // BIOS's own table is laid out.
    static std::string_view NameOf(const SDL_Keysym& key);

    // The modifier the BIOS translates `keyName` with under the SDL modifier
    // state `mod`: Alt before Ctrl before Shift, as a PC BIOS checks them;
    // CapsLock turns Shift over for letters and NumLock for the keypad's
    // digits and point.
    static pc::KeyModifier ModifierOf(std::string_view keyName, std::uint16_t mod);

    // The BIOS shift-flag byte for the SDL modifier state `mod`.
    static std::uint8_t ShiftFlagsOf(std::uint16_t mod);

    // The keystroke written as a script's key chord ("ctrl+shift+tab"): every
    // modifier held, so that a replay holds the same ones.
    static std::string ChordOf(std::string_view keyName, pc::KeyModifier modifier, std::uint16_t mod);

    // The modifiers held in the SDL modifier state `mod`.
    static HeldModifiers HeldOf(std::uint16_t mod);

    // Whether the key is one of Shift, Ctrl or Alt, whose presses and releases
    // change the shift flags only.
    static bool IsModifierKey(SDL_Scancode code);
};

}  // namespace hosts

}  // namespace kirra
