#pragma once

// Stroked text as the graphics library draws it: the width and height of a
// string and the strokes of its glyphs, justified and turned as the style
// says.
//
// Sizes: a stroked font at size 4 is its native size, sizes 1..10 scale it by
// 3/5, 2/3, 3/4, 1, 4/3, 5/3, 2, 5/2, 3 and 4, and size 0 uses the user
// factors multX/divX across and multY/divY up. The default font (0) is the
// 8 x 8 bitmap of BitmapFont.h: at size n every dot is an n x n block of an
// 8n x 8n cell, so its width is 8n per character and its height 8n; it has
// no strokes here (the graphics library draws its dots) and the user factors
// do not apply. Sizes outside 0..10 are taken as the nearest of 1..10, and
// user factors that are not positive as 1/1. A stroked font that is not
// registered is set in the default font.
//
// Stroke coordinates are scaled per glyph and rounded half up, so a glyph
// at a given size always draws the same pixels; a glyph's advance is its
// rounded width, widened where needed so that a free column always parts
// two glyphs (TextWidth is the sum of these advances).
//
// Justification is in screen terms for both directions: horizontal 0/1/2
// puts the left edge, the centre or the right edge of the text's box at x,
// vertical 0/1/2 puts its bottom, centre or top at y. Vertical text is the
// horizontal text turned a quarter turn counter-clockwise, reading upward;
// at left/top it lies right of x and below y.

#include <cstdint>
#include <string_view>

#include "platform/fonts/FontRegistry.h"
#include "platform/fonts/StrokeFont.h"
#include "platform/fonts/TextPlacement.h"
#include "platform/fonts/TextStyle.h"

namespace kirra {

namespace fonts {

// A width, height or place beyond an int, reported as the nearest int.
int Saturate(std::int64_t v);

// Pixels along the line, the same in both directions.
int TextWidth(const FontRegistry& registry, const TextStyle& style, std::string_view text);
// The font's height at this size, whatever the string.
int TextHeight(const FontRegistry& registry, const TextStyle& style, std::string_view text);

// Calls segment(x1, y1, x2, y2) for every stroke of one glyph whose advance
// starts `pen` pixels along the line placed by `place`, in the caller's
// coordinates (64-bit); a stroke that shrinks to one pixel comes as a
// segment from that pixel to itself.
template <class Segment>
void GlyphStrokes(const TextPlacement& place, const StrokeFont::Glyph& glyph, std::int64_t pen, Segment&& segment) {
    const std::int64_t shift = place.Shift(glyph);
    std::int64_t lastX = 0;
    std::int64_t lastY = 0;
    bool down = false;
    bool drawn = false;
    for (int i = 0; i <= glyph.count; ++i) {
        if (i == glyph.count || StrokeFont::IsPenUp(glyph.points[i])) {
            if (down && !drawn) {
                segment(lastX, lastY, lastX, lastY);
            }
            down = false;
            continue;
        }
        std::int64_t px = 0;
        std::int64_t py = 0;
        place.Map(pen, shift, glyph.points[i], px, py);
        if (!down) {
            down = true;
            drawn = false;
        } else if (px != lastX || py != lastY) {
            segment(lastX, lastY, px, py);
            drawn = true;
        }
        lastX = px;
        lastY = py;
    }
}

// Calls segment(x1, y1, x2, y2) for every stroke of `text` drawn at (x, y),
// as GlyphStrokes does. Allocates nothing.
template <class Segment>
void StrokeText(const FontRegistry& registry, const TextStyle& style, int x, int y, std::string_view text,
                Segment&& segment) {
    const TextPlacement place = PlaceText(registry, style, text, x, y);
    if (place.font == nullptr) {
        return;
    }
    std::int64_t pen = 0;
    for (const char ch : text) {
        const StrokeFont::Glyph glyph = place.font->GlyphFor(static_cast<unsigned char>(ch));
        GlyphStrokes(place, glyph, pen, segment);
        pen += place.Advance(glyph);
    }
}

}  // namespace fonts

}  // namespace kirra
