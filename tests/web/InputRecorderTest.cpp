#include "hosts/InputRecorder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

namespace kirra::hosts {

namespace {

std::string Read(const std::filesystem::path& path)
{
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// The page's recording keeps the time between inputs, so that a program
// counting time meets its input at the same moments in the replay.
TEST(InputRecorder, APageSessionWritesTheTimeBetweenInputsAsWaitLines)
{
    const auto path = std::filesystem::temp_directory_path() / "kirra-recorder-test-session.txt";
    InputRecorder recorder;
    ASSERT_EQ(recorder.OpenInPlace(path.string()), "");
    const std::vector<PendingInput> click{PointerMove{10, 20}, ButtonChange{pc::MouseButton::left, true}};
    const std::vector<PendingInput> key{TypedKey{{30, 'a'}, "a"}};
    const std::vector<PendingInput> flagsOnly{ShiftFlagsChange{2}};
    // A character no script line types (a layout's ü) is said, not replaced.
    const std::vector<PendingInput> umlaut{TypedKey{{26, 0x81}, ""}};
    recorder.Record(click, 1500);
    recorder.Record(flagsOnly, 1700);  // no line, so no wait before it
    recorder.Record(key, 2000);
    recorder.Record(key, 2000);        // in the same moment: no wait
    recorder.Record(umlaut, 2250);
    recorder.WaitUntil(4000);
    ASSERT_EQ(recorder.Close(), "");
    EXPECT_EQ(Read(path), "# Recorded in a Kirra page; replays with --headless --script.\n"
                          "wait 1500\nmove 10 20\npress\n"
                          "wait 500\nkey a\nkey a\n"
                          "wait 250\n# typed character 129, which no script line types\n"
                          "wait 1750\n");
    std::filesystem::remove(path);
}

}  // namespace

}  // namespace kirra::hosts
