#pragma once

#include <cstdint>

namespace kirra {

namespace pc {

struct Registers;

// A far procedure that a driver calls back (the mouse driver's event
// handler). It receives the registers as the driver loaded them.
using FarProc = void (*)(const Registers&);

// The CPU registers that a software interrupt reads and writes. ES:DX is
// split by meaning: a far pointer to data (a cursor shape) travels in
// farData, one to code (an event handler) in farCode.
struct Registers {
    std::uint16_t ax = 0;  // the function number going in, a result coming out
    std::uint16_t bx = 0;  // an argument or result
    std::uint16_t cx = 0;  // an argument or result
    std::uint16_t dx = 0;  // an argument or result
    std::uint16_t si = 0;  // an argument or result
    std::uint16_t di = 0;  // an argument or result
    std::uint16_t es = 0;  // the segment of a far pointer
    std::uint16_t flags = 0;  // the CPU flags after the call
    const void* farData = nullptr;  // ES:DX when it points to data
    FarProc farCode = nullptr;  // ES:DX when it points to code
};

// A real-mode segment:offset address, as the interrupt vector table holds it.
struct FarAddress {
    std::uint16_t segment = 0;  // the segment
    std::uint16_t offset = 0;  // the offset within it
};

}  // namespace pc

}  // namespace kirra
