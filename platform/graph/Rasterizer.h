#pragma once

#include <array>
#include <climits>
#include <cstdint>
#include <cstring>
#include <span>
#include <utility>
#include <vector>

#include "platform/DirtyRect.h"

namespace kirra {

namespace graph {

// The pixel engine of the adapter: one page of 640 x 480 colour indices and
// the primitives the graphics library is built from, in absolute screen
// coordinates. Every primitive is clipped once, against the clip box that the
// caller sets (never larger than the screen), so that no coordinate, however
// far off the page, can write outside it or overflow; the pixels a shape
// covers never depend on the clip box, so a shape redrawn under a smaller
// clip box lands on the same pixels. Every write is added to the dirty
// rectangle.
class Rasterizer {
    // Each byte of a bitmap glyph's row as eight pixel bytes, 0xFF where a
    // dot is set, in the framebuffer's byte order.
    static constexpr std::array<std::uint64_t, 256> rowMasks = [] {
        std::array<std::uint64_t, 256> masks{};
        for (unsigned bits = 0; bits < 256; ++bits) {
            std::array<std::uint8_t, 8> bytes{};
            for (unsigned c = 0; c < 8; ++c) bytes[c] = (bits & (0x80u >> c)) ? 0xFF : 0x00;
            // The compilers' own bit cast: the web build's library lacks std::bit_cast.
            masks[bits] = __builtin_bit_cast(std::uint64_t, bytes);
        }
        return masks;
    }();

public:
    // The page, in pixels.
    static constexpr int width = 640;
    static constexpr int height = 480;  // the page's rows

    // A rectangle of screen pixels, both corners inclusive.
    struct Box {
        int x1;  // the left edge
        int y1;  // the top edge
        int x2;  // the right edge
        int y2;  // the bottom edge
    };

    // How a line is plotted: its colour, its 16-bit style (bit 15 at the
    // first end point, one bit per step), three pixels wide or one, and
    // whether it XORs the screen instead of overwriting it.
    struct Pen {
        std::uint8_t color = 15;  // the colour index
        std::uint16_t pattern = 0xFFFF;  // the line style, bit 15 first
        bool thick = false;  // three pixels wide
        bool exclusive = false;  // XOR the screen
    };

    // An 8 x 8 fill pattern anchored to the screen: row y & 7, column x & 7,
    // the most significant bit leftmost. 1 bits take the colour, 0 bits the
    // background 0.
    struct Fill {
        std::array<std::uint8_t, 8> rows{};  // the pattern, one byte a row
        std::uint8_t color = 15;             // the colour of the 1 bits
    };

    // A pixel's place relative to some origin.
    struct Offset {
        std::int16_t x;  // pixels to the right
        std::int16_t y;  // pixels down
    };

    // A vertex of a polygon in absolute coordinates.
    struct Vertex {
        std::int64_t x;  // the column
        std::int64_t y;  // the row
    };

    // A black page with the whole screen as clip box.
    Rasterizer();

    // The page, row by row, each pixel a colour number below 16.
    std::span<const std::uint8_t> Pixels() const { return frame_; }
    // The page, for writes that mark their own dirty rectangle.
    std::span<std::uint8_t> MutablePixels() { return frame_; }
    // The pixels written since the last call. Every edge moves at the first
    // box added, so one edge still inverted means all are: nothing to reset.
    pc::DirtyRect TakeDirty()
    {
        if (changedX1_ > changedX2_) return pc::DirtyRect{};
        const pc::DirtyRect r{changedX1_, changedY1_, changedX2_, changedY2_};
        changedX1_ = changedY1_ = INT_MAX;
        changedX2_ = changedY2_ = INT_MIN;
        return r;
    }
    // Counts box as written; an empty box adds nothing.
    void MarkDirty(const Box& box)
    {
        if (box.x1 <= box.x2 && box.y1 <= box.y2) Grow(box.x1, box.y1, box.x2, box.y2);
    }

    // Trades the page drawn on for `other`, which must be as large unless
    // nothing is drawn before the next trade; the whole screen is then dirty.
    void SwapFrame(std::vector<std::uint8_t>& other);
    // The box every primitive is clipped to, inside the screen.
    void SetClip(const Box& clip) { clip_ = clip; }
    // The clip box.
    const Box& Clip() const { return clip_; }

    // Lines and rectangles have quick paths for the common shapes (straight
    // lines, lines that lie wholly inside the clip box, rectangles whose XOR
    // sides meet only at the corners) beside the general path that handles
    // every shape. Both set the same pixels; turning the quick paths off
    // lets a caller compare the two.
    void UseGeneralPaths(bool on) { general_ = on; }
    // The quick paths are off.
    bool UsesGeneralPaths() const { return general_; }

