#include "input/Keys.h"

#include <string_view>

#include "input/Input.h"

namespace kirra::keys {

namespace {

// Bits of the BIOS shift-flag byte.
constexpr std::uint16_t shiftBits = 0x03;
constexpr std::uint16_t ctrlBit = 0x04;
constexpr std::uint16_t altBit = 0x08;

// The modifier whose offset the BIOS code was given, by the same precedence
// as the key code itself.
Modifier HeldModifier()
{
    const std::uint16_t flags = ReadShiftFlags();
    if ((flags & ctrlBit) != 0) return Modifier::ctrl;
    if ((flags & altBit) != 0) return Modifier::alt;
    if ((flags & shiftBits) != 0) return Modifier::shift;
    return Modifier::none;
}

// The letter rows from their first scan code: Q at 16, A at 30, Z at 44.
struct LetterRow {
    std::string_view letters;
    std::uint16_t firstScan;
};
constexpr LetterRow letterRows[] = {{"qwertyuiop", Q}, {"asdfghjkl", A}, {"zxcvbnm", Z}};
constexpr std::string_view digitRow = "1234567890";
// Alt with 1 reports 120, and so on to Alt with 0 at 129.
constexpr std::uint16_t altDigitScan = 120;

}  // namespace

std::uint16_t AltCodeOf(char c)
{
    const char lower = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    for (const LetterRow& row : letterRows) {
        const std::size_t at = row.letters.find(lower);
        if (at != std::string_view::npos) return WithAlt(static_cast<std::uint16_t>(row.firstScan + at));
    }
    const std::size_t digit = digitRow.find(lower);
    if (digit != std::string_view::npos) return WithAlt(static_cast<std::uint16_t>(altDigitScan + digit));
    return 0;
}

bool Matches(const Chord& chord, const Event& event)
{
    if (event.keyCode == 0 || event.keyCode != chord.keyCode) return false;
    switch (chord.modifier) {
    case Modifier::none:
        return !event.modified;
    case Modifier::any:
        return event.modified;
    case Modifier::shift:
    case Modifier::ctrl:
    case Modifier::alt:
        return event.modified && HeldModifier() == chord.modifier;
    }
    return false;
}

}  // namespace kirra::keys
