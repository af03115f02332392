#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "controls/Dialog.h"
#include "demo/SampleDesktop.h"
#include "input/Input.h"
#include "manager/LinkedGraphics.h"
#include "manager/WindowManager.h"
#include "platform/Machine.h"
#include "platform/console/Console.h"
#include "platform/graph/Graph.h"
#include "tests/support/ScriptedMachine.h"
#include "window/Globals.h"

namespace kirra {

namespace manager_tests {

using Screen = std::vector<std::uint8_t>;

// The program under test starts as the demonstration does (linked graphics
// registered, the manager constructed, then whatever `build` adds) and runs
// the manager's main loop until the script runs out.
class ManagerTest : public testing::Test {
protected:
    using Build = std::function<void(WindowManager&)>;

    int RunProgram(std::string_view script, const Build& build)
    {
        pc.Append(script);
        return pc.Run([&] {
            RegisterLinkedGraphics();
            manager.emplace();
            build(*manager);
            manager->Run();
        });
    }

    int RunSample(std::string_view script, const Build& extra = [](WindowManager&) {})
    {
        return RunProgram(script, [&](WindowManager& m) {
            BuildSampleDesktop(m);
            extra(m);
        });
    }

    // The screen without the mouse cursor.
    Screen Shot()
    {
        Screen screen(640 * 480);
        pc.machine.ComposeScreen(screen, false);
        return screen;
    }

    static std::uint8_t At(const Screen& s, int x, int y) { return s[static_cast<std::size_t>(y) * 640 + x]; }

    Window& At(std::uint16_t position) { return *manager->windows[position]; }

    std::vector<std::string> Titles()
    {
        std::vector<std::string> titles;
        for (std::uint16_t i = 1; i <= manager->windowCount; ++i) titles.emplace_back(At(i).title.view());
        return titles;
    }

    std::string TopTitle() { return std::string(manager->Top()->title.view()); }

    static unsigned Beeps() { return pc::Machine::Current().console().ToneCount(); }

    // What every run must leave: the desktop in the stack exactly once, no
    // empty place below the top, and every window on the screen.
    static void ExpectConsistentStack(WindowManager& m)
    {
        ASSERT_GE(m.windowCount, 1);
        ASSERT_LE(m.windowCount, WindowManager::windowCapacity);
        int desktops = 0;
        for (std::uint16_t i = 1; i <= m.windowCount; ++i) {
            ASSERT_NE(m.windows[i], nullptr) << "position " << i;
            if (m.windows[i].get() == m.desktop) ++desktops;
            const Rect& b = m.windows[i]->bounds;
            EXPECT_TRUE(b.x1 >= 0 && b.y1 >= 0 && b.x2 <= 639 && b.y2 <= 479 && b.x1 <= b.x2 && b.y1 <= b.y2)
                << m.windows[i]->title.view() << " at " << b.x1 << "," << b.y1 << "," << b.x2 << "," << b.y2;
        }
        EXPECT_EQ(desktops, 1);
    }

    // Runs the sample on a machine of its own, for tests that walk a table
    // of scripts.
    struct OwnRun {
        testing_support::ScriptedMachine machine;
        std::optional<WindowManager> manager;
        int code = -1;

        explicit OwnRun(std::string_view script)
        {
            machine.Append(script);
            code = machine.Run([&] {
                RegisterLinkedGraphics();
                manager.emplace();
                BuildSampleDesktop(*manager);
                manager->Run();
            });
        }

        Screen Shot()
        {
            Screen screen(640 * 480);
            machine.machine.ComposeScreen(screen, false);
            return screen;
        }
    };

    testing_support::ScriptedMachine pc;
    std::optional<WindowManager> manager;
};

// The sample's windows and the places the scripts press.
inline const std::string desktopTitle = "KIRRA-Manager";
inline const std::string dialogTitle = "This is a Dialog";
inline const std::string textTitle = "Type in this Window when focused";

}  // namespace manager_tests

}  // namespace kirra
