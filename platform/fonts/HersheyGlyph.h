#pragma once

#include <cstddef>
#include <vector>

namespace kirra {

namespace fonts {

// A glyph as the font compiler works on it, in the units of a Hershey font:
// its left and right sides along the line and its points, y growing down
// with the base line of the capitals near +9 and their top near -12.
struct HersheyGlyph {
    // A point, or the pen lifted before the next one.
    struct Point {
        int x;  // along the line
        int y;  // down from the font's middle
        bool penUp;  // whether the pen lifts here, x and y unused
    };

    int left = 0;  // where the glyph's cell starts along the line
    int right = 0;  // where the next glyph starts
    std::vector<Point> points;  // the strokes, separated by lifted pens
    // A glyph with the same left side whose strokes begin these, so that an
    // image can hold only the glyph's own.
    int base = 0;  // its code, 0 for none
    std::size_t ownFrom = 0;  // where this glyph's own strokes start, past the lifted pen
    // Whether the base's strokes are drawn shorter, from the base line up,
    // as the image's reader does for a capital under an accent.
    bool shortened = false;
};

}  // namespace fonts

}  // namespace kirra
