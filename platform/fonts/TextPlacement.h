#pragma once

#include <cstdint>
#include <string_view>

#include "platform/fonts/StrokeFont.h"

namespace kirra {

namespace fonts {

class FontRegistry;
struct TextStyle;

// Where and how big one string is drawn: the font's glyphs, the scale from
// font units to pixels, and the top-left corner of the text's box in the
// caller's coordinates. The box spans width x height pixels for horizontal
// text and height x width for vertical text, which reads upward. Strokes lie
// inside it or on its edges: the brackets reach both the top and the bottom
// edge.
struct TextPlacement {
    const StrokeFont* font = nullptr;
    // The default font sets every glyph, centred, in a square cell of
    // `cell` pixels; stroked fonts advance by each glyph's own width.
    int cell = 0;
    std::int64_t numX = 1, denX = 1, numY = 1, denY = 1;
    // Font units above the top of the box (the default font starts its cell
    // at the capitals, not at the tallest bracket).
    int topUnits = 0;
    bool vertical = false;
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;

    // Rounds half up, so one glyph at one size always lands on the same
    // pixels wherever it is drawn.
    static int Round(std::int64_t value, std::int64_t num, std::int64_t den) {
        const std::int64_t twice = 2 * value * num + den;
        const std::int64_t q = twice / (2 * den);
        return static_cast<int>(q * 2 * den > twice ? q - 1 : q);
    }

    int ScaledX(int units) const { return Round(units, numX, denX); }
    int ScaledY(int units) const { return Round(units - topUnits, numY, denY); }

    // The pixels that a glyph takes along the line. At small sizes the
    // rounded strokes of a tightly set glyph (the small font's "A") would
    // touch the next glyph's, so a stroked glyph always keeps its strokes
    // off the first column of its advance and before its last, which leaves
    // a free column between any two glyphs.
    int Advance(const StrokeFont::Glyph& glyph) const {
        if (cell > 0) {
            return cell;
        }
        const int advance = ScaledX(glyph.advance);
        if (glyph.inkRight < glyph.inkLeft) {
            return advance;
        }
        const int right = ScaledX(glyph.inkRight) + Shift(glyph);
        return advance > right ? advance : right + 1;
    }
    // How far a glyph's left side lies from the start of its advance.
    int Shift(const StrokeFont::Glyph& glyph) const {
        if (cell > 0) {
            // Centred by its strokes, as a bitmap glyph sits in its cell.
            const int inkStart = ScaledX(glyph.inkLeft);
            const int span = ScaledX(glyph.inkRight) - inkStart;
            return (cell - 1 - span) / 2 - inkStart;
        }
        const int inkStart = ScaledX(glyph.inkLeft);
        return glyph.inkRight >= glyph.inkLeft && inkStart < 1 ? 1 - inkStart : 0;
    }
    // A point of the glyph whose advance starts `pen` pixels along the line
    // and whose left side lies `shift` pixels into it, in the caller's
    // coordinates.
    void Map(int pen, int shift, const StrokeFont::Point& p, int& x, int& y) const {
        int along = shift + ScaledX(p.x);
        int across = ScaledY(p.y);
        if (cell > 0) {
            // Only the brackets and the widest symbols reach past the cell;
            // they are cut at its edge so that nothing leaves the 8n x 8n box.
            along = along < 0 ? 0 : (along >= cell ? cell - 1 : along);
            across = across < 0 ? 0 : (across >= cell ? cell - 1 : across);
        }
        along += pen;
        if (vertical) {
            x = left + across;
            y = top + width - along;
        } else {
            x = left + along;
            y = top + across;
        }
    }
};

// Resolves the style into a placement of `text` justified at (x, y). A font
// number that is not registered is set in the default font.
TextPlacement PlaceText(const FontRegistry& registry, const TextStyle& style, std::string_view text,
                        int x, int y);

}  // namespace fonts

}  // namespace kirra
