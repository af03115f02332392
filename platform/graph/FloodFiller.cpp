// The search along a row is compiled once for every vector instruction set
// Highway targets; the processor's best one is chosen when the program runs.
#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "platform/graph/FloodFiller.cpp"
#include <hwy/foreach_target.h>  // IWYU pragma: keep

#include <hwy/highway.h>

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "platform/graph/FloodFiller.h"

#ifndef KIRRA_FLOOD_FILLER_WORDS
#define KIRRA_FLOOD_FILLER_WORDS

namespace kirra {

namespace graph {

namespace {

constexpr std::uint8_t unseen = 0;
constexpr std::uint8_t done = 1;     // Painted, and its neighbours looked at or queued.
constexpr std::uint8_t waiting = 2;  // Painted; its neighbours are still to be looked at.

// A byte of a word is 0 exactly when ((w - lowBytes) & ~w & highBits) has
// its top bit set.
constexpr std::uint64_t lowBytes = 0x0101010101010101u;
constexpr std::uint64_t highBits = 0x8080808080808080u;

// The last column of the run of free pixels (unmarked, not of the border)
// that starts at the free pixel b of a row and ends at `last` at most:
// eight pixels at a time while none is marked or of the border, then one
// by one.
inline int WordRunEnd(const std::uint8_t* pixels, const std::uint8_t* marks, int b, int last, std::uint8_t border)
{
    const std::uint64_t borders = lowBytes * border;
    while (b + 8 <= last) {
        std::uint64_t seen = 0;
        std::uint64_t values = 0;
        std::memcpy(&seen, marks + b + 1, sizeof seen);
        std::memcpy(&values, pixels + b + 1, sizeof values);
        const std::uint64_t same = values ^ borders;
        if (seen != 0 || ((same - lowBytes) & ~same & highBits) != 0) break;
        b += 8;
    }
    while (b < last && marks[b + 1] == unseen && pixels[b + 1] != border) ++b;
    return b;
}

}  // namespace

}  // namespace graph

}  // namespace kirra

#endif  // KIRRA_FLOOD_FILLER_WORDS

HWY_BEFORE_NAMESPACE();
namespace kirra {
namespace graph {
namespace HWY_NAMESPACE {

namespace hn = hwy::HWY_NAMESPACE;

#if HWY_TARGET == HWY_SCALAR || HWY_TARGET == HWY_EMU128
// One lane at a time (or its stand-in) is no faster than a word.
int RunEnd(const std::uint8_t* pixels, const std::uint8_t* marks, int b, int last, std::uint8_t border)
{
    return WordRunEnd(pixels, marks, b, last, border);
}
#else
// WordRunEnd a vector at a time. A row shorter than a vector goes by words;
// a longer one's last pixels are looked at by a vector ending at `last`,
// whose lanes before them are known free already, so that nothing past the
// row is read.
int RunEnd(const std::uint8_t* pixels, const std::uint8_t* marks, int b, int last, std::uint8_t border)
{
    const hn::ScalableTag<std::uint8_t> d;
    const int n = static_cast<int>(hn::Lanes(d));
    if (last - b < n) return WordRunEnd(pixels, marks, b, last, border);
    const auto borders = hn::Set(d, border);
    const auto zero = hn::Zero(d);
    // The lanes from `at` on that are marked or of the border: a pixel
    // differing from the border, kept where its mark is clear, is free.
    const auto blocked = [&](int at) {
        const auto unmarked = hn::VecFromMask(d, hn::Eq(hn::LoadU(d, marks + at), zero));
        return hn::Eq(hn::And(hn::Xor(hn::LoadU(d, pixels + at), borders), unmarked), zero);
    };
    for (; b + n <= last; b += n) {
        const std::intptr_t first = hn::FindFirstTrue(d, blocked(b + 1));
        if (first >= 0) return b + static_cast<int>(first);
    }
    const int at = last - n + 1;
    const std::intptr_t first = hn::FindFirstTrue(d, blocked(at));
    return first >= 0 ? at + static_cast<int>(first) - 1 : last;
}
#endif

}  // namespace HWY_NAMESPACE
}  // namespace graph
}  // namespace kirra
HWY_AFTER_NAMESPACE();

#if HWY_ONCE

