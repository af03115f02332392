// The quick paths of lines, rectangles and images against the general
// paths they stand in for: the same call drawn both ways over the same busy
// screen must leave the same pixels and report the same changed rectangle.

#include <algorithm>
#include <climits>
#include <cstdint>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include <hwy/targets.h>

#include "tests/graph/GraphFixture.h"

namespace kirra {

namespace graph_test {

namespace {

using namespace graph;

// One pen the shapes are drawn with. The pattern counts only with USERBIT_LINE, so the other
// styles give 0.
struct PenCase {
    const char* name;
    int style;
    unsigned pattern;
    int thickness;
    int writeMode;
    int color;
};

// A viewport by its inclusive corners in screen coordinates. Shapes are placed relative to its
// upper left corner: Line(10, 20, ...) under the viewport at (50, 40) starts at screen pixel (60,
// 60). With clip false, a shape may write outside the box.
struct ViewCase {
    const char* name;
    int x1, y1, x2, y2;
    bool clip;
};

// A named drawing, run twice for each view and pen, once by each path. It must therefore draw the
// same thing on each run, and may rely only on state that Draw() sets beforehand.
struct ShapeCase {
    const char* name;
    std::function<void()> draw;
};

// The XOR pens show a pixel written twice, which a copying pen would hide. The user pattern 0x8421
// has bits 15, 10, 5 and 0 set, so its dots stand apart.
const PenCase pens[] = {
    {"solid thin copy", SOLID_LINE, 0, NORM_WIDTH, COPY_PUT, LIGHTRED},
    {"solid thick copy", SOLID_LINE, 0, THICK_WIDTH, COPY_PUT, BLUE},
    {"solid thin xor", SOLID_LINE, 0, NORM_WIDTH, XOR_PUT, WHITE},
    {"solid thick xor", SOLID_LINE, 0, THICK_WIDTH, XOR_PUT, YELLOW},
    {"dotted thin xor", DOTTED_LINE, 0, NORM_WIDTH, XOR_PUT, WHITE},
    {"dotted thick xor", DOTTED_LINE, 0, THICK_WIDTH, XOR_PUT, WHITE},
    {"dashed thin copy", DASHED_LINE, 0, NORM_WIDTH, COPY_PUT, GREEN},
    {"centre thick xor", CENTER_LINE, 0, THICK_WIDTH, XOR_PUT, MAGENTA},
    {"user thick copy", USERBIT_LINE, 0x8421, THICK_WIDTH, COPY_PUT, CYAN},
};

// The corner viewport is only 40 x 80 pixels, so many shapes are cut by it or miss it altogether,
// while the unclipped one lets them run on past its box.
const ViewCase views[] = {
    {"screen", 0, 0, 639, 479, true},
    {"clipped viewport", 50, 40, 300, 260, true},
    {"unclipped viewport", 50, 40, 300, 260, false},
    {"corner viewport", 600, 400, 639, 479, true},
};

const ShapeCase shapes[] = {
    {"row", [] { Line(10, 20, 600, 20); }},
    {"row backwards", [] { Line(600, 25, 3, 25); }},
    {"column", [] { Line(30, 5, 30, 470); }},
    {"column upwards", [] { Line(35, 470, 35, 0); }},
    {"point", [] { Line(50, 50, 50, 50); }},
    {"shallow", [] { Line(5, 7, 630, 300); }},
    {"steep", [] { Line(100, 3, 140, 470); }},
    {"diagonal", [] { Line(0, 0, 479, 479); }},
    {"backwards", [] { Line(620, 400, 20, 10); }},
    {"short strokes", [] {
         // Strokes of a few pixels in differing directions: right and down, straight up, left and
         // down, and steeply down.
         Line(200, 200, 203, 201);
         Line(204, 201, 204, 199);
         Line(210, 205, 208, 206);
         Line(212, 210, 213, 212);
     }},
    {"across the screen", [] { Line(-50, 100, 700, 120); }},
    {"column left of the clip box", [] { Line(-1, 10, -1, 300); }},
    {"row below the clip box", [] { Line(10, 480, 600, 480); }},
    {"row on the viewport's edge", [] { Line(0, 0, 250, 0); }},
    {"far off", [] { Line(-100000, -5, 100000, 5); }},
    {"whole int range", [] { Line(INT_MIN / 2, 3, INT_MAX / 2, 400); }},
    {"polyline", [] {
         // Each LineTo starts where the last one ended, so neighbouring strokes meet in a shared
         // corner, and the last one closes the figure at (20, 30). Under an XOR pen the two paths
         // must agree on how often a corner is written.
         MoveTo(20, 30);
         LineTo(220, 30);
         LineTo(220, 230);
         LineTo(25, 200);
         LineTo(20, 30);
     }},
    {"rectangle", [] { Rectangle(100, 100, 300, 300); }},
    {"rectangle, corners swapped", [] { Rectangle(300, 290, 110, 95); }},
    {"rectangle 1 wide", [] { Rectangle(200, 50, 200, 250); }},
    {"rectangle 1 high", [] { Rectangle(20, 60, 240, 60); }},
    {"rectangle 2 wide", [] { Rectangle(200, 50, 201, 250); }},
    {"rectangle 3 wide", [] { Rectangle(200, 50, 202, 250); }},
    {"rectangle 4 wide", [] { Rectangle(200, 50, 203, 250); }},
    {"rectangle 3 high", [] { Rectangle(20, 60, 240, 62); }},
    {"rectangle 4 high", [] { Rectangle(20, 60, 240, 63); }},
    {"rectangle 5 x 5", [] { Rectangle(70, 70, 74, 74); }},
    {"rectangle through a corner", [] { Rectangle(-5, -5, 200, 200); }},
    {"rectangle off the bottom right", [] { Rectangle(500, 400, 700, 500); }},
    {"rectangle around the screen", [] { Rectangle(-1, -1, 640, 480); }},
    {"rectangle far off", [] { Rectangle(-40000, -40000, 40000, 40000); }},
    {"rubber band twice", [] {
         // The second outline is the first moved one pixel right. Their top and bottom rows
         // overlap from x 41 to 239, where a second XOR undoes the first, while the sides at 40
         // and 41, and at 239 and 240, lie next to each other.
         Rectangle(40, 30, 239, 227);
         Rectangle(41, 30, 240, 227);
     }},
    {"filled polygons", [] {
         // The box has only level and upright edges and the triangle only sloping ones. Draw()
         // picks a fill colour that differs from the pen's, so outline and inside can be told
         // apart.
         const PointType box[] = {{30, 40}, {200, 40}, {200, 90}, {30, 90}};
         FillPoly(4, box);
         const PointType triangle[] = {{20, 10}, {280, 150}, {60, 250}};
         FillPoly(3, triangle);
     }},
    {"small text", [] {
         SetTextStyle(SMALL_FONT, HORIZ_DIR, 5);
         OutTextXY(10, 10, "Type in this Window when focused");
     }},
    {"triplex text, user size", [] {
         SetTextStyle(TRIPLEX_FONT, HORIZ_DIR, 1);
         // The ratios stretch the glyphs 6 times in width and 14 times in height, and the text
         // starts 20 pixels left of the viewport.
         SetUserCharSize(6, 1, 14, 1);
         OutTextXY(-20, 28, "Kirra");
     }},
    {"glyphs too large to keep", [] {
         SetTextStyle(GOTHIC_FONT, HORIZ_DIR, 1);
         SetUserCharSize(30, 1, 25, 1);
         OutTextXY(-300, -200, "W@");
     }},
    {"vertical text", [] {
         SetTextStyle(SANS_SERIF_FONT, VERT_DIR, 3);
         OutTextXY(100, 20, "Upward");
     }},
    {"more faces than are kept", [] {
         // Each style is a face of its own; cycling through them twice
         // replaces faces and comes back to replaced ones.
         for (int round = 0; round < 2; ++round) {
             for (int size = 1; size <= 7; ++size) {
                 // Even sizes are gothic and odd ones small, and multiples of three stand upright:
                 // size 3 is small and vertical, size 6 gothic and vertical. That gives seven
                 // different styles a round.
                 SetTextStyle(size % 2 == 0 ? GOTHIC_FONT : SMALL_FONT, size % 3 == 0 ? VERT_DIR : HORIZ_DIR, size);
                 OutTextXY(10 + size * 60, 40 + round * 150, "Ag");
             }
         }
     }},
    {"default font", [] {
         SetTextStyle(DEFAULT_FONT, HORIZ_DIR, 2);
         OutTextXY(5, 230, "Text{}");
     }},
    {"circles", [] {
         // After a circle wholly on the screen come one that crosses the left edge (20 - 45 =
         // -25), one of radius 0 and one of radius 1.
         Circle(320, 240, 100);
         Circle(20, 30, 45);
         Circle(630, 470, 0);
         Circle(200, 200, 1);
     }},
    {"filled ellipses", [] {
         // The second ellipse is centred on the left edge, and the last two have one radius of 0,
         // which leaves them no width or no height.
         FillEllipse(320, 240, 100, 50);
         FillEllipse(0, 200, 37, 120);
         FillEllipse(100, 100, 0, 9);
         FillEllipse(100, 300, 9, 0);
     }},
    {"arcs and elliptic arcs", [] {
         // Angles run counter-clockwise, so the arc from 300 to 30 passes through 0 and covers
         // what the arc from 30 to 300 leaves out. The ellipse from 91 to 89 is likewise a nearly
         // full turn.
         Arc(300, 200, 30, 300, 80);
         Arc(300, 200, 300, 30, 60);
         Ellipse(150, 150, 91, 89, 120, 40);
         Ellipse(150, 150, 0, 360, 3, 70);
     }},
    {"pie slices and sectors", [] {
         PieSlice(320, 240, 0, 270, 100);
         PieSlice(100, 100, 45, 135, 60);
         Sector(400, 300, 200, 10, 150, 70);
         Sector(10, 470, 315, 45, 40, 90);
     }},
    {"curves too large to step", [] {
         // The circle's outline lies wholly off the screen, since no pixel is much more than 400
         // from its centre. The filled ellipse ends at x = -2500 + 2600 = 100, so only its tip can
         // show.
         Circle(320, 240, 5000);
         PieSlice(320, 240, 10, 100, 3000);
         FillEllipse(-2500, 240, 2600, 200);
     }},
};

// A busy screen of every colour in stripes of every fill pattern, so that a
// missed, doubled or misplaced write shows.
void Busy()
{
    // Bar() takes viewport coordinates, and the last case may have left a small viewport, so the
    // whole screen is selected first.
    SetViewPort(0, 0, 639, 479, true);
    // Sixteen columns of 40 pixels span the 640 across. Over them goes a band of 10 rows in each
    // 30, such as rows 40 to 49 for k = 1, and the 20 rows between bands keep the columns in
    // sight.
    for (int k = 0; k < 16; ++k) {
        // The remainder keeps the style below USER_FILL, whose pattern would have to be set
        // separately.
        SetFillStyle(k % USER_FILL, k);
        Bar(k * 40, 0, k * 40 + 39, 479);
        SetFillStyle((k + 5) % USER_FILL, 15 - k);
        Bar(0, k * 30 + 10, 639, k * 30 + 19);
    }
}

// What one drawing left behind: the whole screen, and the rectangle reported as changed since the
// last TakeDirty().
struct Result {
    std::vector<std::uint8_t> pixels;
    pc::DirtyRect dirty;
};

// Where two screens differ, as text for a failure message.
std::string Difference(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b)
{
    // Counts on past the first difference, so that the message tells a stray pixel from a whole
    // shape gone wrong.
    int count = 0;
    std::ostringstream out;
    // The bound is the size of a, so b must be at least as long.
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i] == b[i]) continue;
        if (count++ == 0) {
            // Pixels lie row by row, so the remainder by the screen's width is x and the quotient
            // is y. With rows of 640, index 1290 is (10, 2). The int{} prints a pixel as a number,
            // where a std::uint8_t would come out as a character.
            out << "first at (" << i % pc::screenWidth << ", " << i / pc::screenWidth << "): " << int{a[i]}
                << " against " << int{b[i]};
        }
    }
    // For equal screens this says that 0 pixels differ, which in Compare() means that only the
    // changed rectangles disagree.
    out << "; " << count << " pixels differ";
    return out.str();
}

