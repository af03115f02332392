#pragma once

#include <cstdint>

#include "platform/Registers.h"

namespace kirra {

namespace pc {

// Raises software interrupt `vector` on the current machine: 33h reaches the
// mouse driver, 16h the BIOS keyboard, 1Ah the clock. Other vectors do
// nothing.
void Intr(std::uint8_t vector, Registers& regs);

// The interrupt vector table entry for `vector`; all zero when nothing is
// installed there (33h on a machine whose host has no mouse).
FarAddress GetIntVec(std::uint8_t vector);

}  // namespace pc

}  // namespace kirra
