#include "platform/fonts/CellGlyphs.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>

namespace kirra {

namespace fonts {

namespace {

using Point = StrokeFont::Point;

int Round(double v) {
    return static_cast<int>(std::lround(v));
}

// The strokes of one glyph as they are made, in the cell's units.
class Pen {
public:
    Pen(const CellGlyphs::Cell& cell, std::vector<Point>& points)
        : cell_(cell), points_(points), start_(points.size()) {}

    // A point of the stroke under way.
    void To(int x, int y) {
        points_.push_back({static_cast<std::int8_t>(x), static_cast<std::int8_t>(y - cell_.top)});
    }

    // A stroke of its own, lifting the pen after the one before.
    void Line(double x0, double y0, double x1, double y1) {
        if (points_.size() > start_) {
            points_.push_back({-128, -128});
        }
        To(Round(x0), Round(y0));
        To(Round(x1), Round(y1));
    }

    // The line x + slope * y = c, slope +-1, from where it enters the box to
    // where it leaves it, the crossings ordered by x and then y.
    void Diagonal(double c, double slope, double x0, double y0, double x1, double y1) {
        double first[2] = {0, 0};
        double last[2] = {0, 0};
        int found = 0;
        const double at[4][2] = {{c - slope * y0, y0}, {c - slope * y1, y1}, {x0, (c - x0) / slope}, {x1, (c - x1) / slope}};
        for (const auto& p : at) {
            if (p[0] < x0 - 1e-9 || p[0] > x1 + 1e-9 || p[1] < y0 - 1e-9 || p[1] > y1 + 1e-9) {
                continue;
            }
            if (found == 0 || p[0] < first[0] || (p[0] == first[0] && p[1] < first[1])) {
                first[0] = p[0];
                first[1] = p[1];
            }
            if (found == 0 || p[0] > last[0] || (p[0] == last[0] && p[1] > last[1])) {
                last[0] = p[0];
                last[1] = p[1];
            }
            ++found;
        }
        if (found >= 2 && (Round(first[0]) != Round(last[0]) || Round(first[1]) != Round(last[1]))) {
            Line(first[0], first[1], last[0], last[1]);
        }
    }

    // One stroke running back and forth over the box, a row a pixel, so a
    // block costs a point a row.
    void Hatch(double x0, double y0, double x1, double y1) {
        bool forth = true;
        for (int y = Round(y0); y <= Round(y1); y += cell_.pixelY) {
            To(Round(forth ? x0 : x1), y);
            To(Round(forth ? x1 : x0), y);
            forth = !forth;
        }
    }

