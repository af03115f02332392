/*
 * Drives the machine's clock through interrupt 1Ah and compares the returned registers with known
 * dates. A test host supplies the boot moment and the elapsed milliseconds, so a test moves time
 * by assignment instead of waiting. Call names no machine, so one has to be alive when it runs.
 * The last test exercises the calendar type by itself, from text to fields to a moment and back.
 */
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/Interrupts.h"
#include "platform/Machine.h"
#include "platform/Registers.h"
#include "platform/clock/BiosClock.h"
#include "platform/clock/CalendarTime.h"
#include "tests/support/TestHost.h"

namespace kirra {

namespace {

using testing_support::TestHost;

constexpr std::uint16_t carry = 0x0001;

pc::Registers Call(std::uint16_t ax)
{
    pc::Registers regs{};
    regs.ax = ax;
    // Carry goes in set, so a function that succeeds has to clear it; a handler that left the
    // flags alone would fail the checks.
    regs.flags = carry;
    pc::Intr(0x1A, regs);
    return regs;
}

// CX is the high word and DX the low one: 623,735 ticks arrive as 9 and 33,911.
std::uint32_t Ticks(const pc::Registers& regs)
{
    return static_cast<std::uint32_t>(regs.cx) << 16 | regs.dx;
}

// Parse's result is dereferenced unchecked, so the text must be valid.
std::int64_t At(const char* text)
{
    return pc::CalendarTime::Parse(text)->Moment();
}

TEST(BiosClock, TimeAndDateComeInBcdAndTheTicksCountFromMidnightAtTheBiosRate)
{
    struct ClockCase {
        const char* boot;
        std::uint64_t elapsedMs;
        std::uint16_t cx02, dx02;  // function 02h: hours, minutes; seconds, 0
        std::uint16_t cx04, dx04;  // function 04h: century, year; month, day
        std::uint32_t ticks;       // function 00h
    };
    // BCD keeps each decimal digit in four bits, so 09:30 reads as 0x0930. At 09:30:59 the day is
    // 34,259 seconds old, a little under 623,736 ticks, and the fraction is dropped.
    const std::vector<ClockCase> cases = {
        {"1980-01-01T00:00:00", 0, 0x0000, 0x0000, 0x1980, 0x0101, 0},
        // A second is 18.2 ticks, so 18 whole ones have passed.
        {"1980-01-01T00:00:00", 1000, 0x0000, 0x0100, 0x1980, 0x0101, 18},
        {"2027-01-03T09:30:00", 59'000, 0x0930, 0x5900, 0x2027, 0x0103, 623'735},
        // The last moment of a day counts one tick short of the day's.
        {"2099-12-31T23:59:59", 999, 0x2359, 0x5900, 0x2099, 0x1231, pc::BiosClock::ticksPerDay - 1},
        // Across midnight into a leap day.
        {"2028-02-28T23:59:59", 2000, 0x0000, 0x0100, 0x2028, 0x0229, 18},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.boot) + " + " + std::to_string(c.elapsedMs));
        TestHost host;
        host.bootMoment = At(c.boot);
        pc::Machine machine(host);
        host.clock = c.elapsedMs;
        const pc::Registers time = Call(0x0200);
        EXPECT_EQ(time.cx, c.cx02);
        EXPECT_EQ(time.dx, c.dx02);
        EXPECT_EQ(time.flags & carry, 0);
        const pc::Registers date = Call(0x0400);
        EXPECT_EQ(date.cx, c.cx04);
        EXPECT_EQ(date.dx, c.dx04);
        EXPECT_EQ(date.flags & carry, 0);
        EXPECT_EQ(Ticks(Call(0x0000)), c.ticks);
    }
}

TEST(BiosClock, TheMidnightFlagIsSetOnceForTheFirstReadAfterMidnight)
{
    TestHost host;
    host.bootMoment = At("2027-01-03T23:59:59");
    pc::Machine machine(host);
    EXPECT_EQ(Call(0x0000).ax & 0xFF, 0);
    // Two midnights without a read still make one flag, as IBM's BIOS has it.
    host.clock = 2 * 24 * 60 * 60 * 1000;
    // The clock now stands at 23:59:59 two days later. This read reports the flag in AL and clears
    // it, so the next one finds 0.
    EXPECT_EQ(Call(0x0000).ax & 0xFF, 1);
    EXPECT_EQ(Call(0x0000).ax & 0xFF, 0);
}

TEST(BiosClock, AFunctionTheClockLacksSetsCarryAndChangesNothingElse)
{
    TestHost host;
    pc::Machine machine(host);
    // Flags start at zero here, unlike in Call, so the carry must come from the handler.
    pc::Registers regs{};
    regs.ax = 0x0700;
    regs.cx = 0x1234;
    pc::Intr(0x1A, regs);
    EXPECT_EQ(regs.flags & carry, carry);
    EXPECT_EQ(regs.ax, 0x0700);
    EXPECT_EQ(regs.cx, 0x1234);
    EXPECT_EQ(pc::GetIntVec(0x1A).segment, 0xF000);
}

TEST(CalendarTime, ReadsOnlyRealDatesAndTimesWrittenInFull)
{
    struct ParseCase {
        const char* text;
        bool valid;
    };
    // Besides impossible dates, the refused texts cover a year before 1980, a space for the T,
    // missing seconds, a zone letter and a sign among the digits.
    const std::vector<ParseCase> cases = {
        {"2027-01-03T09:30:00", true},  {"2028-02-29T00:00:00", true},  {"1980-01-01T00:00:00", true},
        {"2099-12-31T23:59:59", true},  {"2027-02-29T00:00:00", false}, {"2100-02-29T00:00:00", false},
        {"1979-12-31T23:59:59", false}, {"2027-13-01T00:00:00", false}, {"2027-00-10T00:00:00", false},
        {"2027-01-32T00:00:00", false}, {"2027-01-03T24:00:00", false}, {"2027-01-03T09:60:00", false},
        {"2027-01-03T09:30:60", false}, {"2027-01-03 09:30:00", false}, {"2027-01-03T09:30", false},
        {"2027-01-03T09:30:00Z", false}, {"+027-01-03T09:30:00", false}, {"", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(pc::CalendarTime::Parse(c.text).has_value(), c.valid);
    }
    const pc::CalendarTime time = *pc::CalendarTime::Parse("2027-01-03T09:30:05");
    EXPECT_EQ(time.weekday, 0);  // a Sunday
    // Moments count milliseconds, so adding 999 stays within the same second.
    const pc::CalendarTime back = pc::CalendarTime::FromMoment(time.Moment() + 999);
    EXPECT_EQ(back.year, 2027);
    EXPECT_EQ(back.day, 3);
    EXPECT_EQ(back.second, 5);
    EXPECT_EQ(back.millisecond, 999);
    EXPECT_EQ(pc::CalendarTime::FromMoment(pc::Host::fixedBootMoment).Moment(), At("1980-01-01T00:00:00"));
}

}  // namespace

}  // namespace kirra
