/*
 * Drives the console through the free functions of pc, which take no machine argument, so the
 * fixture's machine has to exist before the first call. Effects are read back from the host's
 * fields, from machine.console() or from captured standard streams. Each test gets a fresh host
 * and machine, so counters start at zero.
 */
#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "platform/Machine.h"
#include "platform/console/Console.h"
#include "platform/keyboard/BiosKeyboard.h"
#include "tests/support/TestHost.h"

namespace kirra {

namespace {

class ConsoleTest : public ::testing::Test {
protected:
    // Declared before the machine, which is built on it, and therefore destroyed after it.
    testing_support::TestHost host;
    pc::Machine machine{host};
};

TEST_F(ConsoleTest, KeyPressedPollsTheHostAndReportsTheBuffer)
{
    EXPECT_FALSE(pc::KeyPressed());
    EXPECT_EQ(host.polls, 1u);
    machine.keyboard().KeyStruck({0x1E, 'a'});
    EXPECT_TRUE(pc::KeyPressed());
    EXPECT_TRUE(pc::KeyPressed()) << "testing does not take the key";
    // One poll for each of the three KeyPressed calls; KeyStruck adds none.
    EXPECT_EQ(host.polls, 3u);
}

TEST_F(ConsoleTest, SoundCountsTonesAndDelayPassesHostTime)
{
    pc::Sound(500);
    EXPECT_EQ(host.tone, 500u);
    pc::Delay(25);
    pc::NoSound();
    EXPECT_EQ(host.tone, 0u);
    EXPECT_EQ(host.clock, 25u);
    pc::Sound(500);
    pc::Sound(0);
    // Sound(500) ran twice. Neither NoSound nor Sound(0) adds to the count.
    EXPECT_EQ(machine.console().ToneCount(), 2u) << "silence is not a tone";
    EXPECT_EQ(machine.Dump()["beeps"], 2);
}

TEST_F(ConsoleTest, TextModeKeepsTheModeOfTheStart)
{
    EXPECT_EQ(pc::LastMode(), pc::CO80);
    for (const int mode : {pc::BW40, pc::Mono, pc::CO40}) {
        pc::TextMode(mode);
        EXPECT_EQ(machine.console().CurrentMode(), mode);
    }
    pc::TextMode(42);
    EXPECT_EQ(machine.console().CurrentMode(), pc::CO40) << "no such mode: nothing changes";
    pc::TextMode(pc::LastMode());
    EXPECT_EQ(machine.console().CurrentMode(), pc::CO80);
    EXPECT_EQ(pc::LastMode(), pc::CO80);
}

TEST_F(ConsoleTest, LinesGoToTheirStreams)
{
    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    pc::WriteLine(" Thanks for using Kirra");
    pc::WriteErrorLine("Error linking file");
    // The explicit length 8 keeps the text behind the zero byte; a plain literal would end at
    // "with".
    pc::WriteLine(std::string("with\0nul", 8));
    const std::string out = ::testing::internal::GetCapturedStdout();
    const std::string err = ::testing::internal::GetCapturedStderr();
    // 23 characters and a newline, then 8 and a newline, make 33.
    EXPECT_EQ(out, std::string(" Thanks for using Kirra\nwith\0nul\n", 33));
    EXPECT_EQ(err, "Error linking file\n");
}

TEST_F(ConsoleTest, HaltEndsTheProgramWithItsCodeAfterItsOutput)
{
    ::testing::internal::CaptureStdout();
    bool after = false;
    const int code = machine.Run([&] {
        pc::WriteLine("last words");
        pc::Halt(7);
        after = true;
    });
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "last words\n");
    EXPECT_EQ(code, 7);
    EXPECT_FALSE(after);
    EXPECT_EQ(host.endedCode, 7);
    // The machine can run again after a halt, and the earlier code 7 does not carry over.
    EXPECT_EQ(machine.Run([] {}), 0);
}

}  // namespace

}  // namespace kirra
