/*
 * Exercises the mouse driver from both of its sides: programs call it through interrupt 33h, and
 * the host feeds it pointer, button and wheel events. The fixture boots a machine on a test host,
 * and most checks compare the driver's state or the registers a recording handler received. A
 * machine must be booted before any interrupt or graphics call. The drawing tests go further and
 * compare the composed screen, pixel by pixel, with a model worked out from the cursor's masks.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/Interrupts.h"
#include "platform/Machine.h"
#include "platform/Palette.h"
#include "platform/graph/Graph.h"
#include "platform/graph/LinkedDriver.h"
#include "platform/mouse/MouseDriver.h"
#include "tests/support/TestHost.h"

namespace kirra {

namespace {

using pc::MouseButton;
using pc::Registers;

// The handler is a plain far procedure, so what it receives is kept here.
std::vector<Registers> handlerCalls;

void RecordingHandler(const Registers& regs)
{
    handlerCalls.push_back(regs);
}

// One bit for each condition: 1 movement, 2 left press, 4 left release, 8 right press, 16 right
// release. The wheel's 0x80 is left out, so a handler has to ask for it separately.
constexpr std::uint16_t allConditions = 31;

// Holds the host and the machine and wraps interrupt 33h. Boot is left to each test, because a
// test may want a machine without a mouse.
class MouseTest : public ::testing::Test {
protected:
    // The list is global and would otherwise carry calls over from the test before.
    void SetUp() override { handlerCalls.clear(); }

    void Boot(bool withMouse = true)
    {
        // The host's answer about the mouse has to be in place before the machine is built on it.
        host.mouse = withMouse;
        machine.emplace(host);
    }

    // The driver is registered from memory first, so InitGraph needs no path to a driver file. A
    // failed ASSERT leaves just this helper, and the calling test goes on.
    static void EnterGraphics()
    {
        ASSERT_GE(graph::RegisterBGIdriver(graph::EgaVgaDriverImage()), 0);
        int driver = graph::DETECT;
        int mode = 0;
        graph::InitGraph(driver, mode, "");
        ASSERT_EQ(graph::GraphResult(), graph::grOk);
    }

    // Starts from fresh registers on each call and returns them as the driver left them. An
    // argument the function does not use can stay at its default.
    static Registers Mouse(std::uint16_t function, std::uint16_t bx = 0, std::uint16_t cx = 0,
                           std::uint16_t dx = 0, const void* data = nullptr, pc::FarProc code = nullptr)
    {
        Registers regs;
        regs.ax = function;
        regs.bx = bx;
        regs.cx = cx;
        regs.dx = dx;
        regs.farData = data;
        regs.farCode = code;
        pc::Intr(0x33, regs);
        return regs;
    }

    pc::MouseDriver& mouse() { return machine->mouse(); }

    // Declared before the machine, so it is destroyed after it and outlives everything built on
    // it.
    testing_support::TestHost host;
    std::optional<pc::Machine> machine;
};

TEST_F(MouseTest, ResetAnswersAndRestoresItsStartingState)
{
    Boot();
    EnterGraphics();
    // Each setting is moved away from its default first: the cursor is shown, the range narrowed,
    // the pointer moved and a handler installed. Otherwise the reset would have nothing to undo.
    Mouse(1);
    Mouse(7, 0, 100, 200);
    Mouse(4, 0, 150, 10);
    Mouse(12, 0, allConditions, 0, nullptr, RecordingHandler);

    const Registers answer = Mouse(0);
    // AX 0xFFFF says a driver is there and BX gives its two buttons. The pointer returns to the
    // middle of the 640 by 480 screen.
    EXPECT_EQ(answer.ax, 0xFFFF);
    EXPECT_EQ(answer.bx, 2);
    EXPECT_FALSE(mouse().Shown());
    EXPECT_EQ(mouse().X(), 320);
    EXPECT_EQ(mouse().Y(), 240);
    EXPECT_EQ(mouse().HotSpotX(), 0);
    EXPECT_EQ(mouse().HotSpotY(), 0);

    // The whole screen is reachable again and nobody is told about it.
    mouse().PointerMoved(0, 0);
    // The earlier range of 100 to 200 would have held x at 200.
    mouse().PointerMoved(639, 479);
    mouse().ButtonChanged(MouseButton::left, true);
    EXPECT_EQ(mouse().X(), 639);
    EXPECT_EQ(mouse().Y(), 479);
    EXPECT_TRUE(handlerCalls.empty());
}

TEST_F(MouseTest, ShowCounterNestsAndStopsAtVisible)
{
    Boot();
    struct Step {
        std::uint16_t function;
        bool shownAfter;
    };
    // Starts hidden (-1). Extra shows are ignored, so one hide after them
    // hides again; n hides need n shows.
    const Step steps[] = {
        {1, true}, {1, true}, {1, true}, {2, false}, {2, false}, {2, false},
        {1, false}, {1, false}, {1, true}, {2, false}, {1, true},
    };
    EXPECT_FALSE(mouse().Shown());
    int index = 0;
    for (const Step& step : steps) {
        SCOPED_TRACE(index++);
        Mouse(step.function);
        EXPECT_EQ(mouse().Shown(), step.shownAfter);
    }
}

TEST_F(MouseTest, PositionsAreClampedIntoTheRange)
{
    struct Case {
        int xa, xb, ya, yb;  // range limits as given, maybe the wrong way round
        int x, y;            // where the pointer is sent
        int expectX, expectY;
    };
    const Case cases[] = {
        {10, 100, 20, 200, 50, 60, 50, 60},
        {10, 100, 20, 200, 5, 300, 10, 200},
        {10, 100, 20, 200, 1000, -40, 100, 20},
        {100, 10, 200, 20, 0, 0, 10, 20},     // swapped limits
        {100, 10, 200, 20, 101, 201, 100, 200},
        {0, 639, 0, 479, 639, 479, 639, 479},
        {30, 30, 40, 40, 0, 479, 30, 40},     // a single point
    };
    Boot();
    EnterGraphics();
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "range x " << c.xa << ".." << c.xb << " y " << c.ya << ".."
                                          << c.yb << " to " << c.x << ", " << c.y);
        // The reset brings back the full range and the centre, so no case depends on the one
        // before it.
        Mouse(0);
        Mouse(7, 0, static_cast<std::uint16_t>(c.xa), static_cast<std::uint16_t>(c.xb));
        Mouse(8, 0, static_cast<std::uint16_t>(c.ya), static_cast<std::uint16_t>(c.yb));

        // Coordinates travel as 16-bit words but are signed: -40 goes in as 65,496 and must clamp
        // to the lower limit 20, not to the upper one 200.
        Mouse(4, 0, static_cast<std::uint16_t>(c.x), static_cast<std::uint16_t>(c.y));
        EXPECT_EQ(mouse().X(), c.expectX);
        EXPECT_EQ(mouse().Y(), c.expectY);
        const Registers where = Mouse(3);
        EXPECT_EQ(where.cx, c.expectX);
        EXPECT_EQ(where.dx, c.expectY);

        // The same target is tried again by way of a host event. Moving the pointer away first
        // keeps the earlier result from passing for this one.
        Mouse(4, 0, 320, 240);
        mouse().PointerMoved(c.x, c.y);
        EXPECT_EQ(mouse().X(), c.expectX);
        EXPECT_EQ(mouse().Y(), c.expectY);
    }
}

TEST_F(MouseTest, NewRangeMovesThePointerInside)
{
    Boot();
    EnterGraphics();
    Mouse(4, 0, 600, 400);
    // No call moves the pointer after this. Setting the range alone pulls x from 600 back to 300,
    // and the next call raises y from 400 to 450.
    Mouse(7, 0, 0, 300);
    Mouse(8, 0, 450, 470);
    EXPECT_EQ(mouse().X(), 300);
    EXPECT_EQ(mouse().Y(), 450);
}

TEST_F(MouseTest, HandlerGetsConditionButtonsAndPosition)
{
    Boot();
    EnterGraphics();
    Mouse(12, 0, allConditions, 0, nullptr, RecordingHandler);

    struct Report {
        std::uint16_t ax, bx, cx, dx;
    };
    mouse().PointerMoved(100, 50);
    mouse().ButtonChanged(MouseButton::left, true);
    mouse().ButtonChanged(MouseButton::left, true);  // no change, no call
    mouse().ButtonChanged(MouseButton::right, true);
    mouse().PointerMoved(100, 50);                   // no movement, no call
    mouse().PointerMoved(700, -3);                   // clamped to the screen
    mouse().ButtonChanged(MouseButton::left, false);
    mouse().ButtonChanged(MouseButton::right, false);
    // AX names the one condition that caused the call, while BX holds the buttons after the
    // change, 1 for left and 2 for right. Pressing right with left still down gives 8 and 3, and
    // releasing left then gives 4 and 2.
    const Report expected[] = {
        {1, 0, 100, 50}, {2, 1, 100, 50}, {8, 3, 100, 50}, {1, 3, 639, 0}, {4, 2, 639, 0}, {16, 0, 639, 0},
    };

    // Stops the test on a wrong count, since the loop would otherwise index past the expected
    // reports.
    ASSERT_EQ(handlerCalls.size(), std::size(expected));
    for (std::size_t i = 0; i < handlerCalls.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(handlerCalls[i].ax, expected[i].ax);
        EXPECT_EQ(handlerCalls[i].bx, expected[i].bx);
        EXPECT_EQ(handlerCalls[i].cx, expected[i].cx);
        EXPECT_EQ(handlerCalls[i].dx, expected[i].dx);
    }
    EXPECT_FALSE(mouse().ButtonDown(MouseButton::left));
    EXPECT_EQ(Mouse(3).bx, 0);
}

TEST_F(MouseTest, HandlerMaskSelectsConditionsAndResetsRemoveIt)
{
    Boot();
    EnterGraphics();
    Mouse(12, 0, 0x02 | 0x04, 0, nullptr, RecordingHandler);  // left press and release only
    mouse().PointerMoved(10, 10);
    mouse().ButtonChanged(MouseButton::right, true);
    mouse().ButtonChanged(MouseButton::left, true);
    ASSERT_EQ(handlerCalls.size(), 1u);
    EXPECT_EQ(handlerCalls[0].ax, 2);
    // The mask filters calls, not state: the right press made no call, yet its bit shows beside
    // the left one, 1 + 2 = 3.
    EXPECT_EQ(handlerCalls[0].bx, 3);

    // A program that ends leaves its handler behind; the machine must never
    // call it afterwards.
    handlerCalls.clear();
    Mouse(12, 0, allConditions, 0, nullptr, RecordingHandler);
    // An empty program is enough, since it is the end of a run that removes the handler.
    EXPECT_EQ(machine->Run([] {}), 0);
    mouse().PointerMoved(200, 200);
    mouse().ButtonChanged(MouseButton::left, false);
    EXPECT_TRUE(handlerCalls.empty());

    Mouse(12, 0, allConditions, 0, nullptr, RecordingHandler);
    Mouse(0);
    mouse().PointerMoved(300, 300);
    EXPECT_TRUE(handlerCalls.empty());
}

TEST_F(MouseTest, TheWheelIsFoundByItsSignatureAndCountedInFunctionThreesHighByte)
{
    Boot();
    EnterGraphics();
    const Registers found = Mouse(0x11);
    EXPECT_EQ(found.ax, 0x574D);
    // Bit 0 of CX reports the wheel itself.
    EXPECT_EQ(found.cx & 1, 1);

    struct Case {
        const char* name;
        std::vector<int> turns;  // WheelTurned calls before the read
        std::uint8_t bh;         // function 3's BH: a signed byte
    };
    const Case cases[] = {
        {"nothing turned", {}, 0},
        {"towards the user", {1, 2}, 3},
        {"away from the user", {-1}, 0xFF},
        {"turns cancel", {4, -4}, 0},
        {"held to a signed byte", {100, 100}, 127},
        {"the other way too", {-100, -100}, 0x80},
    };
    // Left stays down through the whole table, so a wheel count that spilled into BL would be
    // noticed.
    mouse().ButtonChanged(MouseButton::left, true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Turns add up until they are read. Two of 100 make 200, held at 127, and the negative
        // pair stops at -128, which is 0x80 as a byte.
        for (const int turn : c.turns) mouse().WheelTurned(turn);
        const Registers read = Mouse(3);
        EXPECT_EQ(read.bx >> 8, c.bh);
        EXPECT_EQ(read.bx & 0xFF, 1);  // the buttons stay in BL
        // The read cleared the count.
        EXPECT_EQ(Mouse(3).bx >> 8, 0);
    }
    // A reset drops turns that nobody has read.
    mouse().WheelTurned(5);
    Mouse(0);
    EXPECT_EQ(Mouse(3).bx >> 8, 0);
}

TEST_F(MouseTest, AHandlerAskingForTheWheelGetsEachTurnWithItsCount)
{
    Boot();
    EnterGraphics();
    // A handler without the wheel bit is not called for it.
    Mouse(12, 0, allConditions, 0, nullptr, RecordingHandler);
    // Although it causes no call, this turn is still added to the count waiting for a handler.
    mouse().WheelTurned(2);
    EXPECT_TRUE(handlerCalls.empty());

    Mouse(12, 0, allConditions | 0x80, 0, nullptr, RecordingHandler);
    mouse().PointerMoved(40, 30);
    mouse().WheelTurned(-3);
    ASSERT_EQ(handlerCalls.size(), 2u);
    // The turn before the wheel bit was asked for rode along with the move.
    EXPECT_EQ(handlerCalls[0].ax, 1);
    EXPECT_EQ(handlerCalls[0].bx >> 8, 2);
    EXPECT_EQ(handlerCalls[1].ax, 0x80);
    // The move took the waiting 2 with it, so this call carries just its own -3, or 0xFD.
    EXPECT_EQ(handlerCalls[1].bx >> 8, 0xFD);
    EXPECT_EQ(handlerCalls[1].cx, 40);
    EXPECT_EQ(handlerCalls[1].dx, 30);
    // Function 3 keeps its own count.
    EXPECT_EQ(Mouse(3).bx >> 8, 0xFF);
}

TEST_F(MouseTest, TextModeCountsEightPerCharacterCell)
{
    Boot();
    Mouse(0);
    // The 80 by 25 cells count as eight units each way, which gives 640 by 200.
    EXPECT_EQ(mouse().VirtualWidth(), 640);
    EXPECT_EQ(mouse().VirtualHeight(), 200);
    EXPECT_EQ(mouse().X() % 8, 0);
    EXPECT_EQ(mouse().Y() % 8, 0);
    Mouse(12, 0, allConditions, 0, nullptr, RecordingHandler);

    mouse().PointerMoved(100, 23);
    mouse().PointerMoved(700, 300);
    mouse().PointerMoved(701, 301);  // the same cell: no movement
    ASSERT_EQ(handlerCalls.size(), 2u);
    // Positions round down to the start of a cell: 100 becomes 96 and 23 becomes 16. Beyond the
    // edge they are clamped first, so 700 becomes 639 and then 632, and 300 becomes 199 and then
    // 192.
    EXPECT_EQ(handlerCalls[0].cx, 96);
    EXPECT_EQ(handlerCalls[0].dx, 16);
    EXPECT_EQ(handlerCalls[1].cx, 632);
    EXPECT_EQ(handlerCalls[1].dx, 192);

    // No graphics cursor on a text screen.
    Mouse(1);
    EXPECT_TRUE(mouse().CursorRect().Empty());

    // Entering graphics mode opens the whole pixel screen.
    EnterGraphics();
    // Neither number is a multiple of eight, and 403 lies below the text screen's 200 units, so
    // both the rounding and the old range must be gone.
    mouse().PointerMoved(601, 403);
    EXPECT_EQ(mouse().X(), 601);
    EXPECT_EQ(mouse().Y(), 403);
    EXPECT_EQ(mouse().VirtualHeight(), 480);
}

TEST_F(MouseTest, WithoutMouseTheVectorIsNullAndNothingAnswers)
{
    Boot(false);
    const pc::FarAddress vector = pc::GetIntVec(0x33);
    EXPECT_EQ(vector.segment, 0);
    EXPECT_EQ(vector.offset, 0);
    EXPECT_FALSE(mouse().Installed());

    // AX and BX went in as zero and come back so, where a driver would have put 0xFFFF and 2.
    const Registers answer = Mouse(0);
    EXPECT_EQ(answer.ax, 0);
    EXPECT_EQ(answer.bx, 0);
    Mouse(12, 0, allConditions, 0, nullptr, RecordingHandler);
    Mouse(1);
    // These calls go straight to the driver object and bypass the null vector, so the driver
    // itself has to ignore them.
    mouse().PointerMoved(10, 10);
    mouse().ButtonChanged(MouseButton::left, true);
    EXPECT_TRUE(handlerCalls.empty());
    EXPECT_FALSE(mouse().Shown());
    EXPECT_FALSE(mouse().ButtonDown(MouseButton::left));
    EXPECT_EQ(mouse().X(), 0);
    EXPECT_EQ(mouse().Y(), 0);
}

TEST_F(MouseTest, WithMouseTheVectorIsSet)
{
    Boot();
    const pc::FarAddress vector = pc::GetIntVec(0x33);
    EXPECT_TRUE(vector.segment != 0 || vector.offset != 0);
    EXPECT_TRUE(mouse().Installed());
}

// Drawing: a background of distinct colours under a shape whose rows show
// each mask combination, so a pixel tells which rule was applied.
class CursorDrawingTest : public MouseTest {
protected:
    // Neighbours differ by 1 along a row and by 3 down a column, modulo 16, so a cursor drawn one
    // pixel off is noticed. At 100, 50 the colour is 250 % 16 = 10.
    static int Background(int x, int y) { return (x + 3 * y) % 16; }

    void SetUp() override
    {
        // The test framework calls just the overriding SetUp, so the base version has to be called
        // by hand to clear the recorded calls.
        MouseTest::SetUp();
        Boot();
        EnterGraphics();
        for (int y = 0; y < pc::screenHeight; ++y) {
            for (int x = 0; x < pc::screenWidth; ++x) graph::PutPixel(x, y, Background(x, y));
        }
    }

    // Composes into a buffer of one byte per pixel, apart from the framebuffer that GetPixel
    // reads.
    std::vector<std::uint8_t> Composed(bool withCursor)
    {
        std::vector<std::uint8_t> screen(pc::screenWidth * pc::screenHeight);
        machine->ComposeScreen(screen, withCursor);
        return screen;
    }

    static std::uint8_t At(const std::vector<std::uint8_t>& screen, int x, int y)
    {
        return screen[static_cast<std::size_t>(y) * pc::screenWidth + static_cast<std::size_t>(x)];
    }

    void SetShape(const std::array<std::uint16_t, 32>& shape, int hotX, int hotY)
    {
        // Function 9 takes the hot spot in BX and CX and the 32 mask words through the far
        // pointer.
        Mouse(9, static_cast<std::uint16_t>(hotX), static_cast<std::uint16_t>(hotY), 0, shape.data());
    }
};

TEST_F(CursorDrawingTest, MasksApplyAtTheHotSpotOverTheScreenOnly)
{
    std::array<std::uint16_t, 32> shape{};
    // Words 0 to 15 are ANDed with the screen and words 16 to 31 are XORed onto it. Ones in the
    // first half and zeros in the second leave a pixel alone, so rows not set below must show the
    // background.
    shape.fill(0xFFFF);
    for (std::size_t row = 16; row < 32; ++row) shape[row] = 0;
    shape[0] = 0x0000; shape[16 + 0] = 0x0000;  // black
    shape[1] = 0x0000; shape[16 + 1] = 0xFFFF;  // white
    shape[2] = 0xFFFF; shape[16 + 2] = 0xFFFF;  // inverted
    shape[3] = 0xFFFF; shape[16 + 3] = 0x0000;  // unchanged
    // The highest bit is the leftmost pixel: 0x7FFF clears column 0, and 0x0001 inverts column 15.
    shape[4] = 0x7FFF; shape[16 + 4] = 0x0001;  // leftmost black, rightmost inverted
    const int hotX = 3;
    const int hotY = 2;
    SetShape(shape, hotX, hotY);
    Mouse(4, 0, 100, 50);
    Mouse(1);

    const auto screen = Composed(true);
    // The hot spot lies on the pointer, so the shape's corner is at 97, 48.
    const int left = 100 - hotX;
    const int top = 50 - hotY;
    // One pixel more on each side catches a shape drawn too wide or too high.
    for (int y = top - 1; y <= top + 16; ++y) {
        for (int x = left - 1; x <= left + 16; ++x) {
            const int v = Background(x, y);
            int expected = v;
            const int row = y - top;
            const int column = x - left;
            if (column >= 0 && column < 16) {
                if (row == 0) expected = 0;
                if (row == 1) expected = 15;
                if (row == 2) expected = v ^ 15;
                if (row == 4 && column == 0) expected = 0;
                if (row == 4 && column == 15) expected = v ^ 15;
            }
            ASSERT_EQ(At(screen, x, y), expected) << "at " << x << ", " << y;
            // The cursor belongs to the composed picture alone; the program's own pixels must stay
            // as drawn.
            ASSERT_EQ(graph::GetPixel(x, y), v) << "framebuffer changed at " << x << ", " << y;
        }
    }

    Mouse(2);
    EXPECT_EQ(Composed(true), Composed(false)) << "a hidden cursor is not drawn";
}

// Every mask bit counts on its own, wherever the cursor stands: whole on the
// screen, or cut by any edge.
TEST_F(CursorDrawingTest, EachMaskBitActsOnItsOwnPixelWholeOrCutByAnEdge)
{
    std::array<std::uint16_t, 32> shape{};
    for (std::size_t row = 0; row < 16; ++row) {
        // The cast keeps the low 16 bits, which gives each row an irregular pattern. Row 0 comes
        // to 0x1A5D here and 0xB4C2 in the second half.
        shape[row] = static_cast<std::uint16_t>(0x9A5Cu * (row + 1) ^ (0x8001u << (row % 2)));
        shape[16 + row] = static_cast<std::uint16_t>(0x3C96u * (row + 3) ^ (0x0100u >> (row % 3)));
    }
    SetShape(shape, 0, 0);
    Mouse(1);
    struct Case {
        int x, y;
    };
    // With the hot spot at 0, 0 the position is the shape's top left corner. From x 627 it would
    // reach 642, so three columns are cut, while 624, 464 ends exactly on 639, 479 and stays
    // whole.
    for (const Case c : {Case{100, 60}, Case{301, 201}, Case{627, 300}, Case{630, 470}, Case{0, 5}, Case{624, 464}}) {
        SCOPED_TRACE(::testing::Message() << c.x << ", " << c.y);
        Mouse(4, 0, static_cast<std::uint16_t>(c.x), static_cast<std::uint16_t>(c.y));
        const auto screen = Composed(true);
        // Only x is held at 0 from below, so a case needs a y of at least 1.
        for (int y = c.y - 1; y <= std::min(c.y + 16, pc::screenHeight - 1); ++y) {
            for (int x = std::max(c.x - 1, 0); x <= std::min(c.x + 16, pc::screenWidth - 1); ++x) {
                const int row = y - c.y;
                const int column = x - c.x;
                int expected = Background(x, y);
                if (row >= 0 && row < 16 && column >= 0 && column < 16) {
                    const auto bit = static_cast<std::uint16_t>(0x8000u >> column);
                    // The AND comes before the XOR: a pixel with a clear screen bit and a set
                    // cursor bit ends at 15, where the other order would give 0.
                    if ((shape[static_cast<std::size_t>(row)] & bit) == 0) expected = 0;
                    if ((shape[16 + static_cast<std::size_t>(row)] & bit) != 0) expected ^= 15;
                }
                ASSERT_EQ(At(screen, x, y), expected) << "at " << x << ", " << y;
            }
        }
    }
}

TEST_F(CursorDrawingTest, CursorIsClippedAtTheScreenEdges)
{
    std::array<std::uint16_t, 32> solidBlack{};
    // With the hot spot at 7, 7 the box reaches 7 pixels left and up and 8 right and down, corners
    // included. At 0, 0 that leaves 0 to 8 each way.
    SetShape(solidBlack, 7, 7);
    Mouse(1);
    struct Case {
        int x, y;
    };
    for (const Case c : {Case{0, 0}, Case{639, 479}, Case{639, 0}, Case{0, 479}}) {
        SCOPED_TRACE(::testing::Message() << c.x << ", " << c.y);
        Mouse(4, 0, static_cast<std::uint16_t>(c.x), static_cast<std::uint16_t>(c.y));
        const pc::DirtyRect box = mouse().CursorRect();
        EXPECT_EQ(box.x1, std::max(c.x - 7, 0));
        EXPECT_EQ(box.y1, std::max(c.y - 7, 0));
        EXPECT_EQ(box.x2, std::min(c.x + 8, 639));
        EXPECT_EQ(box.y2, std::min(c.y + 8, 479));
        const auto screen = Composed(true);
        // The whole screen is compared, because a badly cut row could come out at the far side or
        // on the next line.
        for (int y = 0; y < pc::screenHeight; ++y) {
            for (int x = 0; x < pc::screenWidth; ++x) {
                const bool inside = x >= box.x1 && x <= box.x2 && y >= box.y1 && y <= box.y2;
                ASSERT_EQ(At(screen, x, y), inside ? 0 : Background(x, y)) << x << ", " << y;
            }
        }
    }
}

TEST_F(CursorDrawingTest, EveryCursorChangeIsMarkedForPresenting)
{
    // An empty inner rectangle counts as a failure, so a cursor that was never shown cannot pass.
    const auto contains = [](const pc::DirtyRect& outer, const pc::DirtyRect& inner) {
        return !inner.Empty() && outer.x1 <= inner.x1 && outer.y1 <= inner.y1 && outer.x2 >= inner.x2 &&
               outer.y2 >= inner.y2;
    };
    Mouse(4, 0, 200, 200);
    // Throws away what the background drawing and the move marked, which could otherwise satisfy
    // the first check by itself.
    machine->TakeDirty();

    Mouse(1);
    const pc::DirtyRect shown = mouse().CursorRect();
    EXPECT_TRUE(contains(machine->TakeDirty(), shown));

    mouse().PointerMoved(400, 300);
    const pc::DirtyRect moved = machine->TakeDirty();
    // The old place has to be presented as well, or the former cursor would stay on the display.
    EXPECT_TRUE(contains(moved, shown));
    EXPECT_TRUE(contains(moved, mouse().CursorRect()));

    const pc::DirtyRect before = mouse().CursorRect();
    const std::array<std::uint16_t, 32> shape{};
    // Only the hot spot and shape change, yet the box moves: with the pointer at 400, 300 it now
    // starts at 385, 285.
    SetShape(shape, 15, 15);
    const pc::DirtyRect reshaped = machine->TakeDirty();
    EXPECT_TRUE(contains(reshaped, before));
    EXPECT_TRUE(contains(reshaped, mouse().CursorRect()));

    // Taken before hiding, since the rectangle is empty afterwards.
    const pc::DirtyRect last = mouse().CursorRect();
    Mouse(2);
    EXPECT_TRUE(contains(machine->TakeDirty(), last));
    EXPECT_TRUE(mouse().CursorRect().Empty());
}

}  // namespace

}  // namespace kirra
