#include "window/Globals.h"

std::uint16_t managerRequest = requestNone;
std::uint8_t switchingAllowed = 1;
