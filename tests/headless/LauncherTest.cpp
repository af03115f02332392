#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <sys/resource.h>
#include <grp.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <CLI/CLI.hpp>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "hosts/Launcher.h"
#include "manager/WindowManager.h"
#include "hosts/headless/Script.h"
#include "platform/clock/BiosClock.h"
#include "platform/console/Console.h"
#include "platform/graph/Graph.h"
#include "platform/graph/LinkedDriver.h"
#include "tests/headless/PngReader.h"
#include "tests/headless/TempDir.h"

namespace kirra {

namespace headless_tests {
namespace {

const hosts::ProgramInfo info{"kirra-test", "1.2.3"};

// What one launch left behind. `started` is set by the program's own first statement, so it tells
// a refusal before the start from a failure during or after the run.
struct Outcome {
    int code;
    bool started;
    std::string out;
    std::string err;
};

// Runs Launch in-process with `args` after the program name, as `launch`
// calls it with the argument vector and a program that polls until the
// host ends it (after `body`).
template <typename LaunchFunction>
Outcome LaunchAs(std::vector<std::string> args, const LaunchFunction& launch)
{
    std::string program = "kirra-test";
    std::vector<char*> argv{program.data()};
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    Outcome outcome{-1, false, {}, {}};
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    outcome.code = launch(static_cast<int>(argv.size() - 1), argv.data(), outcome.started);
    outcome.out = testing::internal::GetCapturedStdout();
    outcome.err = testing::internal::GetCapturedStderr();
    return outcome;
}

// The loop has no exit of its own: the run ends only when the host stops it from within
// KeyPressed.
[[noreturn]] void PollUntilTheEnd()
{
    while (true) (void)pc::KeyPressed();
}

// A program that takes no arguments.
Outcome LaunchWith(std::vector<std::string> args, const std::function<void()>& body = {})
{
    return LaunchAs(std::move(args), [&](int argc, char** argv, bool& started) {
        return hosts::Launch(argc, argv, info, [&] {
            started = true;
            if (body) body();
            PollUntilTheEnd();
        });
    });
}

// A program that reads its arguments into `received`, with the options
// `programInfo` declares.
Outcome LaunchReading(std::vector<std::string> args, const hosts::ProgramInfo& programInfo,
                      std::vector<std::string>& received)
{
    return LaunchAs(std::move(args), [&](int argc, char** argv, bool& started) {
        return hosts::Launch(argc, argv, programInfo, [&](hosts::ProgramArguments arguments) {
            started = true;
            // Copies the arguments and replaces what an earlier run stored, so a launch with no
            // arguments leaves `received` empty.
            received.assign(arguments.begin(), arguments.end());
            PollUntilTheEnd();
        });
    });
}

bool OneLine(const std::string& text)
{
    // The first newline has to be the last character: "a\n" passes, while "a", "a\nb\n" and an
    // empty text do not. The empty check comes first because size() - 1 would wrap round to npos
    // and equal a failed find.
    return !text.empty() && text.find('\n') == text.size() - 1;
}

struct RefusalCase {
    std::vector<std::string> args;
    std::string message;  // the whole line, or a part of it for the library's own texts
};

TEST(Launcher, RefusesBadOptionsAndBadScriptsWithOneLineAndCodeTwoBeforeTheProgramStarts)
{
    TempDir dir;
    const std::string malformed = dir.Write("malformed.txt", "move 1 2\njump 3 4\n");
    const std::string badKey = dir.Write("badkey.txt", "# keys\nkey ctrl+nokey\n");
    const std::string badNumber = dir.Write("badnumber.txt", "wait 100000\n");
    const std::string missing = dir.Path("missing.txt");
    const std::string folder = dir.Path("");
    const std::string both = dir.Path("both.out");
    const std::vector<RefusalCase> cases = {
        {{"--bogus"}, "--bogus"},
        {{"--headless", "--script"}, "--script"},
        {{"--headless", "--scale", "0"}, "--scale"},
        {{"--headless", "--scale", "big"}, "--scale"},
        {{"--headless", "--script", malformed}, malformed + ":2: unknown command 'jump'\n"},
        {{"--headless", "--script", badKey}, badKey + ":2: unknown key name 'nokey' (names: " + hosts::Script::keyNames + ")\n"},
        {{"--headless", "--script", badNumber}, badNumber + ":1: number '100000' out of range 0..65535\n"},
        {{"--headless", "--script", missing}, "kirra-test: cannot read script '" + missing + "': No such file or directory\n"},
        // The script is checked for the window host too.
        {{"--script", malformed}, malformed + ":2: unknown command 'jump'\n"},
        // Options the headless host has no use for are not dropped in silence.
        {{"--headless", "--record", dir.Path("r.txt")}, "--record"},
        {{"--headless", "--scale", "3"}, "--scale"},
        {{"--script", malformed, "--record", dir.Path("r.txt")}, "--record"},
        // A folder reads as an empty script; one file cannot hold two.
        {{"--headless", "--script", folder}, "cannot read script '" + folder + "': it is a folder"},
        {{"--script", folder}, "it is a folder"},
        {{"--headless", "--screenshot", both, "--dump", both}, "the same file"},
        {{"--headless", "--screenshot", both, "--dump", dir.Path("./both.out")}, "the same file"},
        // An empty name names no file; it is not taken as "none".
        {{"--headless", "--script", ""}, "kirra-test: --script needs a file name; '' names none\n"},
        {{"--headless", "--screenshot", ""}, "kirra-test: --screenshot needs a file name; '' names none\n"},
        {{"--headless", "--dump", ""}, "kirra-test: --dump needs a file name; '' names none\n"},
        {{"--record", ""}, "kirra-test: --record needs a file name; '' names none\n"},
        // A bad option is an error beside whatever else is given.
        {{"--version", "--foo"}, "--foo"},
        {{"--help", "--foo"}, "--foo"},
        {{"--foo", "--version"}, "--foo"},
        // The clock's moment is a real date and time the PC's clock holds,
        // written in full, and only for the host whose time is its own.
        {{"--headless", "--clock", "2027-02-29T00:00:00"}, "kirra-test: --clock: '2027-02-29T00:00:00' is not a date"},
        {{"--headless", "--clock", "2027-01-03T24:00:00"}, "is not a date"},
        {{"--headless", "--clock", "2027-01-03T09:30"}, "is not a date"},
        {{"--headless", "--clock", "2027-01-03 09:30:00"}, "is not a date"},
        {{"--headless", "--clock", "1979-12-31T23:59:59"}, "from 1980 to 2099"},
        {{"--headless", "--clock", "2100-01-01T00:00:00"}, "from 1980 to 2099"},
        {{"--headless", "--clock", ""}, "is not a date"},
        {{"--clock", "2027-01-03T09:30:00"}, "kirra-test: --clock is for --headless: a window's clock is the computer's\n"},
        // A program that reads no arguments has none to be given.
        {{"--headless", "--", "extra"}, "'extra'"},
#ifdef KIRRA_HAVE_SDL
        // A recording that cannot be made is known before the session.
        {{"--record", dir.Path("no-such-folder/r.txt")}, "cannot write recording"},
#endif
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args.back());
        const Outcome outcome = LaunchWith(c.args);
        EXPECT_EQ(outcome.code, 2);
        EXPECT_FALSE(outcome.started);
        EXPECT_TRUE(OneLine(outcome.err)) << outcome.err;
        if (c.message.ends_with('\n')) {
            EXPECT_EQ(outcome.err, c.message);
        } else {
            EXPECT_NE(outcome.err.find(c.message), std::string::npos) << outcome.err;
        }
    }
}

TEST(Launcher, TheHeadlessClockStartsAtTheOptionsMomentOrAtMidnightOf1980AndMovesWithTheScriptsWaits)
{
    TempDir dir;
    const std::string script = dir.Write("wait.txt", "wait 60000\nwait 30500\n");
    // A recording starts with the moment its window's clock showed.
    const std::string recorded = dir.Write("recorded.txt", "# recorded\nclock 2031-07-04T12:00:00.250\nwait 60000\nwait 30500\n");
    struct ClockCase {
        std::vector<std::string> args;
        pc::CalendarTime start;
    };
    const std::vector<ClockCase> cases = {
        {{"--headless", "--script", script}, {1980, 1, 1, 0, 0, 0, 0, 2}},
        {{"--headless", "--script", script, "--clock", "2027-01-03T09:30:00"}, {2027, 1, 3, 9, 30, 0, 0, 0}},
        // The last moments of a leap year's last day: the waits cross into
        // the next year.
        {{"--headless", "--script", script, "--clock", "2028-12-31T23:59:00"}, {2028, 12, 31, 23, 59, 0, 0, 0}},
        {{"--headless", "--script", recorded}, {2031, 7, 4, 12, 0, 0, 250, 0}},
        // The user's option has the last word over the script's line.
        {{"--headless", "--script", recorded, "--clock", "2027-01-03T09:30:00"}, {2027, 1, 3, 9, 30, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args.back());
        pc::CalendarTime atStart;
        pc::CalendarTime atEnd;
        const Outcome outcome = LaunchWith(c.args, [&] {
            atStart = pc::LocalTime();
            // A wait passes at each poll.
            (void)pc::KeyPressed();
            (void)pc::KeyPressed();
            atEnd = pc::LocalTime();
        });
        ASSERT_EQ(outcome.code, 0) << outcome.err;
        EXPECT_EQ(atStart.Moment(), c.start.Moment());
        EXPECT_EQ(atEnd.Moment(), c.start.Moment() + 90'500);
        EXPECT_EQ(atStart.weekday, pc::CalendarTime::FromMoment(c.start.Moment()).weekday);
    }
}

TEST(Launcher, WithoutAWindowInThisBuildAskForHeadless)
{
#ifdef KIRRA_HAVE_SDL
    GTEST_SKIP() << "this build has the window host";
#else
    // With no arguments the launcher would open a window, so a build without one has to refuse and
    // name the option that does work.
    const Outcome outcome = LaunchWith({});
    EXPECT_EQ(outcome.code, 2);
    EXPECT_FALSE(outcome.started);
    EXPECT_EQ(outcome.err, "kirra-test: this build has no window; run it with --headless\n");
#endif
}

// Both options print to standard output and return 0 without running the program. The version line
// is compared whole, since it is made of the name and version in `info`.
TEST(Launcher, HelpAndVersionSucceedWithoutStarting)
{
    const Outcome help = LaunchWith({"--help"});
    EXPECT_EQ(help.code, 0);
    EXPECT_FALSE(help.started);
    EXPECT_NE(help.out.find("--headless"), std::string::npos);
    const Outcome version = LaunchWith({"--version"});
    EXPECT_EQ(version.code, 0);
    EXPECT_EQ(version.out, "kirra-test 1.2.3\n");
}

// The launcher's own options and those added by the program are parsed together, and whatever
// follows the first double dash goes to the program unread. The option variables are bound by
// reference, so they hold the parsed values once a launch returns.
TEST(Launcher, TheProgramReadsTheArgumentsAfterDoubleDashAndOptionsOfItsOwnThatHelpLists)
{
    std::string greeting = "none";
    bool loud = false;
    int times = 0;
    // The callback captures the locals above by reference and runs for every launch made with
    // `own`, so those variables have to outlive all the launches below.
    const hosts::ProgramInfo own{"kirra-test", "1.2.3", [&](CLI::App& app) {
                                     app.add_option("--greeting", greeting, "what the program says");
                                     app.add_flag("--loud", loud, "say it loudly");
                                     app.add_option("--times", times, "how often")->required();
                                 }};
    std::vector<std::string> received;

    // Options of the emulated PC's own spelling after -- are the program's.
    const Outcome run = LaunchReading(
        {"--headless", "--times", "3", "--greeting", "hi", "--loud", "--", "--script", "x", "--", "y"}, own, received);
    EXPECT_EQ(run.code, 0) << run.err;
    EXPECT_TRUE(run.started);
    // Only the first double dash is taken as the separator. The second one reaches the program as
    // an ordinary argument, and "--script" after it is not opened as a file.
    EXPECT_EQ(received, (std::vector<std::string>{"--script", "x", "--", "y"}));
    EXPECT_EQ(greeting, "hi");
    EXPECT_TRUE(loud);
    EXPECT_EQ(times, 3);

    // `received` still holds four entries from the run before, so finding it empty shows that the
    // program was given an empty list.
    const Outcome bare = LaunchReading({"--headless", "--times", "1", "--"}, own, received);
    EXPECT_EQ(bare.code, 0) << bare.err;
    EXPECT_TRUE(received.empty());

    // Help lists the program's options beside the PC's, though one is required.
    const Outcome help = LaunchReading({"--help"}, own, received);
    EXPECT_EQ(help.code, 0) << help.err;
    EXPECT_FALSE(help.started);
    for (const char* listed : {"--headless", "--greeting", "what the program says", "--loud", "--times",
                               "kirra-test options", "after --"}) {
        EXPECT_NE(help.out.find(listed), std::string::npos) << listed << " in\n" << help.out;
    }

    // The program's options are checked as the PC's are.
    for (const auto& args : std::vector<std::vector<std::string>>{{"--headless"},
                                                                 {"--headless", "--times", "many"},
                                                                 {"--headless", "--times", "1", "--greeting"},
                                                                 {"--headless", "--times", "1", "stray"}}) {
        SCOPED_TRACE(args.back());
        const Outcome refused = LaunchReading(args, own, received);
        EXPECT_EQ(refused.code, 2);
        EXPECT_FALSE(refused.started);
        EXPECT_TRUE(OneLine(refused.err)) << refused.err;
        EXPECT_TRUE(refused.err.starts_with("kirra-test: ")) << refused.err;
    }
}

TEST(Launcher, AWindowManagerMadeOutsideLaunchEndsWithOneLineAndCodeTwo)
{
    // The statement ends the process, so it runs in a child. The pattern is anchored at both ends,
    // which rules out further lines on standard error.
    EXPECT_EXIT({ WindowManager manager; }, testing::ExitedWithCode(2),
                "^kirra: a WindowManager needs the emulated PC: make it inside the program that "
                "kirra::hosts::Launch runs\n$");
}

// With no script the headless host has no input to play, so the run ends on its own after the
// drawing and the files show the final state. The body draws once, before the polling begins.
TEST(Launcher, HeadlessWithoutAScriptStartsDrawsAndEndsWritingTheFinalFiles)
{
    TempDir dir;
    const Outcome outcome = LaunchWith({"--headless", "--screenshot", dir.Path("end.png"), "--dump", dir.Path("end.json")}, [] {
        graph::RegisterBGIdriver(graph::EgaVgaDriverImage());
        int driver = graph::DETECT;
        int mode = 0;
        graph::InitGraph(driver, mode, "");
        graph::SetFillStyle(graph::SOLID_FILL, graph::RED);
        graph::Bar(10, 10, 20, 20);
    });
    EXPECT_EQ(outcome.code, 0);
    EXPECT_TRUE(outcome.started);
    EXPECT_EQ(outcome.err, "");
    const PngImage image = PngImage::Read(dir.Path("end.png"));
    ASSERT_TRUE(image.ok) << image.error;
    // The pixel at 15,15 is element 15 * 640 + 15 = 9615 and lies inside the bar from 10 to 20;
    // the one at 30,30 lies outside and keeps the background colour.
    EXPECT_EQ(image.pixels[15 * 640 + 15], graph::RED);
    EXPECT_EQ(image.pixels[30 * 640 + 30], graph::BLACK);
    EXPECT_TRUE(nlohmann::json::parse(TempDir::Read(dir.Path("end.json"))).contains("beeps"));
}

struct UnwritableCase {
    std::string unwritable;  // the option whose file cannot be written
    std::string writable;    // the other, which is written all the same
    std::string what;        // as the line names it
};

// The two final files are tried independently: whichever of them fails, the other still has to be
// written. The program has already run by then, so unlike a refused command line `started` is
// true, though the code is 2 as well.
TEST(Launcher, AFinalFileThatCannotBeWrittenIsReportedAndMakesTheExitCodeTwoAfterTheOtherIsWritten)
{
    TempDir dir;
    const std::string unwritable = dir.Path("no-such-folder/end.out");
    for (const auto& c : std::vector<UnwritableCase>{{"--screenshot", "--dump", "screenshot"},
                                                     {"--dump", "--screenshot", "dump"}}) {
        SCOPED_TRACE(c.unwritable);
        const std::string other = dir.Path("other-" + c.what);
        const Outcome failed = LaunchWith({"--headless", c.unwritable, unwritable, c.writable, other});
        EXPECT_EQ(failed.code, 2);
        EXPECT_TRUE(failed.started);
        EXPECT_TRUE(OneLine(failed.err)) << failed.err;
        EXPECT_NE(failed.err.find("cannot write " + c.what + " '" + unwritable + "'"), std::string::npos)
            << failed.err;
        EXPECT_FALSE(TempDir::Read(other).empty());
    }

    // A file the script writes on the way counts as well.
    const std::string script = dir.Write("shot.txt", "screenshot " + unwritable + "\n");
    // Here no final file is asked for, so the code can only come from the screenshot command in
    // the script.
    EXPECT_EQ(LaunchWith({"--headless", "--script", script}).code, 2);
}

// The names in `folder`, for seeing that a run left nothing of its own there.
std::vector<std::string> Names(const std::string& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename());
    // A directory iterator returns names in no fixed order, so they are sorted to compare with a
    // list or an earlier call.
    std::sort(names.begin(), names.end());
    return names;
}

struct SameFileCase {
    std::vector<std::string> args;
    std::string pair;  // the options the line names
};

// The same file may be reached by equal names, a symbolic link, a detour through a folder, or a
// relative and an absolute path. Each must be recognised before anything is opened for writing,
// because a dump into the script would destroy it.
TEST(Launcher, OneFileNamedTwiceAmongScriptRecordScreenshotAndDumpIsRefusedAndKept)
{
    TempDir dir;
    const std::string scriptText = "move 1 1\n";
    const std::string script = dir.Write("s.txt", scriptText);
    std::filesystem::create_symlink(script, dir.Path("link.txt"));
    // One file not there yet, spelled absolute and relative.
    const std::string absolute = dir.Path("out.png");
    // Relative to the current directory, with "./" in front, so its text differs from `absolute`
    // although both lead to one place. The file does not exist, so it cannot be recognised by
    // looking it up on disk.
    const std::string relative = "./" + std::filesystem::relative(absolute).string();
    std::vector<SameFileCase> cases = {
        {{"--headless", "--script", script, "--dump", script}, "--script and --dump"},
        {{"--headless", "--script", script, "--screenshot", script}, "--script and --screenshot"},
        {{"--headless", "--script", dir.Path("link.txt"), "--dump", dir.Path("sub/../s.txt")}, "--script and --dump"},
        {{"--headless", "--dump", relative, "--screenshot", absolute}, "--screenshot and --dump"},
#ifdef KIRRA_HAVE_SDL
        {{"--record", absolute, "--dump", relative}, "--record and --dump"},
        {{"--record", script, "--screenshot", dir.Path("link.txt")}, "--record and --screenshot"},
#endif
    };
    // The path "sub/../s.txt" in the table resolves only if the folder exists, so it is made
    // before the cases run. It is also made before the listing is taken, so it counts as part of
    // the expected contents.
    std::filesystem::create_directory(dir.Path("sub"));
    const auto before = Names(dir.Path(""));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args.back());
        const Outcome outcome = LaunchWith(c.args);
        EXPECT_EQ(outcome.code, 2);
        EXPECT_FALSE(outcome.started);
        EXPECT_TRUE(OneLine(outcome.err)) << outcome.err;
        EXPECT_NE(outcome.err.find(c.pair + " name the same file"), std::string::npos) << outcome.err;
        // A refusal has to leave the script's text as it was, and the folder listing shows that no
        // output or temporary file was begun.
        EXPECT_EQ(TempDir::Read(script), scriptText);
        EXPECT_EQ(Names(dir.Path("")), before);
    }

