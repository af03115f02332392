/*
 * Checks what one poll puts into an Event from the two inputs of the emulated PC, the mouse
 * handler and the BIOS keyboard. Mouse input comes in two ways: the fixture's Report calls
 * MouseHandler with made-up registers, while Mouse() moves the emulated device and lets its driver
 * call the installed handler. The last mouse condition survives being read, whereas a keystroke is
 * used up by the poll that returns it. The machine has to be booted before the mouse is
 * initialised, so tests that need it begin with Pc, StartGraphics or Boot.
 */
#include <string>
#include <vector>

#include "input/Input.h"
#include "platform/Interrupts.h"
#include "tests/input/InputFixture.h"

namespace kirra {

namespace input_tests {
namespace {

using pc::MouseButton;

// The character of an event without a key is a space, not zero. The mouse fields are left to the
// caller, so this also serves for polls that return a mouse condition and no key.
void ExpectEmptyKey(const Event& ev)
{
    EXPECT_EQ(ev.command, 0);
    EXPECT_EQ(ev.keyCode, 0);
    EXPECT_EQ(ev.charCode, ' ');
    EXPECT_FALSE(ev.printable);
    EXPECT_FALSE(ev.modified);
}

TEST_F(InputTest, QuietPollLeavesTheEmptyEventWhateverTheRecordHeld)
{
    Pc();
    InitGraphicsMouse(arrowCursor, 1, 1);
    // The fields start with values an empty event does not have, so one that PollEvent leaves
    // unwritten fails a check below. The fixture's Poll hands over a freshly made Event, hence the
    // direct call.
    Event ev{cmResize, 99, 'q', true, true, mouseMoved, {5, 6}};
    EXPECT_FALSE(PollEvent(ev));
    ExpectEmptyKey(ev);
    EXPECT_EQ(ev.mouseCode, mouseNone);
    EXPECT_EQ(ev.where, (Point{0, 0}));
}

// The poll reports the driver's last condition on every call until the
// driver reports the next one, so each step is polled several times.
TEST_F(InputTest, MousePollReportsTheLastConditionUntilTheNextReport)
{
    StartGraphics();
    InitGraphicsMouse(arrowCursor, 1, 1);
    struct Step {
        const char* what;
        void (*act)(pc::MouseDriver&);
        std::uint16_t code;
        Point where;
    };
    // The rows depend on their order, since a button report carries the position of the movement
    // before it: both left rows expect 100, 50 and both right rows 321, 456.
    const std::vector<Step> steps = {
        {"move", [](pc::MouseDriver& m) { m.PointerMoved(100, 50); }, mouseMoved, {100, 50}},
        {"left press", [](pc::MouseDriver& m) { m.ButtonChanged(MouseButton::left, true); }, mouseLeftPressed, {100, 50}},
        {"left release", [](pc::MouseDriver& m) { m.ButtonChanged(MouseButton::left, false); }, mouseLeftReleased, {100, 50}},
        {"move again", [](pc::MouseDriver& m) { m.PointerMoved(321, 456); }, mouseMoved, {321, 456}},
        {"right press", [](pc::MouseDriver& m) { m.ButtonChanged(MouseButton::right, true); }, mouseRightPressed, {321, 456}},
        {"right release", [](pc::MouseDriver& m) { m.ButtonChanged(MouseButton::right, false); }, mouseRightReleased, {321, 456}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.act(Mouse());
        for (int poll = 0; poll < 3; ++poll) {
            const Event ev = Poll(true);
            EXPECT_EQ(ev.mouseCode, step.code);
            EXPECT_EQ(ev.where, step.where);
            ExpectEmptyKey(ev);
        }
    }
}

// Condition words as the driver may pass them; several bits in one call
// name no single condition.
TEST_F(InputTest, ConditionWordsMapToMouseCodes)
{
    Pc();
    InitGraphicsMouse(arrowCursor, 1, 1);
    struct Case {
        std::uint16_t condition;
        std::uint16_t code;
    };
    // The five single bits 1 to 16 have a code each. 3 is 1 + 2, 6 is 2 + 4, 17 is 1 + 16 and 31
    // is all five together, so they give mouseNone; so do 0 and 32, a single bit outside the five.
    const Case cases[] = {
        {0, mouseNone},          {1, mouseMoved},          {2, mouseLeftPressed},
        {4, mouseLeftReleased},  {8, mouseRightPressed},   {16, mouseRightReleased},
        {3, mouseNone},          {6, mouseNone},           {17, mouseNone},
        {32, mouseNone},         {31, mouseNone},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.condition);
        Report(c.condition, 70, 80);
        std::uint16_t x = 0;
        std::uint16_t y = 0;
        EXPECT_EQ(ReadMouse(x, y), c.code);
        EXPECT_EQ(x, 70);
        EXPECT_EQ(y, 80);
        EXPECT_EQ(mouseCondition, c.condition) << "reading must not clear the condition";

        // The position is reported even when the condition names nothing.
        const Event ev = Poll(c.code != mouseNone);
        EXPECT_EQ(ev.mouseCode, c.code);
        EXPECT_EQ(ev.where, (Point{70, 80}));
    }
}

TEST_F(InputTest, PositionsAreCharacterCellsUntilTheGraphicsMouse)
{
    Pc();
    InitMouse();
    EXPECT_TRUE(mousePresent);
    EXPECT_FALSE(graphicsMouse);
    Report(1, 100, 23);
    // In cells of 8 by 8 units, 100 div 8 is 12 and 23 div 8 is 2; the remainders are dropped.
    EXPECT_EQ(Poll(true).where, (Point{12, 2}));

    // The driver's own report goes through the installed handler the same way.
    Mouse().PointerMoved(160, 96);
    EXPECT_EQ(Poll(true).where, (Point{20, 12}));

    InitGraphicsMouse(arrowCursor, 1, 1);
    EXPECT_TRUE(graphicsMouse);
    Report(1, 100, 23);
    EXPECT_EQ(Poll(true).where, (Point{100, 23}));
}

TEST_F(InputTest, InitMouseStartsFromNothingOnEveryMachine)
{
    Pc();
    InitGraphicsMouse(moveCursor, 7, 7);
    Report(2, 300, 200);
    ASSERT_EQ(CurrentCursorName(), "move");

    InitMouse();
    EXPECT_EQ(mouseCondition, 0);
    EXPECT_FALSE(graphicsMouse);
    EXPECT_TRUE(mousePresent);
    EXPECT_EQ(CurrentCursorName(), "other");
    EXPECT_EQ(Poll(false).mouseCode, mouseNone);
    EXPECT_EQ(Mouse().X(), 0);
    EXPECT_EQ(Mouse().Y(), 0);
}

TEST_F(InputTest, MouseCallsReachTheDriverWithTheirRegisters)
{
    StartGraphics();
    InitGraphicsMouse(arrowCursor, 1, 1);
    EXPECT_FALSE(Mouse().Shown()) << "the reset leaves the cursor hidden";

    ShowMouse();
    EXPECT_TRUE(Mouse().Shown());
    // Shows and hides are counted. Two hides after a show put the cursor two steps down, the next
    // show takes back one and leaves it hidden, and the second brings it back.
    HideMouse();
    HideMouse();
    ShowMouse();
    EXPECT_FALSE(Mouse().Shown()) << "two hides need two shows";
    ShowMouse();
    EXPECT_TRUE(Mouse().Shown());

    SetMousePos(300, 200);
    EXPECT_EQ(Mouse().X(), 300);
    EXPECT_EQ(Mouse().Y(), 200);

    // Both corners of the range show up as the clamps of a far movement.
    SetMouseRange(10, 20, 100, 120);
    Mouse().PointerMoved(50, 60);
    EXPECT_EQ(Poll(true).where, (Point{50, 60}));
    Mouse().PointerMoved(600, 400);
    EXPECT_EQ(Poll(true).where, (Point{100, 120}));
    Mouse().PointerMoved(0, 0);
    EXPECT_EQ(Poll(true).where, (Point{10, 20}));
}

TEST_F(InputTest, WithoutAMouseOnlyTheKeyboardWorks)
{
    host.mouse = false;
    Boot();
    // Interrupt 0x33 is the mouse driver's entry. A zero offset confirms that the machine came up
    // without a driver, which the rest of the test relies on.
    ASSERT_EQ(pc::GetIntVec(0x33).offset, 0);
    InitGraphicsMouse(arrowCursor, 1, 1);
    EXPECT_FALSE(mousePresent);

    ShowMouse();
    SetMousePos(50, 50);
    EXPECT_FALSE(Mouse().Shown());
    Mouse().PointerMoved(200, 100);
    Mouse().ButtonChanged(MouseButton::left, true);
    Event ev = Poll(false);
    EXPECT_EQ(ev.mouseCode, mouseNone);
    EXPECT_EQ(ev.where, (Point{0, 0}));

    Keyboard().KeyStruck({30, 'a'});
    ev = Poll(true);
    EXPECT_EQ(ev.keyCode, 30);
    EXPECT_EQ(ev.mouseCode, mouseNone);
}

struct KeyCase {
    const char* name;
    std::uint8_t scan;
    std::uint8_t character;
    std::uint8_t shiftFlags;
    // Scan code plus one offset: 2 for Shift, 4 for Ctrl, 8 for Alt. Offsets do not add up; Ctrl
    // goes before Alt and Alt before Shift, so Ctrl+Alt+A is 30 + 4 = 34 and Alt+Shift+A is 30 + 8
    // = 38.
    std::uint16_t keyCode;
    // Judged by the code with its offset, not by the character: Shift+Tab is 15 + 2 = 17 and
    // counts as printable, Shift+Space is 57 + 2 = 59 and does not.
    bool printable;
    bool modified;
};

// These have to be constants: kCtrl | kLShift is an int, and a braced list accepts it for a
// std::uint8_t field because the compiler can see that the value fits.
constexpr std::uint8_t kRShift = pc::rightShiftFlag;
constexpr std::uint8_t kLShift = pc::leftShiftFlag;
constexpr std::uint8_t kCtrl = pc::ctrlFlag;
constexpr std::uint8_t kAlt = pc::altFlag;

// Keystrokes as the BIOS stores them, with the shift flags held while the
// poll reads them.
const KeyCase keyCases[] = {
    {"a", 30, 'a', 0, 30, true, false},
    {"Shift+A", 30, 'A', kLShift, 32, true, true},
    {"right Shift+A", 30, 'A', kRShift, 32, true, true},
    {"Ctrl+Shift+A", 30, 1, kCtrl | kLShift, 34, true, true},
    {"Ctrl+Alt+A", 30, 0, kCtrl | kAlt, 34, true, true},
    {"Alt+Shift+A", 30, 0, kAlt | kRShift, 38, true, true},
    {"Esc", 1, 27, 0, 1, false, false},
    {"Enter", 28, 13, 0, 28, true, false},
    {"Backspace", 14, 8, 0, 14, true, false},
    {"Tab", 15, 9, 0, 15, true, false},
    {"Shift+Tab", 15, 0, kLShift, 17, true, true},
    {"Space", 57, ' ', 0, 57, true, false},
    {"Shift+Space", 57, ' ', kLShift, 59, false, true},
    {"Ctrl+Space", 57, ' ', kCtrl, 61, false, true},
    {"Shift+period", 52, '>', kLShift, 54, false, true},
    {"keypad star", 55, '*', 0, 55, true, false},
    {"F1", 59, 0, 0, 59, false, false},
    {"Shift+F1, the BIOS's own scan", 84, 0, kLShift, 86, false, true},
    {"Alt+1, the BIOS's own scan", 120, 0, kAlt, 128, false, true},
    {"Up, enhanced cursor block", 72, 224, 0, 72, false, false},
    {"Alt+X", 45, 0, kAlt, 53, true, true},
    {"Ctrl+N", 49, 14, kCtrl, 53, true, true},
    {"Shift+comma", 51, '<', kRShift, 53, true, true},
};

TEST_F(InputTest, KeysGiveScanPlusModifierOffsetAndThePrintableTest)
{
    Pc();
    InitGraphicsMouse(arrowCursor, 1, 1);
    for (const KeyCase& k : keyCases) {
        SCOPED_TRACE(k.name);
        ASSERT_TRUE(Keyboard().KeyStruck({k.scan, k.character}));
        // The flags are set after the key is struck and still count, because the poll reads the
        // flags of the moment, not ones stored with the key.
        Keyboard().SetShiftFlags(k.shiftFlags);
        EXPECT_EQ(ReadShiftFlags(), k.shiftFlags);
        const Event ev = Poll(true);
        EXPECT_EQ(ev.keyCode, k.keyCode);
        EXPECT_EQ(ev.charCode, k.character);
        EXPECT_EQ(ev.printable, k.printable);
        EXPECT_EQ(ev.modified, k.modified);
        EXPECT_EQ(ev.mouseCode, mouseNone);
        EXPECT_EQ(ev.command, 0);
    }
    Keyboard().SetShiftFlags(0);
    EXPECT_EQ(Poll(false).keyCode, 0) << "every key was read once";
}

// Needs no machine, since the result depends on the code alone. The loop also covers the gaps at
// 54 and 56 and the codes above 57, such as 128 for Alt+1.
TEST(PrintableKeys, AreTwoToFiftyThreeFiftyFiveAndFiftySeven)
{
    for (unsigned code = 0; code < 256; ++code) {
        const bool expected = (code >= 2 && code <= 53) || code == 55 || code == 57;
        EXPECT_EQ(IsPrintableKey(static_cast<std::uint16_t>(code)), expected) << code;
    }
}

TEST_F(InputTest, AKeyReadDuringAMovementCarriesBothOneKeyAPoll)
{
    StartGraphics();
    InitGraphicsMouse(arrowCursor, 1, 1);
    Mouse().PointerMoved(40, 30);
    Keyboard().KeyStruck({30, 'a'});
    Keyboard().KeyStruck({48, 'b'});

    Event ev = Poll(true);
    EXPECT_EQ(ev.mouseCode, mouseMoved);
    EXPECT_EQ(ev.where, (Point{40, 30}));
    EXPECT_EQ(ev.keyCode, 30);
    EXPECT_EQ(ev.charCode, 'a');

    ev = Poll(true);
    EXPECT_EQ(ev.mouseCode, mouseMoved);
    EXPECT_EQ(ev.keyCode, 48);

    // Both keys are used up, so the movement alone makes this poll true.
    ev = Poll(true);
    EXPECT_EQ(ev.mouseCode, mouseMoved);
    ExpectEmptyKey(ev);
}

TEST_F(InputTest, AKeyAloneMakesThePollTrue)
{
    Pc();
    InitGraphicsMouse(arrowCursor, 1, 1);
    Keyboard().KeyStruck({28, 13});
    const Event ev = Poll(true);
    EXPECT_EQ(ev.mouseCode, mouseNone);
    EXPECT_EQ(ev.keyCode, 28);
}

}  // namespace
}  // namespace input_tests

}  // namespace kirra
