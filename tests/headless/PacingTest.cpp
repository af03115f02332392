/*
 * Plays short scripts to small programs on a headless machine and checks on which poll a step
 * reaches the program. A program passed to Run installs its mouse handler and then polls; the host
 * feeds script steps from inside those polls. FakeProgram returns an Observation per poll, and the
 * tests compare those kept in seen with the expected rows. Because the host ends the run once the
 * script is spent, a program may loop for ever and Run still returns its exit code. Tests that
 * expect a message capture stderr around Run.
 */
#include <algorithm>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "hosts/headless/ScriptReader.h"
#include "platform/Machine.h"
#include "platform/console/Console.h"
#include "platform/keyboard/BiosKeyboard.h"
#include "tests/headless/FakeProgram.h"
#include "tests/headless/TempDir.h"
#include "tests/support/ScriptedMachine.h"

namespace kirra {

namespace headless_tests {
namespace {

using testing_support::ScriptedMachine;

// Bits of the mouse driver's event mask. The tests compare the whole condition with a single bit,
// so a press that arrived merged with its move, as 1 + 2 = 3, would fail them.
constexpr int moved = 1;
constexpr int leftPressed = 2;
constexpr int leftReleased = 4;
constexpr int rightPressed = 8;

// Each step is taken once the program has dealt with the one before: a mouse
// step two polls after it was handed over, a key step at the first poll after
// its keystroke was read, with its modifiers held until then.
// The programs here run in text mode, where the driver keeps positions on
// character cells of 8 x 8: the scripts use multiples of 8.
TEST(Pacing, EachLineWaitsUntilTheProgramHasDealtWithThePreviousOne)
{
    // The script mixes steps that take two polls with a keystroke, a wait and a chord that stores
    // nothing, so that each change from one pace to another shows up in the rows below.
    ScriptedMachine pc(
        "move 16 24\n"
        "press\n"
        "key shift+a\n"
        "release 32 40\n"
        "wait 30\n"
        "key ctrl+1\n"
        "click 48 56\n"
        "rpress\n");
    FakeProgram program(pc.host);
    EXPECT_EQ(pc.Run([&] {
        FakeProgram::InstallMouse();
        program.PollForever();
    }),
              0);

    // The columns are poll number, condition, x, y, key (-1 for none) and the modifier flags held.
    // Condition and position keep their last reported values until the next event, which is why
    // row 3 repeats row 2. A key holds the scan code in its high byte and the character in its low
    // one: 0x1E41 is scan 0x1E with 'A'.
    const std::vector<Observation> expected = {
        {1, 0, 0, 0, -1, 0},  // move handed over
        {2, moved, 16, 24, -1, 0},  // first reported
        {3, moved, 16, 24, -1, 0},  // back: press handed over
        {4, leftPressed, 16, 24, -1, 0},
        {5, leftPressed, 16, 24, 0x1E41, 2},  // the keystroke is reported by the poll that strikes it
        {6, leftPressed, 16, 24, -1, 0},  // read: Shift let go; the release's move, a step of its own
        {7, moved, 32, 40, -1, 0},
        {8, moved, 32, 40, -1, 0},  // back: the release itself
        {9, leftReleased, 32, 40, -1, 0},
        {10, leftReleased, 32, 40, -1, 0},  // wait
        {11, leftReleased, 32, 40, -1, 4},  // Ctrl+1 stores nothing; Ctrl is held for one poll
        {12, leftReleased, 32, 40, -1, 0},  // click: the move to 48 56 first
        {13, moved, 48, 56, -1, 0},
        {14, moved, 48, 56, -1, 0},  // then its press
        {15, leftPressed, 48, 56, -1, 0},
        {16, leftPressed, 48, 56, -1, 0},  // its release, a line of its own
        {17, leftReleased, 48, 56, -1, 0},
        {18, leftReleased, 48, 56, -1, 0},  // right press
        {19, rightPressed, 48, 56, -1, 0},
    };
    EXPECT_EQ(program.seen, expected);
    // The poll after the last line was dealt with ended the run.
    EXPECT_EQ(pc.host.Polls(), 20U);
    EXPECT_TRUE(pc.host.ScriptDone());
    // The 30 ms come from the wait line alone: the 20 polls add nothing to virtual time.
    EXPECT_EQ(pc.host.Now(), 30U);
}

TEST(Pacing, AKeystrokeNotYetReadHoldsBackTheNextLineAndKeepsItsModifiers)
{
    ScriptedMachine pc("key ctrl+a\nmove 8 8\n");
    FakeProgram program(pc.host);
    pc.Run([&] {
        // Passing false looks without reading, so the keystroke stays pending, key stays -1 and
        // Ctrl (flag 4) stays held. These results must be pushed by hand, since PollOnce returns
        // its observation and does not store it.
        FakeProgram::InstallMouse();
        // The program looks at the keyboard three times before it reads.
        for (int i = 1; i <= 3; ++i) program.seen.push_back(program.PollOnce(false));
        program.PollForever();
    });
    // The fourth poll reads Ctrl+A as scan 0x1E with character 1. The move is handed over at the
    // fifth poll and reported at the sixth, the same two polls it would take with no key before
    // it.
    const std::vector<Observation> expected = {
        {1, 0, 0, 0, -1, 4},
        {2, 0, 0, 0, -1, 4},
        {3, 0, 0, 0, -1, 4},
        {4, 0, 0, 0, 0x1E01, 4},
        {5, 0, 0, 0, -1, 0},
        {6, moved, 8, 8, -1, 0},
    };
    EXPECT_EQ(program.seen, expected);
}

TEST(Pacing, AKeystrokeThatIsNeverReadEndsTheRunInsteadOfHanging)
{
    ScriptedMachine pc("key a\nmove 8 8\n");
    testing::internal::CaptureStderr();
    // Polling alone never takes the keystroke out of the buffer, so the move behind it can't be
    // reached and the loop has no exit of its own. The run ends through the host's poll limit,
    // with an exit code distinct from the 0 of a finished script.
    const int code = pc.Run([] {
        while (true) (void)pc::KeyPressed();
    });
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(code, hosts::HeadlessHost::stalledExitCode);
    EXPECT_EQ(err, "script line 1: the program has not read the keystroke in 1000000 polls; ending the run\n");
}

TEST(Pacing, TypedTextArrivesOneKeystrokeAtATime)
{
    ScriptedMachine pc("type Hi!\n");
    FakeProgram program(pc.host);
    pc.Run([&] {
        FakeProgram::InstallMouse();
        program.PollForever();
    });
    // Each poll finds the previous keystroke read, so it strikes the next,
    // with Shift held just for the characters that need it.
    const std::vector<Observation> expected = {
        {1, 0, 0, 0, 0x2348, pc::leftShiftFlag},
        {2, 0, 0, 0, 0x1769, 0},
        {3, 0, 0, 0, 0x0221, pc::leftShiftFlag},
    };
    EXPECT_EQ(program.seen, expected);
    // Three polls strike the three characters; the fourth finds the script spent and ends the run
    // before it can be recorded.
    EXPECT_EQ(pc.host.Polls(), 4U);
}

TEST(Pacing, AHugeDragIsPacedOneMoveAtATimeAndTheLineAfterItFollows)
{
    ScriptedMachine pc("drag 8 8 320 160 65535\nkey a\n");
    FakeProgram program(pc.host);
    pc.Run([&] {
        FakeProgram::InstallMouse();
        program.PollForever();
    });
    // The drag gives a press, 65535 moves and a release, and the key line one step more: 65535 +
    // 3.
    EXPECT_EQ(pc.host.StepsTaken(), 65535U + 3U);
    // The checks below index from the end of seen, so a run that stopped early has to fail here
    // first.
    ASSERT_GE(program.seen.size(), 4U);
    // Every move reports on its own; the pointer never runs ahead of the line.
    int lastX = 0;
    // Gathered in one flag so that a broken drag gives one failure, not tens of thousands. The
    // comparison allows equal positions: 312 pixels on 8-pixel cells leave far fewer places than
    // there are moves.
    bool monotonic = true;
    for (const auto& o : program.seen) {
        monotonic = monotonic && o.x >= lastX;
        lastX = o.x;
    }
    EXPECT_TRUE(monotonic);
    // The last row is the poll that strikes 'a', one poll after the release was reported, so the
    // release is the row before it.
    const Observation& released = program.seen[program.seen.size() - 2];
    EXPECT_EQ(released.condition, leftReleased);
    EXPECT_EQ(released.x, 320);
    EXPECT_EQ(released.y, 160);
    EXPECT_EQ(program.seen.back().key, 0x1E61);
}

TEST(Pacing, LinesAppendedWhileATypeLineIsUnderWayComeAfterAllOfIt)
{
    ScriptedMachine pc("type abc\n");
    FakeProgram program(pc.host);
    std::vector<int> keys;
    pc.Run([&] {
        FakeProgram::InstallMouse();
        // This first poll strikes 'a' and leaves "bc" of the type line still to come when the new
        // line is appended. Its key goes straight into keys because PollOnce does not add to seen;
        // the rest are collected from seen after the run.
        keys.push_back(program.PollOnce().key);
        pc.Append("key d\n");
        program.PollForever();
    });
    for (const auto& o : program.seen) {
        if (o.key >= 0) keys.push_back(o.key);
    }
    EXPECT_EQ(keys, (std::vector<int>{0x1E61, 0x3062, 0x2E63, 0x2064}));
}

TEST(Pacing, ScreenshotsAndDumpsActWhenReachedAndTakeNoPoll)
{
    TempDir dir;
    ScriptedMachine pc("move 8 16\n"
                       "screenshot " + dir.Path("a.png") + "\n"
                       "dump " + dir.Path("a.json") + "\n"
                       "move 24 32\n");
    FakeProgram program(pc.host);
    pc.Run([&] {
        FakeProgram::InstallMouse();
        program.PollForever();
    });
    // Two moves alone take four observed polls, so a fourth row that already shows the second move
    // proves that the two file lines between them cost none.
    ASSERT_EQ(program.seen.size(), 4U);
    EXPECT_EQ(program.seen[3], (Observation{4, moved, 24, 32, -1, 0}));
    // The dump must show the first move's position: it is written when its line is reached, before
    // the second move is handed over.
    const auto dump = nlohmann::json::parse(TempDir::Read(dir.Path("a.json")));
    EXPECT_EQ(dump["mouse"]["x"], 8);
    EXPECT_EQ(dump["mouse"]["y"], 16);
    EXPECT_FALSE(TempDir::Read(dir.Path("a.png")).empty());
}

TEST(Pacing, AScriptFileThatCannotBeWrittenIsReportedAndTheScriptGoesOn)
{
    // The command word is also the word used in the message, so one loop body serves both kinds.
    for (const std::string kind : {"screenshot", "dump"}) {
        SCOPED_TRACE(kind);
        TempDir dir;
        const std::string unwritable = dir.Path("no-such-folder/f");
        ScriptedMachine pc("move 8 8\n" + kind + " " + unwritable + "\nmove 16 16\n");
        FakeProgram program(pc.host);
        testing::internal::CaptureStderr();
        const int code = pc.Run([&] {
            FakeProgram::InstallMouse();
            program.PollForever();
        });
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(code, 0);
        // rfind with position 0 tests for a prefix. What follows the colon is the system's reason,
        // which is left out of the comparison.
        EXPECT_EQ(err.rfind("cannot write " + kind + " '" + unwritable + "': ", 0), 0U) << err;
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
        // The exit code stays 0, so this count is what tells a caller that a file was not written.
        EXPECT_EQ(pc.host.WriteFailures(), 1U);
        ASSERT_EQ(program.seen.size(), 4U);
        EXPECT_EQ(program.seen[3], (Observation{4, moved, 16, 16, -1, 0}));
    }
}

TEST(Pacing, AFileNameThatCannotBeWrittenIsQuotedShortAndPrintable)
{
    TempDir dir;
    // Longer than any file name may be, with a control byte at its end.
    const std::string folder = dir.Path("no-such-folder/");
    const std::string name = folder + std::string(10'000, 'x') + "\x01";
    ScriptedMachine pc("dump " + name + "\nmove 8 8\n");
    FakeProgram program(pc.host);
    testing::internal::CaptureStderr();
    pc.Run([&] {
        FakeProgram::InstallMouse();
        program.PollForever();
    });
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(err.rfind("cannot write dump '" + folder + "xxx", 0), 0U) << err;
    EXPECT_NE(err.find("xxx...': "), std::string::npos) << err;
    // The 10,000 characters of the name must not reach the message whole; the limit leaves room
    // for the temporary folder's path, which is quoted too.
    EXPECT_LT(err.size(), 400U);
    ASSERT_TRUE(err.ends_with('\n'));
    // The loop stops one byte short because the closing newline is the one control character
    // allowed.
    for (std::size_t i = 0; i + 1 < err.size(); ++i) {
        EXPECT_TRUE(err[i] >= 0x20 && err[i] < 0x7F) << "byte " << static_cast<int>(err[i]) << " at " << i;
    }
    EXPECT_EQ(pc.host.WriteFailures(), 1U);
}

TEST(Pacing, AScriptFileChangedAfterItsCheckEndsTheRunAtTheBadLineAsAFailure)
{
    TempDir dir;
    const std::string path = dir.Write("s.txt", "move 8 8\nmove 16 16\nmove 24 24\n");
    // Built by hand instead of through ScriptedMachine, because the file has to change after
    // CheckAll has passed it and before the host plays it. The stream below is a temporary, so its
    // text is flushed and closed by the end of that statement.
    auto reader = std::make_unique<hosts::ScriptReader>(path);
    reader->CheckAll();
    // Rewritten in place between the check and the play.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << "move 8 8\njump\nmove 24 24\n";
    hosts::HeadlessHost host(std::move(reader));
    pc::Machine machine(host);
    FakeProgram program(host);
    testing::internal::CaptureStderr();
    const int code = machine.Run([&] {
        FakeProgram::InstallMouse();
        program.PollForever();
    });
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(code, 0);
    EXPECT_EQ(err, path + ":2: unknown command 'jump'\n");
    EXPECT_EQ(host.WriteFailures(), 1U);
    ASSERT_FALSE(program.seen.empty());
    EXPECT_EQ(program.seen.back().x, 8);
}

TEST(Pacing, AnEmptyScriptEndsTheRunAtTheFirstPoll)
{
    ScriptedMachine pc;
    // Stays false because the poll that finds no step left ends the run from inside KeyPressed,
    // which never returns to the program.
    bool pastPoll = false;
    EXPECT_EQ(pc.Run([&] {
        (void)pc::KeyPressed();
        pastPoll = true;
    }),
              0);
    EXPECT_FALSE(pastPoll);
    EXPECT_EQ(pc.host.Polls(), 1U);
    EXPECT_EQ(pc.host.EndedCode(), 0);
}

TEST(Pacing, AProgramThatEndsFirstEndsAsItAlwaysDoesAndStillWritesTheFinalFiles)
{
    TempDir dir;
    ScriptedMachine pc("move 8 8\nmove 16 16\nmove 24 24\n");
    pc.host.SetFinalDump(dir.Path("end.json"));
    FakeProgram program(pc.host);
    EXPECT_EQ(pc.Run([&] {
        FakeProgram::InstallMouse();
        // Two polls hand over and report the first move. Halting here leaves two moves unplayed,
        // so the exit code must be the program's 7 and the script must not count as done.
        program.seen.push_back(program.PollOnce());
        program.seen.push_back(program.PollOnce());
        pc::Halt(7);
    }),
              7);
    EXPECT_EQ(pc.host.EndedCode(), 7);
    EXPECT_FALSE(pc.host.ScriptDone());
    EXPECT_TRUE(nlohmann::json::parse(TempDir::Read(dir.Path("end.json"))).contains("mouse"));
}

TEST(Pacing, AProgramBlockedOnTheKeyboardGetsTheStepsUpToTheNextKeystroke)
{
    TempDir dir;
    ScriptedMachine pc("move 40 48\nwait 100\nkey b\nscreenshot " + dir.Path("b.png") + "\nkey c\n");
    std::vector<int> keys;
    int condition = -1;
    EXPECT_EQ(pc.Run([&] {
        FakeProgram::InstallMouse();
        // AH = 10h is the BIOS call that waits for a keystroke and returns it in AX. The move and
        // the 100 ms wait are played inside this one call, before 'b' arrives.
        keys.push_back(FakeProgram::Bios(0x1000).ax);
        FakeProgram program(pc.host);
        // Reading is turned off so that a keystroke struck by this poll is left for the next BIOS
        // call.
        condition = program.PollOnce(false).condition;
        keys.push_back(FakeProgram::Bios(0x1000).ax);
        // The script is spent: waiting for another key ends the run.
        keys.push_back(FakeProgram::Bios(0x1000).ax);
    }),
              0);
    EXPECT_EQ(keys, (std::vector<int>{0x3062, 0x2E63}));
    EXPECT_EQ(condition, moved);
    EXPECT_EQ(pc.host.Now(), 100U);
    EXPECT_FALSE(TempDir::Read(dir.Path("b.png")).empty());
}

TEST(Pacing, WithoutAMouseMouseLinesTakeTheirPollsAndReachNoHandler)
{
    ScriptedMachine pc("click 8 8\n", ScriptedMachine::Mouse::absent);
    FakeProgram program(pc.host);
    pc.Run([&] {
        FakeProgram::InstallMouse();
        program.PollForever();
    });
    // A click is a press and a release, and at two polls each they make four rows even though no
    // driver reports them.
    ASSERT_EQ(program.seen.size(), 4U);
    for (const auto& o : program.seen) EXPECT_EQ(o.condition, 0);
}

TEST(ScriptedMachineFixture, LinesAppendedAfterARunAreTakenByTheNextAndBadLinesFailTheTest)
{
    ScriptedMachine pc("key a\n");
    std::vector<int> keys;
    const auto readKeys = [&] {
        while (true) {
            if (pc::KeyPressed()) keys.push_back(FakeProgram::Bios(0x1000).ax);
        }
    };
    // The endless loop in readKeys is left when the script runs out. The second run must continue
    // with the appended line and not replay 'a'.
    EXPECT_EQ(pc.Run(readKeys), 0);
    pc.Append("key b\n");
    EXPECT_EQ(pc.Run(readKeys), 0);
    EXPECT_EQ(keys, (std::vector<int>{0x1E61, 0x3062}));
    EXPECT_NONFATAL_FAILURE(pc.Append("key b\nkey nosuchkey\n"), "script:2: unknown key name 'nosuchkey'");
}

TEST(HeadlessHostTime, DelaysAdvanceVirtualTimeAndTonesAreRecorded)
{
    ScriptedMachine pc;
    pc.Run([] {
        pc::Sound(500);
        pc::Delay(25);
        pc::NoSound();
        pc::Delay(1000);
    });
    // NoSound sets the current tone to 0 but adds no entry here. The program returns by itself:
    // with no poll made, the empty script has no occasion to end the run.
    EXPECT_EQ(pc.host.Tones(), (std::vector<unsigned>{500}));
    EXPECT_EQ(pc.host.CurrentTone(), 0U);
    EXPECT_EQ(pc.host.Now(), 1025U);
    EXPECT_EQ(pc.host.Polls(), 0U);
}

}  // namespace
}  // namespace headless_tests

}  // namespace kirra
