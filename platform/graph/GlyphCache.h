#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/fonts/TextPlacement.h"
#include "platform/graph/Rasterizer.h"

namespace kirra {

namespace graph {

// The pixels of the stroked glyphs at the sizes in use, so that text is
// drawn by setting pixels instead of placing and plotting every stroke each
// time. A line covers the same pixels wherever it is moved, so a glyph's
// pixels depend only on its font, scale and direction and are kept relative
// to its origin: the start of its advance on the text's top edge, or for
// vertical text the end of its advance on the left edge. A few faces
// (font, scale and direction) are kept; a new one replaces the one used
// least recently.
class GlyphCache {
public:
    // Faces kept at once.
    static constexpr int faceCount = 4;
    // Glyphs whose strokes reach further than this from their origin, or
    // that set more pixels than this, are not kept (a face then holds at
    // most 256 x 32 KB); they are drawn stroke by stroke.
    static constexpr int maxReach = 512;
    // The most pixels of a glyph that is kept.
    static constexpr std::size_t maxPixels = 8192;

    // One glyph of a face, built on its first use.
    struct Glyph {
        bool built = false;  // the glyph has been made
        // `pixels` holds every pixel of the glyph's strokes.
        bool kept = false;
        std::int64_t advance = 0;  // the pixels it takes along the line
        Rasterizer::Box bounds{0, 0, -1, -1};  // the box of its pixels, relative to its origin
        std::vector<Rasterizer::Offset> pixels;  // its pixels, relative to its origin
        // The same pixels as distances in the framebuffer from the origin.
        std::vector<std::int32_t> spots;
    };

    // Chooses the face that `place` draws in, making room for it if it is
    // new.
    void Select(const fonts::TextPlacement& place);
    // The glyph of `code` in the selected face, built on its first use.
    const Glyph& Get(const fonts::TextPlacement& place, unsigned char code)
    {
        Glyph& glyph = current_->glyphs[code];
        if (!glyph.built) Build(place, code, glyph);
        return glyph;
    }
    // Forgets every face; a font was registered.
    void Clear();

private:
    struct Key {
        const fonts::StrokeFont* font = nullptr;
        std::int64_t numX = 0;
        std::int64_t denX = 0;
        std::int64_t numY = 0;
        std::int64_t denY = 0;
        bool vertical = false;
        bool operator==(const Key&) const = default;
    };
    struct Face {
        Key key;
        bool used = false;
        std::uint64_t lastUse = 0;
        std::array<Glyph, 256> glyphs;
    };

    static Key KeyOf(const fonts::TextPlacement& place);
    static void Build(const fonts::TextPlacement& place, unsigned char code, Glyph& glyph);

    std::array<Face, faceCount> faces_;
    Face* current_ = nullptr;
    std::uint64_t clock_ = 0;
};

}  // namespace graph

}  // namespace kirra
