/*
 * Turns the strokes of a font's characters into sorted pixel lists and keeps them for a few faces,
 * so that repeated text need not walk its strokes again. Select has to run before a glyph is asked
 * for, and again after Clear, because lookup goes through the current face. Replacing a face only
 * marks its glyphs as not built; Build then refills each one when it is next wanted.
 */
#include "platform/graph/GlyphCache.h"

#include <algorithm>

#include "platform/fonts/TextLayout.h"

namespace kirra {

namespace graph {

GlyphCache::Key GlyphCache::KeyOf(const fonts::TextPlacement& place)
{
    return {place.font, place.numX, place.denX, place.numY, place.denY, place.vertical};
}

void GlyphCache::Select(const fonts::TextPlacement& place)
{
    const Key key = KeyOf(place);
    ++clock_;
    // Successive text in one face skips the search. Clear nulls current_, since the old key stays
    // in its slot and would still match here.
    if (current_ != nullptr && current_->key == key) {
        current_->lastUse = clock_;
        return;
    }
    Face* oldest = &faces_[0];
    for (Face& face : faces_) {
        if (face.used && face.key == key) {
            current_ = &face;
            face.lastUse = clock_;
            return;
        }
        // A free slot wins over a used one, else the smallest lastUse does: with all four used at
        // 7, 3, 9 and 5, the second is replaced.
        if (!face.used || (oldest->used && face.lastUse < oldest->lastUse)) oldest = &face;
    }
    oldest->key = key;
    oldest->used = true;
    oldest->lastUse = clock_;
    for (Glyph& glyph : oldest->glyphs) glyph.built = false;
    current_ = oldest;
}

void GlyphCache::Clear()
{
    for (Face& face : faces_) face.used = false;
    current_ = nullptr;
}

void GlyphCache::Build(const fonts::TextPlacement& place, unsigned char code, Glyph& glyph)
{
    const fonts::StrokeFont::Glyph strokes = place.font->GlyphFor(code);
    // Set before the size is known, so a glyph that proves too large is not tried again at each
    // use; its advance stays valid.
    glyph.built = true;
    glyph.advance = place.Advance(strokes);
    glyph.pixels.clear();
    glyph.bounds = {0, 0, -1, -1};
    // The glyph placed with its origin at (0, 0).
    fonts::TextPlacement origin = place;
    origin.left = 0;
    origin.top = 0;
    origin.width = 0;
    bool small = true;
    fonts::GlyphStrokes(origin, strokes, 0, [&](std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2) {
        const auto far = [](std::int64_t v) { return v < -maxReach || v > maxReach; };
        // Tested on the 64-bit ends, before the casts: within 512 either way they fit the 16-bit
        // offsets. One far stroke also stops the walking of those after it.
        if (far(x1) || far(y1) || far(x2) || far(y2)) small = false;
        if (!small) return;
        Rasterizer::Walk(static_cast<int>(x1), static_cast<int>(y1), static_cast<int>(x2), static_cast<int>(y2),
                         [&](int x, int y) {
                             glyph.pixels.push_back({static_cast<std::int16_t>(x), static_cast<std::int16_t>(y)});
                         });
        // Counted with duplicates still in, so a pixel where strokes cross counts more than once
        // towards the limit.
        if (glyph.pixels.size() > maxPixels) small = false;
    });
    glyph.kept = small;
    if (!small) {
        glyph.pixels.clear();
        glyph.pixels.shrink_to_fit();
        return;
    }
    // Strokes meet and cross: each pixel once, row by row.
    std::sort(glyph.pixels.begin(), glyph.pixels.end(), [](const Rasterizer::Offset& a, const Rasterizer::Offset& b) {
        return a.y != b.y ? a.y < b.y : a.x < b.x;
    });
    // Only adjacent equals are dropped, which is why the sort has to come first.
    glyph.pixels.erase(std::unique(glyph.pixels.begin(), glyph.pixels.end(),
                                   [](const Rasterizer::Offset& a, const Rasterizer::Offset& b) {
                                       return a.x == b.x && a.y == b.y;
                                   }),
                       glyph.pixels.end());
    for (const Rasterizer::Offset& o : glyph.pixels) {
        // The box is still empty, so the first pixel sets all four sides; a glyph without strokes
        // is kept with the empty box.
        if (glyph.bounds.x2 < glyph.bounds.x1) {
            glyph.bounds = {o.x, o.y, o.x, o.y};
            continue;
        }
        glyph.bounds.x1 = std::min<int>(glyph.bounds.x1, o.x);
        glyph.bounds.y1 = std::min<int>(glyph.bounds.y1, o.y);
        glyph.bounds.x2 = std::max<int>(glyph.bounds.x2, o.x);
        glyph.bounds.y2 = std::max<int>(glyph.bounds.y2, o.y);
    }
    glyph.spots.clear();
    // The offset (3, 2) becomes 2 * width + 3, which holds only for a framebuffer with rows of
    // Rasterizer::width.
    for (const Rasterizer::Offset& o : glyph.pixels) glyph.spots.push_back(std::int32_t{o.y} * Rasterizer::width + o.x);
}

}  // namespace graph

}  // namespace kirra
