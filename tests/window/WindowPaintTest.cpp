#include <array>
#include <functional>
#include <string>

#include "tests/window/WindowFixture.h"

namespace kirra {

namespace window_tests {
namespace {

class WindowPaintTest : public WindowTest {};

// From the outside in. The top and left edges are light, the bottom and
// right dark, with a grey band between; the bottom and right have one more
// dark line at inset 8.
constexpr std::array<int, 8> topLeftEdge{8, 15, 15, 7, 7, 8, 8, 8};
constexpr std::array<int, 9> bottomRightEdge{8, 8, 8, 7, 7, 15, 15, 15, 8};

TEST_F(WindowPaintTest, FrameColoursFromTheOutsideInOnEverySide)
{
    Shown();
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(Pixel(200, 50 + i), topLeftEdge[i]) << "top, inset " << i;
        EXPECT_EQ(Pixel(100 + i, 150), topLeftEdge[i]) << "left, inset " << i;
    }
    for (int i = 0; i < 9; ++i) {
        EXPECT_EQ(Pixel(200, 250 - i), bottomRightEdge[i]) << "bottom, inset " << i;
        EXPECT_EQ(Pixel(300 - i, 150), bottomRightEdge[i]) << "right, inset " << i;
    }
}

TEST_F(WindowPaintTest, CornersShowADiagonalSeamWonByTheBottomRightColours)
{
    Shown();
    for (int k = 0; k < 8; ++k) {
        // On the seam the bottom-right stroke, drawn later, wins.
        EXPECT_EQ(Pixel(100 + k, 250 - k), bottomRightEdge[k]) << "bottom-left seam, inset " << k;
        EXPECT_EQ(Pixel(300 - k, 50 + k), bottomRightEdge[k]) << "top-right seam, inset " << k;
    }
    for (int k = 1; k < 7; ++k) {
        // Beside the seam, on the outer side, the top-left stroke shows.
        EXPECT_EQ(Pixel(100 + k, 249 - k), topLeftEdge[k]) << "above the bottom-left seam, inset " << k;
        EXPECT_EQ(Pixel(299 - k, 50 + k), topLeftEdge[k]) << "left of the top-right seam, inset " << k;
    }
    EXPECT_EQ(Pixel(100, 50), 8);
    EXPECT_EQ(Pixel(300, 250), 8);
}

TEST_F(WindowPaintTest, ClientIsFilledAndTheInsetEightLineCoversItsBottomRowAndRightColumn)
{
    window.reset(new TestWindow(100, 50, 300, 250));
    window->clientColor = 14;
    window->Draw();
    EXPECT_EQ(Pixel(200, 150), 14);
    EXPECT_EQ(Pixel(108, 150), 14);  // the client's left column
    EXPECT_EQ(Pixel(200, 79), 14);   // just below the title row
    EXPECT_EQ(Pixel(200, 242), 8);   // the client's bottom row
    EXPECT_EQ(Pixel(292, 150), 8);   // the client's right column
    EXPECT_EQ(Pixel(292, 68), 8);    // and the zoom box's right column
}

struct ContentsProbe : TestWindow {
    using TestWindow::TestWindow;
    bool ran = false;
    bool mouseShownThen = true;
    int frameCornerThen = -1;
    void DrawContents() override
    {
        ran = true;
        mouseShownThen = pc::Machine::Current().mouse().Shown();
        frameCornerThen = graph::GetPixel(bounds.x1, bounds.y1);
    }
};

TEST_F(WindowPaintTest, DrawContentsRunsLastWithTheCursorHidden)
{
    ShowMouse();
    ContentsProbe probe(100, 50, 300, 250);
    probe.Draw();
    EXPECT_TRUE(probe.ran);
    EXPECT_FALSE(probe.mouseShownThen);
    EXPECT_EQ(probe.frameCornerThen, 8);
    EXPECT_TRUE(MouseShown());
}

// The colours that lie in the title bar between its two boxes.
std::set<int> TitleColours(const Window& w)
{
    std::set<int> colours;
    for (int y = w.titleBar.y1 + 1; y < w.titleBar.y2; ++y)
        for (int x = w.titleBar.x1 + 1; x < w.titleBar.x2; ++x) colours.insert(graph::GetPixel(x, y));
    return colours;
}

TEST_F(WindowPaintTest, ActiveAndInactiveTitleBars)
{
    TestWindow& w = Shown();
    EXPECT_EQ(TitleColours(w), (std::set<int>{0, 4}));
    w.DrawTitle(false);
    EXPECT_EQ(TitleColours(w), (std::set<int>{0, 15}));
    // The boxes keep their raised look.
    EXPECT_EQ(Pixel(284, 59), 15);
    EXPECT_EQ(Pixel(116, 59), 15);
    w.DrawTitle(true);
    EXPECT_EQ(TitleColours(w), (std::set<int>{0, 4}));
}

// The first and last column with title text (black) in the title bar.
std::pair<int, int> TextSpan(const Window& w)
{
    int first = 9999;
    int last = -1;
    for (int y = w.titleBar.y1 + 1; y < w.titleBar.y2; ++y) {
        for (int x = w.titleBar.x1 + 1; x < w.titleBar.x2; ++x) {
            if (graph::GetPixel(x, y) != 0) continue;
            first = std::min(first, x);
            last = std::max(last, x);
        }
    }
    return {first, last};
}

TEST_F(WindowPaintTest, TitleIsCutToWhatFitsAndCentred)
{
    // 200 / 7 - 8 = 20 characters fit in the standard window.
    Shown(standardBounds, std::string(20, 'M'));
    const Screen whole = Capture();
    const auto [first, last] = TextSpan(*window);
    // Centred: 20 cells of 7 start at 200 - 70 = 130 and end by 269.
    EXPECT_GE(first, 130);
    EXPECT_LE(first, 133);
    EXPECT_GE(last, 130 + 19 * 7);
    EXPECT_LE(last, 130 + 20 * 7 - 1);

    Shown(standardBounds, std::string(21, 'M'));
    EXPECT_SAME_SCREEN(whole, Capture());
}

struct TitlePlaceCase {
    Rect bounds;
    const char* title;
    Point at;  // where the text starts
};

TEST_F(WindowPaintTest, TitleStartsAtHalfTheWidthLessHalfItsCellsAndHalfACellBelowTheBorder)
{
    // The text is centred by cells of "M", 7 by 10, not by its own glyphs,
    // and each half is truncated by itself.
    const TitlePlaceCase cases[] = {
        {standardBounds, "Kirra", {100 + 100 - 17, 50 + 5 + 8}},
        {{100, 50, 301, 250}, "Kirra", {100 + 100 - 17, 50 + 5 + 8}},
        {{40, 200, 340, 300}, "ii", {40 + 150 - 7, 200 + 5 + 8}},
    };
    for (const TitlePlaceCase& c : cases) {
        graph::ClearDevice();
        TestWindow& w = Shown(c.bounds, c.title);
        const Screen drawn = Capture();
        // The same bar with the text put where it belongs by hand; its end
        // columns belong to the boxes.
        w.FillRect(w.titleBar, w.titleColor);
        graph::SetTextStyle(graph::SMALL_FONT, graph::HORIZ_DIR, 5);
        graph::SetColor(0);
        graph::OutTextXY(c.at.x, c.at.y, c.title);
        EXPECT_FALSE(Differs(drawn, Capture(), w.titleBar.x1 + 1, w.titleBar.y1, w.titleBar.x2 - 1, w.titleBar.y2))
            << c.title << " in a window " << c.bounds.x2 - c.bounds.x1 << " wide";
    }
}

TEST_F(WindowPaintTest, EmptyTitleStillFillsTheBarAndDrawsBothBoxes)
{
    TestWindow& w = Shown(standardBounds, "");
    EXPECT_EQ(TitleColours(w), (std::set<int>{4}));
    EXPECT_EQ(Pixel(284, 59), 15);
    EXPECT_EQ(Pixel(116, 59), 15);
}

TEST_F(WindowPaintTest, WindowTooNarrowForAnyCharacterShowsNoTitle)
{
    // 56 / 7 = 8 = borderWidth, so no character fits.
    const Rect narrow{100, 50, 156, 250};
    window.reset(new TestWindow(0, 0, 200, 200, "Test"));
    window->SetBounds(narrow);
    window->Draw();
    const Screen titled = Capture();
    graph::ClearDevice();
    window.reset(new TestWindow(0, 0, 200, 200, ""));
    window->SetBounds(narrow);
    window->Draw();
    EXPECT_SAME_SCREEN(titled, Capture());
}

struct BoxCase {
    const char* what;
    std::function<void(Window&)> paint;
    std::array<int, 4> ring;  // top, bottom, left, right
};

TEST_F(WindowPaintTest, BoxesRaisedAndPressed)
{
    const BoxCase cases[] = {
        {"zoom raised", [](Window& w) { w.DrawZoomBox(true); }, {15, 8, 15, 8}},
        {"zoom pressed", [](Window& w) { w.DrawZoomBox(false); }, {8, 15, 8, 15}},
        {"menu raised", [](Window& w) { w.DrawMenuBox(true); }, {15, 8, 15, 8}},
        {"menu pressed", [](Window& w) { w.DrawMenuBox(false); }, {8, 15, 8, 15}},
    };
    TestWindow& w = Shown();
    for (const BoxCase& c : cases) {
        c.paint(w);
        const bool zoom = std::string(c.what).starts_with("zoom");
        const Rect box = zoom ? w.zoomBox : w.menuBox;
        const int midX = (box.x1 + box.x2) / 2;
        const int midY = (box.y1 + box.y2) / 2;
        EXPECT_EQ(Pixel(midX, box.y1 + 1), c.ring[0]) << c.what;
        EXPECT_EQ(Pixel(midX, box.y2 - 1), c.ring[1]) << c.what;
        EXPECT_EQ(Pixel(box.x1 + 1, midY), c.ring[2]) << c.what;
        EXPECT_EQ(Pixel(box.x2 - 1, midY), c.ring[3]) << c.what;
        EXPECT_EQ(Pixel(midX, box.y1), 0) << c.what;
        EXPECT_EQ(Pixel(box.x1, midY), 0) << c.what;
        EXPECT_EQ(Pixel(midX, box.y1 + 2), 0) << c.what;
        if (!zoom) {
            // Two outlines of one size, the second 2 pixels right of and below the first.
            EXPECT_EQ(Pixel(112, 66), 0) << c.what;
            EXPECT_EQ(Pixel(118, 66), 0) << c.what;
            EXPECT_EQ(Pixel(120, 70), 0) << c.what;
            EXPECT_EQ(Pixel(116, 74), 0) << c.what;
            EXPECT_EQ(Pixel(111, 68), 7) << c.what;
        }
    }
}

TEST_F(WindowPaintTest, ZoomBoxPressedAndRaisedAgainBlackensOnlyItsRightColumn)
{
    TestWindow& w = Shown();
    const Screen drawn = Capture();
    w.DrawZoomBox(false);
    w.DrawZoomBox(true);
    const Screen after = Capture();
    for (int y = 0; y < pc::screenHeight; ++y) {
        for (int x = 0; x < pc::screenWidth; ++x) {
            const auto i = static_cast<std::size_t>(y * pc::screenWidth + x);
            if (x == 292 && y >= 58 && y <= 78) {
                ASSERT_EQ(drawn[i], 8) << x << ", " << y;
                ASSERT_EQ(after[i], 0) << x << ", " << y;
            } else {
                ASSERT_EQ(after[i], drawn[i]) << x << ", " << y;
            }
        }
    }
}

struct BevelCase {
    std::uint16_t light;
    std::uint16_t dark;
    std::uint16_t depth;
    std::vector<std::pair<Point, int>> pixels;
    std::set<int> colours;
};

TEST_F(WindowPaintTest, BevelHasTwoBlackOutlinesRingsBetweenAndMitres)
{
    const BevelCase cases[] = {
        // Depth 1: the outlines lie on adjacent pixels, no light or dark line.
        {15, 8, 1, {{{25, 10}, 0}, {{25, 11}, 0}, {{25, 12}, 7}, {{10, 20}, 0}, {{11, 20}, 0}, {{12, 20}, 7},
                    {{40, 20}, 0}, {{39, 20}, 0}, {{25, 30}, 0}, {{25, 29}, 0}}, {0, 7}},
        {15, 8, 2, {{{25, 10}, 0}, {{25, 11}, 15}, {{25, 12}, 0}, {{25, 13}, 7}, {{25, 30}, 0}, {{25, 29}, 8},
                    {{25, 28}, 0}, {{11, 20}, 15}, {{39, 20}, 8}, {{11, 11}, 0}, {{39, 29}, 0}, {{11, 29}, 0},
                    {{39, 11}, 0}}, {0, 7, 8, 15}},
        // Pressed: the same two colours swapped.
        {8, 15, 2, {{{25, 11}, 8}, {{25, 29}, 15}, {{11, 20}, 8}, {{39, 20}, 15}}, {0, 7, 8, 15}},
        {15, 8, 3, {{{25, 11}, 15}, {{25, 12}, 15}, {{25, 13}, 0}, {{25, 14}, 7}, {{12, 12}, 0}, {{38, 28}, 0},
                    {{37, 20}, 0}, {{38, 20}, 8}}, {0, 7, 8, 15}},
    };
    for (const BevelCase& c : cases) {
        graph::ClearDevice();
        window.reset(new TestWindow(0, 0, 200, 200));
        window->DrawBevel(10, 10, 40, 30, c.light, c.dark, 7, c.depth);
        for (const auto& [p, colour] : c.pixels) {
            EXPECT_EQ(Pixel(p.x, p.y), colour) << "depth " << c.depth << " at (" << p.x << ", " << p.y << ")";
        }
        EXPECT_EQ(ColoursIn(Capture(), 10, 10, 40, 30), c.colours) << "depth " << c.depth;
        EXPECT_EQ(ColoursIn(Capture(), 41, 10, 45, 35), std::set<int>{0}) << "nothing outside";
    }
}

TEST_F(WindowPaintTest, FillRectIncludesItsEdges)
{
    TestWindow w(0, 0, 200, 200);
    graph::SetLineStyle(graph::SOLID_LINE, 0, graph::NORM_WIDTH);
    w.FillRect(Rect{10, 10, 12, 13}, 5);
    const Screen s = Capture();
    EXPECT_EQ(ColoursIn(s, 10, 10, 12, 13), std::set<int>{5});
    EXPECT_EQ(ColoursIn(s, 9, 9, 13, 9), std::set<int>{0});
    EXPECT_EQ(ColoursIn(s, 9, 14, 13, 14), std::set<int>{0});
    EXPECT_EQ(ColoursIn(s, 9, 10, 9, 13), std::set<int>{0});
    EXPECT_EQ(ColoursIn(s, 13, 10, 13, 13), std::set<int>{0});
}

// The settings that a caller had in force, all different from what the
// painting operations set.
void SetCallerSettings()
{
    graph::SetColor(13);
    graph::SetFillStyle(graph::SOLID_FILL, 9);
    graph::SetLineStyle(graph::DOTTED_LINE, 0, graph::THICK_WIDTH);
    graph::SetTextStyle(graph::TRIPLEX_FONT, graph::VERT_DIR, 3);
    graph::SetTextJustify(graph::CENTER_TEXT, graph::BOTTOM_TEXT);
}

void ExpectCallerSettings(const std::string& what)
{
    EXPECT_EQ(graph::GetColor(), 13) << what;
    graph::FillSettingsType fill{};
    graph::GetFillSettings(fill);
    EXPECT_EQ(fill.pattern, graph::SOLID_FILL) << what;
    EXPECT_EQ(fill.color, 9) << what;
    graph::LineSettingsType line{};
    graph::GetLineSettings(line);
    EXPECT_EQ(line.lineStyle, graph::DOTTED_LINE) << what;
    EXPECT_EQ(line.thickness, graph::THICK_WIDTH) << what;
    graph::TextSettingsType text{};
    graph::GetTextSettings(text);
    EXPECT_EQ(text.font, graph::TRIPLEX_FONT) << what;
    EXPECT_EQ(text.direction, graph::VERT_DIR) << what;
    EXPECT_EQ(text.charSize, 3) << what;
    EXPECT_EQ(text.horiz, graph::CENTER_TEXT) << what;
    EXPECT_EQ(text.vert, graph::BOTTOM_TEXT) << what;
}

TEST_F(WindowPaintTest, PaintingGivesBackTheSettingsAndTheCursorItFound)
{
    const std::pair<const char*, std::function<void(Window&)>> operations[] = {
        {"Draw", [](Window& w) { w.Draw(); }},
        {"DrawTitle", [](Window& w) { w.DrawTitle(false); }},
        {"DrawZoomBox", [](Window& w) { w.DrawZoomBox(false); }},
        {"DrawMenuBox", [](Window& w) { w.DrawMenuBox(false); }},
        {"DrawBevel", [](Window& w) { w.DrawBevel(10, 10, 40, 30, 15, 8, 7, 2); }},
        {"FillRect", [](Window& w) { w.FillRect(Rect{1, 1, 5, 5}, 3); }},
        {"CalcFrame", [](Window& w) { w.CalcFrame(); }},
    };
    TestWindow& w = Shown();
    ShowMouse();
    for (const auto& [what, operation] : operations) {
        SetCallerSettings();
        operation(w);
        ExpectCallerSettings(what);
        EXPECT_TRUE(MouseShown()) << what;
    }
}

TEST_F(WindowPaintTest, ZoomEffectLeavesEveryPixelAsItWasAndCopyModeOn)
{
    const Rect cases[] = {standardBounds, {0, 0, 639, 479}, {300, 300, 360, 370}};
    for (const Rect& r : cases) {
        graph::ClearDevice();
        window.reset(new TestWindow(0, 0, 200, 200));
        window->SetBounds(r);
        window->Draw();
        const Screen before = Capture();
        graph::SetColor(14);
        graph::SetWriteMode(graph::XOR_PUT);
        window->ZoomEffect();
        EXPECT_SAME_SCREEN(before, Capture());

        // Copy mode: a line drawn twice stays drawn.
        graph::SetColor(1);
        graph::Line(r.x1 + 20, r.y1 + 40, r.x1 + 40, r.y1 + 40);
        graph::Line(r.x1 + 20, r.y1 + 40, r.x1 + 40, r.y1 + 40);
        EXPECT_EQ(Pixel(r.x1 + 30, r.y1 + 40), 1);
        graph::LineSettingsType line{};
        graph::GetLineSettings(line);
        EXPECT_EQ(line.lineStyle, graph::SOLID_LINE);
        EXPECT_EQ(line.thickness, graph::NORM_WIDTH);
    }
}

struct ZoomReachCase {
    Rect bounds;
    pc::DirtyRect reached;  // everything the thick rectangles touched
};

TEST_F(WindowPaintTest, ZoomEffectGrowsFromAnUnclampedFirstRectangleToTheWindowsEdges)
{
    const ZoomReachCase cases[] = {
        // The last rectangle is the whole screen, one step short of it would
        // stop 19 pixels inside the left and right edges.
        {{0, 0, 639, 479}, {0, 0, 639, 479}},
        // Wide and low: every grown rectangle is clamped to the window, so
        // only the first one, 40 pixels high, passes its top and bottom.
        {{100, 200, 500, 220}, {99, 189, 501, 231}},
        // Tall and narrow, the same turned a quarter.
        {{300, 40, 320, 440}, {289, 39, 331, 441}},
    };
    for (const ZoomReachCase& c : cases) {
        window.reset(new TestWindow(0, 0, 200, 200));
        window->SetBounds(c.bounds);
        pc.machine.TakeDirty();
        window->ZoomEffect();
        const pc::DirtyRect r = pc.machine.TakeDirty();
        EXPECT_EQ((std::array<int, 4>{r.x1, r.y1, r.x2, r.y2}),
                  (std::array<int, 4>{c.reached.x1, c.reached.y1, c.reached.x2, c.reached.y2}))
            << "bounds " << c.bounds.x1 << ", " << c.bounds.y1 << ", " << c.bounds.x2 << ", " << c.bounds.y2;
    }
}

}  // namespace
}  // namespace window_tests

}  // namespace kirra