    // The left side moved out to strokes that reach past it, and the right
    // side to those past it, keeping the left margin, as the font compiler
    // sets every glyph's sides; x is then measured from the new left side.
    int Sides(int right) {
        int minX = 127;
        int maxX = -128;
        for (std::size_t i = start_; i < points_.size(); ++i) {
            if (!StrokeFont::IsPenUp(points_[i])) {
                minX = std::min(minX, int{points_[i].x});
                maxX = std::max(maxX, int{points_[i].x});
            }
        }
        if (right < maxX) {
            right = maxX + std::max(0, minX);
        }
        if (minX < 0) {
            for (std::size_t i = start_; i < points_.size(); ++i) {
                points_[i].x = StrokeFont::IsPenUp(points_[i]) ? points_[i].x : static_cast<std::int8_t>(points_[i].x - minX);
            }
            right -= minX;
        }
        return right;
    }

private:
    const CellGlyphs::Cell& cell_;
    std::vector<Point>& points_;
    std::size_t start_;
};

// The arms of each box drawing character from 179 to 218, two bits each:
// up, down, left, right from the high bits, each 0 (none), 1 (single line)
// or 2 (double line).
constexpr std::uint8_t kBoxArms[218 - 179 + 1] = {
    0x50, 0x54, 0x58, 0xa4, 0x24, 0x18, 0xa8, 0xa0, 0x28, 0x88, 0x84, 0x48, 0x14, 0x41,
    0x45, 0x15, 0x51, 0x05, 0x55, 0x52, 0xa1, 0x82, 0x22, 0x8a, 0x2a, 0xa2, 0x0a, 0xaa,
    0x4a, 0x85, 0x1a, 0x25, 0x81, 0x42, 0x12, 0x21, 0xa5, 0x5a, 0x44, 0x11,
};

// For an arm's line at `offset` (-1, 0, +1) from the middle, with the arms
// across it `before` (on the side of the negative offset) and `after`, the
// opposite arm, and `gap` the half distance of double lines across it: how
// far past the middle the line ends, so that corners close, T-pieces meet
// their stem and crossings of double lines leave the middle open.
double Reach(int offset, int before, int after, int opposite, double gap) {
    const double b = before == 2 ? gap : 0.0;
    const double a = after == 2 ? gap : 0.0;
    if (offset == 0) {
        if (opposite != 0) {
            return 0.0;
        }
        return before != 0 && after != 0 ? -std::max(b, a) : std::max(b, a);
    }
    if ((offset < 0 ? before : after) != 0) {
        return -(offset < 0 ? b : a);
    }
    return opposite == 2 ? 0.0 : (offset < 0 ? a : b);
}

// Each arm runs from the cell's edge towards the middle; a double arm is two
// lines.
void BoxDrawing(Pen& pen, const CellGlyphs::Cell& cell, int code) {
    const unsigned arms = kBoxArms[code - 179];
    const int up = static_cast<int>(arms >> 6);
    const int down = static_cast<int>((arms >> 4) & 3);
    const int left = static_cast<int>((arms >> 2) & 3);
    const int right = static_cast<int>(arms & 3);
    const double w = cell.width;
    const double cx = w / 2;
    const double cy = (cell.top + cell.bottom) / 2.0;
    const double dx = std::max({1.0, w / 6, double(cell.pixelX)});
    const double dy = std::max({1.0, (cell.bottom - cell.top) / 10.0, double(cell.pixelY)});
    // The offsets of a single line (0) and of a double one (-1 and +1).
    auto lines = [](int weight, int o) { return weight != 0 && (weight == 2) == (o != 0); };
    for (int o = -1; o <= 1; ++o) {
        if (lines(up, o)) {
            pen.Line(cx + o * dx, cell.top, cx + o * dx, cy + Reach(o, left, right, down, dy));
        }
    }
    for (int o = -1; o <= 1; ++o) {
        if (lines(down, o)) {
            pen.Line(cx + o * dx, cell.bottom, cx + o * dx, cy - Reach(o, left, right, up, dy));
        }
    }
    for (int o = -1; o <= 1; ++o) {
        if (lines(left, o)) {
            pen.Line(0, cy + o * dy, cx + Reach(o, up, down, right, dx), cy + o * dy);
        }
    }
    for (int o = -1; o <= 1; ++o) {
        if (lines(right, o)) {
            pen.Line(w, cy + o * dy, cx - Reach(o, up, down, left, dx), cy + o * dy);
        }
    }
}

}  // namespace

bool CellGlyphs::Has(int code) {
    return (code >= 176 && code <= 223) || code == 244 || code == 245 || code == 254;
}

int CellGlyphs::Make(int code, const Cell& cell, std::vector<StrokeFont::Point>& points) {
    if (!Has(code)) {
        return 0;
    }
    Pen pen(cell, points);
    const double w = cell.width;
    const double top = cell.top;
    const double bottom = cell.bottom;
    const double mid = (top + bottom) / 2;
    int right = cell.width;
    if (code <= 178) {
        // Light, medium and dark shades: diagonal hatching across the whole
        // cell, one way for the light one, both ways for the others, twice
        // as close for the dark one.
        const double step = code == 178 ? w / 4 : w / 2;
        const double span = w + (bottom - top);
        for (double c = -span; c <= 2 * span; c += step) {
            pen.Diagonal(c, 1, 0, top, w, bottom);
            if (code != 176) {
                pen.Diagonal(c + step / 2, -1, 0, top, w, bottom);
            }
        }
    } else if (code <= 218) {
        BoxDrawing(pen, cell, code);
    } else if (code == 254) {
        const double half = std::max(w / 4, 2.0);
        pen.Hatch(w / 2 - half, cell.axis - half, w / 2 + half, cell.axis + half);
    } else if (code >= 244) {
        // The integral's top half: a hook at the top of the cell and a stem
        // down to its bottom; the bottom half is the same turned half a turn.
        right = Round(w * 0.7);
        const double x = w * 0.3;
        const double hook = std::max(3.0, 1.5 * cell.pixelX);
        const int hx[5] = {Round(x + hook * 1.5), Round(x + hook), Round(x + hook * 0.3), Round(x), Round(x)};
        const int hy[5] = {cell.top + Round(hook * 0.6), cell.top, cell.top + Round(hook * 0.3), cell.top + Round(hook),
                           cell.bottom};
        for (int i = 0; i < 5; ++i) {
            if (code == 244) {
                pen.To(hx[i], hy[i]);
            } else {
                pen.To(Round(2 * x - hx[i]), cell.top + cell.bottom - hy[i]);
            }
        }
    } else {
        // The blocks: the whole cell, its lower, left, right or upper half.
        pen.Hatch(code == 222 ? w / 2 : 0, code == 220 ? mid : top, code == 221 ? w / 2 : w, code == 223 ? mid : bottom);
    }
    return pen.Sides(right);
}

}  // namespace fonts

}  // namespace kirra
