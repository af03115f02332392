#include <array>
#include <cstdint>
#include <deque>
#include <random>
#include <vector>

#include <hwy/targets.h>

#include "tests/graph/GraphFixture.h"

namespace kirra {

namespace graph_test {
namespace {

using namespace graph;

class FloodFillTest : public GraphTest {
protected:
    std::mt19937 random{4242};

    int Uniform(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); }

    // The region a boundary fill from (x, y) must cover on `screen`: the
    // pixels 4-connected to the seed through pixels not of `border`, within
    // the box; found breadth first, pixel by pixel.
    static std::vector<bool> Region(const std::vector<std::uint8_t>& screen, int x, int y, int border,
                                    int x1, int y1, int x2, int y2)
    {
        std::vector<bool> inside(screen.size(), false);
        const auto at = [](int px, int py) { return static_cast<std::size_t>(py) * 640 + static_cast<std::size_t>(px); };
        if (screen[at(x, y)] == border) return inside;
        std::deque<std::pair<int, int>> queue{{x, y}};
        inside[at(x, y)] = true;
        while (!queue.empty()) {
            const auto [px, py] = queue.front();
            queue.pop_front();
            const int nx[4] = {px - 1, px + 1, px, px};
            const int ny[4] = {py, py, py - 1, py + 1};
            for (int k = 0; k < 4; ++k) {
                if (nx[k] < x1 || nx[k] > x2 || ny[k] < y1 || ny[k] > y2) continue;
                const std::size_t i = at(nx[k], ny[k]);
                if (inside[i] || screen[i] == border) continue;
                inside[i] = true;
                queue.push_back({nx[k], ny[k]});
            }
        }
        return inside;
    }

