#pragma once

#include <algorithm>

namespace kirra {

namespace pc {

// The part of the screen changed since a host last presented it, in screen
// pixels with both corners inclusive. An empty one covers nothing.
struct DirtyRect {
    int x1 = 0;
    int y1 = 0;
    int x2 = -1;
    int y2 = -1;

    [[nodiscard]] bool Empty() const { return x2 < x1 || y2 < y1; }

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

    void Add(const DirtyRect& other) { Add(other.x1, other.y1, other.x2, other.y2); }
};

}  // namespace pc

}  // namespace kirra
