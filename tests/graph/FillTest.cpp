#include <vector>

#include "tests/graph/GraphFixture.h"

namespace kirra {

namespace graph_test {
namespace {

using namespace graph;

class FillTest : public GraphTest {
protected:
    // Every pixel of the screen: colour inside the box (absolute, inclusive),
    // 0 elsewhere.
    void ExpectOnlyBox(int x1, int y1, int x2, int y2, int color)
    {
        const auto screen = Screen();
        for (int y = 0; y < pc::screenHeight; ++y) {
            for (int x = 0; x < pc::screenWidth; ++x) {
                const bool inside = x >= x1 && x <= x2 && y >= y1 && y <= y2;
                ASSERT_EQ(screen[static_cast<std::size_t>(y) * 640 + static_cast<std::size_t>(x)], inside ? color : 0)
                    << x << "," << y;
            }
        }
    }
};

TEST_F(FillTest, BarFillsBothEdgesWithoutOutline)
{
    struct Case {
        int x1, y1, x2, y2;
    };
    const Case cases[] = {{10, 10, 19, 14}, {19, 14, 10, 10}, {19, 10, 10, 14}, {5, 5, 5, 5}, {0, 0, 639, 479},
                          {-20, -20, 3, 4}, {630, 470, 900, 900}};
    SetColor(RED);
    SetLineStyle(DOTTED_LINE, 0, THICK_WIDTH);
    SetWriteMode(XOR_PUT);  // Bars ignore the write mode.
    SetFillStyle(SOLID_FILL, GREEN);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x1 << "," << c.y1 << " - " << c.x2 << "," << c.y2);
        ClearDevice();
        Bar(c.x1, c.y1, c.x2, c.y2);
        Bar(c.x1, c.y1, c.x2, c.y2);
        ExpectOnlyBox(std::max(0, std::min(c.x1, c.x2)), std::max(0, std::min(c.y1, c.y2)),
                      std::min(639, std::max(c.x1, c.x2)), std::min(479, std::max(c.y1, c.y2)), GREEN);
    }
    SetWriteMode(COPY_PUT);
}

// A polygon given by a rectangle's corners covers exactly the bar of those
// corners, whatever their order and however the polygon is listed.
TEST_F(FillTest, FillPolyOfRectangleCornersEqualsBar)
{
    struct Case {
        std::vector<PointType> points;
    };
    const Case cases[] = {
        {{{10, 20}, {50, 20}, {50, 40}, {10, 40}}},
        {{{10, 20}, {10, 40}, {50, 40}, {50, 20}}},
        {{{50, 40}, {10, 40}, {10, 20}, {50, 20}}},
        {{{10, 20}, {50, 20}, {50, 40}, {10, 40}, {10, 20}}},  // Closed by the caller.
        {{{10, 20}, {30, 20}, {50, 20}, {50, 40}, {10, 40}}},  // A point in the middle of a side.
    };
    SetColor(BLUE);
    SetFillStyle(SOLID_FILL, BLUE);
    for (const Case& c : cases) {
        ClearDevice();
        FillPoly(static_cast<int>(c.points.size()), c.points.data());
        ExpectOnlyBox(10, 20, 50, 40, BLUE);
    }
    // With the outline in another colour, the border shows it and the inside
    // is the fill.
    ClearDevice();
    SetColor(WHITE);
    SetFillStyle(SOLID_FILL, RED);
    FillPoly(4, cases[0].points.data());
    EXPECT_EQ(At(10, 20), WHITE);
    EXPECT_EQ(At(30, 40), WHITE);
    EXPECT_EQ(At(50, 30), WHITE);
    EXPECT_EQ(At(11, 21), RED);
    EXPECT_EQ(At(49, 39), RED);
    EXPECT_EQ(At(9, 20), BLACK);
    EXPECT_EQ(At(51, 41), BLACK);
}

TEST_F(FillTest, FillPolyFollowsTheEvenOddRuleOverPixelCentres)
{
    SetColor(WHITE);
    SetFillStyle(SOLID_FILL, RED);
    // A triangle: its inside and its slanted edge.
    const PointType triangle[] = {{100, 100}, {200, 100}, {100, 200}};
    FillPoly(3, triangle);
    EXPECT_EQ(At(120, 120), RED);
    EXPECT_EQ(At(150, 150), WHITE);  // On the hypotenuse x + y = 300.
    EXPECT_EQ(At(149, 150), RED);
    EXPECT_EQ(At(160, 160), BLACK);
    EXPECT_EQ(At(100, 150), WHITE);

    // A five-pointed star drawn as one self-crossing path: its points are
    // inside, its centre is crossed twice and stays empty.
    ClearDevice();
    SetColor(YELLOW);
    const PointType star[] = {{300, 100}, {359, 281}, {205, 169}, {395, 169}, {241, 281}};
    FillPoly(5, star);
    EXPECT_EQ(At(300, 120), RED);  // Top point.
    EXPECT_EQ(At(220, 172), RED);  // Left point.
    EXPECT_EQ(At(300, 200), BLACK);  // Centre.
    EXPECT_EQ(At(300, 300), BLACK);  // Below the star.

    // A bow tie: both wings fill, pixels beside the crossing do not.
    ClearDevice();
    SetColor(RED);
    const PointType bow[] = {{400, 300}, {500, 400}, {500, 300}, {400, 400}};
    FillPoly(4, bow);
    EXPECT_EQ(At(410, 350), RED);
    EXPECT_EQ(At(490, 350), RED);
    EXPECT_EQ(At(450, 310), BLACK);
    EXPECT_EQ(At(450, 390), BLACK);
    EXPECT_EQ(At(450, 350), RED);  // The crossing lies on both edges.
}

TEST_F(FillTest, FillPolyOutlineUsesLineStyleButNotWriteMode)
{
    SetFillStyle(EMPTY_FILL, RED);
    SetColor(WHITE);
    SetLineStyle(DOTTED_LINE, 0, NORM_WIDTH);
    SetWriteMode(XOR_PUT);
    const PointType points[] = {{10, 10}, {40, 10}, {40, 30}, {10, 30}};
    Scribble();
    FillPoly(4, points);
    FillPoly(4, points);  // A second pass leaves the same pixels.
    SetWriteMode(COPY_PUT);
    // Top edge dotted from its first point; between the dots, the empty fill
    // (its last pixel is the first of the right edge).
    for (int i = 0; i < 30; ++i) EXPECT_EQ(At(10 + i, 10), i % 4 < 2 ? WHITE : BLACK) << i;
    EXPECT_EQ(At(25, 20), BLACK);
    EXPECT_NE(At(9, 20), BLACK);
}

TEST_F(FillTest, BadPolygonsAreRefused)
{
    FillPoly(0, nullptr);
    EXPECT_EQ(GraphResult(), grError);
    const PointType one[] = {{5, 5}};
    FillPoly(-3, one);
    EXPECT_EQ(GraphResult(), grError);
    FillPoly(1, one);  // A single point is drawn as one.
    EXPECT_EQ(GraphResult(), grOk);
    EXPECT_EQ(At(5, 5), WHITE);
}

// Patterns are laid from the screen's top-left corner, not the shape's, the
// most significant bit leftmost; 0 bits write the background 0.
TEST_F(FillTest, PatternsAreAnchoredToTheScreen)
{
    struct Case {
        int style;
        std::uint8_t rows[8];
    };
    const Case cases[] = {
        {EMPTY_FILL, {0, 0, 0, 0, 0, 0, 0, 0}},
        {LINE_FILL, {0xFF, 0xFF, 0, 0, 0xFF, 0xFF, 0, 0}},
        {LTSLASH_FILL, {0x01, 0x02, 0x04, 0x08, 0x10, 0x20, 0x40, 0x80}},
        {SLASH_FILL, {0xE0, 0xC1, 0x83, 0x07, 0x0E, 0x1C, 0x38, 0x70}},
        {BKSLASH_FILL, {0xF0, 0x78, 0x3C, 0x1E, 0x0F, 0x87, 0xC3, 0xE1}},
        {LTBKSLASH_FILL, {0xA5, 0xD2, 0x69, 0xB4, 0x5A, 0x2D, 0x96, 0x4B}},
        {HATCH_FILL, {0xFF, 0x88, 0x88, 0x88, 0xFF, 0x88, 0x88, 0x88}},
        {XHATCH_FILL, {0x81, 0x42, 0x24, 0x18, 0x18, 0x24, 0x42, 0x81}},
        {INTERLEAVE_FILL, {0xCC, 0x33, 0xCC, 0x33, 0xCC, 0x33, 0xCC, 0x33}},
        {WIDE_DOT_FILL, {0x80, 0, 0x08, 0, 0x80, 0, 0x08, 0}},
        {CLOSE_DOT_FILL, {0x88, 0, 0x22, 0, 0x88, 0, 0x22, 0}},
        {USER_FILL, {0x12, 0x34, 0x56, 0x78, 0x9A, 0xBC, 0xDE, 0xF0}},
    };
    SetViewPort(13, 21, 200, 200, true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.style);
        Scribble();
        if (c.style == USER_FILL) {
            SetFillPattern(c.rows, LIGHTGREEN);
        } else {
            SetFillStyle(c.style, LIGHTGREEN);
        }
        Bar(0, 0, 20, 17);  // Absolute 13..33 x 21..38.
        const PointType tri[] = {{40, 0}, {80, 0}, {40, 40}};
        FillPoly(3, tri);
        for (int y = 21; y <= 38; ++y) {
            for (int x = 13; x <= 33; ++x) {
                const bool on = (c.rows[y % 8] >> (7 - x % 8)) & 1u;
                ASSERT_EQ(At(x, y), on ? LIGHTGREEN : BLACK) << x << "," << y;
            }
        }
        // Inside the triangle (away from its white outline) the same rule.
        for (int y = 25; y <= 35; ++y) {
            for (int x = 56; x <= 60; ++x) {
                const bool on = (c.rows[y % 8] >> (7 - x % 8)) & 1u;
                ASSERT_EQ(At(x, y), on ? LIGHTGREEN : BLACK) << x << "," << y;
            }
        }
    }
}

