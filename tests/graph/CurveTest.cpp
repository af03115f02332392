/*
 * Draws curves, polylines and bars through the graph routines and judges them only by the pixels
 * read back, the recorded arc coordinates and the error result. Small circles are compared with
 * pictures drawn by hand; the random cases are checked against geometry, against another routine's
 * output or against a snapshot of the screen taken before drawing. Colour, line style, write mode,
 * fill, viewport and current position persist from call to call, so a test has to set what it
 * depends on before it draws, and clear or record the screen before it compares.
 */
#include <cmath>
#include <functional>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "tests/graph/GraphFixture.h"

namespace kirra {

namespace graph_test {
namespace {

using namespace graph;

using Pixel = std::pair<int, int>;

// Inked suits comparisons of whole figures, as two sets are equal whatever order the pixels were
// drawn in; Picture suits small figures, where a failure prints rows that can be read.
class CurveTest : public GraphTest {
protected:
    // googletest builds a new fixture for each test, so each starts from this same seed and its
    // cases do not depend on which tests ran before.
    std::mt19937 random{20261220};

    // Both ends are included, and lo must not exceed hi, or the distribution's behaviour is
    // undefined.
    int Uniform(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); }

    // The non-zero pixels of the screen, absolute.
    std::set<Pixel> Inked()
    {
        std::set<Pixel> out;
        const auto screen = Screen();
        for (int y = 0; y < pc::screenHeight; ++y) {
            for (int x = 0; x < pc::screenWidth; ++x) {
                // The screen is one run of rows of 640 pixels, so (x, y) sits at y * 640 + x.
                if (screen[static_cast<std::size_t>(y) * 640 + static_cast<std::size_t>(x)] != 0) out.insert({x, y});
            }
        }
        return out;
    }

