#include "hosts/web/DomKeyMap.h"

#include <algorithm>
#include <iterator>

#include "hosts/HostKeyMap.h"

namespace kirra {

namespace hosts {

namespace {

struct NamedKey {
    std::string_view code;
    std::string_view name;
};

// Every key of the PC keyboard that the BIOS table knows, by its place, as
// the table of host key names gives them.
constexpr NamedKey namedKeys[] = {
#include "DomKeyNames.inc"
};

constexpr std::string_view modifierCodes[] = {
    "ShiftLeft", "ShiftRight", "ControlLeft", "ControlRight", "AltLeft", "AltRight",
};

}  // namespace

std::string_view DomKeyMap::NameOf(std::string_view code, std::string_view key)
{
    // A letter is the one the user's layout puts on the key, so that typing
    // gives what the keycap shows; the keypad and the named keys never give
    // a single letter.
    if (key.size() == 1 && !IsModifierCode(code)) {
        const std::string_view letter = HostKeyMap::LetterName(key[0]);
        if (!letter.empty()) return letter;
    }
    const auto* found = std::find_if(std::begin(namedKeys), std::end(namedKeys),
                                     [&](const NamedKey& k) { return k.code == code; });
    return found == std::end(namedKeys) ? std::string_view{} : found->name;
}

bool DomKeyMap::IsModifierCode(std::string_view code)
{
    return std::find(std::begin(modifierCodes), std::end(modifierCodes), code) != std::end(modifierCodes);
}

}  // namespace hosts

}  // namespace kirra
