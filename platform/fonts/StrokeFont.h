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
    struct Point {
        std::int8_t x;
        std::int8_t y;
    };

    // A glyph's points; `count` 0 for a code that the font does not draw.
    // `inkLeft`..`inkRight` is the span of its strokes along the line.
    struct Glyph {
        const Point* points = nullptr;
        int count = 0;
        int advance = 0;
        int inkLeft = 0;
        int inkRight = -1;
    };

    // A rational scale, pixels per font unit.
    struct Ratio {
        int num = 1;
        int den = 1;
    };

    // Checks an image without reading past its declared size. Returns the
    // font number 1..4, or grInvalidFont (-13) for anything that is not a
    // whole, undamaged font image; on success `size` is the image's size.
    static int Check(const void* image, std::size_t& size);

    // `image` must have passed Check.
    explicit StrokeFont(const void* image);

    int number() const { return number_; }
    int height() const { return height_; }
    int baseline() const { return baseline_; }
    Ratio scaleX() const { return scaleX_; }
    Ratio scaleY() const { return scaleY_; }

    Glyph GlyphFor(unsigned char code) const;
    static bool IsPenUp(const Point& p) { return p.x == -128 && p.y == -128; }

private:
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
