/*
 * Checks how text is measured and turned into line segments for the default font 0 and the stroked
 * fonts 1 to 4. The tests build a TextStyle, ask the layout functions for widths, heights or
 * strokes, and compare the results with fixed numbers or with a second way of reaching the same
 * drawing. Strokes are collected in the order the layout emits them, and several tests depend on
 * that order. A fixture registers the four stroked fonts before each test; the last test uses an
 * empty registry instead.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <string>
#include <tuple>
#include <vector>

#include "platform/fonts/FontRegistry.h"
#include "platform/fonts/LinkedFonts.h"
#include "platform/fonts/TextLayout.h"

namespace kirra {

namespace {

struct Segment {
    int x1, y1, x2, y2;
    bool operator==(const Segment&) const = default;
};

struct Box {
    // The sides start inverted so that the first segment sets all four. A list without segments
    // leaves them inverted, so a caller has to rule that out before it compares sides.
    int left = INT_MAX, top = INT_MAX, right = INT_MIN, bottom = INT_MIN;
    bool operator==(const Box&) const = default;
};

// Lets a failed expectation print the box as its corners.
std::ostream& operator<<(std::ostream& os, const Box& b) {
    return os << "(" << b.left << "," << b.top << ")-(" << b.right << "," << b.bottom << ")";
}

// The defaults, horiz 0 and vert 2, are left and top: the text lies to the right of the point and
// below it.
fonts::TextStyle Style(int font, int direction, int size, int horiz = 0, int vert = 2) {
    fonts::TextStyle s;
    s.font = font;
    s.direction = direction;
    s.charSize = size;
    s.horiz = horiz;
    s.vert = vert;
    return s;
}

// Character size 0 is what brings the four factors into play; with a size such as 4 the size sets
// the scale.
fonts::TextStyle UserStyle(int font, int multX, int divX, int multY, int divY) {
    fonts::TextStyle s = Style(font, 0, 0);
    s.multX = multX;
    s.divX = divX;
    s.multY = multY;
    s.divY = divY;
    return s;
}

class TextLayout : public ::testing::Test {
protected:
    // The images carry the numbers 1 to 4, which the tests use as style.font. Font 0 needs no
    // registration.
    TextLayout() {
        registry.Register(fonts::TriplexFontImage());
        registry.Register(fonts::SmallFontImage());
        registry.Register(fonts::SansSerifFontImage());
        registry.Register(fonts::GothicFontImage());
    }

    // Segments keep the order in which the layout draws them, so comparing two results compares
    // order and direction as well as position.
    std::vector<Segment> Strokes(const fonts::TextStyle& style, int x, int y, std::string_view text) const {
        std::vector<Segment> out;
        fonts::StrokeText(registry, style, x, y, text,
                          [&](int x1, int y1, int x2, int y2) { out.push_back({x1, y1, x2, y2}); });
        return out;
    }

    static Box Bounds(const std::vector<Segment>& segments) {
        Box b;
        for (const Segment& s : segments) {
            b.left = std::min({b.left, s.x1, s.x2});
            b.right = std::max({b.right, s.x1, s.x2});
            b.top = std::min({b.top, s.y1, s.y2});
            b.bottom = std::max({b.bottom, s.y1, s.y2});
        }
        return b;
    }

    int Width(const fonts::TextStyle& style, std::string_view text) const {
        return fonts::TextWidth(registry, style, text);
    }
    // Any string would do in place of "M", as the height comes from the font and the style;
    // HeightBelongsToTheFontNotToTheString holds the layout to that.
    int Height(const fonts::TextStyle& style) const { return fonts::TextHeight(registry, style, "M"); }

    fonts::FontRegistry registry;
};

std::string Printable() {
    std::string all;
    // Covers 32 to 126, 95 characters; 127 is left out because the stroked fonts have no glyph for
    // it.
    for (char c = 32; c < 127; ++c) {
        all += c;
    }
    return all;
}

TEST_F(TextLayout, MetricsTheWindowLayoutsAreDrawnFor) {
    // Titles, buttons and text use the small font at size 5.
    EXPECT_EQ(Width(Style(2, 0, 5), "M"), 7);
    EXPECT_EQ(Height(Style(2, 0, 5)), 10);
    // The desktop's logo: triplex at the user size 1/1.
    const fonts::TextStyle logo = UserStyle(1, 1, 1, 1, 1);
    EXPECT_EQ(Height(logo), 30);
    // The width is pinned only to 85..95, while the heights here are exact.
    EXPECT_NEAR(Width(logo, "Kirra"), 90, 5);
    // The default font measures like an 8 x 8 bitmap font.
    for (const int n : {1, 2, 10}) {
        SCOPED_TRACE(n);
        // Five letters of 8 pixels make 40, so size 10 gives 400 by 80.
        EXPECT_EQ(Width(Style(0, 0, n), "Kirra"), 40 * n);
        EXPECT_EQ(Height(Style(0, 0, n)), 8 * n);
    }
    // Every code takes a cell, as in a bitmap font, drawn or not.
    EXPECT_EQ(Width(Style(0, 0, 1), "\xc8\n"), 16);
    // User factors do not apply to the default font.
    EXPECT_EQ(Width(UserStyle(0, 3, 1, 3, 1), "ab"), 16);
}

TEST_F(TextLayout, HeightBelongsToTheFontNotToTheString) {
    for (int font = 0; font <= 4; ++font) {
        SCOPED_TRACE(font);
        const fonts::TextStyle s = Style(font, 0, 4);
        const int h = fonts::TextHeight(registry, s, "M");
        EXPECT_GT(h, 0);
        EXPECT_EQ(fonts::TextHeight(registry, s, ""), h);
        EXPECT_EQ(fonts::TextHeight(registry, s, "gy.,"), h);
        EXPECT_EQ(fonts::TextHeight(registry, Style(font, 1, 4), "M"), h) << "direction must not matter";
        // The width is measured along the text, so turning it to vertical does not swap width and
        // height.
        EXPECT_EQ(Width(Style(font, 1, 4), "Kirra"), Width(s, "Kirra"));
    }
}

TEST_F(TextLayout, CodesWithoutAGlyphHaveNoWidthAndNoStrokes) {
    const std::string missing = "\x01\n\x7f\xff";
    for (int font = 1; font <= 4; ++font) {
        SCOPED_TRACE(font);
        const fonts::TextStyle s = Style(font, 0, 4);
        for (const char c : missing) {
            // The cast makes a failure print 255 for the last code, where a signed char would
            // print -1.
            EXPECT_EQ(Width(s, std::string(1, c)), 0) << int(static_cast<unsigned char>(c));
            EXPECT_TRUE(Strokes(s, 10, 10, std::string(1, c)).empty());
        }
        // The literal is split because B is a hex digit: written as one, "\xffB" would be read as
        // a single escape.
        EXPECT_EQ(Width(s, "A\xff" "B"), Width(s, "AB"));
        EXPECT_EQ(Strokes(s, 10, 10, "A\xff" "B"), Strokes(s, 10, 10, "AB"));
        EXPECT_EQ(Width(s, ""), 0);
        // The space has a width but nothing to draw.
        EXPECT_GT(Width(s, " "), 0);
        EXPECT_TRUE(Strokes(s, 10, 10, " ").empty());
    }
}

// Equal results at neighbouring sizes are allowed, since small sizes may round to the same pixels.
// The two checks after the loop make sure that the text does grow over the whole range.
TEST_F(TextLayout, SizesOneToTenNeverShrink) {
    for (int font = 0; font <= 4; ++font) {
        SCOPED_TRACE(font);
        int lastWidth = 0;
        int lastHeight = 0;
        for (int size = 1; size <= 10; ++size) {
            const int w = Width(Style(font, 0, size), "Kirra");
            const int h = Height(Style(font, 0, size));
            EXPECT_GE(w, lastWidth) << "size " << size;
            EXPECT_GE(h, lastHeight) << "size " << size;
            lastWidth = w;
            lastHeight = h;
        }
        EXPECT_GT(lastWidth, 3 * Width(Style(font, 0, 1), "Kirra"));
        EXPECT_GT(lastHeight, 5 * Height(Style(font, 0, 1)));
        // Size 4 is the native size, the same as the user size 1/1.
        if (font > 0) {
            // Font 0 is left out because it ignores user factors: at size 4 it sets "Kirra" 160
            // pixels wide, but at user size 1/1 only 40.
            EXPECT_EQ(Width(Style(font, 0, 4), "Kirra"), Width(UserStyle(font, 1, 1, 1, 1), "Kirra"));
        }
    }
}

TEST_F(TextLayout, UserFactorsScaleWidthAndHeightApart) {
    const int w = Width(UserStyle(1, 1, 1, 1, 1), "Kirra");
    const int h = Height(UserStyle(1, 1, 1, 1, 1));
    EXPECT_EQ(Width(UserStyle(1, 2, 1, 1, 1), "Kirra"), 2 * w);
    EXPECT_EQ(Height(UserStyle(1, 2, 1, 1, 1)), h);
    EXPECT_EQ(Width(UserStyle(1, 1, 1, 2, 1), "Kirra"), w);
    EXPECT_EQ(Height(UserStyle(1, 1, 1, 2, 1)), 2 * h);
    // The slack of 3 pixels leaves room for rounding, as w / 3 drops its remainder and the layout
    // may round elsewhere.
    EXPECT_NEAR(Width(UserStyle(1, 1, 3, 1, 1), "Kirra"), w / 3, 3);
    // Factors that mean nothing fall back to 1/1 instead of dividing by zero.
    EXPECT_EQ(Width(UserStyle(1, 1, 0, 1, 1), "Kirra"), w);
}

TEST_F(TextLayout, EveryGlyphStaysInsideItsBox) {
    const std::string all = Printable();
    std::vector<std::tuple<int, fonts::TextStyle>> styles;
    for (int font = 1; font <= 4; ++font) {
        for (const int size : {1, 4, 5, 10}) {
            styles.emplace_back(font, Style(font, 0, size));
        }
        // This style has character size 0, so a failure in it is reported as "size 0".
        styles.emplace_back(font, UserStyle(font, 1, 1, 1, 1));
    }
    for (const auto& [font, style] : styles) {
        SCOPED_TRACE("font " + std::to_string(font) + " size " + std::to_string(style.charSize));
        const int h = Height(style);
        for (const char c : all) {
            const std::string one(1, c);
            const auto strokes = Strokes(style, 0, 0, one);
            // A space has no strokes, and its inverted box would fail the checks below.
            if (strokes.empty()) {
                continue;
            }
            // A free column before and after the strokes, so that
            // neighbouring glyphs never touch.
            const Box b = Bounds(strokes);
            // Only the columns need a margin. Strokes may touch row 0 and row h, so the vertical
            // limits are inclusive.
            EXPECT_GE(b.left, 1) << one;
            EXPECT_LE(b.right, Width(style, one) - 1) << one;
            EXPECT_GE(b.top, 0) << one;
            EXPECT_LE(b.bottom, h) << one;
        }
    }
}

// Draws a string whole and again glyph by glyph, and expects identical segments. This holds only
// if the width of a string is the sum of its glyphs' rounded widths; the uneven factors 2/3 and
// 5/7 would expose rounding carried from one glyph to the next.
TEST_F(TextLayout, AGlyphDrawsTheSameWhereverItStands) {
    const std::string text = "Kirra, jog!";
    for (const fonts::TextStyle& style :
         {Style(1, 0, 1), Style(2, 0, 5), Style(3, 0, 7), Style(4, 0, 2), UserStyle(1, 2, 3, 5, 7),
          Style(2, 1, 5)}) {
        SCOPED_TRACE("font " + std::to_string(style.font) + " size " + std::to_string(style.charSize));
        const auto whole = Strokes(style, 0, 0, text);
        // The string is its glyphs, each drawn where the widths before it end.
        std::vector<Segment> pieces;
        int pen = 0;
        for (const char c : text) {
            const std::string one(1, c);
            const int w = Width(style, one);
            const bool vertical = style.direction == 1;
            // Vertical text reads upward: glyph i starts where the width
            // of the rest of the string ends.
            const int restWidth = Width(style, text) - pen - w;
            // With two vertical glyphs of widths 7 and 5, the first starts at y = 12 - 0 - 7 = 5
            // and the second at 12 - 7 - 5 = 0.
            for (const Segment& s : Strokes(style, vertical ? 0 : pen, vertical ? restWidth : 0, one)) {
                pieces.push_back(s);
            }
            pen += w;
        }
        EXPECT_EQ(pieces, whole);
        // Moving the start moves every stroke by the same amount, negative
        // coordinates included.
        auto moved = Strokes(style, -517, -301, text);
        // Moving back exposes rounding toward zero after the start is added: 0.5 would become 0,
        // but -516.5 would become -516, which moves back to 1.
        for (Segment& s : moved) {
            s = {s.x1 + 517, s.y1 + 301, s.x2 + 517, s.y2 + 301};
        }
        EXPECT_EQ(moved, whole);
    }
}

TEST_F(TextLayout, JustificationPutsTheTextBoxAtThePoint) {
    const std::string text = "Kirra";
    for (const int font : {1, 2}) {
        for (const int direction : {0, 1}) {
            SCOPED_TRACE("font " + std::to_string(font) + " direction " + std::to_string(direction));
            const fonts::TextStyle leftTop = Style(font, direction, 5, 0, 2);
            const int along = Width(leftTop, text);
            const int across = Height(leftTop);
            // Vertical text runs along y, so its box is as wide as the font is high and as high as
            // the text is wide.
            const int boxW = direction == 0 ? along : across;
            const int boxH = direction == 0 ? across : along;
            const Box reference = Bounds(Strokes(leftTop, 200, 100, text));
            // Left/top: right of x and below y, inside the box.
            EXPECT_GE(reference.left, 200);
            EXPECT_GE(reference.top, 100);
            EXPECT_LE(reference.right, 200 + boxW);
            EXPECT_LE(reference.bottom, 100 + boxH);
            for (int horiz = 0; horiz <= 2; ++horiz) {
                for (int vert = 0; vert <= 2; ++vert) {
                    SCOPED_TRACE("justify " + std::to_string(horiz) + "," + std::to_string(vert));
                    // The halves are whole-number divisions, so a box 7 wide moves by 3; the
                    // layout has to drop the remainder in the same way.
                    const int dx = horiz == 0 ? 0 : (horiz == 1 ? boxW / 2 : boxW);
                    // The vertical codes run the other way: 2 is the top and leaves y alone, while
                    // 0 is the bottom and lifts the text by its full height.
                    const int dy = vert == 2 ? 0 : (vert == 1 ? boxH / 2 : boxH);
                    const Box expected{reference.left - dx, reference.top - dy, reference.right - dx,
                                       reference.bottom - dy};
                    EXPECT_EQ(Bounds(Strokes(Style(font, direction, 5, horiz, vert), 200, 100, text)), expected);
                }
            }
        }
    }
}

TEST_F(TextLayout, VerticalTextIsHorizontalTextTurnedCounterClockwise) {
    const std::string text = "Kirra";
    for (const int font : {1, 2, 4}) {
        SCOPED_TRACE(font);
        const int w = Width(Style(font, 0, 5), text);
        std::vector<Segment> turned;
        for (const Segment& s : Strokes(Style(font, 0, 5), 0, 0, text)) {
            // A quarter turn takes (x, y) to (y, w - x). With w = 50, the point (10, 3) lands on
            // (3, 40), and the start of the text at x = 0 comes to the bottom at y = 50.
            turned.push_back({s.y1, w - s.x1, s.y2, w - s.x2});
        }
        EXPECT_EQ(Strokes(Style(font, 1, 5), 0, 0, text), turned);
        // It reads upward: the strokes of the first letter, which come
        // first, lie below those of the last.
        const auto both = Strokes(Style(font, 1, 5), 0, 0, "Ka");
        const std::size_t k = Strokes(Style(font, 1, 5), 0, 0, "K").size();
        // Without strokes for the second letter its box would stay inverted, and the comparisons
        // below would mean nothing.
        ASSERT_LT(k, both.size());
        const Box first = Bounds({both.begin(), both.begin() + static_cast<std::ptrdiff_t>(k)});
        const Box last = Bounds({both.begin() + static_cast<std::ptrdiff_t>(k), both.end()});
        // Since y grows downward, the first letter has the larger values. An overlap of one row is
        // tolerated: if the last letter ends at 20, the first may begin at 19.
        EXPECT_GT(first.top, last.bottom - 2) << first << " " << last;
        EXPECT_GT(first.bottom, last.bottom);
    }
}

TEST_F(TextLayout, ZoomBoxArrowsStackedFourPixelsApartDoNotTouch) {
    const fonts::TextStyle s = Style(2, 1, 5);
    const int zx = 600;
    const int zy = 10;
    const Box up = Bounds(Strokes(s, zx + 2, zy + 3, ">"));
    const Box down = Bounds(Strokes(s, zx + 2, zy + 7, "<"));
    // Asks for at least one empty row between the arrows: if the upper one ends at row 20, the
    // lower one may begin at 22 but not at 21.
    EXPECT_LT(up.bottom + 1, down.top) << up << " " << down;
    EXPECT_GE(up.left, zx + 2);
    EXPECT_GE(down.left, zx + 2);
}

TEST_F(TextLayout, FontNotRegisteredIsSetInTheDefaultFont) {
    const fonts::FontRegistry empty;
    fonts::TextStyle s = Style(3, 0, 2);
    // Font 3 is missing, so the 8 x 8 cells apply at size 2: three letters give 3 * 8 * 2 = 48,
    // and the height is 8 * 2 = 16.
    EXPECT_EQ(fonts::TextWidth(empty, s, "abc"), 48);
    EXPECT_EQ(fonts::TextHeight(empty, s, "abc"), 16);
    // The default font is a bitmap: it has no strokes, its dots are the
    // graphics library's to draw.
    int segments = 0;
    fonts::StrokeText(empty, s, 0, 0, "abc", [&](int, int, int, int) { ++segments; });
    EXPECT_EQ(segments, 0);
}

}  // namespace

}  // namespace kirra
