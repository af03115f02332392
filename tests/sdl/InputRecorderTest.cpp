#include "hosts/InputRecorder.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <unistd.h>

namespace kirra {

namespace {

using hosts::ButtonChange;
using hosts::InputRecorder;
using hosts::PendingInput;
using hosts::PointerMove;
using hosts::ShiftFlagsChange;
using hosts::TypedKey;

std::string Read(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

struct Delivery {
    std::uint64_t atMs;
    std::vector<PendingInput> inputs;
};

// The time between inputs goes into the recording as waits, so that a
// replay on a clock moved only by waits meets each input when it came; the
// time after the last input up to the end of the session goes last.
TEST(InputRecorder, TheTimeBeforeEachInputAndUpToTheEndIsRecordedAsWaits)
{
    const std::filesystem::path path = std::filesystem::temp_directory_path() /
                                       ("kirra-recorder-" + std::to_string(::getpid()) + ".txt");
    const std::vector<Delivery> deliveries = {
        {0, {PointerMove{10, 20}}},                            // at the start: no wait first
        {250, {TypedKey{{30, 'a'}, "a"}}},                     // after a quarter second
        {300, {ShiftFlagsChange{1}}},                          // no line, so no wait either
        {340, {ButtonChange{pc::MouseButton::left, true}, ButtonChange{pc::MouseButton::left, false}}},
        {340, {}},                                             // nothing delivered: nothing written
        {340 + 70000, {ButtonChange{pc::MouseButton::right, true}}},  // longer than one wait line holds
    };
    InputRecorder recorder;
    ASSERT_EQ(recorder.Open(path.string()), "");
    for (const Delivery& d : deliveries) recorder.Record(d.inputs, d.atMs);
    recorder.WaitUntil(340 + 70000 + 1500);
    recorder.WaitUntil(340 + 70000 + 1000);  // the clock never runs back
    ASSERT_EQ(recorder.Close(), "");
    EXPECT_EQ(Read(path),
              "# Recorded in a Kirra window; replays with --headless --script.\n"
              "move 10 20\n"
              "wait 250\nkey a\n"
              "wait 90\npress\nrelease\n"
              "wait 65535\nwait 4465\nrpress\n"
              "wait 1500\n");
    std::filesystem::remove(path);
}

}  // namespace

}  // namespace kirra
