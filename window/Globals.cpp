/*
 * Start state shared by windows and main loop.
 */
#include "window/Globals.h"

namespace kirra {

std::uint16_t managerRequest = requestNone;
// Starting at 0 would block switching until a window closed.
std::uint8_t switchingAllowed = 1;

}  // namespace kirra
