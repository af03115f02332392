#pragma once

#include <cstdint>

namespace kirra {

// What a window asks the main loop to do once the window's operation has
// returned. Written by Maximize, Restore, Move and Resize (repaint) and the
// system menu (close, switch); cleared at the start of every pass of the
// manager's main loop, which reads it at the end of the pass.
extern std::uint16_t managerRequest;

inline constexpr std::uint16_t requestNone = 0;        // nothing to do
inline constexpr std::uint16_t requestSwitch = 5;      // switch to the next window
inline constexpr std::uint16_t requestRepaint = 1000;  // repaint what the window left (its oldBounds)
inline constexpr std::uint16_t requestClose = 2001;    // close the top window

// 1 while windows may be switched, 0 while a message box is up. Written by
// the message box (0) and by the main loop after it closed a window (1); read
// by the manager's SelectAt and its switching key.
extern std::uint8_t switchingAllowed;

}  // namespace kirra