    // Fills a rectangle of the screen (clipped to `box`, not the clip box).
    void Clear(const Box& box, std::uint8_t value);

    // Sets one pixel, if it is in the clip box.
    void Pixel(std::int64_t x, std::int64_t y, std::uint8_t color);
    // Both end points are plotted.
    void Line(std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2, const Pen& pen);
    // The outline of a rectangle, its corners in any order: four sides drawn
    // clockwise from the top-left corner, each restarting the style. In XOR
    // mode each covered pixel changes once, even where sides overlap.
    void Frame(std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2, const Pen& pen);
    // Fills a rectangle, corners in any order, both edges included.
    void FillBox(std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2, const Fill& fill);
    // Fills row y from x1 to x2, the caller having found the span inside the
    // clip box; the caller marks what changed.
    void FillRowInside(int y, int x1, int x2, const Fill& fill) { FillRow(y, x1, x2, fill); }
    // Fills a closed polygon: every pixel whose centre lies inside (even-odd)
    // or on its boundary.
    void FillPolygon(std::span<const Vertex> vertices, const Fill& fill);
    // Sets the pixels at (x, y) plus each of `spots` (framebuffer distances)
    // to `color` when `bounds`, which encloses them, lies wholly in the clip
    // box; else does nothing and returns false. The caller marks what
    // changed.
    bool StampInside(std::int64_t x, std::int64_t y, const Box& bounds, std::span<const std::int32_t> spots,
                     std::uint8_t color)
    {
        if (x + bounds.x1 < clip_.x1 || x + bounds.x2 > clip_.x2 || y + bounds.y1 < clip_.y1 || y + bounds.y2 > clip_.y2)
            return false;
        Stamp(x, y, spots, color);
        return true;
    }
    // Sets the pixels at (x, y) plus each of `spots` to `color`, the caller
    // having found that they all lie in the clip box.
    void Stamp(std::int64_t x, std::int64_t y, std::span<const std::int32_t> spots, std::uint8_t color)
    {
        std::uint8_t* at = frame_.data() + static_cast<std::ptrdiff_t>(y * width + x);
        // A glyph is a few dozen pixels: the loop's own counting is spread
        // thin.
#pragma GCC unroll 8
        for (const std::int32_t spot : spots) at[spot] = color;
    }
    // Sets the dots of an 8 x 8 bitmap glyph (`rows` top first, the most
    // significant bit leftmost), each an n x n block, in `color` with its
    // top-left corner at (x, y), leaving the clear dots as they are. The
    // caller has found that the 8n x 8n cell lies in the clip box, and marks
    // what changed.
    void Bitmap(std::int64_t x, std::int64_t y, const std::uint8_t* rows, int n, std::uint8_t color);
    // The same at n = 1: one masked eight-byte store a row.
    void Bitmap8(std::int64_t x, std::int64_t y, const std::uint8_t* rows, std::uint8_t color)
    {
        std::uint8_t* at = frame_.data() + static_cast<std::ptrdiff_t>(y * width + x);
        const std::uint64_t ink = 0x0101010101010101ull * color;
#pragma GCC unroll 8
        for (int r = 0; r < 8; ++r, at += width) {
            const std::uint64_t mask = rowMasks[rows[r]];
            std::uint64_t word = 0;
            std::memcpy(&word, at, 8);
            word ^= (word ^ ink) & mask;
            std::memcpy(at, &word, 8);
        }
    }
    // Sets the pixels at (x, y) plus each offset to `color`, those in the
    // clip box; `bounds` encloses the offsets.
    void Scatter(std::int64_t x, std::int64_t y, const Box& bounds, std::span<const Offset> offsets,
                 std::uint8_t color);

    // A shape drawn pixel by pixel whose pixels may repeat (a curve, its
    // thick sides): Begin starts it, each Dot plots one pixel within the clip
    // box, copied, or XORed once for the whole shape. The caller marks the
    // dirty rectangle.
    void BeginShape(const Pen& pen);
// Plots one pixel of the shape begun.
    void Dot(std::int64_t x, std::int64_t y, const Pen& pen);
    // A line of the shape begun (the style starting at its first end
    // point), which marks its own dirty rectangle.
    void ShapeLine(std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2, const Pen& pen);
    // Connected lines through the vertices, the style restarting at each; in
    // XOR mode each pixel changes once.
    void Polyline(std::span<const Vertex> vertices, const Pen& pen);

