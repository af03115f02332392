/*
 * Checks text output of the graphics library by measuring strings and by reading pixels back from
 * the emulated screen. Tests built on the fixture set a font, direction, size and justification,
 * draw, then compare the snapshot with the reported width and height or with an earlier snapshot.
 * Text settings carry over from one call to the next, so the order of the setter calls matters,
 * and loops set again what the previous round changed. The last test builds its own host and
 * machine, because it needs a start with no stroke font registered.
 */
#include <algorithm>
#include <climits>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/fonts/FontImageFormat.h"
#include "platform/fonts/StrokeFont.h"
#include "tests/graph/GraphFixture.h"

namespace kirra {

namespace graph_test {
namespace {

using namespace graph;

// Starts inverted, with minimum above maximum, so the first lit pixel replaces all four edges and
// a box that saw no pixel still has x1 > x2. Both corners are inclusive: a single pixel at 5,7
// gives 5,7,5,7, and the width is x2 - x1 + 1.
struct Bounds {
    int x1 = INT_MAX;
    int y1 = INT_MAX;
    int x2 = INT_MIN;
    int y2 = INT_MIN;
    [[nodiscard]] bool Empty() const { return x1 > x2; }
};

class TextTest : public GraphTest {
protected:
    // The box around every lit pixel, absolute.
    Bounds Ink()
    {
        Bounds b;
        const auto screen = Screen();
        for (int y = 0; y < pc::screenHeight; ++y) {
            for (int x = 0; x < pc::screenWidth; ++x) {
                // The snapshot is one row after another, 640 pixels each, so x 5 in row 2 is
                // element 2 * 640 + 5 = 1285. Colour 0 counts as unlit, which means ink drawn in
                // black cannot be found this way.
                if (screen[static_cast<std::size_t>(y) * 640 + static_cast<std::size_t>(x)] == 0) continue;
                b.x1 = std::min(b.x1, x);
                b.y1 = std::min(b.y1, y);
                b.x2 = std::max(b.x2, x);
                b.y2 = std::max(b.y2, y);
            }
        }
        return b;
    }
};

TEST_F(TextTest, MetricsTheLayoutsRelyOn)
{
    SetTextStyle(SMALL_FONT, HORIZ_DIR, 5);
    EXPECT_EQ(TextWidth("M"), 7);
    EXPECT_EQ(TextHeight("M"), 10);
    EXPECT_EQ(TextWidth(""), 0);
    SetTextStyle(SMALL_FONT, VERT_DIR, 5);
    EXPECT_EQ(TextWidth("M"), 7) << "the same along a vertical line";
    for (const int size : {1, 2, 10}) {
        SetTextStyle(DEFAULT_FONT, HORIZ_DIR, size);
        // Seven letters in 8-pixel cells: 56 at size 1, 112 at size 2 and 560 at size 10.
        EXPECT_EQ(TextWidth("Borland"), 7 * 8 * size);
        EXPECT_EQ(TextHeight("A"), 8 * size);
    }
    SetTextStyle(TRIPLEX_FONT, HORIZ_DIR, 4);
    // Taken at size 4 before any user size is set, so the next check ties size 4 to the factors
    // 1:1.
    const int native = TextWidth("Kirra");
    SetUserCharSize(1, 1, 1, 1);
    EXPECT_EQ(TextWidth("Kirra"), native) << "user size 1:1 is the native size";
    SetUserCharSize(3, 1, 2, 1);
    // The width may miss the exact multiple by 5 pixels, one for each letter of the word; the
    // height below, which does not add up over letters, may miss by only 1.
    EXPECT_NEAR(TextWidth("Kirra"), 3 * native, 5);
    SetUserCharSize(1, 1, 1, 1);
    // The factors go back to 1:1 first, because the 2:1 height factor set above would otherwise be
    // part of the reference height.
    const int height = TextHeight("Kirra");
    SetUserCharSize(1, 1, 2, 1);
    EXPECT_NEAR(TextHeight("Kirra"), 2 * height, 1);
}

// Only OutText with left justification and horizontal direction advances x, by the width of the
// text; y stays put in every case. With the default font at size 2, "AB" is 2 * 8 * 2 = 32 wide,
// so x goes from 100 to 132.
TEST_F(TextTest, OutTextMovesTheCurrentPositionOnlyForLeftHorizontalText)
{
    struct Case {
        int font;
        int direction;
        int horiz;
        bool moves;
    };
    const Case cases[] = {
        {DEFAULT_FONT, HORIZ_DIR, LEFT_TEXT, true},    {SMALL_FONT, HORIZ_DIR, LEFT_TEXT, true},
        {SMALL_FONT, HORIZ_DIR, CENTER_TEXT, false},   {SMALL_FONT, HORIZ_DIR, RIGHT_TEXT, false},
        {SMALL_FONT, VERT_DIR, LEFT_TEXT, false},      {TRIPLEX_FONT, VERT_DIR, CENTER_TEXT, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.font << "/" << c.direction << "/" << c.horiz);
        SetTextStyle(c.font, c.direction, 2);
        SetTextJustify(c.horiz, TOP_TEXT);
        MoveTo(100, 200);
        OutText("AB");
        EXPECT_EQ(GetX(), c.moves ? 100 + TextWidth("AB") : 100);
        EXPECT_EQ(GetY(), 200);
        // OutTextXY draws at its own point and must leave the current position where OutText put
        // it, so the same x is expected again.
        OutTextXY(10, 20, "AB");
        EXPECT_EQ(GetX(), c.moves ? 100 + TextWidth("AB") : 100);
    }
    SetTextStyle(DEFAULT_FONT, HORIZ_DIR, 1);
    SetTextJustify(LEFT_TEXT, TOP_TEXT);
    MoveTo(0, 0);
    OutText("AB");
    EXPECT_EQ(GetX(), 16);
}

// With left/top justification horizontal text lies right of x and below y;
// vertical text too, reading upward. Each justification moves the ink to
// its side of the anchor, in screen terms for both directions.
TEST_F(TextTest, JustificationAndDirection)
{
    const int x = 320, y = 240;
    for (const int direction : {HORIZ_DIR, VERT_DIR}) {
        // Both loops count through the justification constants, which run 0, 1, 2: left, centre,
        // right for the first and bottom, centre, top for the second. Together with the two
        // directions that makes 18 combinations.
        for (int horiz = LEFT_TEXT; horiz <= RIGHT_TEXT; ++horiz) {
            for (int vert = BOTTOM_TEXT; vert <= TOP_TEXT; ++vert) {
                SCOPED_TRACE(testing::Message() << "direction " << direction << " justify " << horiz << "," << vert);
                ClearDevice();
                SetTextStyle(TRIPLEX_FONT, direction, 2);
                SetTextJustify(horiz, vert);
                OutTextXY(x, y, "Hello");
                const Bounds ink = Ink();
                // An empty box has its edges at the integer limits, so the size arithmetic below
                // would overflow; the test stops here if nothing was drawn.
                ASSERT_FALSE(ink.Empty());
                const int along = TextWidth("Hello");
                const int across = TextHeight("Hello");
                // TextWidth measures along the line and TextHeight across it, whatever the
                // direction. On the screen the two change places for vertical text: a word 60 long
                // and 20 high covers a box 20 wide and 60 high.
                const int w = direction == HORIZ_DIR ? along : across;
                const int h = direction == HORIZ_DIR ? across : along;
                EXPECT_LE(ink.x2 - ink.x1 + 1, w + 2);
                // Horizontal: left of the box at x, its centre, or its right.
                const int boxLeft = horiz == LEFT_TEXT ? x : (horiz == CENTER_TEXT ? x - w / 2 : x - w);
                // Two pixels of slack allow for strokes that reach slightly past the measured box.
                // The exact limits at x for left and right text are checked separately below.
                EXPECT_GE(ink.x1, boxLeft - 2);
                EXPECT_LE(ink.x2, boxLeft + w + 1);
                const int boxTop = vert == TOP_TEXT ? y : (vert == CENTER_TEXT ? y - h / 2 : y - h);
                // Vertically the ink may leave the box by half its height, much looser than in x.
                // For a box 20 high at y 240 with top justification, rows 230 to 270 are accepted.
                EXPECT_GE(ink.y1, boxTop - h / 2);
                EXPECT_LE(ink.y2, boxTop + h + h / 2);
                if (horiz == LEFT_TEXT) {
                    EXPECT_GE(ink.x1, x);
                }
                if (horiz == RIGHT_TEXT) {
                    EXPECT_LE(ink.x2, x);
                }
                if (direction == VERT_DIR && vert == TOP_TEXT) {
                    EXPECT_GE(ink.y1, y);
                }
                if (direction == VERT_DIR && vert == BOTTOM_TEXT) {
                    EXPECT_LE(ink.y2, y);
                }
                if (direction == VERT_DIR) {
                    // Proves that the glyphs themselves are turned and laid along y, which the box
                    // limits above do not show by themselves.
                    EXPECT_GT(ink.y2 - ink.y1, ink.x2 - ink.x1) << "the line runs up";
                }
            }
        }
    }
}

// Strokes are thin, solid and copied in the current colour whatever the line
// settings and the write mode.
TEST_F(TextTest, TextIgnoresLineStyleAndWriteMode)
{
    SetTextStyle(SANS_SERIF_FONT, HORIZ_DIR, 3);
    SetColor(LIGHTMAGENTA);
    OutTextXY(50, 50, "Strokes");
    const auto plain = Screen();
    for (const std::uint8_t p : plain) ASSERT_TRUE(p == 0 || p == LIGHTMAGENTA);

    ClearDevice();
    SetLineStyle(DOTTED_LINE, 0, THICK_WIDTH);
    SetWriteMode(XOR_PUT);
    OutTextXY(50, 50, "Strokes");
    // Drawn twice on purpose. If the text followed the XOR mode, the second pass would cancel the
    // first and leave a blank screen; copied strokes give the same picture as one plain pass.
    OutTextXY(50, 50, "Strokes");
    SetWriteMode(COPY_PUT);
    EXPECT_EQ(Screen(), plain);
    LineSettingsType line{};
    GetLineSettings(line);
    EXPECT_EQ(line.lineStyle, DOTTED_LINE) << "drawing text changes no setting";
}

// Pixels outside the viewport have to match the snapshot taken before drawing, while at least one
// inside has to change, so that a routine that draws nothing does not pass. The viewport includes
// its edges: 200..260 by 200..230 is 61 by 31 pixels.
TEST_F(TextTest, TextIsClippedToTheViewport)
{
    Scribble();
    const auto before = Screen();
    SetViewPort(200, 200, 260, 230, true);
    SetColor(WHITE);
    for (const int font : {DEFAULT_FONT, TRIPLEX_FONT, GOTHIC_FONT}) {
        SetTextStyle(font, HORIZ_DIR, 4);
        // Coordinates count from the viewport's corner, so this text is anchored at 180,190 on the
        // screen and crosses the left and top edges. The vertical text below is anchored at
        // 240,250, under the bottom edge.
        OutTextXY(-20, -10, "Clipped text");
        SetTextStyle(font, VERT_DIR, 4);
        OutTextXY(40, 50, "Clipped");
    }
    // Anchors at the limits of int and of 16 bits: adding a glyph offset to them must not wrap
    // round and bring ink back onto the screen.
    OutTextXY(INT_MAX, INT_MIN, "far away");
    OutTextXY(-32768, 32767, "far away");
    const auto after = Screen();
    bool inked = false;
    for (int y = 0; y < pc::screenHeight; ++y) {
        for (int x = 0; x < pc::screenWidth; ++x) {
            const std::size_t i = static_cast<std::size_t>(y) * 640 + static_cast<std::size_t>(x);
            const bool inside = x >= 200 && x <= 260 && y >= 200 && y <= 230;
            if (!inside) {
                ASSERT_EQ(after[i], before[i]) << x << "," << y;
            }
            if (inside && after[i] != before[i]) inked = true;
        }
    }
    EXPECT_TRUE(inked);
}

// User sizes far beyond the screen are measured and drawn without the
// arithmetic wrapping: widths grow with the text and stop at the largest
// int, and the text stays inside the viewport.
TEST_F(TextTest, HugeUserSizesMeasureAndDrawWithoutWrapping)
{
    struct Factors {
        int multX, divX, multY, divY;
        bool exact;  // small enough that "WW" is exactly twice "W"
    };
    // The factors multiply glyph widths, so a glyph 11 wide at 100000000:1 would make "WW"
    // 2200000000, beyond the largest int of 2147483647. Such cases are marked not exact, because
    // two letters stop at the limit instead of doubling.
    const Factors cases[] = {
        {1000000, 1, 1, 1, true},
        {100000000, 1, 1, 1, false},
        {1, 1, 100000000, 1, true},
        {INT_MAX, 1, INT_MAX, 1, false},
        {INT_MAX, 3, 7, INT_MAX, false},
    };
    for (const int font : {TRIPLEX_FONT, SMALL_FONT}) {
        for (const Factors& f : cases) {
            SCOPED_TRACE(std::to_string(font) + ": " + std::to_string(f.multX) + "/" + std::to_string(f.divX) + " x " +
                         std::to_string(f.multY) + "/" + std::to_string(f.divY));
            // The previous round left the small viewport in force; the whole screen is restored
            // before clearing, so that no ink from that round can reach the next measurement.
            SetViewPort(0, 0, 639, 479, true);
            ClearDevice();
            SetTextStyle(font, HORIZ_DIR, 1);
            SetUserCharSize(f.multX, f.divX, f.multY, f.divY);
            ASSERT_EQ(GraphResult(), grOk);
            const int one = TextWidth("W");
            const int two = TextWidth("WW");
            EXPECT_GT(one, 0);
            EXPECT_GE(two, one);
            if (f.exact) {
                EXPECT_EQ(two, 2 * one);
            }
            // Zero is allowed, because a factor such as 7 / INT_MAX shrinks the height to nothing.
            EXPECT_GE(TextHeight("W"), 0);
            SetViewPort(100, 100, 300, 200, true);
            for (const int direction : {HORIZ_DIR, VERT_DIR}) {
                // USER_CHAR_SIZE keeps the factors set above in force while the direction changes.
                SetTextStyle(font, direction, USER_CHAR_SIZE);
                for (const int justify : {LEFT_TEXT, CENTER_TEXT, RIGHT_TEXT}) {
                    SetTextJustify(justify, justify);
                    OutTextXY(50, 50, "WW");
                }
            }
            SetTextJustify(LEFT_TEXT, TOP_TEXT);
            const Bounds ink = Ink();
            // Nothing lit is a valid result: at such sizes no stroke need cross the viewport. Any
            // ink that does appear must lie within 100..300 by 100..200.
            if (!ink.Empty()) {
                EXPECT_GE(ink.x1, 100);
                EXPECT_GE(ink.y1, 100);
                EXPECT_LE(ink.x2, 300);
                EXPECT_LE(ink.y2, 200);
            }
        }
    }
}

// A font registered again under its number draws with its new glyphs, even
// where the old ones were drawn at the same size before.
TEST_F(TextTest, AFontRegisteredAgainDrawsItsNewGlyphs)
{
    const auto* original = static_cast<const std::uint8_t*>(fonts::SmallFontImage());
    std::size_t size = 0;
    ASSERT_EQ(fonts::StrokeFont::Check(original, size), SMALL_FONT);
    // The same font with "A" drawn as "B": A's table entry takes B's strokes.
    std::vector<std::uint8_t> changed(original, original + size);
    // The glyph table begins at the font's first character code, so a letter's entry is its code
    // minus that one. With a first code of 32, 'A' (65) would be entry 33.
    const std::size_t first = original[fonts::image::kOffFirstCode];
    const auto entry = [&](char c) {
        return changed.data() + fonts::image::kHeaderSize +
               fonts::image::kGlyphEntrySize * (static_cast<std::size_t>(c) - first);
    };
    std::copy(entry('B'), entry('B') + fonts::image::kGlyphEntrySize, entry('A'));
    // Calculated after the table entry has changed, so that the sum matches the new bytes. It is
    // stored lowest byte first: 0x11223344 becomes 44 33 22 11.
    const std::uint32_t sum = fonts::image::Checksum(changed.data(), changed.size());
    for (std::size_t i = 0; i < 4; ++i) {
        changed[fonts::image::kOffChecksum + i] = static_cast<std::uint8_t>(sum >> (8 * i));
    }

    SetColor(WHITE);
    SetTextStyle(SMALL_FONT, HORIZ_DIR, 5);
    OutTextXY(10, 10, "B");
    const auto b = Screen();
    ClearDevice();
    OutTextXY(10, 10, "A");
    const auto a = Screen();
    // If the two letters looked alike, the comparison at the end would prove nothing. Drawing the
    // old "A" at this size also gives any stored rendering of it the chance to show up wrongly
    // later.
    ASSERT_NE(a, b);
    ClearDevice();
    ASSERT_EQ(RegisterBGIfont(changed.data()), SMALL_FONT);
    SetTextStyle(SMALL_FONT, HORIZ_DIR, 5);
    OutTextXY(10, 10, "A");
    EXPECT_EQ(Screen(), b);
    // Puts the built-in image back under the number before the changed bytes go out of scope.
    ASSERT_EQ(RegisterBGIfont(fonts::SmallFontImage()), SMALL_FONT);
}

// A failed SetTextStyle must leave font, direction and size as they were, so the test first sets a
// direction and size that differ from those of the refused call.
TEST(TextStartupTest, UnregisteredFontsAreNotFoundAndChangeNothing)
{
    testing_support::TestHost host;
    // Declared after the host it is given, so the machine is destroyed first and the host outlives
    // it.
    pc::Machine machine(host);
    ASSERT_GE(RegisterBGIdriver(EgaVgaDriverImage()), 0);
    int driver = DETECT;
    int mode = 0;
    InitGraph(driver, mode, "");
    ASSERT_EQ(GraphResult(), grOk);
    SetTextStyle(DEFAULT_FONT, VERT_DIR, 3);
    SetTextStyle(TRIPLEX_FONT, HORIZ_DIR, 5);
    EXPECT_EQ(GraphResult(), grFontNotFound);
    TextSettingsType text{};
    GetTextSettings(text);
    EXPECT_EQ(text.font, DEFAULT_FONT);
    EXPECT_EQ(text.direction, VERT_DIR);
    EXPECT_EQ(text.charSize, 3);
    // The default font needs no registration and draws.
    OutTextXY(10, 10, "A");
    bool inked = false;
    for (const std::uint8_t p : machine.graphics().Framebuffer()) inked = inked || p != 0;
    EXPECT_TRUE(inked);
    // Registering it makes it selectable; the user size waits for it.
    SetUserCharSize(2, 1, 2, 1);
    GetTextSettings(text);
    EXPECT_EQ(text.charSize, 3) << "the default font keeps its size";
    ASSERT_EQ(RegisterBGIfont(fonts::TriplexFontImage()), TRIPLEX_FONT);
    SetTextStyle(TRIPLEX_FONT, HORIZ_DIR, USER_CHAR_SIZE);
    EXPECT_EQ(GraphResult(), grOk);
    const int doubled = TextWidth("Kirra");
    SetUserCharSize(1, 1, 1, 1);
    EXPECT_NEAR(doubled, 2 * TextWidth("Kirra"), 5);
}

}  // namespace
}  // namespace graph_test

}  // namespace kirra
