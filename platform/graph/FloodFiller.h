#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "platform/graph/Rasterizer.h"

namespace kirra {

namespace graph {

// Boundary fill by spans: the 4-connected region around a seed that holds no
// pixel of the border colour is found row span by row span, each span
// painted as it is found and marked so that painting cannot confuse the
// search (a pattern may write the border colour itself). Spans wait on a
// stack of fixed size; when it is full a span is only marked as waiting and
// found again by a scan of the region, so memory stays bounded whatever the
// region's shape.
class FloodFiller {
public:
    static constexpr std::size_t stackCapacity = 1024;  // Spans that can wait on the stack.

    // Fills around (x, y), absolute coordinates, within `box` (on the
    // screen, inside the rasterizer's clip box). Nothing changes when the
    // seed is outside the box or on the border; else the changed rectangle
    // grows by the bounds of the pixels filled.
    void Fill(Rasterizer& raster, int x, int y, std::uint8_t border, const Rasterizer::Box& box,
              const Rasterizer::Fill& fill);

private:
    // A span found from the row `y - dir`, under or over the span
    // parentX1..parentX2 there, all of whose own neighbours in that row are
    // known already; only the rest of that row beside it is looked at again.
    struct Span {
        std::int16_t y;
        std::int16_t x1;
        std::int16_t x2;
        std::int16_t parentX1;
        std::int16_t parentX2;
        std::int8_t dir;
    };

    std::vector<std::uint8_t> marks_;  // Per screen pixel: 0 unseen, else found or waiting.
    std::array<Span, stackCapacity> stack_{};
};

}  // namespace graph

}  // namespace kirra
