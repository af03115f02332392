#pragma once

#include <cstdint>

namespace kirra {

// A screen rectangle in 16-bit signed pixels, both corners inclusive.
struct Rect {
    std::int16_t x1 = 0;  // the left edge
    std::int16_t y1 = 0;  // the top edge
    std::int16_t x2 = 0;  // the right edge
    std::int16_t y2 = 0;  // the bottom edge

    // Two rectangles are equal when all four edges are.
    friend bool operator==(const Rect&, const Rect&) = default;
};

}  // namespace kirra