namespace kirra {

namespace graph {

#if defined(__EMSCRIPTEN__)
// A page's code is compiled for one instruction set, with no choice left
// for the browser.
#define KIRRA_RUN_END HWY_STATIC_DISPATCH(RunEnd)
#else
HWY_EXPORT(RunEnd);
#define KIRRA_RUN_END HWY_DYNAMIC_DISPATCH(RunEnd)
#endif

void FloodFiller::Fill(Rasterizer& raster, int x, int y, std::uint8_t border, const Rasterizer::Box& box,
                       const Rasterizer::Fill& fill)
{
    constexpr int width = Rasterizer::width;
    if (x < box.x1 || x > box.x2 || y < box.y1 || y > box.y2) return;
    const std::uint8_t* frame = raster.Pixels().data();
    if (frame[y * width + x] == border) return;
    if (marks_.empty()) marks_.assign(raster.Pixels().size(), unseen);
    std::uint8_t* marks = marks_.data();
    const bool general = raster.UsesGeneralPaths();

    std::size_t depth = 0;
    bool overflowed = false;  // Some span is left waiting.
    int top = y;
    int bottom = y;
    int left = x;
    int right = x;
    // Takes the run of free pixels through (x0, row), found from the row
    // row - dir under the span p1..p2: marks it, paints it and queues it,
    // or leaves it waiting when the stack is full. Returns the run's last
    // column.
    const auto take = [&](int x0, int row, int dir, int p1, int p2) {
        const int base = row * width;
        const std::uint8_t* pixels = frame + base;
        std::uint8_t* rowMarks = marks + base;
        int a = x0;
        while (a > box.x1 && rowMarks[a - 1] == unseen && pixels[a - 1] != border) --a;
        const int b = general ? WordRunEnd(pixels, rowMarks, x0, box.x2, border)
                              : KIRRA_RUN_END(pixels, rowMarks, x0, box.x2, border);
        const bool queued = depth < stack_.size();
        overflowed = overflowed || !queued;
        std::memset(rowMarks + a, queued ? done : waiting, static_cast<std::size_t>(b - a + 1));
        if (queued) {
            stack_[depth++] = {static_cast<std::int16_t>(row), static_cast<std::int16_t>(a), static_cast<std::int16_t>(b),
                               static_cast<std::int16_t>(p1), static_cast<std::int16_t>(p2),
                               static_cast<std::int8_t>(dir)};
        }
        // The run lies in the box, inside the clip box: the changed
        // rectangle is the fill's bounds, marked once at the end.
        raster.FillRowInside(row, a, b, fill);
        left = std::min(left, a);
        right = std::max(right, b);
        top = std::min(top, row);
        bottom = std::max(bottom, row);
        return b;
    };
    // Looks along `row`, columns x1..x2, for free pixels, from the span
    // s1..s2 of the row before it in direction dir.
    const auto scan = [&](int row, int x1, int x2, int dir, int s1, int s2) {
        if (row < box.y1 || row > box.y2 || x1 > x2) return;
        const int base = row * width;
        const std::uint8_t* pixels = frame + base;
        const std::uint8_t* rowMarks = marks + base;
        for (int c = x1; c <= x2; ++c) {
            if (rowMarks[c] == unseen && pixels[c] != border) c = take(c, row, dir, s1, s2);
        }
    };
    // A span's own neighbours: the whole of the row ahead, and in the row
    // it was found from only what lies beside its parent.
    const auto explore = [&](const Span& s) {
        scan(s.y + s.dir, s.x1, s.x2, s.dir, s.x1, s.x2);
        scan(s.y - s.dir, s.x1, std::min<int>(s.x2, s.parentX1 - 1), -s.dir, s.x1, s.x2);
        scan(s.y - s.dir, std::max<int>(s.x1, s.parentX2 + 1), s.x2, -s.dir, s.x1, s.x2);
    };
    const auto drain = [&] {
        while (depth > 0) {
            // A copy: exploring pushes into the slot it came from.
            const Span s = stack_[--depth];
            explore(s);
        }
    };

    // The seed's span has no parent: both rows beside it are looked at whole.
    take(x, y, 1, 1, 0);
    drain();
    // Spans that found the stack full are found again by their marks, as
    // often as it takes; each pass settles at least one.
    for (bool found = overflowed; found;) {
        found = false;
        for (int row = top; row <= bottom; ++row) {
            std::uint8_t* rowMarks = marks + row * width;
            for (int c = left; c <= right; ++c) {
                if (rowMarks[c] != waiting) continue;
                int b = c;
                while (b < right && rowMarks[b + 1] == waiting) ++b;
                std::memset(rowMarks + c, done, static_cast<std::size_t>(b - c + 1));
                explore(Span{static_cast<std::int16_t>(row), static_cast<std::int16_t>(c), static_cast<std::int16_t>(b), 1,
                             0, 1});
                drain();
                found = true;
                c = b;
            }
        }
    }
    for (int row = top; row <= bottom; ++row) {
        std::memset(marks + row * width + left, unseen, static_cast<std::size_t>(right - left + 1));
    }
    raster.MarkDirty({left, top, right, bottom});
}

}  // namespace graph

}  // namespace kirra

#endif  // HWY_ONCE
