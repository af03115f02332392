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

// Whether the two rectangles share a pixel.
constexpr bool Overlap(const Rect& a, const Rect& b)
{
    return a.x1 <= b.x2 && b.x1 <= a.x2 && a.y1 <= b.y2 && b.y1 <= a.y2;
}

}  // namespace kirra
