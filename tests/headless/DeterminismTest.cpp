/*
 * Runs one input script twice through the launcher and requires identical screenshots and state
 * dumps, then runs a different script to show that the picture follows the input. The painting
 * program turns mouse events and keys into pixels, sound and virtual time, so a difference in how
 * input is delivered shows in one of the two files. Each launch builds a fresh machine, and the
 * files are read back after it returns.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "hosts/Launcher.h"
#include "platform/Machine.h"
#include "platform/console/Console.h"
#include "platform/graph/Graph.h"
#include "platform/graph/LinkedDriver.h"
#include "tests/headless/FakeProgram.h"
#include "tests/headless/TempDir.h"

namespace kirra {

namespace headless_tests {
namespace {

// A program whose screen and state depend on everything the script does:
// it marks the pointer's track, draws a block per press and per key, beeps
// on Enter and keeps the virtual time it saw in its state.
void InputPainter(hosts::HeadlessHost& host, pc::Machine& machine)
{
    graph::RegisterBGIdriver(graph::EgaVgaDriverImage());
    int driver = graph::DETECT;
    int mode = 0;
    graph::InitGraph(driver, mode, "");
    FakeProgram::InstallMouse();
    int keys = 0;
    // The provider holds references, so a dump shows the key count and clock at the time it is
    // asked, not at registration.
    machine.AddStateProvider([&keys, &host](nlohmann::json& state) {
        state["keys"] = keys;
        state["now"] = host.Now();
    });
    FakeProgram program(host);
    while (true) {
        const Observation seen = program.PollOnce();
        // The condition is compared whole, not bit by bit: 1 is movement alone and 2 a left press
        // alone. It stays set until the next mouse event, so later polls repaint the same spot,
        // which changes nothing.
        if (seen.condition == 1) graph::PutPixel(seen.x, seen.y, graph::YELLOW);
        if (seen.condition == 2) {
            graph::SetFillStyle(graph::SOLID_FILL, graph::GREEN);
            graph::Bar(seen.x, seen.y, seen.x + 3, seen.y + 3);
        }
        if (seen.key >= 0) {
            ++keys;
            // Gives a colour from 1 to 15, never the black background: 'K' is 75, 75 % 15 is 0, so
            // its block has colour 1.
            graph::SetFillStyle(graph::SOLID_FILL, (seen.key & 0xFF) % 15 + 1);
            // Blocks are 5 pixels wide and start every 6, which leaves a gap between keys. The
            // scan code in the high byte sets the height, so the bottom edge lies between 404 and
            // 443.
            graph::Bar(keys * 6, 400, keys * 6 + 4, 404 + (seen.key >> 8) % 40);
            if ((seen.key & 0xFF) == '\r') {
                pc::Sound(500);
                pc::Delay(25);
                pc::NoSound();
            }
        }
    }
}

struct RunFiles {
    std::string png;
    std::string json;
};

RunFiles LaunchPainter(const TempDir& dir, const std::string& name, const std::string& script)
{
    const std::string scriptPath = dir.Write(name + ".txt", script);
    std::vector<std::string> args = {"painter", "--headless", "--script", scriptPath, "--screenshot",
                                     dir.Path(name + ".png"), "--dump", dir.Path(name + ".json")};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    const int code = hosts::Launch(static_cast<int>(args.size()), argv.data(), {"painter", "1"}, [] {
        pc::Machine& machine = pc::Machine::Current();
        // The cast to a reference throws if the launcher chose another host than the headless one.
        InputPainter(dynamic_cast<hosts::HeadlessHost&>(machine.host()), machine);
    });
    EXPECT_EQ(code, 0);
    return {TempDir::Read(dir.Path(name + ".png")), TempDir::Read(dir.Path(name + ".json"))};
}

TEST(Determinism, TheSameScriptGivesTheSameScreenAndDump)
{
    TempDir dir;
    const std::string script =
        "move 100 100\n"
        "drag 100 100 300 200 5\n"
        "wait 40\n"
        "type Kirra 1!\n"
        "key enter\n"
        "click 320 240\n"
        "rpress 10 10\n"
        "rrelease\n";
    const RunFiles first = LaunchPainter(dir, "first", script);
    const RunFiles second = LaunchPainter(dir, "second", script);
    ASSERT_FALSE(first.png.empty());
    // Compared inside EXPECT_TRUE so that a mismatch does not print two binary files.
    EXPECT_TRUE(first.png == second.png) << "screenshots differ";
    EXPECT_EQ(first.json, second.json);

    const auto state = nlohmann::json::parse(first.json);
    // "Kirra 1!" is eight keys with the space, and Enter makes nine.
    EXPECT_EQ(state["keys"], 9);
    // The script waits 40 and the beep on Enter delays 25; mouse moves, clicks and typing add no
    // virtual time.
    EXPECT_EQ(state["now"], 65);
    EXPECT_EQ(state["beeps"], 1);

    // The files do follow the input: another script gives another screen.
    const RunFiles other = LaunchPainter(dir, "other", "drag 100 100 300 250 5\n");
    EXPECT_FALSE(other.png == first.png);
}

}  // namespace
}  // namespace headless_tests

}  // namespace kirra
