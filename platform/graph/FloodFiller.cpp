#include "platform/graph/FloodFiller.h"

#include <algorithm>
#include <cstring>

namespace kirra {

namespace graph {

namespace {

constexpr std::uint8_t unseen = 0;
constexpr std::uint8_t done = 1;     // Painted, and its neighbours looked at or queued.
constexpr std::uint8_t waiting = 2;  // Painted; its neighbours are still to be looked at.

}  // namespace

void FloodFiller::Fill(Rasterizer& raster, int x, int y, std::uint8_t border, const Rasterizer::Box& box,
                       const Rasterizer::Fill& fill)
{
    constexpr int width = Rasterizer::width;
    if (x < box.x1 || x > box.x2 || y < box.y1 || y > box.y2) return;
    const std::uint8_t* frame = raster.Pixels().data();
    if (frame[y * width + x] == border) return;
    if (marks_.empty()) marks_.assign(raster.Pixels().size(), unseen);
    std::uint8_t* marks = marks_.data();

    std::size_t depth = 0;
    int top = y;
    int bottom = y;
    int left = x;
    int right = x;
    // Takes the run of free pixels through (x0, row): marks it, paints it
    // and queues it, or leaves it waiting when the stack is full. Returns
    // the run's last column.
    const auto take = [&](int x0, int row) {
        const int base = row * width;
        const std::uint8_t* pixels = frame + base;
        std::uint8_t* rowMarks = marks + base;
        int a = x0;
        while (a > box.x1 && rowMarks[a - 1] == unseen && pixels[a - 1] != border) --a;
        int b = x0;
        while (b < box.x2 && rowMarks[b + 1] == unseen && pixels[b + 1] != border) ++b;
        const bool queued = depth < stack_.size();
        std::memset(rowMarks + a, queued ? done : waiting, static_cast<std::size_t>(b - a + 1));
        if (queued) stack_[depth++] = {static_cast<std::int16_t>(row), static_cast<std::int16_t>(a), static_cast<std::int16_t>(b)};
        raster.FillBox(a, row, b, row, fill);
        left = std::min(left, a);
        right = std::max(right, b);
        top = std::min(top, row);
        bottom = std::max(bottom, row);
        return b;
    };
    // Looks along `row` under or over a taken span for free pixels.
    const auto scan = [&](int row, int x1, int x2) {
        if (row < box.y1 || row > box.y2) return;
        const int base = row * width;
        const std::uint8_t* pixels = frame + base;
        const std::uint8_t* rowMarks = marks + base;
        for (int c = x1; c <= x2; ++c) {
            if (rowMarks[c] == unseen && pixels[c] != border) c = take(c, row);
        }
    };
    const auto drain = [&] {
        while (depth > 0) {
            const Span s = stack_[--depth];
            scan(s.y - 1, s.x1, s.x2);
            scan(s.y + 1, s.x1, s.x2);
        }
    };

    take(x, y);
    drain();
    // Spans that found the stack full are found again by their marks, as
    // often as it takes; each pass settles at least one.
    for (bool found = true; found;) {
        found = false;
        for (int row = top; row <= bottom; ++row) {
            std::uint8_t* rowMarks = marks + row * width;
            for (int c = left; c <= right; ++c) {
                if (rowMarks[c] != waiting) continue;
                int b = c;
                while (b < right && rowMarks[b + 1] == waiting) ++b;
                std::memset(rowMarks + c, done, static_cast<std::size_t>(b - c + 1));
                scan(row - 1, c, b);
                scan(row + 1, c, b);
                drain();
                found = true;
                c = b;
            }
        }
    }
    for (int row = top; row <= bottom; ++row) {
        std::memset(marks + row * width + left, unseen, static_cast<std::size_t>(right - left + 1));
    }
}

}  // namespace graph

}  // namespace kirra
