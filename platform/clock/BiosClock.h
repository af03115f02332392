#pragma once

#include <cstdint>

#include "platform/Registers.h"
#include "platform/clock/CalendarTime.h"

namespace kirra {

namespace pc {

class Machine;

// The emulated PC's clock: the BIOS time of day and the real-time clock's
// date (INT 1Ah). It is the host's boot moment (Host::BootMoment) moved on
// by the host's clock since (Host::Now): the computer's own time in a
// window or a page, a fixed moment headless, which only a script's `wait`
// moves on, so a scripted run reads the same time every time.
class BiosClock {
public:
    // The BIOS counts 1,573,040 ticks (1800B0h) a day, about 18.2 a second,
    // and starts again from 0 at midnight.
    static constexpr std::uint32_t ticksPerDay = 0x1800B0;

    // The clock of machine, set from its host's boot moment.
    explicit BiosClock(Machine& machine);

    // The date and time of day now.
    [[nodiscard]] CalendarTime LocalTime() const;
    // Milliseconds since 1970-01-01 00:00:00 on the PC's clock, now.
    [[nodiscard]] std::int64_t Moment() const;
    // The BIOS tick count since midnight now.
    [[nodiscard]] std::uint32_t TicksSinceMidnight() const;

    // Software interrupt 1Ah with the function in AH: 00h the ticks since
    // midnight in CX:DX and in AL whether midnight has passed since the last
    // such read (which clears it); 02h the time (CH hours, CL minutes, DH
    // seconds, BCD; DL 0, no daylight saving); 04h the date (CH century,
    // CL year, DH month, DL day, BCD). Each clears the carry flag; other
    // functions set it and change nothing else.
    void Interrupt(Registers& regs);

private:
    Machine& machine_;
    std::int64_t bootMoment_;
    // The day of the last function 00h read, for the midnight flag.
    std::int64_t lastReadDay_;
};

// The date and time of day on the current machine's clock.
CalendarTime LocalTime();

}  // namespace pc

}  // namespace kirra
