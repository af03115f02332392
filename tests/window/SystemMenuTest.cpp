#include <array>
#include <string>

#include "platform/heap/Heap.h"
#include "tests/window/WindowFixture.h"

namespace kirra {

namespace window_tests {
namespace {

// The menu of the standard window, whose menu box is (108, 58, 124, 78).
constexpr Rect standardMenu{108, 78, 188, 188};
constexpr Rect standardInner{111, 81, 185, 185};
constexpr int itemHeight = 17;

int ItemTop(const Rect& inner, int k) { return inner.y1 + (k - 1) * itemHeight; }

class SystemMenuTest : public WindowTest {
protected:
    // Opens the menu as its key does, with what follows in the script, and
    // returns the event as the menu leaves it.
    Event OpenByKey(const std::string& script)
    {
        pc.Append(script);
        Event ev = KeyEvent(61);
        RunProgram([&] { window->SystemMenu(ev); });
        return ev;
    }

    // The colour of item k's text in a snapshot: what its band holds besides
    // the face and the black lines.
    static std::set<int> TextColours(const Snapshot& s, const Rect& inner, int k)
    {
        auto colours = ColoursIn(s.screen, inner.x1 + 4, ItemTop(inner, k) + 3, inner.x2 - 6, ItemTop(inner, k) + 12);
        colours.erase(0);
        colours.erase(7);
        return colours;
    }

    // The highlight bar is raised: its left ring is white, where an item
    // without it shows the menu's face.
    static bool Highlighted(const Snapshot& s, const Rect& inner, int k)
    {
        return s.At(inner.x1 + 1, ItemTop(inner, k) + 8) == 15;
    }