class GeneralPathTest : public GraphTest {
protected:
    // Draws one shape by the chosen path and returns the screen and the changed rectangle. The
    // order matters: the background goes down first, its own changes are then dropped by
    // TakeDirty(), and only after that are the viewport and pen set, so the rectangle returned is
    // the shape's alone.
    Result Draw(const ViewCase& view, const PenCase& pen, const ShapeCase& shape, bool general)
    {
        machine.graphics().UseGeneralPaths(general);
        Busy();
        // Some shapes choose a font of their own; this keeps it from carrying over into the next
        // drawing.
        SetTextStyle(DEFAULT_FONT, HORIZ_DIR, 1);
        (void)machine.graphics().TakeDirty();
        SetViewPort(view.x1, view.y1, view.x2, view.y2, view.clip);
        SetLineStyle(pen.style, pen.pattern, pen.thickness);
        SetWriteMode(pen.writeMode);
        SetColor(pen.color);
        // XOR with a number other than 0 always gives a colour unlike the pen's: LIGHTRED, 12, is
        // filled with 9.
        SetFillStyle(SOLID_FILL, pen.color ^ 5);
        shape.draw();
        Result result{Screen(), machine.graphics().TakeDirty()};
        // The next Draw() lays its background before it sets its own pen, so this pen must not be
        // left in force.
        SetWriteMode(COPY_PUT);
        SetLineStyle(SOLID_LINE, 0, NORM_WIDTH);
        machine.graphics().UseGeneralPaths(false);
        return result;
    }
};

