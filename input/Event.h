#pragma once

#include <cstdint>

#include "input/Point.h"

namespace kirra {

// Commands that the system menu stores in an event before it calls a window
// operation, so that the operation runs by keyboard.

inline constexpr std::uint16_t cmMove = 1001;      // move the window by keyboard
inline constexpr std::uint16_t cmResize = 1002;    // resize the window by keyboard
inline constexpr std::uint16_t cmMaximize = 1003;  // maximize the window
inline constexpr std::uint16_t cmRestore = 1004;   // give the maximized window its rectangle back

// Mouse conditions as an event reports them.

inline constexpr std::uint16_t mouseNone = 0;           // nothing happened to the mouse
inline constexpr std::uint16_t mouseLeftPressed = 1;    // the left button went down
inline constexpr std::uint16_t mouseLeftReleased = 2;   // the left button came up
inline constexpr std::uint16_t mouseRightPressed = 3;   // the right button went down
inline constexpr std::uint16_t mouseRightReleased = 4;  // the right button came up
inline constexpr std::uint16_t mouseMoved = 5;          // the pointer moved

// One poll's worth of input: the last mouse condition with the pointer
// position, the wheel's turn, and at most one key.
struct Event {
    std::uint16_t command = 0;  // a cm... command the system menu set, or 0
    std::uint16_t keyCode = 0;  // the key: scan code plus the modifier offset, 0 for none
    std::uint8_t charCode = ' ';  // the key's character
    bool printable = false;  // the key types a character
    bool modified = false;  // Ctrl, Alt or a Shift key was held (an offset was added)
    std::uint16_t mouseCode = 0;  // the last mouse condition, one of the mouse... values
    Point where{};  // the pointer position, in pixels
    std::int16_t wheel = 0;  // wheel notches since the last poll: positive towards the user, negative away
};

}  // namespace kirra