    // Standard input is the file it reads.
    ASSERT_NE(std::freopen(script.c_str(), "r", stdin), nullptr);
    // Only the dash is given as the script's name, so the clash can be found only by asking which
    // file standard input is open on.
    const Outcome fromInput = LaunchWith({"--headless", "--script", "-", "--dump", script});
    EXPECT_EQ(fromInput.code, 2);
    EXPECT_NE(fromInput.err.find("--script and --dump name the same file"), std::string::npos) << fromInput.err;
    EXPECT_EQ(TempDir::Read(script), scriptText);

    // Two outputs into a device are no loss: both go there.
    const Outcome discarded = LaunchWith({"--headless", "--screenshot", "/dev/null", "--dump", "/dev/null"});
    EXPECT_EQ(discarded.code, 0) << discarded.err;
    // Replacing the path with a finished file, as is right for ordinary files, would turn the
    // device into a plain file; it must still be a device afterwards.
    EXPECT_TRUE(std::filesystem::is_character_file("/dev/null"));
}

struct OutputLineCase {
    std::string script;             // the script's text
    std::vector<std::string> args;  // after --headless --script SCRIPT
    std::string line;               // the whole line on standard error
};

// A script's own screenshot and dump lines are checked as the command line's
// files are, before the program starts and anything is written.
TEST(Launcher, AScriptLineWritingTheScriptOrAFileOfTheCommandLineIsRefusedBeforeAnythingIsWritten)
{
    TempDir dir;
    const std::string script = dir.Path("s.txt");
    const std::string out = dir.Path("o.png");
    const std::vector<OutputLineCase> cases = {
        {"screenshot " + script + "\n", {}, script + ":1: screenshot and --script name the same file '" + script + "'"},
        {"move 1 1\n# the dump\ndump " + dir.Path("sub/../s.txt") + "\n", {},
         script + ":3: dump and --script name the same file '" + dir.Path("sub/../s.txt") + "'"},
        {"move 1 1\nscreenshot " + out + "\n", {"--dump", out},
         script + ":2: screenshot and --dump name the same file '" + out + "'"},
        {"dump " + out + " \n", {"--screenshot", dir.Path("./o.png")},
         script + ":1: dump and --screenshot name the same file '" + out + "'"},
    };
    std::filesystem::create_directory(dir.Path("sub"));
    for (const OutputLineCase& c : cases) {
        SCOPED_TRACE(c.line);
        dir.Write("s.txt", c.script);
        std::vector<std::string> args = {"--headless", "--script", script};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const Outcome outcome = LaunchWith(args);
        EXPECT_EQ(outcome.code, 2);
        EXPECT_FALSE(outcome.started);
        EXPECT_EQ(outcome.err, c.line + "\n");
        EXPECT_EQ(TempDir::Read(script), c.script);
        EXPECT_EQ(Names(dir.Path("")), (std::vector<std::string>{"s.txt", "sub"}));
    }

    // Standard input holding the script is the script too.
    const std::string text = "move 1 1\ndump " + script + "\n";
    dir.Write("s.txt", text);
    ASSERT_NE(std::freopen(script.c_str(), "r", stdin), nullptr);
    const Outcome fromInput = LaunchWith({"--headless", "--script", "-"});
    EXPECT_EQ(fromInput.code, 2);
    EXPECT_EQ(fromInput.err, "<stdin>:2: dump and --script name the same file '" + script + "'\n");
    EXPECT_EQ(TempDir::Read(script), text);

    // Two lines of the script on one file: the later one is what is left.
    dir.Write("s.txt", "screenshot " + out + "\nmove 5 5\nscreenshot " + out + "\n");
    const Outcome twice = LaunchWith({"--headless", "--script", script});
    EXPECT_EQ(twice.code, 0) << twice.err;
    EXPECT_TRUE(PngImage::Read(out).ok);
}

// Covers the final screenshot, the final dump and the same two written by script commands. Each
// must report the failure and keep the device node.
TEST(Launcher, AFileThatCannotBeWrittenLeavesWhatItsPathNamedAsItWas)
{
    TempDir dir;
    // A device that takes no data, as the user's own: a failed write must
    // neither remove nor replace it.
    const std::string device = dir.Path("full");
    // Major 1, minor 7 is the Linux device that answers every write with "no space left". Making a
    // node usually needs root rights, so the test is skipped where that is refused.
    if (::mknod(device.c_str(), S_IFCHR | 0666, ::makedev(1, 7)) != 0) GTEST_SKIP() << "cannot make a device node";
    const std::string script = dir.Write("shots.txt", "screenshot " + device + "\ndump " + device + "\n");
    for (const auto& args : std::vector<std::vector<std::string>>{{"--headless", "--screenshot", device},
                                                                 {"--headless", "--dump", device},
                                                                 {"--headless", "--script", script}}) {
        SCOPED_TRACE(args.back());
        const Outcome outcome = LaunchWith(args);
        EXPECT_EQ(outcome.code, 2);
        EXPECT_NE(outcome.err.find("kirra-test: cannot write "), std::string::npos) << outcome.err;
        EXPECT_NE(outcome.err.find(device + "': No space left on device\n"), std::string::npos) << outcome.err;
        EXPECT_TRUE(std::filesystem::is_character_file(device));
    }
    // Besides the device and the script nothing may remain, which rules out temporary files left
    // behind by the failed writes.
    EXPECT_EQ(Names(dir.Path("")), (std::vector<std::string>{"full", "shots.txt"}));
}

// The files already there must survive a write that begins well and then breaks off, so new
// contents may take their place only once they are complete.
TEST(Launcher, AFileCutShortByAFailedWriteNeverReplacesTheOneThere)
{
    TempDir dir;
    const std::string dump = dir.Write("keep.json", "kept\n");
    const std::string screenshot = dir.Write("keep.png", "kept\n");
    // The file size limit cuts every write after the first byte, as a full
    // disk would.
    const auto launchCutShort = [&] {
        // A body for a death test: it lowers limits and ends the process, so it must run only in
        // the child. The limit cannot be raised again there, and the parent keeps its own.
        rlimit tiny{};
        tiny.rlim_cur = 1;
        tiny.rlim_max = 1;
        // Going over the file size limit raises SIGXFSZ, which kills the process by default. Once
        // ignored, the write fails with an error instead, and the launcher can report it.
        std::signal(SIGXFSZ, SIG_IGN);
        ::setrlimit(RLIMIT_FSIZE, &tiny);
        // Nothing captured: a capture goes through a file, which the limit cuts too.
        std::vector<std::string> args = {"kirra-test", "--headless", "--dump", dump, "--screenshot", screenshot};
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        // std::exit does not destroy the locals of the calling functions, so the child leaves the
        // temporary folder in place for the parent to inspect.
        std::exit(hosts::Launch(static_cast<int>(args.size()), argv.data(), info, PollUntilTheEnd));
    };
    // The lines are cut as well (the test reads them through a file), so
    // only the code is checked here; the device case above checks them.
    EXPECT_EXIT(launchCutShort(), testing::ExitedWithCode(2), "");
    EXPECT_EQ(TempDir::Read(dump), "kept\n");
    EXPECT_EQ(TempDir::Read(screenshot), "kept\n");
    EXPECT_EQ(Names(dir.Path("")), (std::vector<std::string>{"keep.json", "keep.png"}));
}

// Success must not disturb what surrounds the contents: the old file's permissions stay, and a
// symbolic link stays a link while the file it points to receives the new data.
TEST(Launcher, AWrittenFileTakesThePlaceOfTheOneThereWithItsPermissionsAndThroughALink)
{
    TempDir dir;
    const std::string dump = dir.Write("old.json", "old\n");
    // Read and write for the owner and read for the group, 0640, which differs from the usual mode
    // of a new file, so permissions that were not carried over would show.
    std::filesystem::permissions(dump, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write |
                                           std::filesystem::perms::group_read);
    const std::string real = dir.Write("real.png", "old\n");
    const std::string link = dir.Path("link.png");
    std::filesystem::create_symlink(real, link);

    const Outcome outcome = LaunchWith({"--headless", "--dump", dump, "--screenshot", link});
    EXPECT_EQ(outcome.code, 0) << outcome.err;
    // The old text was not JSON, so parsing it shows that the contents were replaced.
    EXPECT_TRUE(nlohmann::json::parse(TempDir::Read(dump)).contains("mouse"));
    EXPECT_EQ(std::filesystem::status(dump).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write |
                  std::filesystem::perms::group_read);
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    // Read through the real name, not the link, to show that the picture went into the target.
    EXPECT_TRUE(PngImage::Read(real).ok);
    EXPECT_EQ(Names(dir.Path("")), (std::vector<std::string>{"link.png", "old.json", "real.png"}));
}

struct ReadOnlyCase {
    std::vector<std::string> args;  // RO stands for the read-only file, OTHER for a file to write
    std::string what;               // as the line names it
    bool writesOther;
};

// A file of mode 0444 that is not the user's, in a folder the user may
// write: replacing it would be refused by a shell's redirect, and so it is
// here. The run is made in a child process as a user other than root, since
// root may write any file: as nobody when the test runs as root, else as the
// test's own user, for whom a file of mode 0444 is as closed.
TEST(Launcher, AFileTheUserMayNotWriteIsRefusedWithALineAndCodeTwoAndKeptAsItWas)
{
    TempDir dir;
    std::filesystem::permissions(dir.Path(""), std::filesystem::perms::all);
    const std::string readOnly = dir.Write("ro.png", "not yours\n");
    std::filesystem::permissions(readOnly, std::filesystem::perms::owner_read | std::filesystem::perms::group_read |
                                               std::filesystem::perms::others_read);
    const std::string other = dir.Path("other.out");
    const std::string shot = dir.Write("shot.txt", "screenshot " + readOnly + "\n");
    const std::string dump = dir.Write("dump.txt", "dump " + readOnly + "\n");
    const std::vector<ReadOnlyCase> cases = {
        {{"--headless", "--screenshot", "RO", "--dump", "OTHER"}, "screenshot", true},
        {{"--headless", "--dump", "RO", "--screenshot", "OTHER"}, "dump", true},
        {{"--headless", "--script", shot}, "screenshot", false},
        {{"--headless", "--script", dump}, "dump", false},
    };
    for (const ReadOnlyCase& c : cases) {
        SCOPED_TRACE(c.args[1] + " " + c.args[2]);
        std::vector<std::string> args = {"kirra-test"};
        for (const std::string& arg : c.args) args.push_back(arg == "RO" ? readOnly : arg == "OTHER" ? other : arg);
        const auto runAsAUser = [&] {
            if (::geteuid() == 0) {
                const gid_t nobody = 65534;
                if (::setgroups(0, nullptr) != 0 || ::setgid(nobody) != 0 || ::setuid(nobody) != 0) std::exit(99);
            }
            std::vector<char*> argv;
            for (auto& a : args) argv.push_back(a.data());
            argv.push_back(nullptr);
            std::exit(hosts::Launch(static_cast<int>(args.size()), argv.data(), info, PollUntilTheEnd));
        };
        EXPECT_EXIT(runAsAUser(), testing::ExitedWithCode(2),
                    "^kirra-test: cannot write " + c.what + " '" + readOnly + "': Permission denied\n$");
        EXPECT_EQ(TempDir::Read(readOnly), "not yours\n");
        EXPECT_EQ(std::filesystem::status(readOnly).permissions() & std::filesystem::perms::all,
                  std::filesystem::perms::owner_read | std::filesystem::perms::group_read |
                      std::filesystem::perms::others_read);
        EXPECT_EQ(std::filesystem::exists(other), c.writesOther);
        std::filesystem::remove(other);
        EXPECT_EQ(Names(dir.Path("")), (std::vector<std::string>{"dump.txt", "ro.png", "shot.txt"}));
    }
}

// Makes standard input the read end of a pipe holding `text`, as a shell's
// `producer | program` does, until the end of the scope.
class PipedInput {
public:
    // The write end is closed once the text is in, so a reader meets the end of input after the
    // last byte instead of waiting for more. The old standard input is kept as a duplicate for the
    // destructor to restore.
    explicit PipedInput(const std::string& text)
    {
        int ends[2];
        EXPECT_EQ(::pipe(ends), 0);
        // Small enough for the pipe's buffer: nothing waits for a reader.
        EXPECT_EQ(::write(ends[1], text.data(), text.size()), static_cast<ssize_t>(text.size()));
        ::close(ends[1]);
        saved_ = ::dup(STDIN_FILENO);
        ::dup2(ends[0], STDIN_FILENO);
        ::close(ends[0]);
        // An end-of-file mark left on the stream by an earlier read would make later reads stop at
        // once, though the descriptor now leads to the pipe. The destructor clears it for the same
        // reason.
        std::clearerr(stdin);
    }
    ~PipedInput()
    {
        ::dup2(saved_, STDIN_FILENO);
        ::close(saved_);
        std::clearerr(stdin);
    }
    // A copy would restore and close the same saved descriptor a second time.
    PipedInput(const PipedInput&) = delete;
    PipedInput& operator=(const PipedInput&) = delete;

private:
    int saved_ = -1;
};

// A pipe can be read only once, so checking the script must not use up the input needed for
// playing it. The first half puts an error on the very last line and expects the program not to
// start; the second compares a piped run with the same script read from a file.
TEST(Launcher, AScriptFromAPipeIsCheckedToItsEndBeforeItPlaysAndThenPlaysWhole)
{
    TempDir dir;
    std::string text;
    for (int i = 0; i < 500; ++i) text += "move " + std::to_string(i % 600) + " 7\n";
    const std::string played = text + "click 30 40\n";

    const auto drawAtClicks = [] {
        graph::RegisterBGIdriver(graph::EgaVgaDriverImage());
        int driver = graph::DETECT;
        int mode = 0;
        graph::InitGraph(driver, mode, "");
    };
    {
        PipedInput input(text + "click 30 40\njump 1 2\n");
        const Outcome bad = LaunchWith({"--headless", "--script", "-"}, drawAtClicks);
        EXPECT_EQ(bad.code, 2);
        EXPECT_FALSE(bad.started);
        EXPECT_EQ(bad.err, "<stdin>:502: unknown command 'jump'\n");
    }
    const std::string fromFile = dir.Path("file.json");
    const Outcome file = LaunchWith({"--headless", "--script", dir.Write("s.txt", played), "--dump", fromFile},
                                    drawAtClicks);
    ASSERT_EQ(file.code, 0) << file.err;
    const std::string fromPipe = dir.Path("pipe.json");
    {
        PipedInput input(played);
        const Outcome pipe = LaunchWith({"--headless", "--script", "-", "--dump", fromPipe}, drawAtClicks);
        EXPECT_EQ(pipe.code, 0) << pipe.err;
    }
    const auto mouse = nlohmann::json::parse(TempDir::Read(fromPipe))["mouse"];
    // The last command clicks at 30,40, so this position shows that playback reached the end of
    // the script and did not stop part of the way through the moves.
    EXPECT_EQ(mouse["x"], 30);
    EXPECT_EQ(mouse["y"], 40);
    // Equal dumps mean that the source of the script leaves no trace in the state.
    EXPECT_EQ(TempDir::Read(fromPipe), TempDir::Read(fromFile));
}

// Halt ends the program early with its own code. The launcher still writes the dump and passes 5
// on, since no write failed to turn the code into 2.
TEST(Launcher, TheExitCodeIsTheProgramsWhenTheFinalFilesAreWritten)
{
    TempDir dir;
    const Outcome halted = LaunchWith({"--headless", "--dump", dir.Path("halt.json")}, [] { pc::Halt(5); });
    EXPECT_EQ(halted.code, 5);
    EXPECT_TRUE(nlohmann::json::parse(TempDir::Read(dir.Path("halt.json"))).contains("mouse"));
}

}  // namespace
}  // namespace headless_tests

}  // namespace kirra
