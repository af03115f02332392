#include <algorithm>
#include <climits>
#include <cstdlib>
#include <functional>
#include <set>
#include <utility>
#include <vector>

#include "tests/graph/GraphFixture.h"

namespace kirra {

namespace graph_test {
namespace {

using namespace graph;
using Points = std::set<std::pair<int, int>>;

Points Lit(const std::vector<std::uint8_t>& screen)
{
    Points out;
    for (int y = 0; y < pc::screenHeight; ++y) {
        for (int x = 0; x < pc::screenWidth; ++x) {
            if (screen[static_cast<std::size_t>(y) * pc::screenWidth + static_cast<std::size_t>(x)] != 0) {
                out.insert({x, y});
            }
        }
    }
    return out;
}

class LineTest : public GraphTest {
protected:
    // The pixels a thin solid line covers on a black screen.
    Points Cover(int x1, int y1, int x2, int y2)
    {
        ClearDevice();
        Line(x1, y1, x2, y2);
        return Lit(Screen());
    }
};

TEST_F(LineTest, EndPointsAndSlopes)
{
    struct Case {
        int x1, y1, x2, y2;
    };
    const Case cases[] = {
        {10, 10, 10, 10},  {10, 10, 60, 10},  {60, 10, 10, 10},  {10, 10, 10, 60},  {10, 60, 10, 10},
        {10, 10, 60, 60},  {60, 60, 10, 10},  {10, 60, 60, 10},  {10, 10, 110, 37}, {110, 37, 10, 10},
        {10, 10, 37, 110}, {37, 110, 10, 10}, {200, 5, 3, 90},   {3, 90, 200, 5},   {0, 0, 639, 479},
        {639, 0, 0, 479},  {5, 5, 6, 400},    {5, 5, 400, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x1 << "," << c.y1 << " - " << c.x2 << "," << c.y2);
        const Points p = Cover(c.x1, c.y1, c.x2, c.y2);
        const int dx = std::abs(c.x2 - c.x1);
        const int dy = std::abs(c.y2 - c.y1);
        EXPECT_EQ(p.size(), static_cast<std::size_t>(std::max(dx, dy) + 1));
        EXPECT_TRUE(p.count({c.x1, c.y1}));
        EXPECT_TRUE(p.count({c.x2, c.y2}));
        // One pixel per step of the major axis, each within half a pixel of
        // the true line, so the line is connected and straight.
        for (const auto& [x, y] : p) {
            EXPECT_GE(x, std::min(c.x1, c.x2));
            EXPECT_LE(x, std::max(c.x1, c.x2));
            const long long cross = static_cast<long long>(x - c.x1) * (c.y2 - c.y1) -
                                    static_cast<long long>(y - c.y1) * (c.x2 - c.x1);
            EXPECT_LE(2 * std::llabs(cross), std::max(dx, dy)) << x << "," << y;
        }
        // The reverse line covers the same pixels.
        EXPECT_EQ(Cover(c.x2, c.y2, c.x1, c.y1), p);
    }
    // A line whose exact course never falls halfway between two pixels.
    EXPECT_EQ(Cover(0, 0, 5, 2), (Points{{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 2}, {5, 2}}));
}

TEST_F(LineTest, LineMovesNothingLineToMovesTheCurrentPosition)
{
    SetViewPort(100, 100, 300, 300, true);
    MoveTo(10, 20);
    Line(0, 0, 50, 50);
    EXPECT_EQ(GetX(), 10);
    EXPECT_EQ(GetY(), 20);
    LineTo(40, 20);
    EXPECT_EQ(GetX(), 40);
    EXPECT_EQ(GetY(), 20);
    EXPECT_EQ(At(110, 120), WHITE);
    EXPECT_EQ(At(140, 120), WHITE);
    Rectangle(1, 2, 3, 4);
    EXPECT_EQ(GetX(), 40);
    EXPECT_EQ(GetY(), 20);
}

// Along a line, step i is plotted when bit 15 - i % 16 of the style is set,
// counted from the first end point given, whatever the direction.
TEST_F(LineTest, StylePatternsStartAtTheFirstEndPoint)
{
    struct Case {
        int style;
        unsigned user;
        unsigned word;
    };
    const Case cases[] = {
        {SOLID_LINE, 0, 0xFFFF}, {DOTTED_LINE, 0, 0xCCCC},     {CENTER_LINE, 0, 0xFC78},
        {DASHED_LINE, 0, 0xF8F8}, {USERBIT_LINE, 0x8001, 0x8001}, {USERBIT_LINE, 0x3333, 0x3333},
    };
    struct Direction {
        int x1, y1, dx, dy;
    };
    const Direction directions[] = {{10, 10, 1, 0}, {80, 12, -1, 0}, {20, 30, 0, 1}, {30, 90, 0, -1},
                                    {100, 100, 1, 1}, {200, 100, -1, 1}};
    for (const Case& c : cases) {
        for (const Direction& d : directions) {
            SCOPED_TRACE(testing::Message() << "style " << c.style << " dir " << d.dx << "," << d.dy);
            ClearDevice();
            SetLineStyle(c.style, c.user, NORM_WIDTH);
            const int steps = 37;
            Line(d.x1, d.y1, d.x1 + d.dx * steps, d.y1 + d.dy * steps);
            for (int i = 0; i <= steps; ++i) {
                const bool on = (c.word >> (15 - i % 16)) & 1u;
                EXPECT_EQ(At(d.x1 + d.dx * i, d.y1 + d.dy * i), on ? WHITE : BLACK) << "step " << i;
            }
        }
    }
}

TEST_F(LineTest, RectangleSidesRestartTheStyle)
{
    SetLineStyle(DOTTED_LINE, 0, NORM_WIDTH);
    Rectangle(10, 20, 19, 27);
    // Clockwise from the top-left corner; every side starts on a set bit, so
    // the corners are lit whatever a side's last bit is.
    for (int i = 0; i <= 9; ++i) EXPECT_EQ(At(10 + i, 20) != 0, i % 4 < 2) << "top " << i;
    for (int i = 1; i <= 6; ++i) EXPECT_EQ(At(19, 20 + i) != 0, i % 4 < 2) << "right " << i;
    for (int i = 0; i <= 9; ++i) EXPECT_EQ(At(19 - i, 27) != 0, i % 4 < 2) << "bottom " << i;
    for (int i = 1; i <= 6; ++i) EXPECT_EQ(At(10, 27 - i) != 0, i % 4 < 2) << "left " << i;
    EXPECT_NE(At(19, 27), 0);
    // Swapped corners draw the same rectangle.
    const auto once = Screen();
    ClearDevice();
    Rectangle(19, 27, 10, 20);
    EXPECT_EQ(Screen(), once);
}

TEST_F(LineTest, ThickLinesWidenAcrossTheirDirection)
{
    SetLineStyle(SOLID_LINE, 0, THICK_WIDTH);
    struct Case {
        int x1, y1, x2, y2;
        bool acrossIsVertical;  // The extra pixels sit above and below.
    };
    const Case cases[] = {
        {50, 50, 150, 50, true},  {50, 50, 150, 90, true},  {150, 90, 50, 50, true},
        {50, 50, 50, 150, false}, {50, 50, 90, 150, false}, {50, 50, 150, 150, false},
        {70, 70, 70, 70, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x1 << "," << c.y1 << " - " << c.x2 << "," << c.y2);
        SetLineStyle(SOLID_LINE, 0, NORM_WIDTH);
        const Points thin = Cover(c.x1, c.y1, c.x2, c.y2);
        SetLineStyle(SOLID_LINE, 0, THICK_WIDTH);
        const Points thick = Cover(c.x1, c.y1, c.x2, c.y2);
        Points expected;
        for (const auto& [x, y] : thin) {
            for (int k = -1; k <= 1; ++k) {
                expected.insert(c.acrossIsVertical ? std::make_pair(x, y + k) : std::make_pair(x + k, y));
            }
        }
        EXPECT_EQ(thick, expected);
        EXPECT_EQ(thick.size(), 3 * thin.size()) << "no pixel covered twice";
    }
    // A style bit gates all three pixels of its step.
    ClearDevice();
    SetLineStyle(DOTTED_LINE, 0, THICK_WIDTH);
    Line(100, 200, 140, 200);
    for (int i = 0; i <= 40; ++i) {
        const int expected = i % 4 < 2 ? WHITE : BLACK;
        for (int y = 199; y <= 201; ++y) EXPECT_EQ(At(100 + i, y), expected) << i << "," << y;
    }
}

// In XOR mode a line or rectangle changes exactly the pixels that it covers
// in copy mode, each once, so a second drawing restores the screen.
TEST_F(LineTest, XorChangesEveryCoveredPixelOnceAndTwiceRestores)
{
    struct Case {
        const char* name;
        bool rectangle;
        int style;
        int thickness;
        int x1, y1, x2, y2;
    };
    const Case cases[] = {
        {"line", false, SOLID_LINE, NORM_WIDTH, 10, 10, 300, 77},
        {"thick line", false, SOLID_LINE, THICK_WIDTH, 10, 10, 300, 77},
        {"thick steep line", false, DASHED_LINE, THICK_WIDTH, 10, 10, 77, 300},
        {"thick horizontal line", false, SOLID_LINE, THICK_WIDTH, 10, 10, 300, 10},
        {"dotted point", false, DOTTED_LINE, THICK_WIDTH, 5, 5, 5, 5},
        {"rectangle", true, SOLID_LINE, NORM_WIDTH, 20, 30, 220, 130},
        {"thick rectangle", true, SOLID_LINE, THICK_WIDTH, 20, 30, 220, 130},
        {"thick dotted rectangle", true, DOTTED_LINE, THICK_WIDTH, 20, 30, 220, 130},
        {"thick dotted swapped", true, DOTTED_LINE, THICK_WIDTH, 221, 131, 21, 31},
        {"flat rectangle", true, SOLID_LINE, THICK_WIDTH, 20, 30, 220, 31},
        {"one-pixel rectangle", true, SOLID_LINE, THICK_WIDTH, 40, 40, 40, 40},
        {"thin column rectangle", true, DOTTED_LINE, NORM_WIDTH, 40, 40, 41, 90},
        {"screen-sized thick rectangle", true, SOLID_LINE, THICK_WIDTH, 0, 0, 639, 479},
        {"rectangle past the edges", true, DOTTED_LINE, THICK_WIDTH, -5, -5, 700, 500},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto draw = [&] {
            if (c.rectangle) {
                Rectangle(c.x1, c.y1, c.x2, c.y2);
            } else {
                Line(c.x1, c.y1, c.x2, c.y2);
            }
        };
        SetLineStyle(c.style, 0, c.thickness);
        SetWriteMode(COPY_PUT);
        ClearDevice();
        SetColor(WHITE);
        draw();
        const auto cover = Screen();

        Scribble();
        const auto before = Screen();
        SetWriteMode(XOR_PUT);
        SetColor(LIGHTCYAN);
        draw();
        const auto once = Screen();
        for (std::size_t i = 0; i < once.size(); ++i) {
            const int expected = cover[i] != 0 ? (before[i] ^ LIGHTCYAN) : before[i];
            ASSERT_EQ(once[i], expected) << "pixel " << i % 640 << "," << i / 640;
        }
        draw();
        EXPECT_EQ(Screen(), before);
    }
    SetWriteMode(COPY_PUT);
}

TEST_F(LineTest, XorRectangleOnBlackLightsItsCorners)
{
    SetWriteMode(XOR_PUT);
    Rectangle(10, 10, 30, 20);
    for (const auto& [x, y] : {std::pair{10, 10}, {30, 10}, {30, 20}, {10, 20}}) EXPECT_EQ(At(x, y), WHITE);
    SetWriteMode(COPY_PUT);
}

// Lines, rectangles and their thick pixels stop at the viewport when
// clipping is on and at the screen always; what shows inside is what the
// unclipped shape would put there.
TEST_F(LineTest, ClippingKeepsShapesInsideAndUnchangedWithin)
{
    struct Case {
        bool rectangle;
        int thickness;
        int x1, y1, x2, y2;  // Viewport-relative.
    };
    const Case cases[] = {
        {false, NORM_WIDTH, -50, -30, 250, 170}, {false, THICK_WIDTH, -50, -30, 250, 170},
        {false, THICK_WIDTH, -1, -20, -1, 300},  {false, THICK_WIDTH, -20, 101, 300, 101},
        {false, NORM_WIDTH, 170, -40, -30, 300}, {true, THICK_WIDTH, -10, -10, 150, 60},
        {true, THICK_WIDTH, 5, 5, 300, 300},     {false, THICK_WIDTH, 50, 50, 50, 50},
    };
    const int left = 100, top = 80, right = 300, bottom = 180;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x1 << "," << c.y1 << " - " << c.x2 << "," << c.y2);
        const auto draw = [&] {
            if (c.rectangle) {
                Rectangle(c.x1, c.y1, c.x2, c.y2);
            } else {
                Line(c.x1, c.y1, c.x2, c.y2);
            }
        };
        SetLineStyle(DOTTED_LINE, 0, c.thickness);
        SetViewPort(left, top, right, bottom, false);
        ClearDevice();
        draw();
        const auto free = Screen();
        SetViewPort(left, top, right, bottom, true);
        ClearDevice();
        draw();
        const auto clipped = Screen();
        for (int y = 0; y < pc::screenHeight; ++y) {
            for (int x = 0; x < pc::screenWidth; ++x) {
                const bool inside = x >= left && x <= right && y >= top && y <= bottom;
                const std::size_t i = static_cast<std::size_t>(y) * 640 + static_cast<std::size_t>(x);
                ASSERT_EQ(clipped[i], inside ? free[i] : 0) << x << "," << y;
            }
        }
    }
}

TEST_F(LineTest, ExtremeCoordinatesStayInsideAndAgreeWithTheVisiblePart)
{
    SetViewPort(10, 10, 629, 469, true);
    const int big = 32767;
    struct Case {
        int x1, y1, x2, y2;
    };
    const Case cases[] = {
        {-big - 1, -big - 1, big, big}, {big, -big - 1, -big - 1, big}, {-big, 5, big, 5},
        {INT_MIN, INT_MIN, INT_MAX, INT_MAX}, {INT_MAX, INT_MIN, INT_MIN, INT_MAX},
        {INT_MIN, 0, INT_MAX, 1}, {INT_MAX, INT_MAX, INT_MAX, INT_MAX}, {0, INT_MIN, 1, INT_MAX},
        {-big, -big, -big, big},
        // A row and a column inside the clip box's rows (columns) whose ends
        // both lie past int once the viewport's corner is added.
        {INT_MAX - 5, 100, INT_MAX, 100}, {100, INT_MAX - 5, 100, INT_MAX},
    };
    for (const int thickness : {NORM_WIDTH, THICK_WIDTH}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << c.x1 << "," << c.y1 << " - " << c.x2 << "," << c.y2);
            SetLineStyle(SOLID_LINE, 0, thickness);
            ClearDevice();
            Line(c.x1, c.y1, c.x2, c.y2);
            Rectangle(c.x1, c.y1, c.x2, c.y2);
            Bar(c.x1, c.y1, c.x2 / 2, c.y2 / 2);
            const PointType poly[] = {{c.x1, c.y1}, {c.x2, c.y1 / 3}, {c.x2, c.y2}, {c.x1 / 5, c.y2}};
            FillPoly(4, poly);
            PutImage(c.x1, c.y1, nullptr, COPY_PUT);
            EXPECT_EQ(GraphResult(), grError);
            const auto screen = Screen();
            for (int y = 0; y < pc::screenHeight; ++y) {
                for (int x = 0; x < pc::screenWidth; ++x) {
                    if (x >= 10 && x <= 629 && y >= 10 && y <= 469) continue;
                    ASSERT_EQ(screen[static_cast<std::size_t>(y) * 640 + static_cast<std::size_t>(x)], 0)
                        << x << "," << y;
                }
            }
        }
    }
    // Bars and polygons whose rows (or columns) all lie past int once the
    // viewport's corner is added draw nothing.
    ClearDevice();
    Bar(INT_MAX - 5, 100, INT_MAX, 200);
    Bar(100, INT_MAX - 5, 200, INT_MAX);
    const PointType below[] = {{100, INT_MAX - 5}, {200, INT_MAX - 3}, {150, INT_MAX}};
    FillPoly(3, below);
    const PointType right[] = {{INT_MAX - 5, 100}, {INT_MAX, 150}, {INT_MAX - 3, 300}};
    FillPoly(3, right);
    EXPECT_TRUE(Lit(Screen()).empty());
    // A diagonal from far away lands on the same pixels as its visible part.
    SetLineStyle(SOLID_LINE, 0, NORM_WIDTH);
    SetViewPort(0, 0, 639, 479, true);
    ClearDevice();
    Line(-1000000, -1000000, 1000000, 1000000);
    const auto far = Screen();
    ClearDevice();
    Line(0, 0, 479, 479);
    EXPECT_EQ(Screen(), far);
    // A long shallow line agrees with a nearby stretch of itself.
    ClearDevice();
    Line(-300000, -1000, 300000, 1000);
    const auto shallow = Lit(Screen());
    ASSERT_FALSE(shallow.empty());
    for (const auto& [x, y] : shallow) {
        // y = x / 300, rounded: within half a pixel.
        EXPECT_LE(std::abs(2 * (300 * y - x)), 300) << x << "," << y;
    }
}