// Runs each shape under each pen in each viewport, first by the quick path and then by the general
// one, whose result is the measure.
TEST_F(GeneralPathTest, LinesRectanglesAndTextSetThePixelsOfTheGeneralPath)
{
    for (const ViewCase& view : views) {
        for (const PenCase& pen : pens) {
            for (const ShapeCase& shape : shapes) {
                SCOPED_TRACE(std::string(shape.name) + ", " + pen.name + ", " + view.name);
                const Result quick = Draw(view, pen, shape, false);
                const Result general = Draw(view, pen, shape, true);
                // Comparing inside EXPECT_TRUE keeps the test library from printing two whole
                // screens. Difference() is called only when the check fails.
                EXPECT_TRUE(quick.pixels == general.pixels) << Difference(quick.pixels, general.pixels);
                EXPECT_EQ(quick.dirty.x1, general.dirty.x1);
                EXPECT_EQ(quick.dirty.y1, general.dirty.y1);
                EXPECT_EQ(quick.dirty.x2, general.dirty.x2);
                EXPECT_EQ(quick.dirty.y2, general.dirty.y2);
            }
        }
    }
}

// Every curve routine over many radii, ellipse sizes and angles, unclipped
// and cut by the screen's edges, thin and thick, copied and XORed: the quick
// path sets exactly the general path's pixels and reports the same changed
// rectangle. Each shape is drawn on a black screen both ways.
class CurvePathTest : public GraphTest {
protected:
    // Draws by both paths, index 0 being the quick one and 1 the general one, and reports at most
    // one failure a call. The pen is left as the caller set it, so UsePen() has to come first, and
    // draw must give the same picture on both runs.
    void Compare(const std::function<void()>& draw, const std::string& what)
    {
        for (int general = 0; general < 2; ++general) {
            machine.graphics().UseGeneralPaths(general == 1);
            SetViewPort(0, 0, 639, 479, true);
            // The viewport was just set to the whole screen, so this clears all of it. The
            // TakeDirty() after it drops the clearing from the rectangle to be compared.
            ClearViewPort();
            (void)machine.graphics().TakeDirty();
            draw();
            dirty_[general] = machine.graphics().TakeDirty();
            // The frame has to be copied, since the second pass draws over it. Assigning to
            // members reuses their memory over the many thousands of calls.
            const auto frame = machine.graphics().Framebuffer();
            screens_[general].assign(frame.begin(), frame.end());
        }
        machine.graphics().UseGeneralPaths(false);
        const bool same = screens_[0] == screens_[1] && dirty_[0].x1 == dirty_[1].x1 && dirty_[0].y1 == dirty_[1].y1 &&
                          dirty_[0].x2 == dirty_[1].x2 && dirty_[0].y2 == dirty_[1].y2;
        if (same) return;
        ADD_FAILURE() << what << ": " << Difference(screens_[0], screens_[1]) << "; changed (" << dirty_[0].x1 << ", "
                      << dirty_[0].y1 << ")-(" << dirty_[0].x2 << ", " << dirty_[0].y2 << ") against (" << dirty_[1].x1
                      << ", " << dirty_[1].y1 << ")-(" << dirty_[1].x2 << ", " << dirty_[1].y2 << ")";
        // Counts failed comparisons, not pixels; TooMany() reads it to end the loops early.
        ++failures_;
    }

