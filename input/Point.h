#pragma once

#include <cstdint>

namespace kirra {

// A screen position in pixels (or character cells before the graphics mouse
// is set up), (0, 0) at the top left.
struct Point {
    std::int16_t x = 0;  // pixels from the left
    std::int16_t y = 0;  // pixels from the top

    // Two points are equal when both coordinates are.
    friend bool operator==(const Point&, const Point&) = default;
};

}  // namespace kirra
