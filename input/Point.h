#pragma once

#include <cstdint>

namespace kirra {

// A screen position in pixels (or character cells before the graphics mouse
// is set up), (0, 0) at the top left.
struct Point {
    std::int16_t x = 0;
    std::int16_t y = 0;

    friend bool operator==(const Point&, const Point&) = default;
};

}  // namespace kirra
