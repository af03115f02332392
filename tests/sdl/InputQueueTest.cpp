#include "hosts/InputQueue.h"

#include <gtest/gtest.h>

#include "platform/Machine.h"
#include "platform/Registers.h"
#include "platform/keyboard/BiosKeyboard.h"
#include "tests/support/TestHost.h"

namespace kirra {

namespace {

using hosts::ButtonChange;
using hosts::InputQueue;
using hosts::TypedKey;
using hosts::PendingInput;
using hosts::PointerMove;
using hosts::ShiftFlagsChange;
using pc::MouseButton;

class InputQueueTest : public testing::Test {
protected:
    // The machine starts in text mode, whose driver works in 8-pixel cells:
    // the positions below are whole cells.
    testing_support::TestHost host;
    pc::Machine machine{host};
    InputQueue queue;

    TypedKey Key(std::uint8_t character) { return TypedKey{{30, character}, "a"}; }

    // The program takes the next keystroke (INT 16h function 10h).
    void ReadKey()
    {
        pc::Registers regs{};
        regs.ax = 0x1000;
        machine.keyboard().Interrupt(regs);
    }
};

// A quick click (press and release between two polls) must still be seen as
// a press by one poll and as a release by a later one; a move to somewhere
// else before a button change is a report of its own, so the program sees
// where the pointer went before the press (its cursor shape follows).
TEST_F(InputQueueTest, OneButtonChangePerPollAndNoneLost)
{
    queue.Push(PointerMove{16, 24});
    queue.Push(ButtonChange{MouseButton::left, true});
    queue.Push(PointerMove{32, 40});
    queue.Push(PointerMove{40, 48});
    queue.Push(ButtonChange{MouseButton::left, false});
    queue.Push(ButtonChange{MouseButton::right, true});

    // Each poll: the position it reports (-1 for none), whether it carries a
    // button change, and the buttons held after it.
    struct Poll {
        int x;
        bool change;
        bool left;
        bool right;
    };
    const Poll polls[] = {
        {16, false, false, false},
        {-1, true, true, false},
        // The movements made while the button was down coalesce into one
        // report.
        {40, false, true, false},
        {-1, true, false, false},
        {-1, true, false, true},
    };
    for (const Poll& poll : polls) {
        const auto delivered = queue.Deliver(machine);
        ASSERT_EQ(delivered.size(), 1u);
        if (poll.x >= 0) {
            ASSERT_TRUE(std::holds_alternative<PointerMove>(delivered[0]));
            EXPECT_EQ(std::get<PointerMove>(delivered[0]).x, poll.x);
            EXPECT_EQ(machine.mouse().X(), poll.x);
        }
        EXPECT_EQ(std::holds_alternative<ButtonChange>(delivered[0]), poll.change);
        EXPECT_EQ(machine.mouse().ButtonDown(MouseButton::left), poll.left);
        EXPECT_EQ(machine.mouse().ButtonDown(MouseButton::right), poll.right);
    }
    EXPECT_TRUE(queue.Empty());
    EXPECT_TRUE(queue.Deliver(machine).empty());

    // A move to where the pointer already is hides nothing.
    queue.Push(PointerMove{40, 48});
    queue.Push(ButtonChange{MouseButton::right, false});
    EXPECT_EQ(queue.Deliver(machine).size(), 1u);
    EXPECT_FALSE(machine.mouse().ButtonDown(MouseButton::right));
}

TEST_F(InputQueueTest, KeysAndShiftFlagsGoInOrderAndAFullBufferRefuses)
{
    queue.Push(ShiftFlagsChange{pc::leftShiftFlag});
    for (std::size_t i = 0; i < pc::BiosKeyboard::capacity + 1; ++i) queue.Push(Key(static_cast<std::uint8_t>('a' + i)));
    queue.Push(ShiftFlagsChange{0});
    queue.Push(ButtonChange{MouseButton::left, true});
    queue.Push(Key('!'));

    // The keys arrive at once, with Shift held; the sixteenth finds the
    // buffer full, as it would on the PC, and is not reported.
    const auto delivered = queue.Deliver(machine);
    std::size_t keys = 0;
    for (const PendingInput& input : delivered) keys += std::holds_alternative<TypedKey>(input) ? 1u : 0u;
    EXPECT_EQ(keys, pc::BiosKeyboard::capacity);
    EXPECT_EQ(machine.keyboard().Pending(), pc::BiosKeyboard::capacity);
    // Shift is let go only once the program has read the keys typed with it;
    // what comes after the release waits behind it.
    EXPECT_EQ(machine.keyboard().ShiftFlags(), pc::leftShiftFlag);
    EXPECT_TRUE(queue.Deliver(machine).empty());
    EXPECT_FALSE(machine.mouse().ButtonDown(MouseButton::left));
    while (machine.keyboard().KeyWaiting()) ReadKey();
    queue.Deliver(machine);
    EXPECT_EQ(machine.keyboard().ShiftFlags(), 0);
    EXPECT_TRUE(machine.mouse().ButtonDown(MouseButton::left));
    EXPECT_FALSE(queue.Empty());  // the key after the press waits for the next poll
}

// Ctrl+Esc typed faster than the program polls: Ctrl down, the key, Ctrl up,
// all before one poll. The key must still be read with Ctrl held.
TEST_F(InputQueueTest, AModifierLetGoBeforeTheProgramReadTheKeyIsStillHeldWhenItReadsIt)
{
    queue.Push(ShiftFlagsChange{pc::ctrlFlag});
    queue.Push(TypedKey{{1, 27}, "ctrl+esc"});
    queue.Push(ShiftFlagsChange{0});
    queue.Deliver(machine);
    ASSERT_TRUE(machine.keyboard().KeyWaiting());
    EXPECT_EQ(machine.keyboard().ShiftFlags(), pc::ctrlFlag);
    ReadKey();
    queue.Deliver(machine);
    EXPECT_EQ(machine.keyboard().ShiftFlags(), 0);
    EXPECT_TRUE(queue.Empty());

    // A program that reads no keys does not hold the flags for ever.
    queue.Push(TypedKey{{30, 'a'}, "a"});
    queue.Push(ShiftFlagsChange{pc::altFlag});
    for (unsigned poll = 0; poll <= InputQueue::maxHeldPolls; ++poll) queue.Deliver(machine);
    EXPECT_EQ(machine.keyboard().ShiftFlags(), pc::altFlag);
}

TEST_F(InputQueueTest, DroppingMovesKeepsButtonsAndKeys)
{
    queue.Push(PointerMove{100, 100});
    queue.Push(ButtonChange{MouseButton::left, true});
    queue.Push(PointerMove{120, 120});
    queue.Push(Key('a'));
    machine.mouse().PointerMoved(8, 16);
    queue.DropMoves();

    const auto first = queue.Deliver(machine);
    ASSERT_EQ(first.size(), 1u);
    EXPECT_TRUE(machine.mouse().ButtonDown(MouseButton::left));
    EXPECT_EQ(machine.mouse().X(), 8);
    EXPECT_EQ(queue.Deliver(machine).size(), 1u);
    EXPECT_EQ(machine.mouse().X(), 8);
    EXPECT_TRUE(machine.keyboard().KeyWaiting());
}

}  // namespace

}  // namespace kirra
