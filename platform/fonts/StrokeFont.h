#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace kirra {

namespace fonts {

// A stroked font read from a checked font image: per character an advance
// width and a list of points, in font units, where a pen-up mark separates
// the strokes. The font keeps its own copy of the glyphs, so the caller's
// buffer may go away after registration.
class StrokeFont {
public:
    // A point of a glyph in font units; (-128, -128) lifts the pen.
    struct Point {
        std::int8_t x;  // along the line
        std::int8_t y;  // down from the top
    };

    // A glyph's points; `count` 0 for a code that the font does not draw.
    // `inkLeft`..`inkRight` is the span of its strokes along the line.
    struct Glyph {
        const Point* points = nullptr;  // the points, `count` of them
        int count = 0;  // the number of points
        int advance = 0;  // the width the glyph takes along the line
        int inkLeft = 0;  // where its strokes start along the line
        int inkRight = -1;  // where its strokes end along the line
    };

    // A rational scale, pixels per font unit.
    struct Ratio {
        int num = 1;  // the numerator
        int den = 1;  // the denominator
    };

    // Checks an image without reading past its declared size. Returns the
    // font number 1..30, or grInvalidFont (-13) for anything that is not a
    // whole, undamaged font image; on success `size` is the image's size.
    static int Check(const void* image, std::size_t& size);

    // `image` must have passed Check.
    explicit StrokeFont(const void* image);

    // The font number, 1..30.
    int number() const { return number_; }
    // The height of the capitals, in font units.
    int height() const { return height_; }
    // The baseline's distance below the capitals' top, in font units.
    int baseline() const { return baseline_; }
    // The horizontal scale of size 1.
    Ratio scaleX() const { return scaleX_; }
    // The vertical scale of size 1.
    Ratio scaleY() const { return scaleY_; }

    // The glyph of code, empty when the font does not draw it.
    Glyph GlyphFor(unsigned char code) const;
    // Whether p is the pen-up mark between strokes.
    static bool IsPenUp(const Point& p) { return p.x == -128 && p.y == -128; }

    // The rows that a glyph's strokes span, in font units down from the top.
    struct Rows {
        int top;  // the highest
        int bottom;  // the lowest
    };

private:
    // The rows of a glyph read already; 0, 0 for one without strokes.
    Rows InkRows(unsigned char code) const;
    // The points from `from` on, a capital, drawn shorter under an accent;
    // `capTop` is the top of the capitals, `top` that of the cell, both in
    // the design's units, and `pixelY` the font units of a pixel.
    void Shorten(std::size_t from, int capTop, int top, int pixelY);

    struct Entry {
        int start;
        int count;
        int advance;
        int inkLeft;
        int inkRight;
    };

    std::vector<Entry> glyphs_;
    std::vector<Point> points_;
    int number_ = 0;
    int height_ = 0;
    int baseline_ = 0;
    int firstCode_ = 0;
    Ratio scaleX_;
    Ratio scaleY_;
};

}  // namespace fonts

}  // namespace kirra