TEST_F(FillTest, ViewportOffsetsClipsAndClears)
{
    Scribble();
    const auto before = Screen();
    SetViewPort(100, 50, 199, 149, true);
    EXPECT_EQ(GetX(), 0);
    SetFillStyle(SOLID_FILL, YELLOW);
    Bar(-10, -10, 10, 5);  // Clipped at the viewport's top-left.
    EXPECT_EQ(At(100, 50), YELLOW);
    EXPECT_EQ(At(110, 55), YELLOW);
    EXPECT_EQ(At(111, 55), before[55 * 640 + 111]);
    EXPECT_EQ(At(99, 50), before[50 * 640 + 99]);
    EXPECT_EQ(At(100, 49), before[49 * 640 + 100]);

    PutPixel(0, 0, RED);
    EXPECT_EQ(At(100, 50), RED);
    EXPECT_EQ(GetPixel(0, 0), RED);
    PutPixel(-1, 0, RED);  // Outside the viewport: clipped.
    EXPECT_EQ(At(99, 50), before[50 * 640 + 99]);
    EXPECT_EQ(GetPixel(-1, 0), before[50 * 640 + 99]) << "reading is not clipped";
    EXPECT_EQ(GetPixel(-101, 0), 0) << "off the screen";
    EXPECT_EQ(GetPixel(540, 0), 0);
    EXPECT_EQ(GetPixel(0, 430), 0);
    SetWriteMode(XOR_PUT);
    PutPixel(1, 1, GREEN);  // PutPixel ignores the write mode.
    PutPixel(1, 1, GREEN);
    SetWriteMode(COPY_PUT);
    EXPECT_EQ(GetPixel(1, 1), GREEN);
    PutPixel(2, 2, 0x1F);  // Only four planes.
    EXPECT_EQ(GetPixel(2, 2), 15);

    MoveTo(30, 40);
    ClearViewPort();
    EXPECT_EQ(GetX(), 0);
    EXPECT_EQ(GetY(), 0);
    const auto after = Screen();
    for (int y = 0; y < pc::screenHeight; ++y) {
        for (int x = 0; x < pc::screenWidth; ++x) {
            const std::size_t i = static_cast<std::size_t>(y) * 640 + static_cast<std::size_t>(x);
            const bool inside = x >= 100 && x <= 199 && y >= 50 && y <= 149;
            ASSERT_EQ(after[i], inside ? 0 : before[i]) << x << "," << y;
        }
    }

    // Without clipping, drawing leaves the viewport but still not the screen.
    SetViewPort(100, 50, 199, 149, false);
    Bar(-200, -100, 10, 10);
    EXPECT_EQ(At(0, 0), YELLOW);
    EXPECT_EQ(At(110, 60), YELLOW);
    MoveTo(3, 3);
    ClearDevice();
    EXPECT_EQ(GetX(), 0);
    for (const std::uint8_t p : Screen()) ASSERT_EQ(p, 0);
}

}  // namespace
}  // namespace graph_test

}  // namespace kirra
