/*
 * Checks the small services beside the event poll: the hit test for rectangles, the beep and the
 * pause, and the program's exit. Time is the host's virtual clock, so durations are compared
 * exactly. FatalExit ends by throwing pc::ProgramExit; the tests either let Machine::Run turn that
 * into an exit code or catch it themselves to see the state FatalExit leaves behind.
 */
#include <string>
#include <utility>
#include <vector>

#include "input/Input.h"
#include "platform/Machine.h"
#include "platform/console/Console.h"
#include "tests/input/InputFixture.h"

namespace kirra {

namespace input_tests {
namespace {

TEST(PointInRectTest, IncludesBothEdgesWithSignedCoordinates)
{
    struct Case {
        Point p;
        Rect r;
        bool inside;
    };
    const Rect r{10, 20, 30, 40};
    const Rect aroundOrigin{-5, -5, 5, 5};
    // The last two rows are limits: a rectangle one column wide at the lowest 16-bit value still
    // holds its point, and one with swapped corners, 30, 40 to 10, 20, does not hold the 20, 30
    // that lies between them.
    const Case cases[] = {
        {{10, 20}, r, true},  {{30, 20}, r, true},  {{10, 40}, r, true},  {{30, 40}, r, true},
        {{20, 30}, r, true},  {{9, 30}, r, false},  {{31, 30}, r, false}, {{20, 19}, r, false},
        {{20, 41}, r, false}, {{9, 19}, r, false},
        {{-5, -5}, aroundOrigin, true}, {{0, 0}, aroundOrigin, true}, {{-6, 0}, aroundOrigin, false},
        {{0, -6}, aroundOrigin, false}, {{5, 6}, aroundOrigin, false},
        {{-32768, 0}, Rect{-32768, -1, -32768, 1}, true},
        {{20, 30}, Rect{30, 40, 10, 20}, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PointInRect(c.p, c.r), c.inside)
            << "(" << c.p.x << ", " << c.p.y << ") in [" << c.r.x1 << ", " << c.r.y1 << ", " << c.r.x2
            << ", " << c.r.y2 << "]";
    }
}

// Records every tone change with the virtual time at which it happened.
class ToneHost : public testing_support::TestHost {
public:
    void Tone(unsigned hz) override
    {
        // The base class is called too so that host.tone stays up to date; 0 hertz means the tone
        // is switched off.
        TestHost::Tone(hz);
        changes.emplace_back(hz, clock);
    }
    std::vector<std::pair<unsigned, std::uint64_t>> changes;
};

TEST(BeepTest, SoundsFiveHundredHertzForTwentyFiveMilliseconds)
{
    // Declared before the machine that uses it, so it is destroyed after it.
    ToneHost host;
    pc::Machine machine(host);
    Beep();
    using Change = std::pair<unsigned, std::uint64_t>;
    EXPECT_EQ(host.changes, (std::vector<Change>{{500, 0}, {0, 25}}));
    EXPECT_EQ(host.tone, 0u) << "the tone is off afterwards";
    EXPECT_EQ(machine.console().ToneCount(), 1u);

    Pause(40);
    // 25 milliseconds of beep plus 40 of pause.
    EXPECT_EQ(host.clock, 65u);
    EXPECT_EQ(host.changes.size(), 2u) << "a pause is silent";
}

class FatalExitTest : public InputTest {
protected:
    // Runs FatalExit as the machine's program and returns its exit code.
    int Exit(const std::string& message, int code)
    {
        return Pc().Run([&] { FatalExit(message, code); });
    }
};

TEST_F(FatalExitTest, WritesTheLineOnTheStreamThatMatchesTheCode)
{
    struct Case {
        int code;
        bool onError;
    };
    for (const Case c : {Case{0, false}, Case{1, true}}) {
        SCOPED_TRACE(c.code);
        // Assigning a new machine would build it before the old one is destroyed. Resetting first
        // keeps two machines from sharing the host at the same time.
        machine.reset();
        Boot();
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        const int exitCode = Exit(" Thanks for using Kirra", c.code);
        const std::string out = testing::internal::GetCapturedStdout();
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(exitCode, c.code);
        EXPECT_EQ(host.endedCode, c.code);
        EXPECT_EQ(c.onError ? err : out, " Thanks for using Kirra\n");
        EXPECT_EQ(c.onError ? out : err, "");
    }
}

TEST_F(FatalExitTest, CutsTheMessageRestoresTextModeAndWithdrawsTheHandler)
{
    StartGraphics();
    InitGraphicsMouse(arrowCursor, 1, 1);
    ShowMouse();
    Mouse().PointerMoved(10, 10);
    ASSERT_EQ(mouseCondition, 1);

    // Called outside Run, so that what the machine does after a program
    // ends cannot stand in for what FatalExit itself does.
    const std::string longMessage(300, 'x');
    testing::internal::CaptureStdout();
    // Stays -1 if FatalExit returns instead of throwing, and the check against 0 then fails.
    int code = -1;
    try {
        FatalExit(longMessage);
    } catch (const pc::ProgramExit& exit) {
        code = exit.code;
    }
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(code, 0);
    EXPECT_EQ(out, std::string(255, 'x') + "\n");
    EXPECT_FALSE(Mouse().Shown());
    EXPECT_EQ(Pc().console().CurrentMode(), Pc().console().LastMode());

    Mouse().ButtonChanged(pc::MouseButton::left, true);
    Mouse().PointerMoved(50, 60);
    EXPECT_EQ(mouseCondition, 1) << "the driver still calls the ended program's handler";
    // Still the 10 of the movement before the exit; a handler left installed would have stored the
    // position of the later one.
    EXPECT_EQ(mouseX, 10);
}

TEST_F(FatalExitTest, WorksWithoutAMouse)
{
    host.mouse = false;
    Boot();
    // Without a driver there is no cursor to hide and no handler to withdraw, and the exit must
    // still deliver its message and code.
    InitGraphicsMouse(arrowCursor, 1, 1);
    testing::internal::CaptureStderr();
    EXPECT_EQ(Exit("Error linking file", 1), 1);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Error linking file\n");
}

}  // namespace
}  // namespace input_tests

}  // namespace kirra