    // Stops a broken path from reporting thousands of cases.
    bool TooMany() const { return failures_ > 20; }

    struct Pen {
        const char* name;
        int thickness;
        int writeMode;
    };
    static constexpr Pen curvePens[] = {
        {"thin copy", NORM_WIDTH, COPY_PUT}, {"thick copy", THICK_WIDTH, COPY_PUT}, {"thin xor", NORM_WIDTH, XOR_PUT}};

    // Sets the pen once for a long run of Compare() calls. The fill is LIGHTRED against a WHITE
    // outline, so a swap of inside and edge shows.
    void UsePen(const Pen& pen)
    {
        SetLineStyle(SOLID_LINE, 0, pen.thickness);
        SetWriteMode(pen.writeMode);
        SetColor(WHITE);
        SetFillStyle(SOLID_FILL, LIGHTRED);
    }

    // UsePen() leaves its pen in force throughout a test; this puts back the plain one, also after
    // a test that returned early.
    void TearDown() override
    {
        SetWriteMode(COPY_PUT);
        SetLineStyle(SOLID_LINE, 0, NORM_WIDTH);
    }

private:
    std::vector<std::uint8_t> screens_[2];
    pc::DirtyRect dirty_[2];
    // The test library makes a new fixture for each test, so each starts again from 0.
    int failures_ = 0;
};

