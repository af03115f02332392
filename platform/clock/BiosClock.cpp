/*
 * Derives the PC's time from the host's boot moment plus the host's running clock, and answers INT
 * 1Ah with it as ticks, BCD time or BCD date. Nothing here advances the time; the only state that
 * changes is the day of the last tick read, kept for the midnight flag.
 */
#include "platform/clock/BiosClock.h"

#include "platform/Host.h"
#include "platform/Machine.h"

namespace kirra {

namespace pc {

namespace {

constexpr std::int64_t msPerDay = 24LL * 60 * 60 * 1000;
constexpr std::uint16_t carryFlag = 0x0001;

// Rounds down before 1970 as well: moment -1 gives day -1, where plain division would give 0.
std::int64_t DayOf(std::int64_t momentMs)
{
    return momentMs >= 0 ? momentMs / msPerDay : (momentMs - msPerDay + 1) / msPerDay;
}

// One decimal digit to each half byte: 59 becomes 59h. Only the last two digits survive, so the
// year is passed in two parts.
std::uint8_t Bcd(int value)
{
    return static_cast<std::uint8_t>((value / 10 % 10) << 4 | value % 10);
}

std::uint16_t Pair(std::uint8_t high, std::uint8_t low)
{
    return static_cast<std::uint16_t>(high << 8 | low);
}

}  // namespace

// lastReadDay_ is worked out from bootMoment_, so bootMoment_ must stay declared before it.
// Starting at the boot day means a first read on that day reports no midnight.
BiosClock::BiosClock(Machine& machine)
    : machine_(machine), bootMoment_(machine.host().BootMoment()), lastReadDay_(DayOf(bootMoment_))
{
}

std::int64_t BiosClock::Moment() const
{
    return bootMoment_ + static_cast<std::int64_t>(machine_.host().Now());
}

CalendarTime BiosClock::LocalTime() const
{
    return CalendarTime::FromMoment(Moment());
}

std::uint32_t BiosClock::TicksSinceMidnight() const
{
    const std::int64_t moment = Moment();
    const std::int64_t ofDay = moment - DayOf(moment) * msPerDay;
    // Multiplying first keeps the fraction, and the product fits easily in 64 bits. Noon is
    // 43,200,000 ms and gives 786,520 ticks, which function 00h returns as CX 000Ch, DX 0058h.
    return static_cast<std::uint32_t>(ofDay * ticksPerDay / msPerDay);
}

void BiosClock::Interrupt(Registers& regs)
{
    const std::uint8_t function = static_cast<std::uint8_t>(regs.ax >> 8);
    switch (function) {
    case 0x00: {
        const std::uint32_t ticks = TicksSinceMidnight();
        const std::int64_t day = DayOf(Moment());
        // A flag, as IBM's BIOS keeps it, not a count of midnights.
        const bool midnightPassed = day != lastReadDay_;
        lastReadDay_ = day;
        regs.cx = static_cast<std::uint16_t>(ticks >> 16);
        regs.dx = static_cast<std::uint16_t>(ticks & 0xFFFF);
        // Only AL takes the flag; AH keeps the function number.
        regs.ax = static_cast<std::uint16_t>((regs.ax & 0xFF00) | (midnightPassed ? 1 : 0));
        break;
    }
    case 0x02: {
        const CalendarTime now = LocalTime();
        regs.cx = Pair(Bcd(now.hour), Bcd(now.minute));
        regs.dx = Pair(Bcd(now.second), 0);
        break;
    }
    case 0x04: {
        const CalendarTime now = LocalTime();
        regs.cx = Pair(Bcd(now.year / 100), Bcd(now.year % 100));
        regs.dx = Pair(Bcd(now.month), Bcd(now.day));
        break;
    }
    default:
        regs.flags |= carryFlag;
        // Returns early, since the line after the switch would clear the carry flag again.
        return;
    }
    regs.flags &= static_cast<std::uint16_t>(~carryFlag);
}

CalendarTime LocalTime()
{
    return Machine::Current().clock().LocalTime();
}

}  // namespace pc

}  // namespace kirra
