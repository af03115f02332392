#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "hosts/Launcher.h"
#include "hosts/headless/Script.h"
#include "platform/console/Console.h"
#include "platform/graph/Graph.h"
#include "platform/graph/LinkedDriver.h"
#include "tests/headless/PngReader.h"
#include "tests/headless/TempDir.h"

namespace kirra {

namespace headless_tests {
namespace {

const hosts::ProgramInfo info{"kirra-test", "1.2.3"};

struct Outcome {
    int code;
    bool started;
    std::string out;
    std::string err;
};

// Runs Launch in-process with `args` after the program name; the program
// polls until the host ends it.
Outcome LaunchWith(std::vector<std::string> args, const std::function<void()>& body = {})
{
    args.insert(args.begin(), "kirra-test");
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    Outcome outcome{-1, false, {}, {}};
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    outcome.code = hosts::Launch(static_cast<int>(args.size()), argv.data(), info, [&] {
        outcome.started = true;
        if (body) body();
        while (true) (void)pc::KeyPressed();
    });
    outcome.out = testing::internal::GetCapturedStdout();
    outcome.err = testing::internal::GetCapturedStderr();
    return outcome;
}

bool OneLine(const std::string& text)
{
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

TEST(Launcher, WithoutAWindowInThisBuildAskForHeadless)
{
#ifdef KIRRA_HAVE_SDL
    GTEST_SKIP() << "this build has the window host";
#else
    const Outcome outcome = LaunchWith({});
    EXPECT_EQ(outcome.code, 2);
    EXPECT_FALSE(outcome.started);
    EXPECT_EQ(outcome.err, "kirra-test: this build has no window; run it with --headless\n");
#endif
}

TEST(Launcher, HelpAndVersionSucceedWithoutStarting)
{
    const Outcome help = LaunchWith({"--help"});
    EXPECT_EQ(help.code, 0);
    EXPECT_FALSE(help.started);
    EXPECT_NE(help.out.find("--headless"), std::string::npos);
    const Outcome version = LaunchWith({"--version"});
    EXPECT_EQ(version.code, 0);
    EXPECT_NE(version.out.find("1.2.3"), std::string::npos);
}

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
    EXPECT_EQ(image.pixels[15 * 640 + 15], graph::RED);
    EXPECT_EQ(image.pixels[30 * 640 + 30], graph::BLACK);
    EXPECT_TRUE(nlohmann::json::parse(TempDir::Read(dir.Path("end.json"))).contains("beeps"));
}

struct UnwritableCase {
    std::string unwritable;  // the option whose file cannot be written
    std::string writable;    // the other, which is written all the same
    std::string what;        // as the line names it
};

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
    EXPECT_EQ(LaunchWith({"--headless", "--script", script}).code, 2);
}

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
