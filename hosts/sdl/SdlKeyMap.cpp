#include "hosts/sdl/SdlKeyMap.h"

#include <algorithm>
#include <array>
#include <iterator>

namespace kirra {

namespace hosts {

namespace {

struct NamedKey {
    SDL_Scancode code;
    std::string_view name;
};

// Every key of the PC keyboard that the BIOS table knows, by its place.
constexpr NamedKey namedKeys[] = {
    {SDL_SCANCODE_A, "a"}, {SDL_SCANCODE_B, "b"}, {SDL_SCANCODE_C, "c"}, {SDL_SCANCODE_D, "d"},
    {SDL_SCANCODE_E, "e"}, {SDL_SCANCODE_F, "f"}, {SDL_SCANCODE_G, "g"}, {SDL_SCANCODE_H, "h"},
    {SDL_SCANCODE_I, "i"}, {SDL_SCANCODE_J, "j"}, {SDL_SCANCODE_K, "k"}, {SDL_SCANCODE_L, "l"},
    {SDL_SCANCODE_M, "m"}, {SDL_SCANCODE_N, "n"}, {SDL_SCANCODE_O, "o"}, {SDL_SCANCODE_P, "p"},
    {SDL_SCANCODE_Q, "q"}, {SDL_SCANCODE_R, "r"}, {SDL_SCANCODE_S, "s"}, {SDL_SCANCODE_T, "t"},
    {SDL_SCANCODE_U, "u"}, {SDL_SCANCODE_V, "v"}, {SDL_SCANCODE_W, "w"}, {SDL_SCANCODE_X, "x"},
    {SDL_SCANCODE_Y, "y"}, {SDL_SCANCODE_Z, "z"},
    {SDL_SCANCODE_1, "1"}, {SDL_SCANCODE_2, "2"}, {SDL_SCANCODE_3, "3"}, {SDL_SCANCODE_4, "4"},
    {SDL_SCANCODE_5, "5"}, {SDL_SCANCODE_6, "6"}, {SDL_SCANCODE_7, "7"}, {SDL_SCANCODE_8, "8"},
    {SDL_SCANCODE_9, "9"}, {SDL_SCANCODE_0, "0"},
    {SDL_SCANCODE_F1, "f1"}, {SDL_SCANCODE_F2, "f2"}, {SDL_SCANCODE_F3, "f3"}, {SDL_SCANCODE_F4, "f4"},
    {SDL_SCANCODE_F5, "f5"}, {SDL_SCANCODE_F6, "f6"}, {SDL_SCANCODE_F7, "f7"}, {SDL_SCANCODE_F8, "f8"},
    {SDL_SCANCODE_F9, "f9"}, {SDL_SCANCODE_F10, "f10"}, {SDL_SCANCODE_F11, "f11"},
    {SDL_SCANCODE_F12, "f12"},
    {SDL_SCANCODE_ESCAPE, "esc"}, {SDL_SCANCODE_TAB, "tab"}, {SDL_SCANCODE_RETURN, "enter"},
    {SDL_SCANCODE_BACKSPACE, "backspace"}, {SDL_SCANCODE_SPACE, "space"},
    {SDL_SCANCODE_MINUS, "minus"}, {SDL_SCANCODE_EQUALS, "equals"},
    {SDL_SCANCODE_LEFTBRACKET, "lbracket"}, {SDL_SCANCODE_RIGHTBRACKET, "rbracket"},
    {SDL_SCANCODE_BACKSLASH, "backslash"}, {SDL_SCANCODE_NONUSBACKSLASH, "backslash"},
    {SDL_SCANCODE_SEMICOLON, "semicolon"}, {SDL_SCANCODE_APOSTROPHE, "quote"},
    {SDL_SCANCODE_GRAVE, "backquote"}, {SDL_SCANCODE_COMMA, "comma"},
    {SDL_SCANCODE_PERIOD, "period"}, {SDL_SCANCODE_SLASH, "slash"},
    {SDL_SCANCODE_UP, "up"}, {SDL_SCANCODE_DOWN, "down"}, {SDL_SCANCODE_LEFT, "left"},
    {SDL_SCANCODE_RIGHT, "right"}, {SDL_SCANCODE_HOME, "home"}, {SDL_SCANCODE_END, "end"},
    {SDL_SCANCODE_PAGEUP, "pgup"}, {SDL_SCANCODE_PAGEDOWN, "pgdn"},
    {SDL_SCANCODE_INSERT, "ins"}, {SDL_SCANCODE_DELETE, "del"},
    {SDL_SCANCODE_KP_0, "kp0"}, {SDL_SCANCODE_KP_1, "kp1"}, {SDL_SCANCODE_KP_2, "kp2"},
    {SDL_SCANCODE_KP_3, "kp3"}, {SDL_SCANCODE_KP_4, "kp4"}, {SDL_SCANCODE_KP_5, "kp5"},
    {SDL_SCANCODE_KP_6, "kp6"}, {SDL_SCANCODE_KP_7, "kp7"}, {SDL_SCANCODE_KP_8, "kp8"},
    {SDL_SCANCODE_KP_9, "kp9"}, {SDL_SCANCODE_KP_PLUS, "kpplus"},
    {SDL_SCANCODE_KP_MINUS, "kpminus"}, {SDL_SCANCODE_KP_MULTIPLY, "kpstar"},
    {SDL_SCANCODE_KP_DIVIDE, "kpslash"}, {SDL_SCANCODE_KP_ENTER, "kpenter"},
    {SDL_SCANCODE_KP_PERIOD, "kpperiod"},
};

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
    return name == "kpperiod" || (name.size() == 3 && name.starts_with("kp") && name[2] >= '0' && name[2] <= '9');
}

}  // namespace

std::string_view SdlKeyMap::NameOf(const SDL_Keysym& key)
{
    // A letter is the one the user's layout puts on the key, so that typing
    // gives what the keycap shows.
    if (key.sym >= SDLK_a && key.sym <= SDLK_z) return letters[static_cast<std::size_t>(key.sym - SDLK_a)];
    const auto* found = std::find_if(std::begin(namedKeys), std::end(namedKeys),
                                     [&](const NamedKey& k) { return k.code == key.scancode; });
    return found == std::end(namedKeys) ? std::string_view{} : found->name;
}

pc::KeyModifier SdlKeyMap::ModifierOf(std::string_view keyName, std::uint16_t mod)
{
    if (mod & KMOD_ALT) return pc::KeyModifier::alt;
    if (mod & KMOD_CTRL) return pc::KeyModifier::ctrl;
    bool shift = (mod & KMOD_SHIFT) != 0;
    if ((mod & KMOD_CAPS) && IsLetter(keyName)) shift = !shift;
    if ((mod & KMOD_NUM) && IsKeypadDigitOrPoint(keyName)) shift = !shift;
    return shift ? pc::KeyModifier::shift : pc::KeyModifier::none;
}

std::uint8_t SdlKeyMap::ShiftFlagsOf(std::uint16_t mod)
{
    std::uint8_t flags = 0;
    if (mod & KMOD_RSHIFT) flags |= pc::rightShiftFlag;
    if (mod & KMOD_LSHIFT) flags |= pc::leftShiftFlag;
    if (mod & KMOD_CTRL) flags |= pc::ctrlFlag;
    if (mod & KMOD_ALT) flags |= pc::altFlag;
    return flags;
}

std::string SdlKeyMap::ChordOf(std::string_view keyName, pc::KeyModifier modifier, std::uint16_t mod)
{
    // Shift is written when the BIOS translated with it (CapsLock or NumLock
    // may have turned it over), or when it was held under Ctrl or Alt.
    const bool translatedWithShift = modifier == pc::KeyModifier::shift;
    const bool heldUnderOther = (mod & KMOD_SHIFT) && modifier != pc::KeyModifier::none;
    std::string chord;
    if (translatedWithShift || heldUnderOther) chord += "shift+";
    if (mod & KMOD_CTRL) chord += "ctrl+";
    if (mod & KMOD_ALT) chord += "alt+";
    chord += keyName;
    return chord;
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
