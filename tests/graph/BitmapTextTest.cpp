#include <string>
#include <vector>

#include "platform/fonts/BitmapFont.h"
#include "tests/graph/GraphFixture.h"

namespace kirra {

namespace graph_test {
namespace {

using namespace graph;

// The default font is the PC's 8 x 8 character set: every dot of a glyph an
// n x n block at size n, the cell 8n x 8n.
class BitmapTextTest : public GraphTest {
protected:
    static bool Dot(unsigned char code, int column, int row)
    {
        return (fonts::DefaultFontRows()[8 * code + row] & (0x80 >> column)) != 0;
    }

    // Whether the screen shows glyph `code` at size n with its cell's top-left
    // corner at (x, y): set dots in `ink`, clear ones as `background` left them.
    ::testing::AssertionResult ShowsGlyph(const std::vector<std::uint8_t>& background, unsigned char code, int n,
                                          int x, int y, int ink, bool vertical = false)
    {
        for (int py = 0; py < 8 * n; ++py) {
            for (int px = 0; px < 8 * n; ++px) {
                // Vertical text turns the cell a quarter turn counter-clockwise.
                const int column = vertical ? 7 - py / n : px / n;
                const int row = vertical ? px / n : py / n;
                const std::size_t i = static_cast<std::size_t>(y + py) * 640 + static_cast<std::size_t>(x + px);
                const int want = Dot(code, column, row) ? ink : background[i];
                if (At(x + px, y + py) != want)
                    return ::testing::AssertionFailure()
                           << "code " << int(code) << " size " << n << " pixel " << px << "," << py << " is "
                           << At(x + px, y + py) << ", not " << want;
            }
        }
        return ::testing::AssertionSuccess();
    }
};

TEST_F(BitmapTextTest, AllTheCodesOfThePcCharacterSetHaveGlyphs)
{
    for (unsigned code = 0; code < 256; ++code) {
        bool any = false;
        for (int r = 0; r < 8; ++r) any = any || fonts::DefaultFontRows()[8 * code + static_cast<unsigned>(r)] != 0;
        // Only the null, the space and the blank at FFh draw nothing.
        EXPECT_EQ(any, code != 0x00 && code != 0x20 && code != 0xFF) << code;
    }
    // A few shapes of the PC's own set, row by row.
    const unsigned char* rows = fonts::DefaultFontRows();
    const std::vector<std::uint8_t> solidBlock(8, 0xFF);
    EXPECT_EQ(std::vector<std::uint8_t>(rows + 8 * 0xDB, rows + 8 * 0xDC), solidBlock);
    // The top-left corner of the double box: two lines coming in from the
    // right and running down.
    EXPECT_EQ(rows[8 * 0xC9 + 7], 0x36);
    EXPECT_EQ(rows[8 * 0xC9 + 2] & 0x3F, 0x3F);
    // "A" in the PC's shape, rows 0..6.
    const std::uint8_t a[8] = {0x30, 0x78, 0xCC, 0xCC, 0xFC, 0xCC, 0xCC, 0x00};
    EXPECT_EQ(std::vector<std::uint8_t>(rows + 8 * 'A', rows + 8 * 'A' + 8), std::vector<std::uint8_t>(a, a + 8));
}

// Each character of a string takes its cell in turn, horizontal or turned,
// at every size; the clear dots keep what was there and text follows
// neither the write mode nor the line style.
TEST_F(BitmapTextTest, GlyphsAreDrawnDotForDotInTheirCells)
{
    const std::string text = "A\x01\xC9g\xB1";
    for (const int direction : {HORIZ_DIR, VERT_DIR}) {
        for (const int n : {1, 2, 3, 10}) {
            SCOPED_TRACE(testing::Message() << "direction " << direction << " size " << n);
            ClearDevice();
            Scribble();
            const auto background = Screen();
            SetWriteMode(XOR_PUT);
            SetLineStyle(DOTTED_LINE, 0, THICK_WIDTH);
            SetColor(LIGHTCYAN);
            SetTextStyle(DEFAULT_FONT, direction, n);
            SetTextJustify(LEFT_TEXT, TOP_TEXT);
            const int shown = n == 10 ? 2 : static_cast<int>(text.size());
            const std::string part = text.substr(0, static_cast<std::size_t>(shown));
            OutTextXY(8, 4, part);
            const int cell = 8 * n;
            for (int i = 0; i < shown; ++i) {
                const auto code = static_cast<unsigned char>(part[static_cast<std::size_t>(i)]);
                // Vertical text reads upward: the first character lowest.
                const int x = direction == HORIZ_DIR ? 8 + i * cell : 8;
                const int y = direction == HORIZ_DIR ? 4 : 4 + (shown - 1 - i) * cell;
                EXPECT_TRUE(ShowsGlyph(background, code, n, x, y, LIGHTCYAN, direction == VERT_DIR));
            }
            SetWriteMode(COPY_PUT);
            SetLineStyle(SOLID_LINE, 0, NORM_WIDTH);
        }
    }
}

// The text's box, 8n per character by 8n, is put at the point as the
// justification says, in both directions; a line of solid blocks inks
// exactly that box.
TEST_F(BitmapTextTest, JustificationPlacesTheBoxOfTheCells)
{
    const int x = 320, y = 240;
    const std::string blocks = "\xDB\xDB\xDB";
    for (const int direction : {HORIZ_DIR, VERT_DIR}) {
        for (int horiz = LEFT_TEXT; horiz <= RIGHT_TEXT; ++horiz) {
            for (int vert = BOTTOM_TEXT; vert <= TOP_TEXT; ++vert) {
                SCOPED_TRACE(testing::Message() << "direction " << direction << " justify " << horiz << "," << vert);
                ClearDevice();
                SetTextStyle(DEFAULT_FONT, direction, 2);
                SetTextJustify(horiz, vert);
                OutTextXY(x, y, blocks);
                const int w = direction == HORIZ_DIR ? 48 : 16;
                const int h = direction == HORIZ_DIR ? 16 : 48;
                const int left = horiz == LEFT_TEXT ? x : (horiz == CENTER_TEXT ? x - w / 2 : x - w);
                const int top = vert == TOP_TEXT ? y : (vert == CENTER_TEXT ? y - h / 2 : y - h);
                int lit = 0;
                for (const std::uint8_t p : Screen()) lit += p != 0;
                EXPECT_EQ(lit, w * h);
                EXPECT_EQ(At(left, top), WHITE);
                EXPECT_EQ(At(left + w - 1, top + h - 1), WHITE);
            }
        }
    }
}

// A character is drawn whole or not at all: one whose cell does not lie
// wholly inside the viewport (with clipping on) or the screen (with it off)
// is left out, the others of the string still drawn.
TEST_F(BitmapTextTest, ACharacterThatDoesNotFitWhollyIsLeftOut)
{
    struct Case {
        const char* what;
        int left, top, right, bottom;
        bool clip;
        int x, y;
        int direction;
        int expectedCells;
    };
    // Solid blocks of 8 x 8: the count of lit pixels says how many cells
    // were drawn.
    const Case cases[] = {
        {"runs past the right edge", 100, 100, 139, 149, true, 0, 0, HORIZ_DIR, 5},
        {"starts left of the viewport", 100, 100, 199, 149, true, -4, 0, HORIZ_DIR, 9},
        {"a row cut at the top", 100, 100, 199, 149, true, 0, -1, HORIZ_DIR, 0},
        {"a row cut at the bottom", 100, 100, 199, 107, true, 0, 1, HORIZ_DIR, 0},
        {"vertical, past the top", 100, 100, 149, 139, true, 0, 0, VERT_DIR, 5},
        {"no clipping: the screen's edge", 600, 0, 639, 479, false, 0, 0, HORIZ_DIR, 5},
        {"no clipping: beyond the viewport", 100, 100, 120, 120, false, 0, 0, HORIZ_DIR, 10},
    };
    const std::string blocks(10, '\xDB');
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetViewPort(0, 0, 639, 479, true);
        ClearDevice();
        SetViewPort(c.left, c.top, c.right, c.bottom, c.clip);
        SetTextStyle(DEFAULT_FONT, c.direction, 1);
        SetTextJustify(LEFT_TEXT, TOP_TEXT);
        machine.graphics().TakeDirty();
        OutTextXY(c.x, c.y, blocks);
        int lit = 0;
        for (const std::uint8_t p : Screen()) lit += p != 0;
        EXPECT_EQ(lit, 64 * c.expectedCells);
        const pc::DirtyRect dirty = machine.graphics().TakeDirty();
        if (c.expectedCells > 0) {
            EXPECT_EQ((dirty.x2 - dirty.x1 + 1) * (dirty.y2 - dirty.y1 + 1), 64 * c.expectedCells)
                << "the cells drawn are the area marked changed";
        }
    }
}

}  // namespace
}  // namespace graph_test

}  // namespace kirra