// Centres in the middle, and near corners and edges so that the clip box
// cuts the shape.
struct Centre {
    int x;
    int y;
};
// From (630, 100) a shape crosses the right edge once its horizontal radius reaches 10. The centre
// at (300, -20) is above the screen, so only shapes with a vertical radius of 20 or more can reach
// row 0.
constexpr Centre curveCentres[] = {{320, 240}, {3, 470}, {630, 100}, {300, -20}};

// Three pens, four centres, 41 x 41 pairs of radii and three shapes make 60516 comparisons. Radii
// of 0 are among them, for the shapes that shrink to a line or a point.
TEST_F(CurvePathTest, EllipsesOfEverySizeAsTheGeneralPathDoes)
{
    for (const Pen& pen : curvePens) {
        UsePen(pen);
        for (const Centre& c : curveCentres) {
            // The limit is looked at once for each rx, so a row of ry values already begun is
            // still finished.
            for (int rx = 0; rx <= 40 && !TooMany(); ++rx) {
                for (int ry = 0; ry <= 40; ++ry) {
                    const std::string at = std::string(pen.name) + ", (" + std::to_string(c.x) + ", " +
                                           std::to_string(c.y) + "), radii " + std::to_string(rx) + " x " +
                                           std::to_string(ry);
                    Compare([&] { Ellipse(c.x, c.y, 0, 360, rx, ry); }, "ellipse " + at);
                    Compare([&] { FillEllipse(c.x, c.y, rx, ry); }, "filled ellipse " + at);
                    Compare([&] { Sector(c.x, c.y, 30, 250, rx, ry); }, "sector 30..250 " + at);
                }
            }
        }
    }
}