    // The rows of the square of `half` pixels each way round (cx, cy), '#'
    // for a pixel set and '.' for one clear.
    std::vector<std::string> Picture(int cx, int cy, int half)
    {
        std::vector<std::string> rows;
        // Both bounds are inclusive, so the picture has 2 * half + 1 rows and as many columns,
        // with the centre in the middle.
        for (int y = cy - half; y <= cy + half; ++y) {
            std::string row;
            for (int x = cx - half; x <= cx + half; ++x) row += At(x, y) != 0 ? '#' : '.';
            rows.push_back(row);
        }
        return rows;
    }
};

// Small circles pixel by pixel: each is the rounding of the true circle in
// the columns where it runs flat and the rows where it runs steep.
TEST_F(CurveTest, SmallCirclesArePinnedPixelByPixel)
{
    struct Case {
        int radius;
        std::vector<std::string> rows;
    };
    const Case cases[] = {
        {0, {"...", ".#.", "..."}},
        {1, {".....", "..#..", ".#.#.", "..#..", "....."}},
        {3, {".........", "...###...", "..#...#..", ".#.....#.", ".#.....#.", ".#.....#.", "..#...#..", "...###...",
             "........."}},
        {5, {".............", "....#####....", "...#.....#...", "..#.......#..", ".#.........#.", ".#.........#.",
             ".#.........#.", ".#.........#.", ".#.........#.", "..#.......#..", "...#.....#...", "....#####....",
             "............."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.radius);
        ClearDevice();
        Circle(50, 50, c.radius);
        // One pixel more than the radius adds an empty border, so a stray pixel just outside the
        // circle fails too: radius 3 gives a picture of 9 by 9.
        EXPECT_EQ(Picture(50, 50, c.radius + 1), c.rows);
    }
}

// Over random centres and radii: every circle is symmetric in its eight
// octants, lies within a pixel of the true circle, and is closed (each pixel
// has two neighbours on it).
TEST_F(CurveTest, CirclesAreSymmetricCloseAndClosed)
{
    for (int i = 0; i < 60; ++i) {
        const int r = Uniform(1, 200);
        // Leaves a margin of two pixels at either side: for r = 200 the centre lies in 202..437,
        // so the circle spans at least 2 and at most 637.
        const int cx = Uniform(r + 2, 637 - r);
        const int cy = Uniform(std::min(r + 2, 240), std::max(477 - r, 240));
        SCOPED_TRACE(testing::Message() << "circle " << cx << "," << cy << " r " << r);
        ClearDevice();
        SetLineStyle(i % 2 == 0 ? SOLID_LINE : DASHED_LINE, 0, NORM_WIDTH);  // Curves ignore the style.
        Circle(cx, cy, r);
        // Offsets from the centre turn the mirror images into plain sign changes and swaps of dx
        // and dy.
        std::set<Pixel> rel;
        for (const Pixel& p : Inked()) rel.insert({p.first - cx, p.second - cy});
        ASSERT_FALSE(rel.empty());
        for (const auto& [dx, dy] : rel) {
            // Four mirrors are enough, because every pixel of the set takes its turn and the
            // mirrors combine to reach all eight octants. For (3, 1) they are (-3, 1), (3, -1),
            // (1, 3) and (-1, -3).
            for (const Pixel& m : {Pixel{-dx, dy}, Pixel{dx, -dy}, Pixel{dy, dx}, Pixel{-dy, -dx}}) {
                if (cy - r < 0 || cy + r > 479) break;  // Cut by the screen: no symmetry to test.
                ASSERT_TRUE(rel.count(m)) << dx << "," << dy << " without " << m.first << "," << m.second;
            }
            // The strict bound also rules out a dot at the centre: even for r = 1 its distance
            // from the circle is exactly 1.
            ASSERT_LT(std::abs(std::hypot(dx, dy) - r), 1.0) << dx << "," << dy;
            int neighbours = 0;
            for (int ny = -1; ny <= 1; ++ny) {
                // The bracketed test leaves out the pixel itself; each of the other eight
                // positions adds 0 or 1.
                for (int nx = -1; nx <= 1; ++nx) neighbours += (nx != 0 || ny != 0) && rel.count({dx + nx, dy + ny});
            }
            if (cy - r >= 0 && cy + r <= 479) {
                ASSERT_GE(neighbours, 2) << dx << "," << dy;
            }
        }
    }
    SetLineStyle(SOLID_LINE, 0, NORM_WIDTH);
}

// Over random radii and patterns: what FillEllipse changes lies, row by row,
// within its own outline, which is Ellipse's, and leaves no hole inside.
TEST_F(CurveTest, AFilledEllipseLiesInsideItsOutline)
{
    for (int i = 0; i < 40; ++i) {
        const int rx = Uniform(0, 150);
        const int ry = Uniform(0, 110);
        // With these ranges the ellipse stays at least 10 pixels inside the screen on every side,
        // so the row loop below can index the screen without a bounds check.
        const int cx = Uniform(160, 480);
        const int cy = Uniform(120, 360);
        SCOPED_TRACE(testing::Message() << "ellipse " << cx << "," << cy << " " << rx << "x" << ry);
        ClearDevice();
        SetColor(WHITE);
        Ellipse(cx, cy, 0, 360, rx, ry);
        const std::set<Pixel> outline = Inked();
        ClearDevice();
        // The fill differs from the white outline, so white pixels found afterwards can be told
        // apart as outline.
        SetFillStyle(SOLID_FILL, LIGHTRED);
        FillEllipse(cx, cy, rx, ry);
        const auto screen = Screen();
        std::set<Pixel> white;
        for (int y = cy - ry; y <= cy + ry; ++y) {
            // Starting values for an empty row: with left at 640 and right at -1 every x counts as
            // outside, so the whole row must be blank.
            int left = 640;
            int right = -1;
            for (const Pixel& p : outline) {
                if (p.second != y) continue;
                left = std::min(left, p.first);
                right = std::max(right, p.first);
            }
            for (int x = 0; x < 640; ++x) {
                const int v = screen[static_cast<std::size_t>(y) * 640 + static_cast<std::size_t>(x)];
                if (v == WHITE) white.insert({x, y});
                if (x < left || x > right) {
                    ASSERT_EQ(v, 0) << x << "," << y << " outside the outline";
                } else {
                    ASSERT_NE(v, 0) << x << "," << y << " a hole inside";
                }
            }
        }
        // Equal sets mean that the fill neither painted over part of the outline nor drew it along
        // a different path from Ellipse.
        EXPECT_EQ(white, outline);
    }
}

// Every curve drawn in XOR covers the pixels it covers in copy mode, each
// changed once, and drawn again restores the screen, thin or thick.
TEST_F(CurveTest, CurvesInXorChangeEachPixelOnceAndTwiceLeaveNothing)
{
    for (int i = 0; i < 16; ++i) {
        const int x = Uniform(-50, 690);
        const int y = Uniform(-50, 530);
        const int a = Uniform(-400, 400);
        const int b = Uniform(-400, 400);
        const int r1 = Uniform(0, 300);
        const int r2 = Uniform(0, 300);
        // The lambdas capture by reference and reuse the same numbers: a and b are angles for Arc
        // and Ellipse, a relative offset for LineRel and a point for DrawPoly.
        const std::function<void()> shapes[] = {
            [&] { Circle(x, y, r1); },
            [&] { Arc(x, y, a, b, r1); },
            [&] { Ellipse(x, y, a, b, r1, r2); },
            [&] { LineRel(a, b); },
            [&] {
                const PointType points[] = {{x, y}, {a, b}, {r1, r2}, {x, y}};
                DrawPoly(4, points);
            },
        };
        for (const auto& shape : shapes) {
            for (const int thickness : {NORM_WIDTH, THICK_WIDTH}) {
                SetLineStyle(SOLID_LINE, 0, thickness);
                SetWriteMode(COPY_PUT);
                ClearDevice();
                // LineRel starts from the current position and moves it, so the position is set
                // again before every repeat of the shape.
                MoveTo(x, y);
                SetColor(WHITE);
                shape();
                // White on a cleared screen makes this a mask: a non-zero entry is a pixel the
                // shape covers.
                const auto copied = Screen();
                Scribble();
                const auto before = Screen();
                SetWriteMode(XOR_PUT);
                SetColor(LIGHTCYAN);
                MoveTo(x, y);
                shape();
                const auto once = Screen();
                for (std::size_t k = 0; k < once.size(); ++k) {
                    // A pixel touched twice within one call would cancel itself and still show its
                    // old value, so this catches overlaps where octants, thick strokes or the
                    // segments of the polyline meet.
                    ASSERT_EQ(once[k], copied[k] != 0 ? (before[k] ^ LIGHTCYAN) : before[k]) << "pixel " << k;
                }
                MoveTo(x, y);
                shape();
                // XOR with the same colour undoes itself: 5 ^ 11 is 14, and 14 ^ 11 is 5 again.
                ASSERT_EQ(Screen(), before);
            }
        }
    }
    SetWriteMode(COPY_PUT);
    SetLineStyle(SOLID_LINE, 0, NORM_WIDTH);
}

// Arcs: the angles count counter-clockwise from 3 o'clock, the end before
// the start wraps through 0, equal angles draw nothing and a whole turn is
// a circle.
TEST_F(CurveTest, ArcAnglesFollowTheirDocumentedMeaning)
{
    const int cx = 320;
    const int cy = 240;
    const int r = 100;
    ClearDevice();
    Arc(cx, cy, 0, 90, r);
    EXPECT_EQ(At(cx + r, cy), WHITE);
    EXPECT_EQ(At(cx, cy - r), WHITE);
    EXPECT_EQ(At(cx - r, cy), 0);
    EXPECT_EQ(At(cx, cy + r), 0);
    // Rows count downwards, so the quarter from 0 to 90 degrees is the one with x at or right of
    // the centre and y at or above it.
    for (const Pixel& p : Inked()) {
        EXPECT_GE(p.first, cx);
        EXPECT_LE(p.second, cy);
    }
    ClearDevice();
    // The end lies before the start, so the arc runs from 270 through 360 and on to 90.
    Arc(cx, cy, 270, 90, r);
    for (const Pixel& p : Inked()) EXPECT_GE(p.first, cx) << "the right half only";
    EXPECT_EQ(At(cx + r, cy), WHITE);
    ClearDevice();
    Circle(cx, cy, r);
    const std::set<Pixel> circle = Inked();
    struct Whole {
        int start;
        int end;
    };
    // A whole turn is any pair of different angles a multiple of 360 apart, even with the end
    // lower, as in 720 to 0; the pair 45 and 45 below is the empty case instead.
    for (const Whole w : {Whole{0, 360}, Whole{90, 450}, Whole{-90, 270}, Whole{720, 0}}) {
        SCOPED_TRACE(testing::Message() << w.start << ".." << w.end);
        ClearDevice();
        Arc(cx, cy, w.start, w.end, r);
        EXPECT_EQ(Inked(), circle);
    }
    ClearDevice();
    Arc(cx, cy, 45, 45, r);
    Arc(cx, cy, 0, 90, -5);
    Circle(cx, cy, -1);
    EXPECT_TRUE(Inked().empty()) << "equal angles and negative radii draw nothing";
    ArcCoordsType coords{};
    GetArcCoords(coords);
    EXPECT_EQ(coords.xStart, coords.xEnd) << "equal angles still record the arc";
}

// The record reads zero until a first arc is drawn, so the opening checks must come before any
// other drawing in this test.
TEST_F(CurveTest, ArcCoordinatesAreTheCentreAndPixelsTheArcDrew)
{
    ArcCoordsType coords{};
    GetArcCoords(coords);
    EXPECT_EQ(coords.x, 0);
    EXPECT_EQ(coords.xStart, 0);
    ClearDevice();
    Arc(100, 100, 45, 270, 100);
    GetArcCoords(coords);
    EXPECT_EQ(coords.x, 100);
    EXPECT_EQ(coords.y, 100);
    // At 45 degrees both offsets are 70.7, which rounded separately would give (171, 29). In
    // column 71 the circle itself runs at height 70.4, so the pixel drawn is (71, 70) from the
    // centre, which is (171, 30).
    EXPECT_EQ(coords.xStart, 171);
    EXPECT_EQ(coords.yStart, 30);
    EXPECT_EQ(coords.xEnd, 100);
    EXPECT_EQ(coords.yEnd, 200);
    EXPECT_EQ(At(coords.xStart, coords.yStart), WHITE);
    EXPECT_EQ(At(coords.xEnd, coords.yEnd), WHITE);
    // Circle leaves the record; the others replace it, in viewport terms.
    Circle(300, 300, 20);
    ArcCoordsType after{};
    GetArcCoords(after);
    EXPECT_EQ(after.x, 100);
    SetViewPort(50, 40, 600, 400, true);
    // The starts run from 0 to 345, so the later sectors end beyond 360, at up to 445, and cross 3
    // o'clock.
    for (int start = 0; start < 360; start += 23) {
        ClearDevice();
        Sector(200, 150, start, start + 100, 80, 40);
        GetArcCoords(after);
        EXPECT_EQ(after.x, 200);
        // GetPixel takes viewport coordinates like the record, whereas At takes absolute ones and
        // would look 50 columns and 40 rows away.
        EXPECT_EQ(GetPixel(after.xStart, after.yStart), WHITE) << start;
        EXPECT_EQ(GetPixel(after.xEnd, after.yEnd), WHITE) << start;
    }
    FillEllipse(10, 20, 5, 5);
    GetArcCoords(after);
    // A full ellipse starts at 3 o'clock: 10 + 5 across, level with the centre.
    EXPECT_EQ(after.xStart, 15);
    EXPECT_EQ(after.yStart, 20);
    SetViewPort(0, 0, 639, 479, true);
}

TEST_F(CurveTest, AspectRatioShapesCirclesArcsAndPieSlicesOnly)
{
    int xAsp = 0;
    int yAsp = 0;
    GetAspectRatio(xAsp, yAsp);
    EXPECT_EQ(xAsp, 10000);
    EXPECT_EQ(yAsp, 10000);
    SetAspectRatio(5000, 10000);
    const auto extent = [&] {
        // If nothing is drawn these values come back unchanged and match no expected box.
        int left = 640, right = -1, top = 480, bottom = -1;
        for (const Pixel& p : Inked()) {
            left = std::min(left, p.first);
            right = std::max(right, p.first);
            top = std::min(top, p.second);
            bottom = std::max(bottom, p.second);
        }
        return std::vector<int>{left, top, right, bottom};
    };
    const std::function<void()> squashed[] = {
        [] { Circle(320, 240, 100); },
        [] { Arc(320, 240, 0, 360, 100); },
        [] { PieSlice(320, 240, 0, 360, 100); },
    };
    for (const auto& draw : squashed) {
        ClearDevice();
        draw();
        // The ratio 5000 to 10000 halves the vertical radius only: columns 320 ± 100, rows 240 ±
        // 50.
        EXPECT_EQ(extent(), (std::vector<int>{220, 190, 420, 290}));
    }
    ClearDevice();
    Ellipse(320, 240, 0, 360, 100, 100);
    EXPECT_EQ(extent(), (std::vector<int>{220, 140, 420, 340})) << "Ellipse ignores the aspect ratio";
    // A zero is refused with grError, and the 5000 read back below shows that the earlier ratio
    // survived the refusal as well.
    SetAspectRatio(0, 10000);
    EXPECT_EQ(GraphResult(), grError);
    GraphDefaults();
    GetAspectRatio(xAsp, yAsp);
    EXPECT_EQ(xAsp, 5000) << "GraphDefaults keeps the aspect ratio";
}

// A thick curve is three pixels across whatever the line style; its fill
// parts take the fill pattern and colour, its outline the drawing colour.
TEST_F(CurveTest, ThicknessAndFillsFollowTheSettings)
{
    SetLineStyle(DOTTED_LINE, 0, THICK_WIDTH);
    Circle(320, 240, 50);
    // Ten columns from the centre the circle has dropped only to about row 191, so a stroke three
    // pixels across still covers row 190; dots would leave gaps in it.
    for (int x = 310; x <= 330; ++x) {
        EXPECT_EQ(At(x, 190), WHITE) << x;
    }
    EXPECT_EQ(At(320, 189), WHITE);
    EXPECT_EQ(At(320, 191), WHITE);
    EXPECT_EQ(At(320, 188), 0);
    EXPECT_EQ(At(269, 240), WHITE);
    EXPECT_EQ(At(271, 240), WHITE);
    SetLineStyle(SOLID_LINE, 0, NORM_WIDTH);

    // EMPTY_FILL clears the inside of a pie slice to the background.
    SetFillStyle(SOLID_FILL, GREEN);
    // A green screen tells pixels cleared to 0 by the empty fill from pixels that were never
    // touched.
    Bar(0, 0, 639, 479);
    SetFillStyle(EMPTY_FILL, RED);
    SetColor(YELLOW);
    PieSlice(320, 240, 0, 90, 60);
    EXPECT_EQ(At(340, 220), 0);
    EXPECT_EQ(At(320, 240), YELLOW);
    EXPECT_EQ(At(380, 240), YELLOW);
    EXPECT_EQ(At(320, 180), YELLOW);
    EXPECT_EQ(At(350, 240), YELLOW) << "a radius";
    EXPECT_EQ(At(300, 220), GREEN) << "outside the slice";

    // Every pattern, the user's too, laid on the screen from (0, 0).
    const std::uint8_t user[8] = {0x81, 0x42, 0x24, 0x18, 0x0F, 0xF0, 0x33, 0xCC};
    for (int pattern = EMPTY_FILL; pattern <= USER_FILL; ++pattern) {
        SCOPED_TRACE(pattern);
        ClearDevice();
        if (pattern == USER_FILL) {
            SetFillPattern(user, LIGHTBLUE);
        } else {
            SetFillStyle(pattern, LIGHTBLUE);
        }
        std::uint8_t rows[8];
        FillSettingsType fill{};
        GetFillSettings(fill);
        // The expected pattern is read off a bar at the screen's corner, where column 0 is the
        // pattern's leftmost bit, so the curves are compared with Bar and not with a table.
        Bar(0, 0, 7, 7);
        for (int y = 0; y < 8; ++y) {
            rows[y] = 0;
            for (int x = 0; x < 8; ++x) rows[y] |= static_cast<std::uint8_t>((At(x, y) != 0) << (7 - x));
        }
        SetColor(WHITE);
        Sector(320, 240, 10, 300, 90, 60);
        FillEllipse(100, 380, 50, 40);
        // The slice's left half, and a row across the filled ellipse, away
        // from their outlines.
        for (int y = 205; y <= 275; y += 3) {
            // Offsets reach at most 55 across and 35 down, well inside radii of 90 and 60. Steps
            // of 5 and 3 share no factor with 8, so every column and row of the pattern is
            // sampled.
            for (int x = 265; x <= 315; x += 5) {
                // The absolute position picks the bit. For (265, 205), 205 & 7 is row 5 and 265 &
                // 7 is column 1, so bit 6 of that row decides; in the user pattern row 5 is 0xF0,
                // where it is set.
                EXPECT_EQ(At(x, y), ((rows[y & 7] >> (7 - (x & 7))) & 1) ? LIGHTBLUE : 0) << x << "," << y;
            }
        }
        for (int x = 55; x <= 145; x += 7) {
            EXPECT_EQ(At(x, 380), ((rows[380 & 7] >> (7 - (x & 7))) & 1) ? LIGHTBLUE : 0) << x;
        }
    }
}

TEST_F(CurveTest, PolylinesBarsAndRelativeMoves)
{
    const PointType square[] = {{10, 10}, {20, 10}, {20, 20}, {10, 20}};
    DrawPoly(4, square);
    EXPECT_EQ(At(15, 10), WHITE);
    EXPECT_EQ(At(20, 15), WHITE);
    EXPECT_EQ(At(15, 20), WHITE);
    EXPECT_EQ(At(10, 15), 0) << "the figure is not closed";
    // One point or none is no error here, and none may come with a null pointer; FillPoly, by
    // contrast, reports grError for zero points.
    DrawPoly(1, square);
    DrawPoly(0, nullptr);
    EXPECT_EQ(GraphResult(), grOk);

    MoveTo(5, 5);
    LineRel(10, 0);
    // The line includes both its ends, 11 pixels for an offset of 10, and leaves the current
    // position on the last one.
    for (int x = 5; x <= 15; ++x) EXPECT_EQ(At(x, 5), WHITE);
    EXPECT_EQ(GetX(), 15);
    EXPECT_EQ(GetY(), 5);
    MoveTo(0, 0);
    MoveRel(-10, -10);
    // The current position is not held to the screen.
    EXPECT_EQ(GetX(), -10);
    EXPECT_EQ(GetY(), -10);

    // The front face filled and outlined, the back edges 45 degrees up and
    // right, the top only with the flag.
    ClearDevice();
    SetFillStyle(SOLID_FILL, RED);
    Bar3D(10, 20, 50, 60, 10, true);
    EXPECT_EQ(At(30, 40), RED);
    // Depth 10 shifts the back edges by (10, -10): (50, 60) goes to (60, 50) and (50, 20) to (60,
    // 10). The points at 15 and 55 lie halfway along the slanted edges.
    for (const Pixel& p : {Pixel{10, 20}, Pixel{50, 60}, Pixel{10, 60}, Pixel{55, 55}, Pixel{60, 50}, Pixel{60, 10},
                           Pixel{30, 10}, Pixel{15, 15}, Pixel{55, 15}}) {
        EXPECT_EQ(At(p.first, p.second), WHITE) << p.first << "," << p.second;
    }
    ClearDevice();
    Bar3D(10, 20, 50, 60, 10, false);
    // Without the flag the back top edge and its left slant are gone, but the right side face,
    // checked at (60, 30), remains.
    EXPECT_EQ(At(30, 10), 0);
    EXPECT_EQ(At(15, 15), 0);
    EXPECT_EQ(At(60, 30), WHITE);
    ClearDevice();
    Bar3D(10, 20, 50, 60, 0, true);
    EXPECT_EQ(At(10, 40), WHITE);
    // With no depth nothing is drawn to the right of the front face.
    EXPECT_EQ(At(51, 40), 0);
}

// Every routine, with random arguments up to far off the screen, changes
// nothing outside the clip box and returns.
TEST_F(CurveTest, EveryRoutineStaysInsideTheClipBox)
{
    for (int i = 0; i < 36; ++i) {
        const int left = Uniform(0, 600);
        const int top = Uniform(0, 440);
        // Drawing right and bottom from left and top upwards keeps the box from being inverted,
        // though it may shrink to a single row or column.
        const int right = Uniform(left, 639);
        const int bottom = Uniform(top, 479);
        // At the large span a coordinate plus a radius can reach 2^31, one more than a 32-bit int
        // holds, so sums inside the routines are put to the test as well.
        const int span = i % 3 == 0 ? 1 << 30 : 900;  // Far off the screen, or near it.
        const int x = Uniform(-span, span);
        const int y = Uniform(-span, span);
        const int a = Uniform(-1000, 1000);
        const int b = Uniform(-1000, 1000);
        const int r1 = Uniform(0, span);
        const int r2 = Uniform(0, i % 2 == 0 ? span : 300);
        const PointType points[] = {{x, y}, {a, b}, {r1, -r2}, {x, b}};
        // The remainders keep the sign of a and b, so -1000 % 300 is -100 and a flood fill may
        // also start outside the viewport.
        const std::function<void()> routines[] = {
            [&] { Arc(x, y, a, b, r1); },
            [&] { Circle(x, y, r1); },
            [&] { PieSlice(x, y, a, b, r2); },
            [&] { Ellipse(x, y, a, b, r1, r2); },
            [&] { FillEllipse(x, y, r1, r2); },
            [&] { Sector(x, y, a, b, r1, r2); },
            [&] { Bar3D(x, y, a, b, r2 % 200, true); },
            [&] { DrawPoly(4, points); },
            [&] { LineRel(a, b); },
            [&] { FloodFill(a % 300, b % 300, WHITE); },
        };
        // The span and all these settings repeat every 12 cases, so 36 cases give each combination
        // three sets of random coordinates.
        SetLineStyle(SOLID_LINE, 0, i % 2 == 0 ? THICK_WIDTH : NORM_WIDTH);
        SetWriteMode(i % 4 == 0 ? XOR_PUT : COPY_PUT);
        SetFillStyle(i % 12, YELLOW);
        for (std::size_t k = 0; k < std::size(routines); ++k) {
            SCOPED_TRACE(testing::Message() << "routine " << k << " case " << i);
            // The previous routine left its clip box in force, so the full screen is selected
            // again before the new background is recorded.
            SetViewPort(0, 0, 639, 479, true);
            Scribble();
            const auto before = Screen();
            SetViewPort(left, top, right, bottom, true);
            MoveTo(a, b);
            routines[k]();
            const auto after = Screen();
            for (int py = 0; py < 480; ++py) {
                for (int px = 0; px < 640; ++px) {
                    // Pixels in the box may change freely; only those outside are compared.
                    if (px >= left && px <= right && py >= top && py <= bottom) continue;
                    const auto at = static_cast<std::size_t>(py) * 640 + static_cast<std::size_t>(px);
                    ASSERT_EQ(after[at], before[at]) << px << "," << py;
                }
            }
        }
    }
    SetWriteMode(COPY_PUT);
    SetViewPort(0, 0, 639, 479, true);
}

}  // namespace

}  // namespace graph_test

}  // namespace kirra
