#include "hosts/ScreenChanges.h"

#include <gtest/gtest.h>

#include "platform/Machine.h"
#include "platform/Palette.h"
#include "platform/Registers.h"
#include "platform/graph/Graph.h"
#include "platform/graph/Graphics.h"
#include "platform/mouse/MouseDriver.h"
#include "tests/support/ScriptedMachine.h"

namespace kirra {

namespace {

using hosts::ScreenChanges;
using pc::DirtyRect;

constexpr DirtyRect wholeScreen{0, 0, pc::screenWidth - 1, pc::screenHeight - 1};

void ExpectBox(const DirtyRect& box, const DirtyRect& expected)
{
    EXPECT_EQ(box.x1, expected.x1);
    EXPECT_EQ(box.y1, expected.y1);
    EXPECT_EQ(box.x2, expected.x2);
    EXPECT_EQ(box.y2, expected.y2);
}

// What the page and the window are sent: only the part of the reported
// change that differs from what they show, never beyond the screen.
TEST(ScreenChanges, SendsOnlyWhatDiffersFromWhatIsShown)
{
    testing_support::ScriptedMachine scripted;
    scripted.BootGraphics();
    pc::Machine& machine = scripted.machine;

    ScreenChanges changes;
    ExpectBox(changes.Compose(machine, {}, true), wholeScreen);
    changes.Shown(wholeScreen);
    // The same picture reported as changed: nothing new to send.
    EXPECT_TRUE(changes.Compose(machine, wholeScreen, false).Empty());

    graph::PutPixel(10, 20, 4);
    graph::PutPixel(30, 25, 14);
    // A report reaching beyond the screen is clipped to it.
    const DirtyRect box = changes.Compose(machine, {-50, -50, pc::screenWidth + 50, pc::screenHeight + 50}, false);
    ExpectBox(box, {10, 20, 30, 25});
    EXPECT_EQ(changes.Composed()[20 * pc::screenWidth + 10], 4);
    EXPECT_EQ(changes.Composed()[25 * pc::screenWidth + 30], 14);
    // Until it is shown, the change is still owed.
    ExpectBox(changes.Compose(machine, wholeScreen, false), {10, 20, 30, 25});
    changes.Shown(box);
    EXPECT_TRUE(changes.Compose(machine, wholeScreen, false).Empty());

    // Only the reported part is looked at.
    graph::PutPixel(600, 400, 2);
    EXPECT_TRUE(changes.Compose(machine, {0, 0, 100, 100}, false).Empty());
    ExpectBox(changes.Compose(machine, {590, 390, 610, 410}, false), {600, 400, 600, 400});
    graph::CloseGraph();
}

// A display that shows the cursor itself is sent the screen without it: a
// cursor drawn before is taken out, and drawn again when asked for.
TEST(ScreenChanges, LeavesTheCursorToADisplayThatShowsItsOwn)
{
    testing_support::ScriptedMachine scripted;
    scripted.BootGraphics();
    pc::Machine& machine = scripted.machine;
    pc::MouseDriver& mouse = machine.mouse();
    pc::Registers show;
    show.ax = 1;
    mouse.Interrupt(show);
    mouse.PointerMoved(100, 100);
    const DirtyRect cursor = mouse.CursorRect();
    ASSERT_FALSE(cursor.Empty());

    for (int y = 90; y < 130; ++y)
        for (int x = 90; x < 130; ++x) graph::PutPixel(x, y, 4);
    ScreenChanges changes;
    changes.Shown(changes.Compose(machine, {}, true));
    const auto at = [&](int x, int y) { return changes.Composed()[static_cast<std::size_t>(y) * pc::screenWidth + x]; };
    EXPECT_EQ(at(100, 101), 0) << "the arrow's black edge is drawn";
    // Any change looks at the cursor's pixels too, and takes it out.
    ExpectBox(changes.Compose(machine, {0, 0, 10, 10}, false, ScreenChanges::Cursor::left), {100, 100, 109, 115});
    EXPECT_EQ(at(100, 101), 4);
    changes.Shown(cursor);
    EXPECT_TRUE(changes.Compose(machine, cursor, false, ScreenChanges::Cursor::left).Empty());
    // No change asked for, nothing looked at; asked for, drawn again.
    EXPECT_TRUE(changes.Compose(machine, {}, false, ScreenChanges::Cursor::drawn).Empty());
    ExpectBox(changes.Compose(machine, cursor, false, ScreenChanges::Cursor::drawn), {100, 100, 109, 115});
    EXPECT_EQ(at(100, 101), 0);
    graph::CloseGraph();
}

}  // namespace

}  // namespace kirra