TEST_F(CurvePathTest, LargeRadiiAsTheGeneralPathDoes)
{
    UsePen(curvePens[0]);
    // Up to the integer steps' reach and past it, where the quick path hands
    // the shape on.
    for (int r = 41; r <= 2100 && !TooMany(); r += r < 300 ? 1 : 7) {
        const std::string at = "radius " + std::to_string(r);
        Compare([&] { Circle(320, 240, r); }, "circle " + at);
        Compare([&] { Ellipse(320, 240, 0, 360, r, r / 3 + 1); }, "ellipse " + at);
        // With a horizontal radius of 5 the sides stay near x 595 and 605, on the screen even at
        // radii where the circle above has left it.
        Compare([&] { Ellipse(600, 240, 0, 360, 5, r); }, "tall ellipse " + at);
        Compare([&] { FillEllipse(320, 240, r, r * 2 / 3); }, "filled ellipse " + at);
        Compare([&] { PieSlice(100, 400, 20, 290, r); }, "pie slice " + at);
    }
    // The steps of 7 go from 2043 to 2050, so the radii around 2048 are tried here, once along
    // each axis.
    for (const int r : {2047, 2048, 2049}) {
        Compare([&] { FillEllipse(320, 240, r, 2048); }, "filled ellipse " + std::to_string(r) + " x 2048");
        Compare([&] { Ellipse(320, 240, 0, 360, 2048, r); }, "ellipse 2048 x " + std::to_string(r));
    }
}

TEST_F(CurvePathTest, ArcsAndSlicesOfEveryAngleAsTheGeneralPathDoes)
{
    // Every 15 degrees, and each side of the axes and the diagonals.
    std::vector<int> angles;
    for (int a = 0; a < 360; a += 15) angles.push_back(a);
    // The last three lie outside 0 to 359: 360 is a full turn, 450 points the same way as 90, and
    // -90 the same way as 270.
    for (const int a : {1, 44, 46, 89, 91, 134, 136, 179, 181, 224, 226, 269, 271, 314, 316, 359, 360, 450, -90})
        angles.push_back(a);
    struct Radii {
        int rx;
        int ry;
    };
    constexpr Radii sizes[] = {{30, 30}, {57, 19}, {8, 45}};
    for (const Pen& pen : curvePens) {
        UsePen(pen);
        for (const Radii& r : sizes) {
            // Each of the 43 angles is paired with each, so there are also spans of no width and
            // spans whose start is greater than their end.
            for (const int start : angles) {
                for (const int end : angles) {
                    if (TooMany()) return;
                    const std::string at = std::string(pen.name) + ", " + std::to_string(start) + ".." +
                                           std::to_string(end) + ", radii " + std::to_string(r.rx) + " x " +
                                           std::to_string(r.ry);
                    Compare([&] { Sector(320, 240, start, end, r.rx, r.ry); }, "sector " + at);
                    // Both shapes go into one comparison. The pie slice is centred at x = rx / 2:
                    // radii 30 x 30 put it at 15 with radius 30, reaching to -15, past the left
                    // edge.
                    Compare([&] {
                        Ellipse(320, 240, start, end, r.rx, r.ry);
                        PieSlice(r.rx / 2, 240, start, end, r.ry);
                    }, "arc and clipped pie slice " + at);
                }
            }
        }
    }
}

// A block to save and a place to put it, both relative to the viewport in force. The corners are
// inclusive and may be given in either order.
struct BlockCase {
    const char* name;
    int x1, y1, x2, y2;  // The block saved.
    int x, y;            // Where it is put.
};

// Widths count both end columns: 100 to 180 is 81 pixels, two vectors of 32 and 17 more, and 64 to
// 127 is exactly 64.
const BlockCase blocks[] = {
    {"window part", 208, 128, 288, 238, 208, 128},
    {"one pixel", 5, 5, 5, 5, 9, 3},
    {"seven wide", 3, 10, 9, 20, 100, 101},
    {"eight wide", 8, 10, 15, 20, 13, 7},
    {"nine wide, corners swapped", 17, 30, 9, 20, 300, 200},
    {"off the top left", -13, -9, 30, 40, -7, -11},
    {"off the bottom right", 600, 450, 700, 500, 590, 440},
    {"whole rows", 0, 100, 639, 140, 0, 300},
    {"put far off", 10, 10, 50, 50, -30000, 30000},
    {"two vectors wide and a rest", 100, 60, 180, 70, 200, 61},
    {"exactly two vectors wide", 64, 60, 127, 65, 128, 300},
    {"ending at the screen's last pixel", 567, 400, 639, 479, 567, 400},
};