// Columns are stored a run of rows at a time with the last few rows by a
// jump into a run of stores: every length up to past two runs, upwards and
// downwards, sets exactly its own pixels and reports exactly its own box.
TEST_F(LineTest, ColumnsOfEveryLengthSetExactlyTheirPixels)
{
    Scribble();
    for (int length = 1; length <= 70; ++length) {
        for (const bool upwards : {false, true}) {
            SCOPED_TRACE(testing::Message() << "length " << length << (upwards ? " upwards" : " downwards"));
            const int x = 3 + length * 8 + (upwards ? 4 : 0);
            const int top = 400 - length;
            std::vector<std::uint8_t> expected = Screen();
            for (int y = top; y < top + length; ++y) expected[static_cast<std::size_t>(y) * pc::screenWidth + x] = 9;
            (void)machine.graphics().TakeDirty();
            SetColor(9);
            if (upwards) {
                Line(x, top + length - 1, x, top);
            } else {
                Line(x, top, x, top + length - 1);
            }
            EXPECT_TRUE(Changed(Screen(), expected).empty());
            const pc::DirtyRect r = machine.graphics().TakeDirty();
            EXPECT_EQ(r.x1, x);
            EXPECT_EQ(r.y1, top);
            EXPECT_EQ(r.x2, x);
            EXPECT_EQ(r.y2, top + length - 1);
        }
    }
}

