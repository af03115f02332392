#pragma once

#include <vector>

#include "platform/fonts/StrokeFont.h"

namespace kirra {

namespace fonts {

// The glyphs of code page 437 that are a function of the character cell
// alone: the shades (176-178) as diagonal hatching, the box drawing (179-218)
// as lines that run to the cell's edges so that neighbouring glyphs join, the
// blocks (219-223) and the small square (254) as rows a pixel apart, and the
// integral's top and bottom halves (244, 245) reaching the top and the bottom
// of the cell. A font image holds none of their strokes, only a mark that its
// reader makes them here; the font compiler marks the same codes.
class CellGlyphs {
public:
    // A font's cell, in the font's own design units, y growing down from the
    // design's zero line: its halves round away from that line, as they did
    // when the font compiler made these glyphs.
    struct Cell {
        int top = 0;  // the top line of the font's glyphs
        int bottom = 0;  // their lowest point
        int width = 0;  // the box drawing's width, the advance of "0"
        int axis = 0;  // the height of the minus sign's middle
        int pixelX = 1;  // font units to a pixel along the line at the native size
        int pixelY = 1;  // and across it
    };

    // Whether `code` is one of the glyphs made from the cell.
    static bool Has(int code);

    // Appends the points of `code`'s glyph to `points` as a font image holds
    // them (x from the glyph's left side, y from the cell's top, a pen-up
    // mark between strokes) and returns its advance; 0 and nothing appended
    // for a code not made here.
    static int Make(int code, const Cell& cell, std::vector<StrokeFont::Point>& points);
};

}  // namespace fonts

}  // namespace kirra
