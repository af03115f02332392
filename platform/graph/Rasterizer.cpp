#include "platform/graph/Rasterizer.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <utility>

namespace kirra {

namespace graph {

namespace {

// Products of two coordinate differences need more than 64 bits when the
// coordinates use their whole int range, so the clipping arithmetic is done
// in 128 bits; the loops that plot run in 64.
__extension__ typedef __int128 Wide;

Wide FloorDiv(Wide a, Wide b)
{
    Wide q = a / b;
    if (a % b != 0 && ((a < 0) != (b < 0))) --q;
    return q;
}

Wide CeilDiv(Wide a, Wide b)
{
    return -FloorDiv(-a, b);
}

// The part of the range from `a` to `b` (either way round) inside `lo` to
// `hi`, the clip box's; false when none. Compared before narrowing to int,
// since the ends may lie far outside it.
bool ClipSpan(std::int64_t a, std::int64_t b, int lo, int hi, int& from, int& to)
{
    const std::int64_t first = std::max<std::int64_t>(std::min(a, b), lo);
    const std::int64_t last = std::min<std::int64_t>(std::max(a, b), hi);
    if (first > last) return false;
    from = static_cast<int>(first);
    to = static_cast<int>(last);
    return true;
}

// Whether a line style draws the step `phase` steps from the line's first
// end point.
bool StyleBit(std::uint16_t pattern, std::int64_t phase)
{
    return ((pattern >> (15 - (phase & 15))) & 1u) != 0;
}

}  // namespace

Rasterizer::Rasterizer() : frame_(static_cast<std::size_t>(width) * height, 0) {}

void Rasterizer::SwapFrame(std::vector<std::uint8_t>& other)
{
    frame_.swap(other);
    Grow(0, 0, width - 1, height - 1);
}

void Rasterizer::BeginShape(const Pen& pen)
{
    if (pen.exclusive) NewGeneration();
}

void Rasterizer::Dot(std::int64_t x, std::int64_t y, const Pen& pen)
{
    if (x < clip_.x1 || x > clip_.x2 || y < clip_.y1 || y > clip_.y2) return;
    const int offset = static_cast<int>(y) * width + static_cast<int>(x);
    if (pen.exclusive) {
        Put<Mode::exclusiveOnce>(offset, pen.color);
    } else {
        Put<Mode::copy>(offset, pen.color);
    }
}

void Rasterizer::ShapeLine(std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2, const Pen& pen)
{
    if (pen.exclusive) {
        Stroke<Mode::exclusiveOnce>(x1, y1, x2, y2, pen);
    } else {
        Line(x1, y1, x2, y2, pen);
    }
}

void Rasterizer::Polyline(std::span<const Vertex> vertices, const Pen& pen)
{
    BeginShape(pen);
    for (std::size_t i = 0; i + 1 < vertices.size(); ++i) {
        ShapeLine(vertices[i].x, vertices[i].y, vertices[i + 1].x, vertices[i + 1].y, pen);
    }
}

void Rasterizer::Clear(const Box& box, std::uint8_t value)
{
    const int x1 = std::max(box.x1, 0);
    const int y1 = std::max(box.y1, 0);
    const int x2 = std::min(box.x2, width - 1);
    const int y2 = std::min(box.y2, height - 1);
    if (x1 > x2 || y1 > y2) return;
    std::uint8_t* base = frame_.data();
    if (x1 == 0 && x2 == width - 1) {
        // Whole rows lie next to one another: one store for all of them.
        std::memset(base + static_cast<std::ptrdiff_t>(y1) * width, value,
                    static_cast<std::size_t>(y2 - y1 + 1) * width);
    } else {
        for (int y = y1; y <= y2; ++y) {
            std::memset(base + static_cast<std::ptrdiff_t>(y) * width + x1, value,
                        static_cast<std::size_t>(x2 - x1 + 1));
        }
    }
    Grow(x1, y1, x2, y2);
}

void Rasterizer::Pixel(std::int64_t x, std::int64_t y, std::uint8_t color)
{
    if (x < clip_.x1 || x > clip_.x2 || y < clip_.y1 || y > clip_.y2) return;
    const int ix = static_cast<int>(x);
    const int iy = static_cast<int>(y);
    frame_[static_cast<std::size_t>(iy) * width + static_cast<std::size_t>(ix)] = color;
    Grow(ix, iy, ix, iy);
}

template <Rasterizer::Mode mode>
void Rasterizer::Put(int offset, std::uint8_t color)
{
    std::uint8_t& p = frame_[static_cast<std::size_t>(offset)];
    if constexpr (mode == Mode::copy) {
        p = color;
    } else if constexpr (mode == Mode::exclusive) {
        p ^= color;
    } else {
        std::uint16_t& stamp = stamps_[static_cast<std::size_t>(offset)];
        if (stamp != generation_) {
            stamp = generation_;
            p ^= color;
        }
    }
}

void Rasterizer::NewGeneration()
{
    if (stamps_.empty()) stamps_.assign(frame_.size(), 0);
    ++generation_;
    if (generation_ == 0) {
        // After the counter wraps, old stamps could match again.
        std::fill(stamps_.begin(), stamps_.end(), std::uint16_t{0});
        generation_ = 1;
    }
}

void Rasterizer::Line(std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2, const Pen& pen)
{
    // Most lines of a window's frame: no style, width or mode to follow, so
    // only the clipping is left. Nothing else is done here, so that these
    // pass straight on.
    if (!general_ && pen.pattern == 0xFFFF && !pen.thick && !pen.exclusive) {
        if (y1 == y2) {
            PlainRow(y1, x1, x2, pen.color);
            return;
        }
        if (x1 == x2) {
            PlainColumn(x1, y1, y2, pen.color);
            return;
        }
    }
    AnyLine(x1, y1, x2, y2, pen);
}

void Rasterizer::AnyLine(std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2, const Pen& pen)
{
    // A single line never covers a pixel twice (each step has its own column
    // or row, and the extra pixels of a thick line lie in that same column
    // or row), so XOR needs no bookkeeping here.
    if (!general_) {
        if (x1 == x2 || y1 == y2) {
            if (pen.exclusive) {
                Straight<Mode::exclusive>(x1, y1, x2, y2, pen);
            } else {
                Straight<Mode::copy>(x1, y1, x2, y2, pen);
            }
            return;
        }
        if (pen.exclusive ? Inside<Mode::exclusive>(x1, y1, x2, y2, pen) : Inside<Mode::copy>(x1, y1, x2, y2, pen)) {
            return;
        }
    }
    if (pen.exclusive) {
        Stroke<Mode::exclusive>(x1, y1, x2, y2, pen);
    } else {
        Stroke<Mode::copy>(x1, y1, x2, y2, pen);
    }
}

void Rasterizer::Bitmap(std::int64_t x, std::int64_t y, const std::uint8_t* rows, int n, std::uint8_t color)
{
    if (n == 1) {
        Bitmap8(x, y, rows, color);
        return;
    }
    std::uint8_t* at = frame_.data() + static_cast<std::ptrdiff_t>(y * width + x);
    const auto block = static_cast<std::size_t>(n);
    for (int r = 0; r < 8; ++r) {
        const unsigned bits = rows[r];
        for (int k = 0; k < n; ++k, at += width) {
            if (bits == 0) continue;
            // A run of set dots is one fill.
            for (int c = 0; c < 8;) {
                if (!(bits & (0x80u >> c))) {
                    ++c;
                    continue;
                }
                int end = c;
                while (end < 8 && (bits & (0x80u >> end))) ++end;
                std::memset(at + static_cast<std::size_t>(c) * block, color, static_cast<std::size_t>(end - c) * block);
                c = end;
            }
        }
    }
}

void Rasterizer::PlainRow(std::int64_t y, std::int64_t x1, std::int64_t x2, std::uint8_t color)
{
    if (y < clip_.y1 || y > clip_.y2) return;
    int lo = 0;
    int hi = 0;
    if (!ClipSpan(x1, x2, clip_.x1, clip_.x2, lo, hi)) return;
    const int row = static_cast<int>(y);
    std::memset(frame_.data() + static_cast<std::ptrdiff_t>(row) * width + lo, color,
                static_cast<std::size_t>(hi - lo + 1));
    Grow(lo, row, hi, row);
}

void Rasterizer::PlainColumn(std::int64_t x, std::int64_t y1, std::int64_t y2, std::uint8_t color)
{
    if (x < clip_.x1 || x > clip_.x2) return;
    int lo = 0;
    int hi = 0;
    if (!ClipSpan(y1, y2, clip_.y1, clip_.y2, lo, hi)) return;
    const int column = static_cast<int>(x);
    std::uint8_t* p = frame_.data() + static_cast<std::ptrdiff_t>(lo) * width + column;
    int rows = hi - lo + 1;
    // One store a row: 32 rows a step while they last, then 16 and 8, then
    // the last few by a jump into a run of stores, so that the counting is
    // spread thin over a frame's long columns.
    constexpr std::ptrdiff_t down = width;
    for (; rows >= 32; rows -= 32, p += 32 * down) {
#pragma GCC unroll 32
        for (int k = 0; k < 32; ++k) p[k * down] = color;
    }
    if (rows >= 16) {
#pragma GCC unroll 16
        for (int k = 0; k < 16; ++k) p[k * down] = color;
        rows -= 16;
        p += 16 * down;
    }
    if (rows >= 8) {
#pragma GCC unroll 8
        for (int k = 0; k < 8; ++k) p[k * down] = color;
        rows -= 8;
        p += 8 * down;
    }
    switch (rows) {
    case 7: p[6 * down] = color; [[fallthrough]];
    case 6: p[5 * down] = color; [[fallthrough]];
    case 5: p[4 * down] = color; [[fallthrough]];
    case 4: p[3 * down] = color; [[fallthrough]];
    case 3: p[2 * down] = color; [[fallthrough]];
    case 2: p[down] = color; [[fallthrough]];
    case 1: p[0] = color; break;
    default: break;
    }
    Grow(column, lo, column, hi);
}

// The general path's pixels for a line along one axis: the steps from the
// lower to the higher end, the style's phase counted from the caller's
// first end point, and a thick line's two extra rows (or columns) beside
// it; only the visible part is walked.
template <Rasterizer::Mode mode>
void Rasterizer::Straight(std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2, const Pen& pen)
{
    const bool horizontal = y1 == y2 && x1 != x2;
    const std::int64_t from = horizontal ? std::min(x1, x2) : std::min(y1, y2);
    const std::int64_t to = horizontal ? std::max(x1, x2) : std::max(y1, y2);
    const bool reversed = horizontal ? x2 < x1 : y2 < y1;
    const std::int64_t across = horizontal ? y1 : x1;
    const std::int64_t reach = pen.thick ? 1 : 0;
    const std::int64_t lo = std::max<std::int64_t>(from, horizontal ? clip_.x1 : clip_.y1);
    const std::int64_t hi = std::min<std::int64_t>(to, horizontal ? clip_.x2 : clip_.y2);
    const std::int64_t acrossLo = std::max<std::int64_t>(across - reach, horizontal ? clip_.y1 : clip_.x1);
    const std::int64_t acrossHi = std::min<std::int64_t>(across + reach, horizontal ? clip_.y2 : clip_.x2);
    if (lo > hi || acrossLo > acrossHi) return;
    const Box visible = horizontal ? Box{static_cast<int>(lo), static_cast<int>(acrossLo), static_cast<int>(hi),
                                         static_cast<int>(acrossHi)}
                                   : Box{static_cast<int>(acrossLo), static_cast<int>(lo), static_cast<int>(acrossHi),
                                         static_cast<int>(hi)};
    Run<mode>(horizontal, visible, reversed ? to - lo : lo - from, reversed, pen);
    Grow(visible.x1, visible.y1, visible.x2, visible.y2);
}

// The pixels of a straight run inside the clip box: along its rows when
// `horizontal`, else down its columns, with the style's phase `phase` at
// the first step and falling from there when `reversed`.
template <Rasterizer::Mode mode>
void Rasterizer::Run(bool horizontal, const Box& box, std::int64_t phase, bool reversed, const Pen& pen)
{
    const std::uint8_t color = pen.color;
    std::uint8_t* frame = frame_.data();
    const bool solid = pen.pattern == 0xFFFF;
    // The style turned so that bit 15 is the first step's, then turned one
    // bit per step in the direction the phase runs.
    const auto firstBits = static_cast<std::uint16_t>(std::rotl(pen.pattern, static_cast<int>(phase & 15)));
    const int turn = reversed ? 15 : 1;
    const auto put = [color](std::uint8_t& pixel) {
        if constexpr (mode == Mode::copy) {
            pixel = color;
        } else {
            pixel ^= color;
        }
    };
    if (horizontal) {
        const int count = box.x2 - box.x1 + 1;
        if (solid && mode == Mode::copy) {
            for (int y = box.y1; y <= box.y2; ++y) {
                std::memset(frame + static_cast<std::ptrdiff_t>(y) * width + box.x1, color,
                            static_cast<std::size_t>(count));
            }
            return;
        }
        // Eight pixels at a time through a mask of the style laid along the
        // row: a byte of all ones where a step is drawn. The style repeats
        // every 16 steps, so a mask of 16 + 7 bytes holds every window.
        std::uint8_t mask[16 + 7];
        std::uint16_t bits = firstBits;
        for (std::size_t k = 0; k < sizeof mask; ++k) {
            mask[k] = solid || (bits & 0x8000u) != 0 ? 0xFF : 0;
            bits = std::rotl(bits, turn);
        }
        const std::uint64_t colors = 0x0101010101010101u * color;
        for (int y = box.y1; y <= box.y2; ++y) {
            std::uint8_t* row = frame + static_cast<std::ptrdiff_t>(y) * width + box.x1;
            int k = 0;
            for (; k + 8 <= count; k += 8) {
                std::uint64_t m = 0;
                std::uint64_t pixels = 0;
                std::memcpy(&m, mask + (k & 15), sizeof m);
                std::memcpy(&pixels, row + k, sizeof pixels);
                if constexpr (mode == Mode::copy) {
                    pixels = (pixels & ~m) | (colors & m);
                } else {
                    pixels ^= colors & m;
                }
                std::memcpy(row + k, &pixels, sizeof pixels);
            }
            for (; k < count; ++k) {
                if (mask[k & 15] != 0) put(row[k]);
            }
        }
        return;
    }
    // A column is one, two or three pixels wide: each row is written by
    // single stores, cheaper than a call per row.
    const int span = box.x2 - box.x1;
    std::uint8_t* p = frame + static_cast<std::ptrdiff_t>(box.y1) * width + box.x1;
    if (solid && span == 0) {
        // Frames are mostly long columns: the loop's own counting is spread
        // over several rows.
        const int rows = box.y2 - box.y1 + 1;
#pragma GCC unroll 8
        for (int y = 0; y < rows; ++y) put(p[static_cast<std::ptrdiff_t>(y) * width]);
        return;
    }
    const int rows = box.y2 - box.y1 + 1;
    const auto column = [&]<int wide>() {
        const auto row = [&](int y) {
            std::uint8_t* q = p + static_cast<std::ptrdiff_t>(y) * width;
            put(q[0]);
            if constexpr (wide >= 2) put(q[1]);
            if constexpr (wide >= 3) put(q[2]);
        };
        if (solid) {
            for (int y = 0; y < rows; ++y) row(y);
            return;
        }
        // The style repeats every 16 rows: each drawn step of it is one
        // walk down the column, so rows left blank cost nothing. Every row
        // is still written once, so the order does not show.
        std::uint16_t bits = firstBits;
        for (int k = 0; k < 16 && k < rows; ++k, bits = std::rotl(bits, turn)) {
            if ((bits & 0x8000u) == 0) continue;
            for (int y = k; y < rows; y += 16) row(y);
        }
    };
    if (span == 0) {
        column.template operator()<1>();
    } else if (span == 1) {
        column.template operator()<2>();
    } else {
        column.template operator()<3>();
    }
}

// The general path's walk without its clipping: both end points, widened
// across the line by a thick line's extra pixels, lie in the clip box, and
// so does every step between them.
template <Rasterizer::Mode mode>
bool Rasterizer::Inside(std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2, const Pen& pen)
{
    const std::int64_t dx = x2 >= x1 ? x2 - x1 : x1 - x2;
    const std::int64_t dy = y2 >= y1 ? y2 - y1 : y1 - y2;
    const bool xMajor = dx > dy;
    const std::int64_t reach = pen.thick ? 1 : 0;
    const std::int64_t reachX = xMajor ? 0 : reach;
    const std::int64_t reachY = xMajor ? reach : 0;
    const auto visible = [&](std::int64_t x, std::int64_t y) {
        return x - reachX >= clip_.x1 && x + reachX <= clip_.x2 && y - reachY >= clip_.y1 && y + reachY <= clip_.y2;
    };
    if (!visible(x1, y1) || !visible(x2, y2)) return false;
    const bool reversed = xMajor ? x2 < x1 : y2 < y1;
    if (reversed) {
        std::swap(x1, x2);
        std::swap(y1, y2);
    }
    const int da = static_cast<int>(xMajor ? dx : dy);
    const int db = static_cast<int>(xMajor ? dy : dx);
    const int stride = xMajor ? width : 1;
    const int stepAlong = xMajor ? 1 : width;
    const int stepAcross = (xMajor ? y2 >= y1 : x2 >= x1) ? stride : -stride;
    const int twoDa = 2 * da;
    const int twoDb = 2 * db;
    std::uint8_t* p = frame_.data() + y1 * width + x1;
    const std::uint8_t color = pen.color;
    const auto put = [color](std::uint8_t& pixel) {
        if constexpr (mode == Mode::copy) {
            pixel = color;
        } else {
            pixel ^= color;
        }
    };
    // The cross offset rounds half toward the second end: the remainder
    // starts at da of 2da.
    int rest = da;
    if (pen.pattern == 0xFFFF && !pen.thick) {
        for (int j = 0; j <= da; ++j) {
            put(*p);
            p += stepAlong;
            rest += twoDb;
            if (rest >= twoDa) {
                rest -= twoDa;
                p += stepAcross;
            }
        }
    } else {
        auto bits = static_cast<std::uint16_t>(std::rotl(pen.pattern, reversed ? da & 15 : 0));
        const int turn = reversed ? 15 : 1;
        for (int j = 0; j <= da; ++j) {
            if ((bits & 0x8000u) != 0) {
                put(*p);
                if (pen.thick) {
                    put(p[-stride]);
                    put(p[stride]);
                }
            }
            bits = std::rotl(bits, turn);
            p += stepAlong;
            rest += twoDb;
            if (rest >= twoDa) {
                rest -= twoDa;
                p += stepAcross;
            }
        }
    }
    Grow(static_cast<int>(std::min(x1, x2) - reachX), static_cast<int>(std::min(y1, y2) - reachY),
         static_cast<int>(std::max(x1, x2) + reachX), static_cast<int>(std::max(y1, y2) + reachY));
    return true;
}

// The pixels of a line: along its major axis a (the one it runs further
// along; y when the two are equal) step j = 0..n is at a1 + j, and across it
// at b1 + round(j * db / da), halves rounded toward the second end. Steps
// are counted from the end with the smaller major coordinate, so a line and
// its reverse cover the same pixels; only the style's phase follows the
// caller's first end point. The step range that falls inside the clip box is
// solved for directly, so a line a billion pixels long costs no more than
// its visible part.
template <Rasterizer::Mode mode>
void Rasterizer::Stroke(std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2, const Pen& pen)
{
    const std::int64_t dx = x2 >= x1 ? x2 - x1 : x1 - x2;
    const std::int64_t dy = y2 >= y1 ? y2 - y1 : y1 - y2;
    const bool xMajor = dx > dy;
    const bool reversed = xMajor ? x2 < x1 : y2 < y1;
    if (reversed) {
        std::swap(x1, x2);
        std::swap(y1, y2);
    }
    const std::int64_t a0 = xMajor ? x1 : y1;
    const std::int64_t b0 = xMajor ? y1 : x1;
    const std::int64_t da = xMajor ? dx : dy;
    const std::int64_t db = xMajor ? dy : dx;
    const std::int64_t sb = (xMajor ? y2 >= y1 : x2 >= x1) ? 1 : -1;
    const std::int64_t aMin = xMajor ? clip_.x1 : clip_.y1;
    const std::int64_t aMax = xMajor ? clip_.x2 : clip_.y2;
    const std::int64_t bClipMin = xMajor ? clip_.y1 : clip_.x1;
    const std::int64_t bClipMax = xMajor ? clip_.y2 : clip_.x2;
    // A thick line's extra pixels lie across it, so its centre may run one
    // pixel outside the clip box and still show.
    const std::int64_t reach = pen.thick ? 1 : 0;
    const std::int64_t bMin = bClipMin - reach;
    const std::int64_t bMax = bClipMax + reach;

    std::int64_t lo = std::max<std::int64_t>(aMin - a0, 0);
    std::int64_t hi = std::min<std::int64_t>(aMax - a0, da);
    if (lo > hi) return;

    // Steps whose cross offset q(j) lies in [qLo, qHi].
    const std::int64_t qLo = sb > 0 ? bMin - b0 : b0 - bMax;
    const std::int64_t qHi = sb > 0 ? bMax - b0 : b0 - bMin;
    if (qHi < 0 || qLo > db) return;
    // Lines shorter than 2^30 (all that start on 16-bit coordinates) solve
    // in 64 bits; longer ones need 128.
    const bool narrow = da < (std::int64_t{1} << 30) && db < (std::int64_t{1} << 30);
    const auto ceilDiv = [narrow](Wide a, Wide b) -> Wide {
        if (narrow) {
            const auto na = static_cast<std::int64_t>(a);
            const auto nb = static_cast<std::int64_t>(b);
            const std::int64_t quotient = na / nb;
            return quotient + ((na % nb != 0 && (na > 0) == (nb > 0)) ? 1 : 0);
        }
        return CeilDiv(a, b);
    };
    if (db > 0) {
        const Wide twoDa = static_cast<Wide>(2) * da;
        const Wide twoDb = static_cast<Wide>(2) * db;
        if (qLo > 0) {
            const Wide first = ceilDiv(static_cast<Wide>(qLo) * twoDa - da, twoDb);
            lo = std::max<std::int64_t>(lo, static_cast<std::int64_t>(std::min<Wide>(first, da + 1)));
        }
        if (qHi < db) {
            const Wide last = ceilDiv(static_cast<Wide>(qHi + 1) * twoDa - da, twoDb) - 1;
            hi = std::min<std::int64_t>(hi, static_cast<std::int64_t>(std::max<Wide>(last, -1)));
        }
        if (lo > hi) return;
    }

    // The cross offset and its remainder at the first visible step.
    const std::int64_t twoDa = 2 * da;
    const std::int64_t twoDb = 2 * db;
    const auto crossAt = [&](std::int64_t j, std::int64_t& rest) {
        if (da == 0) {
            rest = 0;
            return std::int64_t{0};
        }
        if (narrow) {
            const std::int64_t num = j * twoDb + da;
            rest = num % twoDa;
            return num / twoDa;
        }
        const Wide num = static_cast<Wide>(j) * twoDb + da;
        rest = static_cast<std::int64_t>(num % twoDa);
        return static_cast<std::int64_t>(num / twoDa);
    };
    std::int64_t r = 0;
    std::int64_t q = crossAt(lo, r);
    const std::int64_t qFirst = q;

    const std::uint8_t color = pen.color;
    const int stride = xMajor ? width : 1;  // One step across the line.
    if (db == 0 && xMajor && pen.pattern == 0xFFFF && mode != Mode::exclusiveOnce) {
        // A solid horizontal line is a run in each of its rows.
        const std::int64_t count = hi - lo + 1;
        for (std::int64_t y = b0 - reach; y <= b0 + reach; ++y) {
            if (y < bClipMin || y > bClipMax) continue;
            std::uint8_t* row = frame_.data() + y * width + a0 + lo;
            if constexpr (mode == Mode::copy) {
                std::memset(row, color, static_cast<std::size_t>(count));
            } else {
                for (std::int64_t k = 0; k < count; ++k) row[k] ^= color;
            }
        }
    } else {
        // Walk the visible steps with the pixel's offset kept up to date;
        // a thin line's steps all lie inside the clip box once solved for,
        // only a thick line's centre and side pixels need checking.
        const int stepAlong = xMajor ? 1 : width;
        const int stepAcross = static_cast<int>(sb) * stride;
        std::int64_t b = b0 + sb * q;
        int offset = static_cast<int>(xMajor ? b * width + a0 + lo : (a0 + lo) * width + b);
        const bool solid = pen.pattern == 0xFFFF;
        for (std::int64_t j = lo; j <= hi; ++j) {
            const std::int64_t phase = reversed ? da - j : j;
            if (solid || StyleBit(pen.pattern, phase)) {
                if (!pen.thick) {
                    Put<mode>(offset, color);
                } else {
                    if (b >= bClipMin && b <= bClipMax) Put<mode>(offset, color);
                    if (b - 1 >= bClipMin && b - 1 <= bClipMax) Put<mode>(offset - stride, color);
                    if (b + 1 >= bClipMin && b + 1 <= bClipMax) Put<mode>(offset + stride, color);
                }
            }
            offset += stepAlong;
            r += twoDb;
            if (da > 0 && r >= twoDa) {
                r -= twoDa;
                b += sb;
                offset += stepAcross;
            }
        }
    }

    // The visible part spans the first and last visible steps (both axes
    // move monotonically), widened by the thick pixels, within the clip box.
    std::int64_t unused = 0;
    const std::int64_t bFirst = b0 + sb * qFirst;
    const std::int64_t bLast = b0 + sb * crossAt(hi, unused);
    const std::int64_t bLow = std::max(std::min(bFirst, bLast) - reach, bClipMin);
    const std::int64_t bHigh = std::min(std::max(bFirst, bLast) + reach, bClipMax);
    if (bLow > bHigh) return;
    const int aLow = static_cast<int>(a0 + lo);
    const int aHigh = static_cast<int>(a0 + hi);
    if (xMajor) {
        Grow(aLow, static_cast<int>(bLow), aHigh, static_cast<int>(bHigh));
    } else {
        Grow(static_cast<int>(bLow), aLow, static_cast<int>(bHigh), aHigh);
    }
}

void Rasterizer::Frame(std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2, const Pen& pen)
{
    const std::int64_t left = std::min(x1, x2);
    const std::int64_t right = std::max(x1, x2);
    const std::int64_t top = std::min(y1, y2);
    const std::int64_t bottom = std::max(y1, y2);
    if (!pen.exclusive) {
        // A corner drawn twice in copy mode looks the same: each side is a
        // line of its own, by whichever path lines take.
        Line(left, top, right, top, pen);
        Line(right, top, right, bottom, pen);
        Line(right, bottom, left, bottom, pen);
        Line(left, bottom, left, top, pen);
        return;
    }
    const std::int64_t reach = pen.thick ? 1 : 0;
    if (!general_ && right - left > 2 * reach && bottom - top > 2 * reach) {
        ExclusiveFrame(left, top, right, bottom, pen);
        return;
    }
    // Neighbouring sides share their corners, and thick or degenerate sides
    // overlap further: each pixel is changed once for the shape.
    NewGeneration();
    Stroke<Mode::exclusiveOnce>(left, top, right, top, pen);
    Stroke<Mode::exclusiveOnce>(right, top, right, bottom, pen);
    Stroke<Mode::exclusiveOnce>(right, bottom, left, bottom, pen);
    Stroke<Mode::exclusiveOnce>(left, bottom, left, top, pen);
}

// With the top and bottom sides apart, and the left and right ones, a side
// overlaps only its two neighbours, in the corners: the top and bottom sides
// are drawn whole, and the left and right ones leave out the corner pixels
// those have already changed.
void Rasterizer::ExclusiveFrame(std::int64_t left, std::int64_t top, std::int64_t right, std::int64_t bottom,
                                const Pen& pen)
{
    Straight<Mode::exclusive>(left, top, right, top, pen);
    ExclusiveSide(right, left, top, right, bottom, true, pen);
    Straight<Mode::exclusive>(right, bottom, left, bottom, pen);
    ExclusiveSide(left, left, top, right, bottom, false, pen);
}

void Rasterizer::ExclusiveSide(std::int64_t x, std::int64_t left, std::int64_t top, std::int64_t right,
                               std::int64_t bottom, bool downward, const Pen& pen)
{
    const std::int64_t reach = pen.thick ? 1 : 0;
    const std::int64_t colLo = std::max<std::int64_t>(x - reach, clip_.x1);
    const std::int64_t colHi = std::min<std::int64_t>(x + reach, clip_.x2);
    const std::int64_t rowLo = std::max<std::int64_t>(top, clip_.y1);
    const std::int64_t rowHi = std::min<std::int64_t>(bottom, clip_.y2);
    if (colLo > colHi || rowLo > rowHi) return;
    const int c1 = static_cast<int>(colLo);
    const int c2 = static_cast<int>(colHi);
    const int r1 = static_cast<int>(rowLo);
    const int r2 = static_cast<int>(rowHi);
    const std::uint8_t color = pen.color;
    // Rows away from the corners meet no other side.
    const int middleLo = static_cast<int>(std::max<std::int64_t>(rowLo, top + reach + 1));
    const int middleHi = static_cast<int>(std::min<std::int64_t>(rowHi, bottom - reach - 1));
    if (middleLo <= middleHi) {
        Run<Mode::exclusive>(false, {c1, middleLo, c2, middleHi}, downward ? middleLo - top : bottom - middleLo,
                             !downward, pen);
    }
    // Rows beside the top or bottom side: a pixel that side drew is left.
    const auto corner = [&](int y) {
        if (!StyleBit(pen.pattern, downward ? y - top : bottom - y)) return;
        std::uint8_t* row = frame_.data() + static_cast<std::ptrdiff_t>(y) * width;
        const bool nearTop = y <= top + reach;
        for (int c = c1; c <= c2; ++c) {
            const bool changed = c >= left && c <= right && StyleBit(pen.pattern, nearTop ? c - left : right - c);
            if (!changed) row[c] ^= color;
        }
    };
    const int topEnd = static_cast<int>(std::min<std::int64_t>(rowHi, top + reach));
    const int bottomStart = static_cast<int>(std::max<std::int64_t>(rowLo, bottom - reach));
    for (int y = r1; y <= topEnd; ++y) corner(y);
    for (int y = bottomStart; y <= r2; ++y) corner(y);
    Grow(c1, r1, c2, r2);
}

void Rasterizer::FillRow(int y, int x1, int x2, const Fill& fill)
{
    std::uint8_t* row = frame_.data() + static_cast<std::ptrdiff_t>(y) * width;
    const std::uint8_t bits = fill.rows[static_cast<std::size_t>(y & 7)];
    const auto count = static_cast<std::size_t>(x2 - x1 + 1);
    if (bits == 0xFF) {
        std::memset(row + x1, fill.color, count);
    } else if (bits == 0) {
        std::memset(row + x1, 0, count);
    } else {
        // The first period pixel by pixel, then the run doubles by copying
        // itself: the pattern repeats every 8 pixels, and so does the copy.
        const std::size_t first = std::min<std::size_t>(8, count);
        for (std::size_t k = 0; k < first; ++k) {
            const int x = x1 + static_cast<int>(k);
            row[x] = ((bits >> (7 - (x & 7))) & 1u) ? fill.color : 0;
        }
        std::size_t done = first;
        while (done < count) {
            const std::size_t chunk = std::min(done, count - done);
            std::memcpy(row + x1 + done, row + x1, chunk);
            done += chunk;
        }
    }
}

void Rasterizer::FillBox(std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2, const Fill& fill)
{
    int left = 0;
    int right = 0;
    int top = 0;
    int bottom = 0;
    if (!ClipSpan(x1, x2, clip_.x1, clip_.x2, left, right) || !ClipSpan(y1, y2, clip_.y1, clip_.y2, top, bottom)) return;
    // The eight pattern rows at once: all set (solid) or all clear (empty).
    std::uint64_t rows = 0;
    static_assert(sizeof rows == sizeof fill.rows);
    std::memcpy(&rows, fill.rows.data(), sizeof rows);
    const bool plain = rows == ~std::uint64_t{0} || rows == 0;
    if (plain && left == 0 && right == width - 1) {
        // Whole rows of one value lie next to one another: one store.
        Clear({left, top, right, bottom}, rows == 0 ? std::uint8_t{0} : fill.color);
        return;
    }
    if (plain) {
        // One value in every row: a store per row, without the pattern's
        // lookup.
        const std::uint8_t value = rows == 0 ? std::uint8_t{0} : fill.color;
        std::uint8_t* row = frame_.data() + static_cast<std::ptrdiff_t>(top) * width + left;
        const auto count = static_cast<std::size_t>(right - left + 1);
        for (int y = top; y <= bottom; ++y, row += width) std::memset(row, value, count);
    } else {
        for (int y = top; y <= bottom; ++y) FillRow(y, left, right, fill);
    }
    Grow(left, top, right, bottom);
}

// Scan conversion one row at a time: on row y, an edge that spans it
// (lower end included, upper end excluded, so that a vertex is counted once)
// crosses at a rational x; crossings pair up left to right into inside
// spans, and the pixels exactly on an edge (whole horizontal edges, and
// crossings that land on a pixel centre) are added, so the shape includes
// its boundary.
void Rasterizer::FillPolygon(std::span<const Vertex> vertices, const Fill& fill)
{
    const std::size_t n = vertices.size();
    if (n == 0) return;
    if (n == 4) {
        const Vertex& p0 = vertices[0];
        const Vertex& p1 = vertices[1];
        const Vertex& p2 = vertices[2];
        const Vertex& p3 = vertices[3];
        const bool across = p0.y == p1.y && p1.x == p2.x && p2.y == p3.y && p3.x == p0.x;
        const bool down = p0.x == p1.x && p1.y == p2.y && p2.x == p3.x && p3.y == p0.y;
        if (across || down) {
            // An upright rectangle, however its corners are listed, is a box.
            FillBox(p0.x, p0.y, p2.x, p2.y, fill);
            return;
        }
    }
    std::int64_t yMin = vertices[0].y;
    std::int64_t yMax = vertices[0].y;
    for (const Vertex& v : vertices) {
        yMin = std::min(yMin, v.y);
        yMax = std::max(yMax, v.y);
    }
    int top = 0;
    int bottom = 0;
    if (!ClipSpan(yMin, yMax, clip_.y1, clip_.y2, top, bottom)) return;

    int dirtyLeft = clip_.x2 + 1;
    int dirtyRight = clip_.x1 - 1;
    int dirtyTop = bottom + 1;
    int dirtyBottom = top - 1;
    for (int y = top; y <= bottom; ++y) {
        crossings_.clear();
        spans_.clear();
        for (std::size_t i = 0; i < n; ++i) {
            const Vertex& a = vertices[i];
            const Vertex& b = vertices[(i + 1) % n];
            if (a.y == b.y) {
                if (a.y == y) spans_.push_back({std::min(a.x, b.x), std::max(a.x, b.x)});
                continue;
            }
            const std::int64_t low = std::min(a.y, b.y);
            const std::int64_t high = std::max(a.y, b.y);
            if (y < low || y > high) continue;
            Wide num = static_cast<Wide>(y - a.y) * (b.x - a.x);
            Wide den = static_cast<Wide>(b.y) - a.y;
            if (den < 0) {
                num = -num;
                den = -den;
            }
            const Crossing c{a.x + static_cast<std::int64_t>(FloorDiv(num, den)),
                             a.x + static_cast<std::int64_t>(CeilDiv(num, den))};
            if (c.floor == c.ceil) spans_.push_back({c.floor, c.floor});
            if (y < high) crossings_.push_back(c);
        }
        std::sort(crossings_.begin(), crossings_.end(), [](const Crossing& l, const Crossing& r) {
            return l.floor != r.floor ? l.floor < r.floor : l.ceil < r.ceil;
        });
        for (std::size_t k = 0; k + 1 < crossings_.size(); k += 2) {
            if (crossings_[k].ceil <= crossings_[k + 1].floor) {
                spans_.push_back({crossings_[k].ceil, crossings_[k + 1].floor});
            }
        }
        if (spans_.empty()) continue;
        std::sort(spans_.begin(), spans_.end(), [](const Span& l, const Span& r) { return l.x1 < r.x1; });
        // Merge overlapping and touching spans so that no pixel is written
        // twice, then clip each to the box.
        std::size_t k = 0;
        while (k < spans_.size()) {
            std::int64_t from = spans_[k].x1;
            std::int64_t to = spans_[k].x2;
            ++k;
            while (k < spans_.size() && spans_[k].x1 <= to + 1) {
                to = std::max(to, spans_[k].x2);
                ++k;
            }
            int x1 = 0;
            int x2 = 0;
            if (!ClipSpan(from, to, clip_.x1, clip_.x2, x1, x2)) continue;
            FillRow(y, x1, x2, fill);
            dirtyLeft = std::min(dirtyLeft, x1);
            dirtyRight = std::max(dirtyRight, x2);
            dirtyTop = std::min(dirtyTop, y);
            dirtyBottom = std::max(dirtyBottom, y);
        }
    }
    MarkDirty({dirtyLeft, dirtyTop, dirtyRight, dirtyBottom});
}

void Rasterizer::Scatter(std::int64_t x, std::int64_t y, const Box& bounds, std::span<const Offset> offsets,
                         std::uint8_t color)
{
    if (bounds.x2 < bounds.x1 || bounds.y2 < bounds.y1) return;
    std::uint8_t* frame = frame_.data();
    if (x + bounds.x1 >= clip_.x1 && x + bounds.x2 <= clip_.x2 && y + bounds.y1 >= clip_.y1 &&
        y + bounds.y2 <= clip_.y2) {
        const auto base = static_cast<std::ptrdiff_t>(y * width + x);
        for (const Offset& o : offsets) frame[base + std::ptrdiff_t{o.y} * width + o.x] = color;
        Grow(static_cast<int>(x + bounds.x1), static_cast<int>(y + bounds.y1), static_cast<int>(x + bounds.x2),
             static_cast<int>(y + bounds.y2));
        return;
    }
    // Partly visible: each pixel on its own, and the changed rectangle is
    // what was set.
    pc::DirtyRect changed;
    for (const Offset& o : offsets) {
        const std::int64_t px = x + o.x;
        const std::int64_t py = y + o.y;
        if (px < clip_.x1 || px > clip_.x2 || py < clip_.y1 || py > clip_.y2) continue;
        frame[static_cast<std::size_t>(py * width + px)] = color;
        changed.Add(static_cast<int>(px), static_cast<int>(py), static_cast<int>(px), static_cast<int>(py));
    }
    MarkDirty({changed.x1, changed.y1, changed.x2, changed.y2});
}

}  // namespace graph

}  // namespace kirra
