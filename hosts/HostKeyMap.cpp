/*
 * Turns a key name and the modifiers a host saw held into the one modifier used for translation, a
 * byte of shift flags and a chord for scripts. Nothing is kept between calls. ChordOf needs the
 * modifier that ModifierOf gave for the same key and held state, so ModifierOf is called first.
 */
#include "hosts/HostKeyMap.h"

#include <array>

namespace kirra {

namespace hosts {

namespace {

constexpr std::array<std::string_view, 26> letters = {
    "a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l", "m",
    "n", "o", "p", "q", "r", "s", "t", "u", "v", "w", "x", "y", "z",
};

bool IsLetter(std::string_view name)
{
    return name.size() == 1 && name[0] >= 'a' && name[0] <= 'z';
}

bool IsKeypadDigitOrPoint(std::string_view name)
{
    // The length test comes before name[2] is read and rejects longer names that merely start with
    // "kp".
    return name == "kpperiod" || (name.size() == 3 && name.starts_with("kp") && name[2] >= '0' && name[2] <= '9');
}

}  // namespace

pc::KeyModifier HostKeyMap::ModifierOf(std::string_view keyName, const HeldModifiers& held)
{
    if (held.alt) return pc::KeyModifier::alt;
    if (held.ctrl) return pc::KeyModifier::ctrl;
    // A lock inverts Shift instead of setting it: under Caps Lock, "a" alone gives shift and Shift
    // with "a" gives none. No name passes both tests, so Shift is turned over at most once.
    bool shift = held.Shift();
    if (held.capsLock && IsLetter(keyName)) shift = !shift;
    if (held.numLock && IsKeypadDigitOrPoint(keyName)) shift = !shift;
    return shift ? pc::KeyModifier::shift : pc::KeyModifier::none;
}

std::uint8_t HostKeyMap::ShiftFlagsOf(const HeldModifiers& held)
{
    std::uint8_t flags = 0;
    if (held.rightShift) flags |= pc::rightShiftFlag;
    if (held.leftShift) flags |= pc::leftShiftFlag;
    if (held.ctrl) flags |= pc::ctrlFlag;
    if (held.alt) flags |= pc::altFlag;
    return flags;
}

std::string HostKeyMap::ChordOf(std::string_view keyName, pc::KeyModifier modifier, const HeldModifiers& held)
{
    // Shift is written when the BIOS translated with it (CapsLock or NumLock
    // may have turned it over), or when it was held under Ctrl or Alt.
    const bool translatedWithShift = modifier == pc::KeyModifier::shift;
    // Caps Lock with Shift and "a" gives the modifier none and the chord "a"; Ctrl with Shift and
    // "tab" gives "shift+ctrl+tab".
    const bool heldUnderOther = held.Shift() && modifier != pc::KeyModifier::none;
    std::string chord;
    if (translatedWithShift || heldUnderOther) chord += "shift+";
    if (held.ctrl) chord += "ctrl+";
    if (held.alt) chord += "alt+";
    chord += keyName;
    return chord;
}

std::string_view HostKeyMap::LetterName(char letter)
{
    if (letter >= 'a' && letter <= 'z') return letters[static_cast<std::size_t>(letter - 'a')];
    if (letter >= 'A' && letter <= 'Z') return letters[static_cast<std::size_t>(letter - 'A')];
    return {};
}

}  // namespace hosts

}  // namespace kirra
