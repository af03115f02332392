#include "hosts/ScriptPlayer.h"

#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "platform/Machine.h"
#include "tests/support/TestHost.h"

namespace kirra {

namespace {

using hosts::Script;
using hosts::ScriptPlayer;
using Result = ScriptPlayer::Result;
constexpr unsigned gap = ScriptPlayer::stepGapMs;

class ScriptPlayerTest : public testing::Test {
protected:
    testing_support::TestHost host;
    pc::Machine machine{host};

    std::uint8_t ReadKey()
    {
        pc::Registers regs;
        regs.ax = 0x1000;
        machine.keyboard().Interrupt(regs);
        return static_cast<std::uint8_t>(regs.ax >> 8);
    }
};

// Each step waits both for the program (two polls after a mouse step) and
// for its moment in real time.
TEST_F(ScriptPlayerTest, MouseStepsWaitForPollsAndForTheGap)
{
    ScriptPlayer player(Script::Parse("move 16 16\nmove 32 32\n", "t"));
    EXPECT_EQ(player.Poll(machine, 0), Result::delivered);
    EXPECT_EQ(machine.mouse().X(), 16);
    EXPECT_EQ(player.Poll(machine, 1), Result::idle);        // the poll that reports it
    EXPECT_EQ(player.Poll(machine, gap - 1), Result::idle);  // back, but too soon
    EXPECT_EQ(player.Poll(machine, gap), Result::delivered);
    EXPECT_EQ(machine.mouse().X(), 32);
    // The run ends as soon as the program has dealt with the last step.
    EXPECT_EQ(player.Poll(machine, gap), Result::idle);
    EXPECT_EQ(player.Poll(machine, gap), Result::finished);
}

TEST_F(ScriptPlayerTest, KeyModifiersHeldUntilTheKeystrokeIsRead)
{
    ScriptPlayer player(Script::Parse("key shift+tab\nwait 500\nkey a\n", "t"));
    EXPECT_EQ(player.Poll(machine, 0), Result::delivered);
    EXPECT_NE(machine.keyboard().ShiftFlags() & (pc::leftShiftFlag | pc::rightShiftFlag), 0);
    EXPECT_EQ(player.Poll(machine, 100), Result::idle);  // not read yet
    EXPECT_NE(machine.keyboard().ShiftFlags(), 0);
    EXPECT_EQ(ReadKey(), 15);
    EXPECT_EQ(player.Poll(machine, 100), Result::delivered);  // the wait begins
    EXPECT_EQ(machine.keyboard().ShiftFlags(), 0);
    EXPECT_EQ(player.Poll(machine, 101), Result::idle);
    EXPECT_EQ(player.Poll(machine, 599), Result::idle);
    EXPECT_EQ(player.Poll(machine, 600), Result::delivered);
    EXPECT_EQ(ReadKey(), 30);
}

// A wait is time the program gets, also at the end of a script and before
// a screenshot: a clock in the program ticks on through it.
TEST_F(ScriptPlayerTest, ATrailingWaitAndAScreenshotAfterAWaitKeepTheirTime)
{
    for (const char* tail : {"", "dump /dev/null\n"}) {
        SCOPED_TRACE(tail);
        ScriptPlayer player(Script::Parse(std::string("wait 500\n") + tail, "t"));
        const std::uint64_t start = 1000;
        EXPECT_EQ(player.Poll(machine, start), Result::delivered);  // the wait begins
        EXPECT_EQ(player.Poll(machine, start + 1), Result::idle);
        EXPECT_EQ(player.Poll(machine, start + 499), Result::idle);
        EXPECT_EQ(player.StepsTaken(), 1U) << "nothing after the wait before its time";
        EXPECT_EQ(player.Poll(machine, start + 500), Result::finished);
        EXPECT_EQ(player.StepsTaken(), std::string_view(tail).empty() ? 1U : 2U);
    }
}

// A program blocked reading a key cannot poll: the steps before the next
// keystroke go through as their moments come, without polls.
TEST_F(ScriptPlayerTest, ABlockedProgramGetsTheStepsUpToTheNextKey)
{
    ScriptPlayer player(Script::Parse("move 16 16\npress\nrelease\nkey b\n", "t"));
    std::uint64_t now = 0;
    int handedOver = 0;
    while (!machine.keyboard().KeyWaiting()) {
        const Result result = player.Unblocked(machine, now);
        ASSERT_NE(result, Result::finished);
        if (result == Result::delivered) ++handedOver;
        now += gap;
        ASSERT_LT(now, 100u * gap) << "the key never came";
    }
    EXPECT_EQ(handedOver, 4);
    EXPECT_FALSE(machine.mouse().ButtonDown(pc::MouseButton::left));
    EXPECT_EQ(ReadKey(), 48);
    EXPECT_EQ(player.Unblocked(machine, now), Result::finished);
}

}  // namespace

}  // namespace kirra