    // Visits the pixels of a thin line, end points included, as the general
    // path plots them, with no clip box: along its major axis (y when the
    // two are equal) from the end with the smaller coordinate, across it
    // rounded half toward the other end.
    template <class Visit>
    static void Walk(int x1, int y1, int x2, int y2, Visit&& visit)
    {
        const int dx = x2 >= x1 ? x2 - x1 : x1 - x2;
        const int dy = y2 >= y1 ? y2 - y1 : y1 - y2;
        const bool xMajor = dx > dy;
        if (xMajor ? x2 < x1 : y2 < y1) {
            std::swap(x1, x2);
            std::swap(y1, y2);
        }
        const int da = xMajor ? dx : dy;
        const int db = xMajor ? dy : dx;
        const int stepAcross = (xMajor ? y2 >= y1 : x2 >= x1) ? 1 : -1;
        int along = xMajor ? x1 : y1;
        int across = xMajor ? y1 : x1;
        int rest = da;
        for (int j = 0; j <= da; ++j, ++along) {
            if (xMajor) {
                visit(along, across);
            } else {
                visit(across, along);
            }
            rest += 2 * db;
            if (rest >= 2 * da) {
                rest -= 2 * da;
                across += stepAcross;
            }
        }
    }

private:
    enum class Mode { copy, exclusive, exclusiveOnce };

    // Adds a box known not to be empty to the changed rectangle. That
    // rectangle starts inverted (left and top past every column and row,
    // right and bottom before them), so growing it needs no test for empty:
    // every primitive marks what it wrote, and this keeps that to four
    // comparisons, each edge stored only when it moves (after the first few
    // primitives of a frame it seldom does).
    void Grow(int x1, int y1, int x2, int y2)
    {
        if (x1 < changedX1_) changedX1_ = x1;
        if (y1 < changedY1_) changedY1_ = y1;
        if (x2 > changedX2_) changedX2_ = x2;
        if (y2 > changedY2_) changedY2_ = y2;
    }
    // A solid thin copied line along a row or down a column, clipped; Line
    // hands these on, and every other line to AnyLine, kept apart so that
    // Line itself stays a few tests.
    [[gnu::noinline]] void PlainRow(std::int64_t y, std::int64_t x1, std::int64_t x2, std::uint8_t color);
    [[gnu::noinline]] void PlainColumn(std::int64_t x, std::int64_t y1, std::int64_t y2, std::uint8_t color);
    [[gnu::noinline]] void AnyLine(std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2, const Pen& pen);

    void FillRow(int y, int x1, int x2, const Fill& fill);
    template <Mode mode>
    void Stroke(std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2, const Pen& pen);
    // A line along a row or a column (or a single point), in copy or plain
    // XOR mode.
    template <Mode mode>
    void Straight(std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2, const Pen& pen);
    template <Mode mode>
    void Run(bool horizontal, const Box& box, std::int64_t phase, bool reversed, const Pen& pen);
    // A slanted line whose pixels, thick ones included, all lie inside the
    // clip box; returns false, drawing nothing, for any other line.
    template <Mode mode>
    bool Inside(std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2, const Pen& pen);
    // An XOR rectangle whose opposite sides lie apart, so that its sides
    // overlap only in the corners.
    void ExclusiveFrame(std::int64_t left, std::int64_t top, std::int64_t right, std::int64_t bottom,
                        const Pen& pen);
    // A vertical side of ExclusiveFrame: the pixels of the column at x
    // that the top and bottom sides have not already changed.
    void ExclusiveSide(std::int64_t x, std::int64_t left, std::int64_t top, std::int64_t right,
                       std::int64_t bottom, bool downward, const Pen& pen);
    template <Mode mode>
    void Put(int offset, std::uint8_t color);
    // Starts a primitive whose pixels must change only once in XOR mode.
    void NewGeneration();

    std::vector<std::uint8_t> frame_;
    // For XOR shapes whose parts overlap: the generation that last changed
    // each pixel. Allocated the first time it is needed.
    std::vector<std::uint16_t> stamps_;
    std::uint16_t generation_ = 0;
    bool general_ = false;
    Box clip_{0, 0, width - 1, height - 1};
    // The rectangle changed since TakeDirty, inverted while nothing is.
    int changedX1_ = INT_MAX;
    int changedY1_ = INT_MAX;
    int changedX2_ = INT_MIN;
    int changedY2_ = INT_MIN;

    // Scratch space of the polygon filler, kept to avoid an allocation per
    // call.
    struct Crossing {
        std::int64_t floor;
        std::int64_t ceil;
    };
    struct Span {
        std::int64_t x1;
        std::int64_t x2;
    };
    std::vector<Crossing> crossings_;
    std::vector<Span> spans_;
};

}  // namespace graph

}  // namespace kirra
