#include <string>

#include "platform/heap/Heap.h"
#include "tests/window/WindowFixture.h"

namespace kirra {

namespace window_tests {
namespace {

// Construction needs a machine only for the heap that windows live on.
class WindowConstructionTest : public WindowTest {};

struct ConstructionCase {
    Rect asked;
    Rect expected;
};

TEST_F(WindowConstructionTest, WidensOnlyTheRightAndBottomEdgesToTheMinimumSize)
{
    const ConstructionCase cases[] = {
        {{10, 10, 50, 40}, {10, 10, 110, 70}},       // both too small
        {{10, 10, 110, 70}, {10, 10, 110, 70}},      // exactly the minimum is kept
        {{100, 100, 50, 300}, {100, 100, 200, 300}}, // x2 left of x1
        {{0, 0, 639, 20}, {0, 0, 639, 60}},          // only the height is widened
    };
    for (const ConstructionCase& c : cases) {
        TestWindow w(c.asked.x1, c.asked.y1, c.asked.x2, c.asked.y2);
        EXPECT_EQ(w.bounds, c.expected);
        EXPECT_EQ(w.restoreBounds, c.expected);
    }
}

TEST_F(WindowConstructionTest, SetsTheDefaultsOfEveryWindow)
{
    const TestWindow w(1, 2, 300, 400, "Title");
    EXPECT_EQ(w.frameKind, 3);
    EXPECT_EQ(w.title.view(), "Title");
    EXPECT_EQ(w.minWidth, 100);
    EXPECT_EQ(w.minHeight, 60);
    EXPECT_EQ(w.borderWidth, 8);
    EXPECT_TRUE(w.canMaximize && w.canMove && w.canResize && w.canClose);
    EXPECT_FALSE(w.maximized);
    EXPECT_EQ(w.titleColor, 4);
    EXPECT_EQ(w.clientColor, 7);
    EXPECT_EQ(w.titleTextColor, 0);
    EXPECT_EQ(w.currentZone, 0);
    EXPECT_EQ(w.zoneCount, 16);
}

TEST_F(WindowConstructionTest, KeepsAtMost255CharactersOfTheTitle)
{
    const std::string longTitle(300, 'x');
    const TestWindow w(0, 0, 200, 200, longTitle);
    EXPECT_EQ(w.title.view(), longTitle.substr(0, 255));
}

// The push button builds its record itself on an all-zero window.
class ZeroWindow : public Window {
public:
    ZeroWindow() = default;
};

TEST_F(WindowConstructionTest, ProtectedConstructorLeavesEveryFieldZero)
{
    const ZeroWindow w;
    EXPECT_EQ(w.bounds, Rect{});
    EXPECT_EQ(w.restoreBounds, Rect{});
    EXPECT_TRUE(w.title.empty());
    EXPECT_EQ(w.minWidth, 0);
    EXPECT_EQ(w.minHeight, 0);
    EXPECT_EQ(w.borderWidth, 0);
    EXPECT_FALSE(w.canMaximize || w.canMove || w.canResize || w.canClose || w.maximized);
    EXPECT_EQ(w.titleColor, 0);
    EXPECT_EQ(w.clientColor, 0);
    EXPECT_EQ(w.zoneCount, 0);
}

TEST_F(WindowConstructionTest, WindowsLiveOnTheEmulatedHeap)
{
    const std::size_t before = pc::MemAvail();
    auto* w = new TestWindow(0, 0, 200, 200);
    ASSERT_NE(w, nullptr);
    EXPECT_LE(pc::MemAvail() + sizeof(TestWindow), before);
    delete w;
    EXPECT_EQ(pc::MemAvail(), before);

    // An exhausted heap yields no window rather than a crash.
    pc.machine.heap().SetSize(pc.machine.heap().Size() - pc::MemAvail() + 16);
    EXPECT_EQ(new TestWindow(0, 0, 200, 200), nullptr);
}

struct ClampCase {
    Rect extent;
    Rect r;
    Rect expected;
};

TEST_F(WindowConstructionTest, ClampRectCutsEachCoordinateIntoTheExtentsSize)
{
    const ClampCase cases[] = {
        {{0, 0, 639, 479}, {-20, 10, 700, 500}, {0, 10, 639, 479}},
        {{8, 30, 191, 291}, {170, -5, 250, 300}, {170, 0, 183, 261}},
        // A rectangle wholly outside collapses onto the edge instead of moving.
        {{0, 0, 100, 100}, {150, 150, 200, 220}, {100, 100, 100, 100}},
        {{0, 0, 100, 100}, {-50, -40, -10, -5}, {0, 0, 0, 0}},
        // An extent whose size is negative: the upper bound, tested last, wins.
        {{10, 10, 0, 0}, {5, -5, -20, 3}, {-10, -10, -10, -10}},
    };
    TestWindow w(0, 0, 200, 200);
    for (const ClampCase& c : cases) {
        Rect r = c.r;
        w.ClampRect(c.extent, r);
        EXPECT_EQ(r, c.expected);
    }
}

struct MapCase {
    Rect local;
    Rect expected;
};

TEST_F(WindowConstructionTest, MapRectTurnsClientCoordinatesIntoClampedScreenCoordinates)
{
    TestWindow w(100, 100, 300, 300);
    w.client = Rect{108, 130, 291, 291};
    const MapCase cases[] = {
        {{-5, 0, 500, 10}, {108, 130, 291, 140}},
        {{0, 0, 0, 0}, {108, 130, 108, 130}},
        {{183, 161, 184, 162}, {291, 291, 291, 291}},
        {{-1000, -1000, 1000, 1000}, {108, 130, 291, 291}},
        {{500, 170, 600, 180}, {291, 291, 291, 291}},
    };
    for (const MapCase& c : cases) {
        Rect s{};
        w.MapRect(c.local, s);
        EXPECT_EQ(s, c.expected);
    }

    // A client area turned inside out, as in a window too small for its
    // frame: the lower bound, tested last, wins.
    w.client = Rect{200, 100, 150, 90};
    const MapCase inverted[] = {
        {{-300, 5, 400, -50}, {200, 100, 200, 100}},
    };
    for (const MapCase& c : inverted) {
        Rect s{};
        w.MapRect(c.local, s);
        EXPECT_EQ(s, c.expected);
    }
}

TEST_F(WindowConstructionTest, ShiftMovesByMinusDeltaAndUnshiftUndoesTheLatestShift)
{
    TestWindow w(200, 100, 300, 300);
    w.oldBounds = Rect{1, 2, 3, 4};
    w.Shift(Point{100, 50});
    EXPECT_EQ(w.bounds, (Rect{100, 50, 200, 250}));
    w.Unshift();
    EXPECT_EQ(w.bounds, (Rect{200, 100, 300, 300}));

    w.Shift(Point{100, 50});
    w.Shift(Point{-10, 10});
    EXPECT_EQ(w.bounds, (Rect{110, 40, 210, 240}));
    w.Unshift();
    EXPECT_EQ(w.bounds, (Rect{100, 50, 200, 250}));
    // The rectangles the window keeps for others stay.
    EXPECT_EQ(w.oldBounds, (Rect{1, 2, 3, 4}));
    EXPECT_EQ(w.restoreBounds, (Rect{200, 100, 300, 300}));
}

// The manager shifts a window, draws it into a viewport and unshifts it; the
// frame the drawing laid out for the shifted place must not stay behind, and
// one that was never laid out (a push button's) must not drift.
TEST_F(WindowConstructionTest, UnshiftGivesTheWholeFrameBackWhetherOrNotTheWindowWasDrawnShifted)
{
    struct Frame {
        Rect client, menuBox, zoomBox, titleBar, zone1, zone12, lastZone;
        explicit Frame(const Window& w)
            : client(w.client), menuBox(w.menuBox), zoomBox(w.zoomBox), titleBar(w.titleBar), zone1(w.borderZones[1]),
              zone12(w.borderZones[12]), lastZone(w.zoneRects[16])
        {
        }
        bool operator==(const Frame&) const = default;
    };
    for (const bool drawnShifted : {true, false}) {
        SCOPED_TRACE(drawnShifted ? "drawn while shifted" : "not drawn");
        TestWindow& w = Shown(Rect{200, 100, 300, 300});
        const Frame laidOut(w);
        w.Shift(Point{150, 60});
        if (drawnShifted) w.Draw();
        EXPECT_EQ(w.client.x1, 58);
        w.Unshift();
        EXPECT_EQ(w.bounds, (Rect{200, 100, 300, 300}));
        EXPECT_TRUE(Frame(w) == laidOut);
        EXPECT_EQ(w.client, (Rect{208, 128, 292, 292}));
    }
}

TEST_F(WindowConstructionTest, SettersStoreTheirArgumentAndNothingElse)
{
    TestWindow w(0, 0, 200, 200);
    w.SetBounds(Rect{5, 6, 20, 30});  // below the minimum size, stored as it is
    EXPECT_EQ(w.bounds, (Rect{5, 6, 20, 30}));
    EXPECT_EQ(w.restoreBounds, (Rect{0, 0, 200, 200}));

    w.SetMinSize(Point{300, 400});
    EXPECT_EQ(w.minWidth, 300);
    EXPECT_EQ(w.minHeight, 400);
    EXPECT_EQ(w.bounds, (Rect{5, 6, 20, 30}));

    w.SetCanMaximize(false);
    w.SetCanMove(false);
    w.SetCanResize(false);
    w.SetCanClose(false);
    EXPECT_FALSE(w.canMaximize || w.canMove || w.canResize || w.canClose);

    w.SetOwnerRect(Rect{1, 2, 3, 4});
    EXPECT_EQ(w.ownerRect, (Rect{1, 2, 3, 4}));

    w.client = Rect{108, 78, 292, 242};
    Rect extent{9, 9, 9, 9};
    w.GetExtent(extent);
    EXPECT_EQ(extent, (Rect{0, 0, 184, 164}));
}

}  // namespace
}  // namespace window_tests

}  // namespace kirra
