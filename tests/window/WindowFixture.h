#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "input/CursorShape.h"
#include "input/Event.h"
#include "input/Input.h"
#include "platform/Machine.h"
#include "platform/Palette.h"
#include "platform/console/Console.h"
#include "platform/graph/Graph.h"
#include "platform/mouse/MouseDriver.h"
#include "tests/support/ScriptedMachine.h"
#include "window/Globals.h"
#include "window/Window.h"

namespace kirra {

namespace window_tests {

// The system never makes a plain Window, so the tests use the smallest
// derived type there is.
class TestWindow : public Window {
public:
    TestWindow(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2, std::string_view text = "Test")
        : Window(x1, y1, x2, y2, 3, text)
    {
    }
};

// The standard window of these tests and its frame with w = 8 and h = 10.
inline constexpr Rect standardBounds{100, 50, 300, 250};

using Screen = std::vector<std::uint8_t>;

// What the screen and the pointer looked like at one moment of a script.
struct Snapshot {
    Screen screen;
    std::string cursor;
    Point pointer;

    [[nodiscard]] int At(int x, int y) const { return screen[static_cast<std::size_t>(y * pc::screenWidth + x)]; }
};

// A booted PC in graphics mode with the graphics mouse set up, as the
// manager's start-up leaves it, and nothing on the screen.
class WindowTest : public testing::Test {
protected:
    void SetUp() override
    {
        pc.BootGraphics();
        InitGraphicsMouse(arrowCursor, 1, 1);
        managerRequest = requestNone;
        // A "dump" line of a script captures the screen and the cursor at
        // that moment, in the middle of a modal loop.
        pc.machine.AddStateProvider([this](nlohmann::json&) {
            const pc::MouseDriver& mouse = pc.machine.mouse();
            snapshots.push_back(Snapshot{Capture(), std::string(CurrentCursorName()),
                                         Point{static_cast<std::int16_t>(mouse.X()), static_cast<std::int16_t>(mouse.Y())}});
        });
    }

    void TearDown() override { managerRequest = requestNone; }

    // A script line that takes a snapshot when it is reached.
    [[nodiscard]] static std::string SnapLine()
    {
        return "dump " + testing::TempDir() + "kirra-window-snapshot.json";
    }

    [[nodiscard]] Screen Capture()
    {
        Screen screen(static_cast<std::size_t>(pc::screenWidth * pc::screenHeight));
        pc.machine.ComposeScreen(screen, false);
        return screen;
    }

    // A window on the heap, painted, with its frame laid out.
    TestWindow& Shown(Rect r = standardBounds, std::string_view text = "Test")
    {
        window.reset(new TestWindow(r.x1, r.y1, r.x2, r.y2, text));
        window->Draw();
        return *window;
    }

    // Runs `body` as the program, with the graphics mouse set up again:
    // the end of every run resets the mouse driver.
    int RunProgram(const std::function<void()>& body)
    {
        return pc.Run([&] {
            InitGraphicsMouse(arrowCursor, 1, 1);
            body();
        });
    }

    // Polls until the poll reports a left press; a script that runs out
    // ends the run here.
    static Event NextPress()
    {
        Event ev;
        do {
            PollEvent(ev);
        } while (ev.mouseCode != mouseLeftPressed);
        return ev;
    }

    // Whether any pixel of the rectangle differs between two screens.
    static bool Differs(const Screen& a, const Screen& b, int x1, int y1, int x2, int y2)
    {
        for (int y = y1; y <= y2; ++y)
            for (int x = x1; x <= x2; ++x) {
                const auto i = static_cast<std::size_t>(y * pc::screenWidth + x);
                if (a[i] != b[i]) return true;
            }
        return false;
    }

    static Event Pressed(Point where)
    {
        Event ev;
        ClearEvent(ev);
        ev.mouseCode = mouseLeftPressed;
        ev.where = where;
        return ev;
    }

    static Event Moved(Point where)
    {
        Event ev = Pressed(where);
        ev.mouseCode = mouseMoved;
        return ev;
    }

    static Event KeyEvent(std::uint16_t keyCode)
    {
        Event ev;
        ClearEvent(ev);
        ev.keyCode = keyCode;
        return ev;
    }

    static int Pixel(int x, int y) { return graph::GetPixel(x, y); }

    static std::set<int> ColoursIn(const Screen& s, int x1, int y1, int x2, int y2)
    {
        std::set<int> colours;
        for (int y = y1; y <= y2; ++y)
            for (int x = x1; x <= x2; ++x) colours.insert(s[static_cast<std::size_t>(y * pc::screenWidth + x)]);
        return colours;
    }

    [[nodiscard]] unsigned Beeps() { return pc.machine.console().ToneCount(); }
    [[nodiscard]] bool MouseShown() { return pc.machine.mouse().Shown(); }

    // The first pixel that differs between two screens, for a readable failure.
    static std::string FirstDifference(const Screen& a, const Screen& b)
    {
        for (std::size_t i = 0; i < a.size(); ++i) {
            if (a[i] != b[i]) {
                return "first difference at (" + std::to_string(i % pc::screenWidth) + ", " +
                       std::to_string(i / pc::screenWidth) + "): " + std::to_string(a[i]) + " then " +
                       std::to_string(b[i]);
            }
        }
        return "screens equal";
    }

    testing_support::ScriptedMachine pc;
    std::unique_ptr<TestWindow> window;
    std::vector<Snapshot> snapshots;
};

#define EXPECT_SAME_SCREEN(before, after)                                       \
    do {                                                                        \
        EXPECT_TRUE((before) == (after)) << FirstDifference((before), (after)); \
    } while (false)

}  // namespace window_tests

}  // namespace kirra
