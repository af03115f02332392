#pragma once

#include <cstdint>

#include "input/Point.h"

namespace kirra {

// Commands that the system menu stores in an event before it calls a window
// operation, so that the operation runs by keyboard.
inline constexpr std::uint16_t cmMove = 1001;
inline constexpr std::uint16_t cmResize = 1002;
inline constexpr std::uint16_t cmMaximize = 1003;
inline constexpr std::uint16_t cmRestore = 1004;

// Mouse conditions as an event reports them.
inline constexpr std::uint16_t mouseNone = 0;
inline constexpr std::uint16_t mouseLeftPressed = 1;
inline constexpr std::uint16_t mouseLeftReleased = 2;
inline constexpr std::uint16_t mouseRightPressed = 3;
inline constexpr std::uint16_t mouseRightReleased = 4;
inline constexpr std::uint16_t mouseMoved = 5;

// One poll's worth of input: the last mouse condition with the pointer
// position, and at most one key.
struct Event {
    std::uint16_t command = 0;
    std::uint16_t keyCode = 0;
    std::uint8_t charCode = ' ';
    bool printable = false;
    bool modified = false;
    std::uint16_t mouseCode = 0;
    Point where{};
};

}  // namespace kirra