    // Black, white, black from the outside in, on all four sides of m.
    static void ExpectMenuFrame(const Snapshot& s, const Rect& m, const std::string& what)
    {
        const int midX = (m.x1 + m.x2) / 2;
        const int midY = (m.y1 + m.y2) / 2;
        const std::array<int, 3> ring{0, 15, 0};
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(s.At(m.x1 + i, midY), ring[i]) << what << ", left, inset " << i;
            EXPECT_EQ(s.At(m.x2 - i, midY), ring[i]) << what << ", right, inset " << i;
            EXPECT_EQ(s.At(midX, m.y1 + i), ring[i]) << what << ", top, inset " << i;
            EXPECT_EQ(s.At(midX, m.y2 - i), ring[i]) << what << ", bottom, inset " << i;
        }
    }
};

TEST_F(SystemMenuTest, OpensBelowTheMenuBoxWithItsItemsAndTheFirstHighlighted)
{
    Shown();
    const Screen before = Capture();
    SetMouseCursor(sizeWECursor, 7, 7);
    window->currentZone = 7;
    OpenByKey(SnapLine() + "\nkey down\n" + SnapLine() + "\nkey esc");
    ASSERT_EQ(snapshots.size(), 2u);
    const Snapshot& open = snapshots[0];

    ExpectMenuFrame(open, standardMenu, "standard");
    // Nothing outside the menu's rectangle changes but the menu box, pressed.
    EXPECT_FALSE(Differs(before, open.screen, 189, 0, 639, 479));
    EXPECT_FALSE(Differs(before, open.screen, 0, 189, 639, 479));
    EXPECT_FALSE(Differs(before, open.screen, 0, 0, 107, 479));
    EXPECT_EQ(open.At(116, 59), 8);

    // "Restore" is greyed on a window that is not maximized.
    const std::array<int, 6> colours{8, 15, 15, 15, 15, 15};
    for (int k = 1; k <= 6; ++k) {
        EXPECT_EQ(TextColours(open, standardInner, k), std::set<int>{colours[k - 1]}) << "item " << k;
        EXPECT_EQ(Highlighted(open, standardInner, k), k == 1) << "item " << k;
    }
    // The text of an item not yet highlighted starts at x = 121, on the bar
    // 1 pixel further left, and once it has lost the highlight 3 pixels left
    // of where it was first drawn.
    const auto firstColumn = [](const Snapshot& s, int k, int colour) {
        int first = 999;
        for (int y = ItemTop(standardInner, k) + 3; y < ItemTop(standardInner, k + 1) - 1; ++y)
            for (int x = standardInner.x1 + 4; x < standardInner.x2 - 4; ++x)
                if (s.At(x, y) == colour) first = std::min(first, x);
        return first;
    };
    const int firstDrawn = firstColumn(open, 2, 15);
    EXPECT_GE(firstDrawn, 121);
    EXPECT_LE(firstDrawn, 123);
    const Snapshot& moved = snapshots[1];
    EXPECT_TRUE(Highlighted(moved, standardInner, 2));
    EXPECT_FALSE(Highlighted(moved, standardInner, 1));
    EXPECT_EQ(firstColumn(moved, 2, 15), firstDrawn - 1);
    EXPECT_EQ(firstColumn(moved, 1, 8), firstColumn(open, 1, 8) - 2);

    EXPECT_EQ(open.cursor, "arrow");
    EXPECT_EQ(window->currentZone, 7);
}

TEST_F(SystemMenuTest, ClosingPutsBackTheScreenAndReleasesTheBlock)
{
    Shown();
    const Screen before = Capture();
    const std::size_t free = pc::MemAvail();
    // The caller's text settings, none of them the menu's own.
    graph::SetTextStyle(graph::TRIPLEX_FONT, graph::VERT_DIR, 3);
    graph::SetTextJustify(graph::CENTER_TEXT, graph::BOTTOM_TEXT);
    OpenByKey("key down\nkey down\nkey esc");
    EXPECT_SAME_SCREEN(before, Capture());
    EXPECT_EQ(pc::MemAvail(), free);
    EXPECT_EQ(managerRequest, requestNone);
    graph::TextSettingsType text{};
    graph::GetTextSettings(text);
    EXPECT_EQ(text.font, graph::TRIPLEX_FONT);
    EXPECT_EQ(text.direction, graph::VERT_DIR);
    EXPECT_EQ(text.charSize, 3);
    EXPECT_EQ(text.horiz, graph::CENTER_TEXT);
    EXPECT_EQ(text.vert, graph::BOTTOM_TEXT);
}

struct RuleCase {
    const char* what;
    bool maximized;
    bool canMaximize;
    bool canClose;
    bool canMove;
    bool canResize;
    std::array<bool, 6> enabled;
};

TEST_F(SystemMenuTest, GreysTheItemsThatDoNotApply)
{
    const RuleCase cases[] = {
        {"plain window", false, true, true, true, true, {false, true, true, true, true, true}},
        {"maximized", true, true, true, true, true, {true, false, true, false, false, true}},
        {"no maximizing", false, false, true, true, true, {false, false, true, true, true, true}},
        {"maximized, no maximizing", true, false, true, true, true, {false, false, true, false, false, true}},
        {"fixed", false, true, false, false, false, {false, true, false, false, false, true}},
    };
    for (const RuleCase& c : cases) {
        snapshots.clear();
        Shown();
        window->maximized = c.maximized;
        window->canMaximize = c.canMaximize;
        window->canClose = c.canClose;
        window->canMove = c.canMove;
        window->canResize = c.canResize;
        OpenByKey(SnapLine() + "\nkey esc");
        ASSERT_EQ(snapshots.size(), 1u);
        for (int k = 1; k <= 6; ++k) {
            EXPECT_EQ(TextColours(snapshots[0], standardInner, k), std::set<int>{c.enabled[k - 1] ? 15 : 8})
                << c.what << ", item " << k;
        }
    }
}

struct PlacementCase {
    Rect window;
    Rect menu;
};

TEST_F(SystemMenuTest, StaysOnTheScreenAtTheRightAndBottomEdges)
{
    const PlacementCase cases[] = {
        {{551, 50, 651, 250}, {559, 78, 639, 188}},    // just fits at the right
        {{555, 50, 655, 250}, {499, 78, 579, 188}},    // ends at the box's right edge instead
        {{100, 350, 300, 479}, {108, 248, 188, 358}},  // above the box
        {{555, 350, 655, 479}, {499, 248, 579, 358}},
    };
    for (const PlacementCase& c : cases) {
        snapshots.clear();
        graph::ClearDevice();
        Shown(c.window);
        const Screen before = Capture();
        OpenByKey(SnapLine() + "\nkey esc");
        ASSERT_EQ(snapshots.size(), 1u);
        const std::string what = "window at " + std::to_string(c.window.x1) + ", " + std::to_string(c.window.y1);
        ExpectMenuFrame(snapshots[0], c.menu, what);
        const Rect inner{static_cast<std::int16_t>(c.menu.x1 + 3), static_cast<std::int16_t>(c.menu.y1 + 3),
                         static_cast<std::int16_t>(c.menu.x2 - 3), static_cast<std::int16_t>(c.menu.y2 - 3)};
        EXPECT_TRUE(Highlighted(snapshots[0], inner, 1)) << what;
        EXPECT_SAME_SCREEN(before, Capture());
    }
}

struct ChoiceCase {
    const char* script;
    std::uint16_t request;
    Rect bounds;
    bool maximized;
};

TEST_F(SystemMenuTest, KeysMoveTheHighlightWithWrapAroundAndChooseEnabledItems)
{
    const Rect full{0, 0, 639, 479};
    const ChoiceCase cases[] = {
        {"key esc", requestNone, standardBounds, false},
        {"key up\nkey enter", requestSwitch, standardBounds, false},            // up from 1 to 6
        {"key down\nkey down\nkey enter", requestClose, standardBounds, false},
        {"key up\nkey down\nkey down\nkey enter", requestRepaint, full, true},  // down from 6 to 1
        {"key enter\nkey esc", requestNone, standardBounds, false},             // Enter on the greyed item
        {"key down\nkey down\nkey down\nkey enter\nkey right\nkey right\nkey enter", requestRepaint,
         {102, 50, 302, 250}, false},                                           // Move by keys
        {"key down\nkey down\nkey down\nkey down\nkey enter\nkey left\nkey up\nkey enter", requestRepaint,
         {100, 50, 299, 249}, false},                                           // Resize by keys
        {"key shift+kpplus\nkey enter", requestRepaint, full, true},           // the other key of Down
    };
    for (const ChoiceCase& c : cases) {
        managerRequest = requestNone;
        Shown();
        OpenByKey(c.script);
        EXPECT_EQ(managerRequest, c.request) << c.script;
        EXPECT_EQ(window->bounds, c.bounds) << c.script;
        EXPECT_EQ(window->maximized, c.maximized) << c.script;
    }
}

TEST_F(SystemMenuTest, EveryKeyThatGivesItsCodeOpensTheMenu)
{
    for (const char* chord : {"f3", "ctrl+space", "alt+slash"}) {
        snapshots.clear();
        Shown();
        const Screen before = Capture();
        pc.Append(std::string("key ") + chord + "\n" + SnapLine() + "\nkey esc");
        RunProgram([&] {
            Event ev;
            do {
                PollEvent(ev);
            } while (ev.keyCode == 0);
            window->HandleEvent(ev);
        });
        ASSERT_EQ(snapshots.size(), 1u) << chord;
        ExpectMenuFrame(snapshots[0], standardMenu, chord);
        EXPECT_SAME_SCREEN(before, Capture());
    }
}

TEST_F(SystemMenuTest, RestoreIsTheFirstChoiceOnAMaximizedWindow)
{
    Shown();
    OpenByKey("key down\nkey enter");
    ASSERT_TRUE(window->maximized);
    managerRequest = requestNone;
    // The highlight starts on "Restore", enabled now.
    const Event ev = OpenByKey("key enter");
    EXPECT_EQ(ev.command, cmRestore);
    EXPECT_FALSE(window->maximized);
    EXPECT_EQ(window->bounds, standardBounds);
    EXPECT_EQ(window->oldBounds, (Rect{0, 0, 639, 479}));
    EXPECT_EQ(managerRequest, requestRepaint);
}

// The key that closes the menu is the menu's: it is not left in the event
// for whatever handles the event after the window.
TEST_F(SystemMenuTest, ChoosingUsesUpTheKeyAndLeavesTheCommandSet)
{
    Shown();
    Event ev = OpenByKey("key down\nkey enter");
    EXPECT_EQ(ev.keyCode, 0);
    EXPECT_EQ(ev.charCode, ' ');
    EXPECT_EQ(ev.command, cmMaximize);
    EXPECT_TRUE(window->maximized);
}

TEST_F(SystemMenuTest, PressesChooseInsideTheItemsAndCloseOutsideThem)
{
    const ChoiceCase cases[] = {
        {"press 150 125", requestClose, standardBounds, false},                  // on "Close"
        {"press 150 90\nrelease\nkey esc", requestNone, standardBounds, false},  // greyed: stays open
        {"press 300 300", requestNone, standardBounds, false},                   // outside the window
        {"press 109 130", requestNone, standardBounds, false},                   // on the menu's border
        {"press 200 60", requestNone, standardBounds, false},                    // on the title bar
        {"key down\npress 150 115", requestRepaint, {0, 0, 639, 479}, true},    // boundary row: highlighted item
        {"key up\npress 150 184", requestSwitch, standardBounds, false},         // below the last item
        {"key up\nkey down\npress 300 300", requestNone, standardBounds, false}, // outside, highlight greyed
        // A key moves the highlight off the item under the pointer for one pass only.
        {"move 150 125\nkey up\nkey enter", requestClose, standardBounds, false},
        // "Move" chosen by a press: the keyboard mode sees the press and ends at
        // once. The wait keeps the script going for that one poll.
        {"press 150 140\nwait 1", requestRepaint, standardBounds, false},
    };
    for (const ChoiceCase& c : cases) {
        managerRequest = requestNone;
        Shown();
        const Screen before = Capture();
        OpenByKey(c.script);
        EXPECT_EQ(managerRequest, c.request) << c.script;
        EXPECT_EQ(window->bounds, c.bounds) << c.script;
        EXPECT_EQ(window->maximized, c.maximized) << c.script;
        if (!c.maximized) EXPECT_SAME_SCREEN(before, Capture());
        pc.Append("release");
    }
}

TEST_F(SystemMenuTest, EscWhileAPressOnAGreyedItemIsTheLastConditionCarriesItOut)
{
    Shown();
    Event ev = OpenByKey("press 150 90\nkey esc");
    // "Restore" is carried out and refuses by its own check.
    EXPECT_EQ(ev.command, cmRestore);
    EXPECT_EQ(ev.keyCode, 0);
    EXPECT_EQ(managerRequest, requestNone);
    EXPECT_EQ(window->bounds, standardBounds);
}

TEST_F(SystemMenuTest, OpenedByAPressItWaitsForTheReleaseBeforeFollowingThePointer)
{
    Shown();
    const Screen before = Capture();
    pc.Append("press 116 68\nmove 150 125\n" + SnapLine() + "\nrelease\nkey enter");
    RunProgram([&] {
        Event ev = NextPress();
        window->HandleEvent(ev);
    });
    ASSERT_EQ(snapshots.size(), 1u);
    EXPECT_TRUE(Highlighted(snapshots[0], standardInner, 1));
    EXPECT_FALSE(Highlighted(snapshots[0], standardInner, 3));
    // After the release the item under the pointer takes the highlight,
    // and Enter chooses it.
    EXPECT_EQ(managerRequest, requestClose);
    EXPECT_SAME_SCREEN(before, Capture());
}

TEST_F(SystemMenuTest, PressThatClosesTheMenuGoesOnToTheFrame)
{
    Shown();
    pc.Append("press 200 60\nmove 220 80\nrelease");
    RunProgram([&] {
        Event ev = KeyEvent(61);
        window->HandleEvent(ev);
    });
    // The press on the title bar closed the menu and then moved the window.
    EXPECT_EQ(window->bounds, (Rect{120, 70, 320, 270}));
    EXPECT_EQ(managerRequest, requestRepaint);
}

TEST_F(SystemMenuTest, WithoutHeapForTheSavedScreenTheMenuBeepsAndDoesNotOpen)
{
    Shown();
    pc.machine.heap().SetSize(pc.machine.heap().Size() - pc::MemAvail() + 100);
    const Screen before = Capture();
    const unsigned beeps = Beeps();
    SetMouseCursor(sizeWECursor, 7, 7);

    Event key = KeyEvent(61);
    RunProgram([&] {
        SetMouseCursor(sizeWECursor, 7, 7);
        window->SystemMenu(key);
    });
    EXPECT_EQ(Beeps(), beeps + 1);
    EXPECT_EQ(key.keyCode, 0);
    EXPECT_SAME_SCREEN(before, Capture());
    EXPECT_EQ(CurrentCursorName(), "sizeWE");

    // Opened by a press on the menu box: no pressed box is left behind.
    Event press = Pressed({116, 68});
    RunProgram([&] { window->HandleEvent(press); });
    EXPECT_EQ(Beeps(), beeps + 2);
    EXPECT_SAME_SCREEN(before, Capture());
    EXPECT_EQ(managerRequest, requestNone);
}

}  // namespace
}  // namespace window_tests

}  // namespace kirra