// Every instruction set the vector packing is built for, each on its own.
TEST_F(GeneralPathTest, ImagesPackAndUnpackAsTheGeneralPathDoes)
{
    const int ops[] = {COPY_PUT, XOR_PUT, OR_PUT, AND_PUT, NOT_PUT};
    // Goes through the instruction sets that were both compiled in and are supported by this
    // processor. Restricting the library to one at a time makes its dispatch take that one instead
    // of the best.
    for (const std::int64_t target : hwy::SupportedAndGeneratedTargets()) {
    SCOPED_TRACE(hwy::TargetName(target));
    hwy::SetSupportedTargetsForTest(target);
    for (const ViewCase& view : views) {
        for (const BlockCase& block : blocks) {
            for (const int op : ops) {
                SCOPED_TRACE(std::string(block.name) + ", operator " + std::to_string(op) + ", " + view.name);
                std::vector<std::uint8_t> saved[2];
                std::vector<std::uint8_t> screens[2];
                for (int general = 0; general < 2; ++general) {
                    machine.graphics().UseGeneralPaths(general == 1);
                    Busy();
                    SetViewPort(view.x1, view.y1, view.x2, view.y2, view.clip);
                    // Both buffers start with the same filler, so bytes that neither path writes
                    // compare equal, and a byte written by only one of them shows.
                    saved[general].assign(ImageSize(block.x1, block.y1, block.x2, block.y2), 0xA5);
                    GetImage(block.x1, block.y1, block.x2, block.y2, saved[general].data());
                    // Put a block taken elsewhere, so that the screen changes.
                    std::vector<std::uint8_t> other(saved[general].size());
                    // The shift of 3 columns and 17 rows keeps the block's size, so other has room
                    // for it, and changes its place within a plane byte.
                    GetImage(block.x1 + 3, block.y1 + 17, block.x2 + 3, block.y2 + 17, other.data());
                    PutImage(block.x, block.y, other.data(), op);
                    screens[general] = Screen();
                }
                machine.graphics().UseGeneralPaths(false);
                EXPECT_EQ(saved[0], saved[1]);
                EXPECT_TRUE(screens[0] == screens[1]) << Difference(screens[0], screens[1]);
            }
        }
    }
    }
    // Passing 0 lifts the restriction, so that later tests choose their instruction set as usual.
    hwy::SetSupportedTargetsForTest(0);
}

