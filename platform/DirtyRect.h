#pragma once

#include <algorithm>

namespace kirra {

namespace pc {

// The part of the screen changed since a host last presented it, in screen
// pixels with both corners inclusive. An empty one covers nothing.
struct DirtyRect {
    int x1 = 0;  // the left edge
    int y1 = 0;  // the top edge
    int x2 = -1;  // the right edge
    int y2 = -1;  // the bottom edge

    // Covers nothing.
    [[nodiscard]] bool Empty() const { return x2 < x1 || y2 < y1; }

    // Grows to cover (ax1, ay1)-(ax2, ay2) too; an empty rectangle adds nothing.
    void Add(int ax1, int ay1, int ax2, int ay2)
    {
        if (ax2 < ax1 || ay2 < ay1) return;
        if (Empty()) {
            x1 = ax1; y1 = ay1; x2 = ax2; y2 = ay2;
            return;
        }
        x1 = std::min(x1, ax1);
        y1 = std::min(y1, ay1);
        x2 = std::max(x2, ax2);
        y2 = std::max(y2, ay2);
    }

    // Grows to cover other too.
    void Add(const DirtyRect& other) { Add(other.x1, other.y1, other.x2, other.y2); }
};

}  // namespace pc

}  // namespace kirra
