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
    const StrokeFont* font = nullptr;  // the stroked font, nullptr for the default font
    // The default font's bitmap glyphs take a square cell of `cell` pixels
    // each (0 for a stroked font, whose glyphs advance by their own width).
    int cell = 0;
    std::int64_t numX = 1;  // the horizontal scale's numerator
    std::int64_t denX = 1;  // the horizontal scale's denominator
    std::int64_t numY = 1;  // the vertical scale's numerator
    std::int64_t denY = 1;  // the vertical scale's denominator
    bool vertical = false;  // the text reads upward
    // Positions and sizes are kept in 64 bits: a user size can make a glyph
    // wider than an int, and the text's width is a sum of such glyphs.

    std::int64_t left = 0;    // the box's left edge
    std::int64_t top = 0;     // the box's top edge
    std::int64_t width = 0;   // the text's length along the line
    std::int64_t height = 0;  // the text's height across the line

    // Pixels that a scaled length is held to: far past any screen, and small
    // enough that any sum of them along a string stays inside 64 bits.
    static constexpr std::int64_t reach = 0x7FFFFFFF;

    // Rounds half up, so one glyph at one size always lands on the same
    // pixels wherever it is drawn. Font units lie in -128..255 and the
    // factors are products of two 16- or 32-bit numbers, so the products
    // fit in 64 bits; the result is held to +-reach.
    static std::int64_t Round(std::int64_t value, std::int64_t num, std::int64_t den) {
        const std::int64_t twice = 2 * value * num + den;
        const std::int64_t q = twice / (2 * den);
        const std::int64_t rounded = q * 2 * den > twice ? q - 1 : q;
        return rounded > reach ? reach : (rounded < -reach ? -reach : rounded);
    }

    // A length along the line in pixels.
    std::int64_t ScaledX(int units) const { return Round(units, numX, denX); }
    // A position across the line in pixels, from the box's top.
    std::int64_t ScaledY(int units) const { return Round(units, numY, denY); }

    // The pixels that a glyph takes along the line. At small sizes the
    // rounded strokes of a tightly set glyph (the small font's "A") would
    // touch the next glyph's, so a stroked glyph always keeps its strokes
    // off the first column of its advance and before its last, which leaves
    // a free column between any two glyphs.
    std::int64_t Advance(const StrokeFont::Glyph& glyph) const {
        const std::int64_t advance = ScaledX(glyph.advance);
        if (glyph.inkRight < glyph.inkLeft) {
            return advance;
        }
        const std::int64_t right = ScaledX(glyph.inkRight) + Shift(glyph);
        return advance > right ? advance : right + 1;
    }
    // How far a glyph's left side lies from the start of its advance.
    std::int64_t Shift(const StrokeFont::Glyph& glyph) const {
        const std::int64_t inkStart = ScaledX(glyph.inkLeft);
        return glyph.inkRight >= glyph.inkLeft && inkStart < 1 ? 1 - inkStart : 0;
    }
    // A point of the glyph whose advance starts `pen` pixels along the line
    // and whose left side lies `shift` pixels into it, in the caller's
    // coordinates.
    void Map(std::int64_t pen, std::int64_t shift, const StrokeFont::Point& p, std::int64_t& x,
             std::int64_t& y) const {
        const std::int64_t along = shift + ScaledX(p.x) + pen;
        const std::int64_t across = ScaledY(p.y);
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

// The font, scale and cell of the style, with no text placed yet.
TextPlacement MeasureText(const FontRegistry& registry, const TextStyle& style);

// Places a text `width` pixels long, measured with `place`, justified at
// (x, y).
void JustifyText(TextPlacement& place, const TextStyle& style, std::int64_t width, int x, int y);

}  // namespace fonts

}  // namespace kirra
