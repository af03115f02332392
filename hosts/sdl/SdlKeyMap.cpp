#include "hosts/sdl/SdlKeyMap.h"

#include <algorithm>
#include <iterator>

#include "hosts/HostKeyMap.h"

namespace kirra {

namespace hosts {

namespace {

struct NamedKey {
    SDL_Scancode code;
    std::string_view name;
};

// Every key of the PC keyboard that the BIOS table knows, by its place, as
// the table of host key names gives them.
constexpr NamedKey namedKeys[] = {
#include "SdlKeyNames.inc"
};

}  // namespace

HeldModifiers SdlKeyMap::HeldOf(std::uint16_t mod)
{
    HeldModifiers held;
    held.leftShift = (mod & KMOD_LSHIFT) != 0;
    held.rightShift = (mod & KMOD_RSHIFT) != 0;
    held.ctrl = (mod & KMOD_CTRL) != 0;
    held.alt = (mod & KMOD_ALT) != 0;
    held.capsLock = (mod & KMOD_CAPS) != 0;
    held.numLock = (mod & KMOD_NUM) != 0;
    return held;
}

std::string_view SdlKeyMap::NameOf(const SDL_Keysym& key)
{
    // A letter is the one the user's layout puts on the key, so that typing
    // gives what the keycap shows.
    if (key.sym >= SDLK_a && key.sym <= SDLK_z) return HostKeyMap::LetterName(static_cast<char>(key.sym));
    const auto* found = std::find_if(std::begin(namedKeys), std::end(namedKeys),
                                     [&](const NamedKey& k) { return k.code == key.scancode; });
    return found == std::end(namedKeys) ? std::string_view{} : found->name;
}

pc::KeyModifier SdlKeyMap::ModifierOf(std::string_view keyName, std::uint16_t mod)
{
    return HostKeyMap::ModifierOf(keyName, HeldOf(mod));
}

std::uint8_t SdlKeyMap::ShiftFlagsOf(std::uint16_t mod)
{
    return HostKeyMap::ShiftFlagsOf(HeldOf(mod));
}

std::string SdlKeyMap::ChordOf(std::string_view keyName, pc::KeyModifier modifier, std::uint16_t mod)
{
    return HostKeyMap::ChordOf(keyName, modifier, HeldOf(mod));
}

bool SdlKeyMap::IsModifierKey(SDL_Scancode code)
{
    switch (code) {
    case SDL_SCANCODE_LSHIFT:
    case SDL_SCANCODE_RSHIFT:
    case SDL_SCANCODE_LCTRL:
    case SDL_SCANCODE_RCTRL:
    case SDL_SCANCODE_LALT:
    case SDL_SCANCODE_RALT:
        return true;
    default:
        return false;
    }
}

}  // namespace hosts

}  // namespace kirra
