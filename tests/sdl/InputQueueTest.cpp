#include "hosts/sdl/InputQueue.h"

#include <gtest/gtest.h>

#include "platform/Machine.h"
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
};

// A quick click (press and release between two polls) must still be seen as
// a press by one poll and as a release by a later one.
TEST_F(InputQueueTest, OneButtonChangePerPollAndNoneLost)
{
    queue.Push(PointerMove{16, 24});
    queue.Push(ButtonChange{MouseButton::left, true});
    queue.Push(PointerMove{32, 40});
    queue.Push(PointerMove{40, 48});
    queue.Push(ButtonChange{MouseButton::left, false});
    queue.Push(ButtonChange{MouseButton::right, true});

    auto first = queue.Deliver(machine);
    ASSERT_EQ(first.size(), 2u);
    EXPECT_EQ(std::get<PointerMove>(first[0]).x, 16);
    EXPECT_TRUE(std::holds_alternative<ButtonChange>(first[1]));
    EXPECT_TRUE(machine.mouse().ButtonDown(MouseButton::left));
    EXPECT_EQ(machine.mouse().X(), 16);

    // The movements made while the button was down coalesce into one report.
    auto second = queue.Deliver(machine);
    ASSERT_EQ(second.size(), 2u);
    EXPECT_EQ(std::get<PointerMove>(second[0]).x, 40);
    EXPECT_FALSE(machine.mouse().ButtonDown(MouseButton::left));
    EXPECT_FALSE(machine.mouse().ButtonDown(MouseButton::right));

    auto third = queue.Deliver(machine);
    ASSERT_EQ(third.size(), 1u);
    EXPECT_TRUE(machine.mouse().ButtonDown(MouseButton::right));
    EXPECT_TRUE(queue.Empty());
    EXPECT_TRUE(queue.Deliver(machine).empty());
}

TEST_F(InputQueueTest, KeysAndShiftFlagsGoInOrderAndAFullBufferRefuses)
{
    queue.Push(ShiftFlagsChange{pc::leftShiftFlag});
    for (std::size_t i = 0; i < pc::BiosKeyboard::capacity + 1; ++i) queue.Push(Key(static_cast<std::uint8_t>('a' + i)));
    queue.Push(ShiftFlagsChange{0});
    queue.Push(ButtonChange{MouseButton::left, true});
    queue.Push(Key('!'));

    // Everything up to the button change arrives at once; the sixteenth key
    // finds the buffer full, as it would on the PC, and is not reported.
    const auto delivered = queue.Deliver(machine);
    std::size_t keys = 0;
    for (const PendingInput& input : delivered) keys += std::holds_alternative<TypedKey>(input) ? 1u : 0u;
    EXPECT_EQ(keys, pc::BiosKeyboard::capacity);
    EXPECT_EQ(machine.keyboard().Pending(), pc::BiosKeyboard::capacity);
    EXPECT_EQ(machine.keyboard().ShiftFlags(), 0);
    EXPECT_TRUE(machine.mouse().ButtonDown(MouseButton::left));
    EXPECT_FALSE(queue.Empty());  // the key after the press waits for the next poll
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