// The changed rectangle is what the present converts: after each primitive
// of a bevelled window (fills, rectangles, rows, columns, mitres, a title)
// on a busy screen, every pixel that changed lies inside it.
TEST_F(LineTest, ChangedRectangleCoversEveryPixelEachPrimitiveChanged)
{
    const auto fillRect = [](int x1, int y1, int x2, int y2, int c) {
        SetFillStyle(SOLID_FILL, c);
        SetColor(c);
        const PointType points[] = {{x1, y1}, {x2, y1}, {x2, y2}, {x1, y2}};
        FillPoly(4, points);
    };
    struct Step {
        const char* name;
        std::function<void()> draw;
    };
    const Step steps[] = {
        {"client", [&] { fillRect(209, 129, 308, 288, LIGHTGRAY); }},
        {"title bar", [&] { fillRect(225, 109, 374, 128, RED); }},
        {"box", [&] { fillRect(375, 109, 390, 128, LIGHTGRAY); }},
        {"box outline", [] { SetColor(BLACK); Rectangle(375, 109, 390, 128); }},
        {"inner outline", [] { SetColor(BLACK); Rectangle(377, 111, 388, 126); }},
        {"bevel row", [] { SetColor(WHITE); Line(376, 110, 389, 110); }},
        {"bevel column", [] { SetColor(DARKGRAY); Line(389, 110, 389, 127); }},
        {"mitre", [] { SetColor(BLACK); Line(390, 128, 388, 126); }},
        {"stroke down", [] { SetColor(WHITE); MoveTo(203, 297); LineTo(203, 103); }},
        {"stroke across", [] { SetColor(LIGHTGRAY); LineTo(396, 103); }},
        {"frame", [] { SetColor(DARKGRAY); Rectangle(200, 100, 398, 296); }},
        {"title", [] {
             SetColor(BLACK);
             SetTextStyle(SMALL_FONT, HORIZ_DIR, 5);
             OutTextXY(238, 112, "Terminal Session");
         }},
        {"title at the screen's corner", [] {
             SetColor(YELLOW);
             OutTextXY(-20, -6, "Terminal Session");
         }},
        {"pixel at the origin", [] { PutPixel(0, 0, 14 ^ GetPixel(0, 0)); }},
        {"pixel at the far corner", [] { PutPixel(639, 479, 14 ^ GetPixel(639, 479)); }},
    };
    Scribble();
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        const std::vector<std::uint8_t> before = Screen();
        (void)machine.graphics().TakeDirty();
        step.draw();
        const std::vector<int> changed = Changed(before, Screen());
        const pc::DirtyRect r = machine.graphics().TakeDirty();
        ASSERT_FALSE(changed.empty());
        ASSERT_FALSE(r.Empty());
        for (const int at : changed) {
            const int x = at % pc::screenWidth;
            const int y = at / pc::screenWidth;
            ASSERT_TRUE(x >= r.x1 && x <= r.x2 && y >= r.y1 && y <= r.y2)
                << "(" << x << ", " << y << ") outside " << r.x1 << "," << r.y1 << " - " << r.x2 << "," << r.y2;
        }
    }
    // A single pixel is its own rectangle, at either corner of the screen.
    PutPixel(0, 0, 3);
    pc::DirtyRect r = machine.graphics().TakeDirty();
    EXPECT_TRUE(r.x1 == 0 && r.y1 == 0 && r.x2 == 0 && r.y2 == 0);
    PutPixel(639, 479, 3);
    r = machine.graphics().TakeDirty();
    EXPECT_TRUE(r.x1 == 639 && r.y1 == 479 && r.x2 == 639 && r.y2 == 479);
    // Shapes clipped away mark nothing.
    SetViewPort(100, 100, 200, 200, true);
    Line(-50, 5, -10, 5);
    Line(5, 150, 5, 200);
    const PointType away[] = {{150, 50}, {170, 50}, {160, 70}};  // Its rows inside, its columns not.
    FillPoly(3, away);
    Bar(200, 0, 300, 50);
    EXPECT_TRUE(machine.graphics().TakeDirty().Empty());
}