    // The fill from (x, y) covers exactly Region, each pixel as the pattern
    // says, changes nothing else, and reports the region's bounds as the
    // changed rectangle.
    void ExpectFill(int x, int y, int border, const std::uint8_t* rows, int color, int x1 = 0, int y1 = 0,
                    int x2 = 639, int y2 = 479)
    {
        const auto before = Screen();
        const std::vector<bool> inside = Region(before, x + x1, y + y1, border, x1, y1, x2, y2);
        (void)machine.graphics().TakeDirty();
        FloodFill(x, y, border);
        const pc::DirtyRect changed = machine.graphics().TakeDirty();
        const auto after = Screen();
        pc::DirtyRect bounds;
        for (int py = 0; py < 480; ++py) {
            for (int px = 0; px < 640; ++px) {
                const auto i = static_cast<std::size_t>(py) * 640 + static_cast<std::size_t>(px);
                const int want = inside[i] ? (((rows[py & 7] >> (7 - (px & 7))) & 1) ? color : 0) : before[i];
                ASSERT_EQ(after[i], want) << px << "," << py << (inside[i] ? " inside" : " outside");
                if (inside[i]) bounds.Add(px, py, px, py);
            }
        }
        EXPECT_EQ(changed.Empty(), bounds.Empty());
        if (!bounds.Empty()) {
            EXPECT_EQ(changed.x1, bounds.x1);
            EXPECT_EQ(changed.y1, bounds.y1);
            EXPECT_EQ(changed.x2, bounds.x2);
            EXPECT_EQ(changed.y2, bounds.y2);
        }
    }
};

constexpr std::uint8_t solid[8] = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};

// A seed inside a closed outline fills the inside, other colours in it
// included, and not one pixel beyond; outside it fills the outside.
TEST_F(FloodFillTest, InsideAClosedOutlineOnlyTheInsideChanges)
{
    for (int i = 0; i < 30; ++i) {
        ClearDevice();
        const int cx = Uniform(100, 540);
        const int cy = Uniform(100, 380);
        const int r = Uniform(3, 95);
        SCOPED_TRACE(testing::Message() << "outline " << i << " at " << cx << "," << cy << " r " << r);
        // Clutter of other colours, inside and out.
        for (int k = 0; k < 20; ++k) {
            SetColor(Uniform(1, 14));
            Line(Uniform(0, 639), Uniform(0, 479), Uniform(0, 639), Uniform(0, 479));
        }
        SetColor(WHITE);
        SetLineStyle(SOLID_LINE, 0, i % 3 == 0 ? THICK_WIDTH : NORM_WIDTH);
        switch (i % 3) {
        case 0: Circle(cx, cy, r); break;
        case 1: Ellipse(cx, cy, 0, 360, r, Uniform(3, 95)); break;
        default: {
            // A closed random polygon.
            PointType points[7];
            for (int k = 0; k < 6; ++k) points[k] = {cx + Uniform(-r, r), cy + Uniform(-r, r)};
            points[6] = points[0];
            DrawPoly(7, points);
            break;
        }
        }
        SetLineStyle(SOLID_LINE, 0, NORM_WIDTH);
        SetFillStyle(SOLID_FILL, LIGHTRED);
        ExpectFill(cx, cy, WHITE, solid, LIGHTRED);
        // From a corner the outside fills and the inside stays.
        SetFillStyle(SOLID_FILL, BLUE);
        if (GetPixel(0, 0) != WHITE) ExpectFill(0, 0, WHITE, solid, BLUE);
    }
}

// Every pattern, with the fill colour or the background equal to the
// border: the pattern writes border pixels, which must neither cut the
// region nor make the fill run on.
TEST_F(FloodFillTest, PatternsThatWriteTheBorderColourStillFillExactlyTheRegion)
{
    const std::uint8_t user[8] = {0xAA, 0x55, 0xAA, 0x55, 0xF0, 0x0F, 0x00, 0xFF};
    for (int pattern = EMPTY_FILL; pattern <= USER_FILL; ++pattern) {
        for (const int border : {WHITE, BLACK}) {
            SCOPED_TRACE(testing::Message() << "pattern " << pattern << " border " << border);
            SetFillStyle(SOLID_FILL, border == WHITE ? GREEN : WHITE);
            Bar(0, 0, 639, 479);
            SetColor(border);
            Rectangle(100, 100, 300, 250);
            Circle(200, 175, 40);
            Line(100, 175, 160, 175);
            const int color = border == BLACK ? YELLOW : WHITE;
            if (pattern == USER_FILL) {
                SetFillPattern(user, color);
            } else {
                SetFillStyle(pattern, color);
            }
            std::uint8_t rows[8];
            GetFillPattern(rows);
            if (pattern != USER_FILL) {
                // The pattern's rows as a bar shows them.
                const auto keep = Screen();
                Bar(0, 0, 7, 7);
                for (int y = 0; y < 8; ++y) {
                    rows[y] = 0;
                    for (int x = 0; x < 8; ++x) rows[y] |= static_cast<std::uint8_t>((At(x, y) == color) << (7 - x));
                }
                for (int y = 0; y < 8; ++y) {
                    for (int x = 0; x < 8; ++x) PutPixel(x, y, keep[static_cast<std::size_t>(y) * 640 + x]);
                }
            }
            ExpectFill(120, 120, border, rows, color);
        }
    }
}

TEST_F(FloodFillTest, SeedsOnTheBorderOrOutsideTheViewportChangeNothing)
{
    SetColor(WHITE);
    Rectangle(10, 10, 50, 50);
    const auto before = Screen();
    SetFillStyle(SOLID_FILL, RED);
    FloodFill(10, 30, WHITE);
    EXPECT_EQ(Screen(), before);
    SetViewPort(100, 100, 200, 200, true);
    FloodFill(-1, 5, WHITE);
    FloodFill(101, 5, WHITE);
    EXPECT_EQ(Screen(), before);
    EXPECT_EQ(GraphResult(), grOk);
    // The fill stays in the viewport whatever its clip flag, and its seed is
    // viewport-relative.
    for (const bool clip : {true, false}) {
        SetViewPort(0, 0, 639, 479, true);
        ClearDevice();
        SetViewPort(100, 100, 200, 200, clip);
        ExpectFill(50, 50, WHITE, std::array<std::uint8_t, 8>{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}.data(),
                   RED, 100, 100, 200, 200);
    }
    SetViewPort(0, 0, 639, 479, true);
}

// Regions whose rows break into hundreds of spans queue more spans than the
// fill's fixed stack holds; the fill still covers them exactly.
TEST_F(FloodFillTest, RegionsOfManySpansFillWithinTheFixedStack)
{
    struct Case {
        const char* name;
        bool (*border)(int x, int y);
    };
    const Case cases[] = {
        {"combs", [](int x, int y) { return y % 2 == 1 && x % 2 == 1; }},
        {"serpentine", [](int x, int y) { return y % 4 == 1 ? x < 638 : y % 4 == 3 ? x > 1 : false; }},
        {"grid with doors", [](int x, int y) { return (x % 3 == 2 || y % 3 == 2) && (x * 7 + y * 13) % 5 != 0; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ClearDevice();
        for (int y = 0; y < 480; ++y) {
            for (int x = 0; x < 640; ++x) {
                if (c.border(x, y)) PutPixel(x, y, CYAN);
            }
        }
        SetFillStyle(SOLID_FILL, YELLOW);
        ExpectFill(0, 0, CYAN, solid, YELLOW);
    }
}

// The search along a row steps by vectors (16, 32 or 64 pixels) and by
// words of eight: runs of every length around those steps, cut by borders,
// by pixels the fill reached already from another side and by the box's
// edges, on every instruction set the search is built for and on the
// general path.
TEST_F(FloodFillTest, RunsOfEveryLengthFillExactlyOnEveryInstructionSet)
{
    std::vector<int> lengths;
    for (int w = 1; w <= 17; ++w) lengths.push_back(w);
    for (const int w : {31, 32, 33, 63, 64, 65, 66, 127, 128, 129}) lengths.push_back(w);
    struct Box {
        const char* name;
        int x1, y1, x2, y2;  // The viewport, which bounds the fill.
    };
    const Box boxes[] = {{"whole screen", 0, 0, 639, 479}, {"viewport", 3, 2, 601, 470}};
    for (const std::int64_t target : hwy::SupportedAndGeneratedTargets()) {
        SCOPED_TRACE(hwy::TargetName(target));
        hwy::SetSupportedTargetsForTest(target);
        for (int general = 0; general < 2; ++general) {
            machine.graphics().UseGeneralPaths(general == 1);
            for (const Box& box : boxes) {
                SCOPED_TRACE(testing::Message() << box.name << (general == 1 ? ", general path" : ""));
                SetViewPort(0, 0, 639, 479, true);
                ClearDevice();
                // Bands of rows, each with walls of one spacing at a phase
                // of its own, every wall with doors: the runs between walls
                // have that band's length, and meet the runs of the bands
                // beside them, filled first or later.
                for (int y = 0, band = 0; y < 480; y += 9, ++band) {
                    const int w = lengths[static_cast<std::size_t>(band) % lengths.size()];
                    const int phase = Uniform(0, w);
                    for (int py = y; py < std::min(y + 9, 480); ++py) {
                        for (int px = phase; px < 640; px += w + 1) {
                            if (Uniform(0, 5) != 0) PutPixel(px, py, CYAN);
                        }
                    }
                }
                SetViewPort(box.x1, box.y1, box.x2, box.y2, true);
                SetFillStyle(SOLID_FILL, YELLOW);
                int x = 0;
                int y = 0;
                do {
                    x = Uniform(0, box.x2 - box.x1);
                    y = Uniform(0, box.y2 - box.y1);
                } while (GetPixel(x, y) == CYAN);
                ExpectFill(x, y, CYAN, solid, YELLOW, box.x1, box.y1, box.x2, box.y2);
            }
        }
    }
    machine.graphics().UseGeneralPaths(false);
    SetViewPort(0, 0, 639, 479, true);
    hwy::SetSupportedTargetsForTest(0);
}

}  // namespace

}  // namespace graph_test

}  // namespace kirra