// The widths around each size the vector packings step by (a plane byte,
// a 16-, 32- and 64-lane vector, sixteen plane bytes), and one whose rows
// end past the sixteenth pixel of a load's third group of 32, each taken
// and put at every phase of a plane byte, five rows high (an odd number,
// past a vector's rows), freely, clipped by the viewport on each side (on
// the left at every phase too) and at the screen's last pixel.
TEST_F(GeneralPathTest, ImagesOfEveryWidthAndPhaseAsTheGeneralPathDoes)
{
    std::vector<int> widths;
    for (int w = 1; w <= 17; ++w) widths.push_back(w);
    for (const int w : {31, 32, 33, 63, 64, 65, 81, 127, 128, 129, 130, 257}) widths.push_back(w);
    // Every width, phase and operator five rows high, and a few of them of
    // other heights, since the vector paths take rows two and four at a
    // time and the block's last rows their own way.
    struct Case {
        int w, phase, op, high;
    };
    // For each width, 8 phases by 5 operators at height 5 give 40 cases, and 7 further heights by
    // 2 phases by 2 operators give 28. Over 29 widths that is 1972 cases for each instruction set.
    std::vector<Case> cases;
    for (const int w : widths) {
        for (int phase = 0; phase < 8; ++phase) {
            for (const int op : {COPY_PUT, XOR_PUT, OR_PUT, AND_PUT, NOT_PUT}) cases.push_back({w, phase, op, 5});
        }
        for (const int high : {1, 2, 3, 4, 6, 8, 9}) {
            for (const int phase : {0, 5}) {
                for (const int op : {COPY_PUT, XOR_PUT}) cases.push_back({w, phase, op, high});
            }
        }
    }
    for (const std::int64_t target : hwy::SupportedAndGeneratedTargets()) {
        SCOPED_TRACE(hwy::TargetName(target));
        hwy::SetSupportedTargetsForTest(target);
        // The starting picture is drawn and saved by the general path, so it does not depend on
        // the packing under test.
        machine.graphics().UseGeneralPaths(true);
        Busy();
        // The busy screen in three bands, to start each case from.
        std::vector<std::uint8_t> bands[3];
        for (int k = 0; k < 3; ++k) {
            bands[k].resize(ImageSize(0, 0, 639, 159));
            GetImage(0, k * 160, 639, k * 160 + 159, bands[k].data());
        }
        // Kept from case to case, so that their room is reused.
        std::vector<std::uint8_t> saved[2];
        std::vector<std::uint8_t> last[2];
        std::vector<std::uint8_t> screens[2];
        for (const auto& [w, phase, op, high] : cases) {
            SCOPED_TRACE("width " + std::to_string(w) + ", phase " + std::to_string(phase) + ", operator " +
                         std::to_string(op) + ", height " + std::to_string(high));
            for (int general = 0; general < 2; ++general) {
                // Either path starts from the same screen.
                machine.graphics().UseGeneralPaths(false);
                SetViewPort(0, 0, 639, 479, true);
                // Three copied bands of 160 rows cover the 480 rows of the screen and wipe out
                // what the last pass drew.
                for (int k = 0; k < 3; ++k) PutImage(0, k * 160, bands[k].data(), COPY_PUT);
                machine.graphics().UseGeneralPaths(general == 1);
                saved[general].assign(ImageSize(0, 0, w - 1, high - 1), 0xA5);
                // 16 is a multiple of 8, so the block begins at bit phase of a plane byte. The put
                // at 300 + phase lands elsewhere in its byte: for phase 5 the block is taken at x
                // 21, bit 5, and put at x 305, bit 1.
                GetImage(16 + phase, 20, 16 + phase + w - 1, 20 + high - 1, saved[general].data());
                PutImage(300 + phase, 21, saved[general].data(), op);
                // The viewport (40, 200)-(239, 299) cuts the block on each side.
                SetViewPort(40, 200, 239, 299, true);
                // Loses 8 + phase columns on the left, a whole plane byte and more; a block no
                // wider than that vanishes. The next put loses just phase columns.
                PutImage(-8 - phase, 10, saved[general].data(), op);
                PutImage(-phase, 30, saved[general].data(), op);
                // The viewport is 200 wide, so about half the block passes its right edge: a width
                // of 64 starts at 167 and keeps 33 columns.
                PutImage(199 - w / 2, 50, saved[general].data(), op);
                // Cuts the block's first two rows. The put at row 98 of the 100 rows keeps only
                // its first two.
                PutImage(20 + phase, -2, saved[general].data(), op);
                PutImage(60 + phase, 98, saved[general].data(), op);
                SetViewPort(0, 0, 639, 479, true);
                PutImage(640 - w, 480 - high, saved[general].data(), op);
                // With room after it that nothing may write.
                last[general].assign(saved[general].size() + 32, 0x5A);
                GetImage(640 - w, 480 - high, 639, 479, last[general].data());
                // The 32 bytes past the image must all still hold the filler, so a vector store
                // that runs over the end is caught.
                EXPECT_EQ(std::count(last[general].end() - 32, last[general].end(), 0x5A), 32);
                const auto frame = machine.graphics().Framebuffer();
                screens[general].assign(frame.begin(), frame.end());
            }
            EXPECT_EQ(saved[0], saved[1]);
            EXPECT_EQ(last[0], last[1]);
            EXPECT_TRUE(screens[0] == screens[1]) << Difference(screens[0], screens[1]);
        }
    }
    machine.graphics().UseGeneralPaths(false);
    hwy::SetSupportedTargetsForTest(0);
}

}  // namespace

}  // namespace graph_test

}  // namespace kirra