// Lines take the colour, style, width and write mode in force, however they
// were last set: each setter, and the defaults put back, reach the next line.
TEST_F(LineTest, LinesFollowEverySettingChange)
{
    SetColor(RED);
    SetLineStyle(DASHED_LINE, 0, THICK_WIDTH);
    SetWriteMode(XOR_PUT);
    GraphDefaults();
    Line(10, 10, 40, 10);
    for (int x = 10; x <= 40; ++x) EXPECT_EQ(At(x, 10), WHITE) << x;
    EXPECT_EQ(At(20, 9), 0);
    SetColor(RED);
    Line(10, 12, 40, 12);
    EXPECT_EQ(At(25, 12), RED);
    SetLineStyle(SOLID_LINE, 0, THICK_WIDTH);
    Line(10, 20, 40, 20);
    EXPECT_EQ(At(25, 19), RED);
    EXPECT_EQ(At(25, 21), RED);
    SetLineStyle(DOTTED_LINE, 0, NORM_WIDTH);
    Line(10, 30, 40, 30);
    EXPECT_EQ(At(10, 30), RED);
    EXPECT_EQ(At(12, 30), 0);
    SetLineStyle(SOLID_LINE, 0, NORM_WIDTH);
    SetWriteMode(XOR_PUT);
    SetColor(BLUE);
    Line(10, 12, 40, 12);
    EXPECT_EQ(At(25, 12), RED ^ BLUE);
    SetWriteMode(COPY_PUT);
    Line(10, 12, 40, 12);
    EXPECT_EQ(At(25, 12), BLUE);
    // A new mode starts from the defaults too.
    SetColor(GREEN);
    SetLineStyle(DOTTED_LINE, 0, THICK_WIDTH);
    SetGraphMode(VGAHI);
    Line(0, 0, 0, 20);
    for (int y = 0; y <= 20; ++y) EXPECT_EQ(At(0, y), WHITE) << y;
    EXPECT_EQ(At(1, 10), 0);
}

TEST_F(LineTest, DirtyRectangleCoversWhatChanged)
{
    machine.graphics().TakeDirty();
    EXPECT_TRUE(machine.graphics().TakeDirty().Empty());
    SetLineStyle(SOLID_LINE, 0, THICK_WIDTH);
    Line(10, 20, 100, 40);
    pc::DirtyRect r = machine.graphics().TakeDirty();
    EXPECT_EQ(r.x1, 10);
    EXPECT_EQ(r.y1, 19);
    EXPECT_EQ(r.x2, 100);
    EXPECT_EQ(r.y2, 41);
    SetViewPort(50, 0, 60, 479, true);
    Line(-100, 30, 200, 30);
    r = machine.graphics().TakeDirty();
    EXPECT_EQ(r.x1, 50);
    EXPECT_EQ(r.x2, 60);
    EXPECT_EQ(r.y1, 29);
    EXPECT_EQ(r.y2, 31);
    Line(-100, 30, -90, 30);  // Entirely clipped away.
    EXPECT_TRUE(machine.graphics().TakeDirty().Empty());
}

}  // namespace
}  // namespace graph_test

}  // namespace kirra
