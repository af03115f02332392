#include <array>
#include <string_view>

#include "tests/window/WindowFixture.h"

namespace kirra {

namespace window_tests {
namespace {

class WindowFrameTest : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        window.reset(new TestWindow(standardBounds.x1, standardBounds.y1, standardBounds.x2, standardBounds.y2));
        window->CalcFrame();
    }
};

TEST_F(WindowFrameTest, LaysOutTheTitleRowAndClientArea)
{
    EXPECT_EQ(window->titleBar, (Rect{124, 58, 276, 78}));
    EXPECT_EQ(window->menuBox, (Rect{108, 58, 124, 78}));
    EXPECT_EQ(window->zoomBox, (Rect{276, 58, 292, 78}));
    EXPECT_EQ(window->client, (Rect{108, 78, 292, 242}));
}

TEST_F(WindowFrameTest, CutsTheBorderIntoTwelveZonesInTheirFixedOrder)
{
    const std::array<Rect, 12> expected{{
        {100, 50, 108, 74},    // top-left, upright leg
        {100, 50, 124, 58},    // top-left, lying leg
        {124, 50, 276, 58},    // top edge
        {276, 50, 300, 58},    // top-right, lying leg
        {292, 58, 300, 74},    // top-right, upright leg
        {292, 74, 300, 226},   // right edge
        {292, 226, 300, 250},  // bottom-right, upright leg
        {276, 242, 300, 250},  // bottom-right, lying leg
        {124, 242, 276, 250},  // bottom edge
        {100, 242, 124, 250},  // bottom-left, lying leg
        {100, 226, 108, 242},  // bottom-left, upright leg
        {100, 74, 108, 226},   // left edge
    }};
    for (std::size_t i = 1; i <= 12; ++i) EXPECT_EQ(window->borderZones[i], expected[i - 1]) << "zone " << i;
}

TEST_F(WindowFrameTest, GivesEachCursorZoneItsRectangleShapeAndHotSpot)
{
    struct Look {
        const CursorShape* shape;
        Point hotSpot;
    };
    const Look arrow{&arrowCursor, {1, 1}};
    const std::array<Look, 16> looks{{
        {&moveCursor, {7, 7}}, arrow, arrow, arrow,
        {&sizeNWSECursor, {7, 7}}, {&sizeNWSECursor, {7, 7}}, {&sizeNSCursor, {7, 7}},
        {&sizeNESWCursor, {7, 7}}, {&sizeNESWCursor, {7, 7}}, {&sizeWECursor, {7, 7}},
        {&sizeNWSECursor, {7, 7}}, {&sizeNWSECursor, {7, 7}}, {&sizeNSCursor, {7, 7}},
        {&sizeNESWCursor, {7, 7}}, {&sizeNESWCursor, {7, 7}}, {&sizeWECursor, {7, 7}},
    }};
    const std::array<Rect, 4> titleRow{window->titleBar, window->menuBox, window->zoomBox, window->client};
    for (std::size_t k = 1; k <= 16; ++k) {
        const Rect expected = k <= 4 ? titleRow[k - 1] : window->borderZones[k - 4];
        EXPECT_EQ(window->zoneRects[k], expected) << "zone " << k;
        EXPECT_TRUE(window->zoneCursors[k] == *looks[k - 1].shape) << "zone " << k;
        EXPECT_EQ(window->zoneHotspots[k], looks[k - 1].hotSpot) << "zone " << k;
    }
    EXPECT_EQ(window->zoneCount, 16);
    EXPECT_EQ(window->currentZone, 0);
}

TEST_F(WindowFrameTest, EveryPixelOfTheWindowLiesInSomeZone)
{
    for (std::int16_t y = standardBounds.y1; y <= standardBounds.y2; ++y) {
        for (std::int16_t x = standardBounds.x1; x <= standardBounds.x2; ++x) {
            bool covered = false;
            for (std::size_t k = 1; k <= 16 && !covered; ++k) covered = PointInRect(Point{x, y}, window->zoneRects[k]);
            ASSERT_TRUE(covered) << "(" << x << ", " << y << ")";
        }
    }
}

TEST_F(WindowFrameTest, FollowsTheCurrentBoundsAndLeavesTheTextSettingsAlone)
{
    graph::SetTextStyle(graph::TRIPLEX_FONT, graph::VERT_DIR, 3);
    graph::SetTextJustify(graph::CENTER_TEXT, graph::BOTTOM_TEXT);
    window->SetBounds(Rect{0, 0, 639, 479});
    window->CalcFrame();
    EXPECT_EQ(window->titleBar, (Rect{24, 8, 615, 28}));
    EXPECT_EQ(window->client, (Rect{8, 28, 631, 471}));
    EXPECT_EQ(window->borderZones[7], (Rect{631, 455, 639, 479}));

    graph::TextSettingsType after{};
    graph::GetTextSettings(after);
    EXPECT_EQ(after.font, graph::TRIPLEX_FONT);
    EXPECT_EQ(after.direction, graph::VERT_DIR);
    EXPECT_EQ(after.charSize, 3);
    EXPECT_EQ(after.horiz, graph::CENTER_TEXT);
    EXPECT_EQ(after.vert, graph::BOTTOM_TEXT);
}

// A shape that is none of the six, so that every row below sees its own
// effect and not the previous row's.
const CursorShape unrelatedCursor{};

struct TrackCase {
    Point where;
    std::string_view cursor;
    std::uint16_t zone;
};

TEST_F(WindowFrameTest, PointerTakesTheShapeOfTheZoneUnderItAndTheLaterZoneWinsOnSharedEdges)
{
    const TrackCase cases[] = {
        {{200, 60}, "move", 1},       // title bar
        {{110, 60}, "arrow", 2},      // menu box
        {{124, 60}, "arrow", 2},      // title bar and menu box share this column
        {{276, 60}, "arrow", 3},      // title bar and zoom box
        {{200, 150}, "arrow", 4},     // client
        {{104, 60}, "sizeNWSE", 5},   // top-left upright leg
        {{100, 50}, "sizeNWSE", 6},   // the corner pixel lies in both legs
        {{124, 52}, "sizeNS", 7},     // corner leg and top edge
        {{200, 52}, "sizeNS", 7},     // top edge
        {{296, 52}, "sizeNESW", 8},   // top-right lying leg
        {{296, 60}, "sizeNESW", 9},   // top-right upright leg
        {{296, 74}, "sizeWE", 10},    // corner leg and right edge
        {{296, 150}, "sizeWE", 10},   // right edge
        {{292, 150}, "sizeWE", 10},   // client and right edge
        {{296, 230}, "sizeNWSE", 11}, // bottom-right upright leg
        {{296, 246}, "sizeNWSE", 12}, // both bottom-right legs
        {{200, 242}, "sizeNS", 13},   // client and bottom edge
        {{104, 246}, "sizeNESW", 14}, // bottom-left lying leg
        {{104, 230}, "sizeNESW", 15}, // bottom-left upright leg
        {{108, 150}, "sizeWE", 16},   // client and left edge
    };
    for (const TrackCase& c : cases) {
        window->currentZone = 0;
        SetMouseCursor(unrelatedCursor, 0, 0);
        Event ev = Moved(c.where);
        window->HandleEvent(ev);
        EXPECT_EQ(CurrentCursorName(), c.cursor) << "at (" << c.where.x << ", " << c.where.y << ")";
        EXPECT_EQ(window->currentZone, c.zone) << "at (" << c.where.x << ", " << c.where.y << ")";
    }
}

TEST_F(WindowFrameTest, HotSpotFollowsTheShape)
{
    Event onTitle = Moved({200, 60});
    window->HandleEvent(onTitle);
    EXPECT_EQ(pc.machine.mouse().HotSpotX(), 7);
    EXPECT_EQ(pc.machine.mouse().HotSpotY(), 7);
    Event onClient = Moved({200, 150});
    window->HandleEvent(onClient);
    EXPECT_EQ(pc.machine.mouse().HotSpotX(), 1);
    EXPECT_EQ(pc.machine.mouse().HotSpotY(), 1);
}

TEST_F(WindowFrameTest, OnASharedEdgeBothShapesAreSetAgainOnEveryMovement)
{
    Event first = Moved({124, 60});
    window->HandleEvent(first);
    ASSERT_EQ(window->currentZone, 2);
    // Something else changes the shape without telling the tracking; the
    // next movement on the edge sets the title bar's and then the box's.
    SetMouseCursor(sizeWECursor, 7, 7);
    Event again = Moved({124, 60});
    window->HandleEvent(again);
    EXPECT_EQ(CurrentCursorName(), "arrow");
    EXPECT_EQ(window->currentZone, 2);
}

TEST_F(WindowFrameTest, LeavingTheWindowSetsTheArrowOnce)
{
    Event inside = Moved({200, 60});
    window->HandleEvent(inside);
    ASSERT_EQ(CurrentCursorName(), "move");

    Event outside = Moved({50, 20});
    window->HandleEvent(outside);
    EXPECT_EQ(CurrentCursorName(), "arrow");
    EXPECT_EQ(window->currentZone, 0);

    // Once the arrow is set, movement outside sets nothing.
    SetMouseCursor(sizeNSCursor, 7, 7);
    Event further = Moved({40, 10});
    window->HandleEvent(further);
    EXPECT_EQ(CurrentCursorName(), "sizeNS");
}

TEST_F(WindowFrameTest, ZoneAlreadyShownIsNotSetAgain)
{
    Event first = Moved({200, 60});
    window->HandleEvent(first);
    SetMouseCursor(sizeNSCursor, 7, 7);
    Event second = Moved({210, 62});
    window->HandleEvent(second);
    EXPECT_EQ(CurrentCursorName(), "sizeNS");
    EXPECT_EQ(window->currentZone, 1);
}

TEST_F(WindowFrameTest, TrackingShowsTheResizeShapesWhateverTheFlags)
{
    window->maximized = true;
    window->SetCanResize(false);
    window->SetCanMove(false);
    Event ev = Moved({296, 150});
    window->HandleEvent(ev);
    EXPECT_EQ(CurrentCursorName(), "sizeWE");
}

}  // namespace
}  // namespace window_tests

}  // namespace kirra
