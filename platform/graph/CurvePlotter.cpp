#include "platform/graph/CurvePlotter.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace kirra {

namespace graph {

namespace {

constexpr double pi = 3.14159265358979323846;
constexpr std::int64_t farLeft = std::numeric_limits<std::int64_t>::min() / 4;
constexpr std::int64_t farRight = std::numeric_limits<std::int64_t>::max() / 4;

// Where a point counts as lying on a radius although rounding put it a
// hair outside.
constexpr double onRay = 1e-9;

struct Direction {
    double c;
    double s;
};

// Rounds a value of 0 or more, halves up.
std::int64_t Round(double v)
{
    return static_cast<std::int64_t>(v + 0.5);
}

// The unit vector at `degrees`, exact on the axes so that arcs ending there
// include the axis pixel.
Direction Toward(int degrees)
{
    switch (degrees) {
    case 0: return {1, 0};
    case 90: return {0, 1};
    case 180: return {-1, 0};
    case 270: return {0, -1};
    default: {
        const double a = degrees * pi / 180.0;
        return {std::cos(a), std::sin(a)};
    }
    }
}

// One quadrant of the outline, the centre at (0, 0) and y upward: the flat
// part's pixel in each column u = 0..flatEnd is (u, V(u)), the steep part's
// in each row v = 0..steepEnd is (U(v), v), each the rounding of the true
// curve; the parts meet where the curve runs at 45 degrees.
struct Quadrant {
    std::int64_t rx;
    std::int64_t ry;
    std::int64_t flatEnd = 0;
    std::int64_t steepEnd = 0;

    Quadrant(std::int64_t xRadius, std::int64_t yRadius) : rx(xRadius), ry(yRadius)
    {
        if (rx == 0 && ry == 0) return;
        const double x2 = static_cast<double>(rx) * static_cast<double>(rx);
        const double y2 = static_cast<double>(ry) * static_cast<double>(ry);
        const double norm = std::sqrt(x2 + y2);
        flatEnd = std::min(rx, static_cast<std::int64_t>(std::floor(x2 / norm)));
        steepEnd = std::min(ry, static_cast<std::int64_t>(std::floor(y2 / norm)));
    }

    std::int64_t V(std::int64_t u) const
    {
        if (rx == 0) return ry;
        const double rest = static_cast<double>(rx * rx - u * u);
        return Round(std::sqrt(rest) * (static_cast<double>(ry) / static_cast<double>(rx)));
    }

    std::int64_t U(std::int64_t v) const
    {
        if (ry == 0) return rx;
        const double rest = static_cast<double>(ry * ry - v * v);
        return Round(std::sqrt(rest) * (static_cast<double>(rx) / static_cast<double>(ry)));
    }

    // The last column of the flat part whose pixel lies in row v or above.
    std::int64_t FlatReach(std::int64_t v) const
    {
        if (ry == 0) return flatEnd;
        const double t = (static_cast<double>(v) - 0.5) / static_cast<double>(ry);
        std::int64_t u = static_cast<std::int64_t>(std::floor(static_cast<double>(rx) * std::sqrt(std::max(0.0, 1.0 - t * t))));
        u = std::clamp<std::int64_t>(u, 0, flatEnd);
        while (u < flatEnd && V(u + 1) >= v) ++u;
        while (u > 0 && V(u) < v) --u;
        return u;
    }

    // Where the parts meet the rounding may leave a pixel out: the joint
    // is the line between the two parts' last pixels, when they lie apart.
    template <class Visit>
    void Joint(Visit&& visit) const
    {
        const std::int64_t u1 = flatEnd;
        const std::int64_t v1 = V(u1);
        const std::int64_t u2 = U(steepEnd);
        const std::int64_t v2 = steepEnd;
        if (std::max(std::abs(u2 - u1), std::abs(v2 - v1)) > 1 && std::abs(u2 - u1) < 8 && std::abs(v2 - v1) < 8) {
            Rasterizer::Walk(static_cast<int>(u1), static_cast<int>(v1), static_cast<int>(u2), static_cast<int>(v2),
                             visit);
        }
    }

    // The outline's last pixel to the right in row v (0..ry), or -1.
    std::int64_t Extent(std::int64_t v) const
    {
        std::int64_t extent = -1;
        if (v <= steepEnd) extent = U(v);
        if (v <= ry && V(flatEnd) <= v && V(0) >= v) extent = std::max(extent, FlatReach(v));
        if (v > steepEnd && v < V(flatEnd)) {
            Joint([&](int u, int row) {
                if (row == v) extent = std::max<std::int64_t>(extent, u);
            });
        }
        return extent;
    }
};

// Visits each u in lo..hi that lies in a1..a2 or in b1..b2, once.
template <class Visit>
void ForVisible(std::int64_t a1, std::int64_t a2, std::int64_t b1, std::int64_t b2, std::int64_t lo, std::int64_t hi,
                Visit&& visit)
{
    if (a1 > b1) {
        std::swap(a1, b1);
        std::swap(a2, b2);
    }
    const auto run = [&](std::int64_t from, std::int64_t to) {
        for (std::int64_t u = std::max(from, lo); u <= std::min(to, hi); ++u) visit(u);
    };
    if (b1 <= a2 + 1) {
        run(a1, std::max(a2, b2));
    } else {
        run(a1, a2);
        run(b1, b2);
    }
}

// The angles an arc covers, tested on a point's offset from the centre (y
// upward) scaled so that the ellipse becomes a circle: the parametric angle.
struct Sweep {
    Direction from;
    Direction to;
    bool whole;
    bool wide;  // More than half a turn.
    double sx;  // Scale of x offsets.
    double sy;  // Scale of y offsets.

    explicit Sweep(const CurvePlotter::Shape& shape)
        : from(Toward(shape.start)), to(Toward(shape.end)), whole(shape.whole),
          wide((shape.end - shape.start + 360) % 360 > 180)
    {
        const bool flat = shape.rx == 0 || shape.ry == 0;
        sx = flat ? 1.0 : static_cast<double>(shape.ry);
        sy = flat ? 1.0 : static_cast<double>(shape.rx);
    }

    static double Cross(double ax, double ay, double bx, double by) { return ax * by - ay * bx; }

    bool Contains(std::int64_t dx, std::int64_t dy) const
    {
        if (whole) return true;
        const double px = static_cast<double>(dx) * sx;
        const double py = static_cast<double>(dy) * sy;
        const double slack = onRay * (std::abs(px) + std::abs(py));
        if (!wide) return Cross(from.c, from.s, px, py) >= -slack && Cross(px, py, to.c, to.s) >= -slack;
        return !(Cross(to.c, to.s, px, py) > slack && Cross(px, py, from.c, from.s) > slack);
    }

    // The dx of row dy that lie left of the ray `d` (as seen looking along
    // it) when `left`, else right of it: a half-line, all or nothing.
    void HalfRow(const Direction& d, bool left, std::int64_t dy, std::int64_t& lo, std::int64_t& hi) const
    {
        // left: d.c * py - d.s * px >= 0, i.e. (d.s * sx) dx <= d.c * dy * sy.
        double k = d.s * sx;
        double rhs = d.c * static_cast<double>(dy) * sy;
        if (!left) {
            k = -k;
            rhs = -rhs;
        }
        const double slack = onRay * (std::abs(rhs) + std::abs(k) + 1.0);
        lo = farLeft;
        hi = farRight;
        if (std::abs(k) <= 1e-12) {
            if (rhs < -slack) hi = lo - 1;
            return;
        }
        const double t = rhs / k;
        if (t > 1e15 || t < -1e15) {
            // Far beyond any row: all or nothing.
            if ((k > 0) == (t > 0)) return;
            hi = lo - 1;
            return;
        }
        if (k > 0) {
            hi = static_cast<std::int64_t>(std::floor(t + onRay * (std::abs(t) + 1)));
        } else {
            lo = static_cast<std::int64_t>(std::ceil(t - onRay * (std::abs(t) + 1)));
        }
    }
};

// An arc's two ends, which are pixels of the curve and always drawn, so
// that the arc's recorded ends are on it and the radii meet it; the radii;
// and the outline's box marked as changed.
template <class Dot>
void OutlineEnds(Rasterizer& raster, const CurvePlotter::Shape& shape, const Rasterizer::Pen& pen, bool radii,
                 std::int64_t flatEnd, std::int64_t steepEnd, Dot&& dot)
{
    const Rasterizer::Box& clip = raster.Clip();
    const std::int64_t cx = shape.cx;
    const std::int64_t cy = shape.cy;
    if (!shape.whole) {
        std::int64_t sx = cx;
        std::int64_t sy = cy;
        std::int64_t ex = cx;
        std::int64_t ey = cy;
        CurvePlotter::PointAt(shape, shape.start, sx, sy);
        CurvePlotter::PointAt(shape, shape.end, ex, ey);
        const bool flatStart = std::abs(sx - cx) <= flatEnd && std::abs(cy - sy) > steepEnd;
        const bool flatFinish = std::abs(ex - cx) <= flatEnd && std::abs(cy - ey) > steepEnd;
        dot(sx, sy, flatStart);
        dot(ex, ey, flatFinish);
        if (radii) {
            raster.ShapeLine(cx, cy, sx, sy, pen);
            raster.ShapeLine(cx, cy, ex, ey, pen);
        }
    }
    const std::int64_t reach = pen.thick ? 1 : 0;
    const std::int64_t left = std::max<std::int64_t>(cx - shape.rx - reach, clip.x1);
    const std::int64_t right = std::min<std::int64_t>(cx + shape.rx + reach, clip.x2);
    const std::int64_t top = std::max<std::int64_t>(cy - shape.ry - reach, clip.y1);
    const std::int64_t bottom = std::min<std::int64_t>(cy + shape.ry + reach, clip.y2);
    if (left <= right && top <= bottom) {
        raster.MarkDirty({static_cast<int>(left), static_cast<int>(top), static_cast<int>(right),
                          static_cast<int>(bottom)});
    }
}

// The outline as first written, each pixel of the quadrant worked out in
// floating point on its own: the way for radii past the integer steps'
// reach, and the general path the quick one is checked against.
void GeneralOutline(Rasterizer& raster, const CurvePlotter::Shape& shape, const Rasterizer::Pen& pen, bool radii)
{
    if (shape.empty) return;
    const Rasterizer::Box& clip = raster.Clip();
    const std::int64_t cx = shape.cx;
    const std::int64_t cy = shape.cy;
    const Sweep sweep(shape);
    const Quadrant q(shape.rx, shape.ry);
    raster.BeginShape(pen);
    // A flat pixel widens up and down, a steep one sideways, as the
    // library's thick lines do.
    const auto dot = [&](std::int64_t x, std::int64_t y, bool flat) {
        raster.Dot(x, y, pen);
        if (!pen.thick) return;
        if (flat) {
            raster.Dot(x, y - 1, pen);
            raster.Dot(x, y + 1, pen);
        } else {
            raster.Dot(x - 1, y, pen);
            raster.Dot(x + 1, y, pen);
        }
    };
    // A whole thin curve in copy mode wholly inside the clip box, the
    // common case, is stored straight into the page.
    const bool inside = shape.whole && !pen.exclusive && !pen.thick && cx - shape.rx >= clip.x1 &&
                        cx + shape.rx <= clip.x2 && cy - shape.ry >= clip.y1 && cy + shape.ry <= clip.y2;
    std::uint8_t* const centre =
        inside ? raster.MutablePixels().data() + cy * Rasterizer::width + cx : nullptr;
    const auto mirror = [&](std::int64_t u, std::int64_t v, bool flat) {
        if (inside) {
            const std::int64_t down = v * Rasterizer::width;
            centre[down + u] = pen.color;
            centre[down - u] = pen.color;
            centre[-down + u] = pen.color;
            centre[-down - u] = pen.color;
            return;
        }
        const std::int64_t xs[2] = {u, -u};
        const std::int64_t ys[2] = {v, -v};
        for (const std::int64_t dx : xs) {
            for (const std::int64_t dy : ys) {
                if (sweep.Contains(dx, dy)) dot(cx + dx, cy - dy, flat);
            }
        }
    };
    if (shape.rx == 0 && shape.ry == 0) {
        dot(cx, cy, true);
    } else {
        ForVisible(clip.x1 - cx, clip.x2 - cx, cx - clip.x2, cx - clip.x1, 0, q.flatEnd,
                   [&](std::int64_t u) { mirror(u, q.V(u), true); });
        ForVisible(cy - clip.y2, cy - clip.y1, clip.y1 - cy, clip.y2 - cy, 0, q.steepEnd,
                   [&](std::int64_t v) { mirror(q.U(v), v, false); });
        q.Joint([&](int u, int v) { mirror(u, v, true); });
    }
    OutlineEnds(raster, shape, pen, radii, q.flatEnd, q.steepEnd, dot);
}

// Row by row: the span between the outline's own pixels, cut for a pie
// slice to the pixels whose centres lie within its angles.
void GeneralFill(Rasterizer& raster, const CurvePlotter::Shape& shape, const Rasterizer::Fill& fill)
{
    if (shape.empty) return;
    const Rasterizer::Box& clip = raster.Clip();
    const std::int64_t cx = shape.cx;
    const std::int64_t cy = shape.cy;
    const Quadrant q(shape.rx, shape.ry);
    const Sweep sweep(shape);
    const std::int64_t top = std::max<std::int64_t>(cy - shape.ry, clip.y1);
    const std::int64_t bottom = std::min<std::int64_t>(cy + shape.ry, clip.y2);
    const std::int64_t clipLeft = clip.x1 - cx;
    const std::int64_t clipRight = clip.x2 - cx;
    const auto span = [&](std::int64_t y, std::int64_t lo, std::int64_t hi) {
        lo = std::max(lo, clipLeft);
        hi = std::min(hi, clipRight);
        if (lo <= hi) raster.FillBox(cx + lo, y, cx + hi, y, fill);
    };
    for (std::int64_t y = top; y <= bottom; ++y) {
        const std::int64_t dy = cy - y;
        const std::int64_t extent = shape.rx == 0 && shape.ry == 0 ? 0 : q.Extent(dy < 0 ? -dy : dy);
        if (extent < 0) continue;
        if (shape.whole) {
            span(y, -extent, extent);
            continue;
        }
        std::int64_t lo1 = 0;
        std::int64_t hi1 = 0;
        std::int64_t lo2 = 0;
        std::int64_t hi2 = 0;
        sweep.HalfRow(sweep.from, true, dy, lo1, hi1);
        sweep.HalfRow(sweep.to, false, dy, lo2, hi2);
        if (!sweep.wide) {
            span(y, std::max({lo1, lo2, -extent}), std::min({hi1, hi2, extent}));
        } else {
            span(y, std::max(lo1, -extent), std::min(hi1, extent));
            span(y, std::max(lo2, -extent), std::min(hi2, extent));
        }
    }
}


// The integer steps decide each rounding exactly where the floating-point
// rounding of the general path cannot differ from the true one: up to this
// radius its error is a small fraction of the least distance of the true
// curve from a half pixel that is not exactly on it (the one case, an exact
// tie, is left to the floating point itself).
constexpr std::int64_t stepRadius = 2048;

// How much of a quadrant of offsets (0: x and y up, 1: x down and y up, 2:
// both down, 3: x up and y down; the axes belong to both sides) an arc
// covers, by its whole degrees.
enum class Cover { all, none, some };

Cover QuadrantCover(const CurvePlotter::Shape& shape, int quadrant)
{
    if (shape.whole) return Cover::all;
    const int length = (shape.end - shape.start + 360) % 360;
    const int into = (90 * quadrant - shape.start + 360) % 360;
    if (into + 90 <= length) return Cover::all;
    const int from = (shape.start - 90 * quadrant + 360) % 360;
    // Off the open quadrant: its points off the axes lie further from either
    // ray than any rounding slack.
    if (from >= 90 && from + length <= 360) return Cover::none;
    return Cover::some;
}

// The bounds of each row left (or right) of one of a pie slice's rays. Along
// an axis they depend only on the sign of the row, so they are worked out
// once per sign.
class RayRows {
public:
    RayRows(const Sweep& sweep, const Direction& d, int degrees, bool left)
        : sweep_(sweep), d_(d), left_(left), axis_(degrees % 90 == 0)
    {
        if (!axis_) return;
        for (int sign = 0; sign < 3; ++sign) sweep_.HalfRow(d_, left_, sign - 1, lo_[sign], hi_[sign]);
    }

    void Row(std::int64_t dy, std::int64_t& lo, std::int64_t& hi) const
    {
        if (!axis_) {
            sweep_.HalfRow(d_, left_, dy, lo, hi);
            return;
        }
        const int sign = dy < 0 ? 0 : (dy == 0 ? 1 : 2);
        lo = lo_[sign];
        hi = hi_[sign];
    }

private:
    const Sweep& sweep_;
    Direction d_;
    bool left_;
    bool axis_;
    std::int64_t lo_[3] = {};
    std::int64_t hi_[3] = {};
};

}  // namespace

void CurvePlotter::PointAt(const Shape& shape, int degrees, std::int64_t& x, std::int64_t& y)
{
    const Direction d = Toward(degrees);
    const Quadrant q(shape.rx, shape.ry);
    const double fx = static_cast<double>(shape.rx) * d.c;
    const double fy = static_cast<double>(shape.ry) * d.s;
    const double ax = std::abs(fx);
    const double ay = std::abs(fy);
    std::int64_t u = 0;
    std::int64_t v = 0;
    if (shape.rx == 0 && shape.ry == 0) {
        // The centre.
    } else if (ax * static_cast<double>(shape.ry) * static_cast<double>(shape.ry) <
               ay * static_cast<double>(shape.rx) * static_cast<double>(shape.rx)) {
        // The flat part, where a column has one pixel.
        u = std::min<std::int64_t>(std::llround(ax), q.flatEnd);
        v = q.V(u);
    } else {
        v = std::min<std::int64_t>(std::llround(ay), q.steepEnd);
        u = q.U(v);
    }
    x = shape.cx + (fx < 0 ? -u : u);
    y = shape.cy - (fy < 0 ? -v : v);
}


bool CurvePlotter::Prepare(std::int64_t rx, std::int64_t ry)
{
    if (rx > stepRadius || ry > stepRadius) return false;
    if (steps_.rx == rx && steps_.ry == ry) return true;
    const Quadrant q(rx, ry);
    steps_.rx = rx;
    steps_.ry = ry;
    steps_.flat.resize(static_cast<std::size_t>(q.flatEnd) + 1);
    steps_.steep.resize(static_cast<std::size_t>(q.steepEnd) + 1);
    // Column u's row is the largest v with v - 1/2 <= ry sqrt(rx^2 - u^2) / rx,
    // that is (2v - 1)^2 rx^2 <= 4 ry^2 (rx^2 - u^2); it only falls as u
    // grows. Rows and columns swap for the steep part. The two sides are
    // never equal: sqrt(rx^2 - u^2) is irrational or a whole s, and with
    // rx^2 = u^2 + s^2 the power of 2 in s is at least that in rx, so
    // 2 ry s = (2v - 1) rx, whose left side holds more twos, has no solution.
    const auto step = [](std::int64_t a, std::int64_t b, std::int64_t last, std::vector<std::int32_t>& out) {
        const std::int64_t a2 = a * a;
        const std::int64_t b4 = 4 * b * b;
        std::int64_t v = b;
        for (std::int64_t u = 0; u <= last; ++u) {
            const std::int64_t rhs = b4 * (a2 - u * u);
            while (v > 0 && (2 * v - 1) * (2 * v - 1) * a2 > rhs) --v;
            out[static_cast<std::size_t>(u)] = static_cast<std::int32_t>(v);
        }
    };
    if (rx == 0) {
        steps_.flat[0] = static_cast<std::int32_t>(ry);
    } else {
        step(rx, ry, q.flatEnd, steps_.flat);
    }
    if (ry == 0) {
        steps_.steep[0] = static_cast<std::int32_t>(rx);
    } else {
        step(ry, rx, q.steepEnd, steps_.steep);
    }
    // Each row's last pixel to the right: the steep part's, the last column
    // of the flat part reaching the row, and the joint's.
    std::vector<std::int32_t>& extent = steps_.extent;
    extent.assign(static_cast<std::size_t>(ry) + 1, -1);
    for (std::int64_t v = 0; v <= q.steepEnd; ++v) extent[static_cast<std::size_t>(v)] = steps_.steep[static_cast<std::size_t>(v)];
    const std::int64_t flatLow = steps_.flat[static_cast<std::size_t>(q.flatEnd)];
    std::int64_t u = q.flatEnd;
    for (std::int64_t v = flatLow; v <= std::min<std::int64_t>(steps_.flat[0], ry); ++v) {
        while (u > 0 && steps_.flat[static_cast<std::size_t>(u)] < v) --u;
        std::int32_t& e = extent[static_cast<std::size_t>(v)];
        e = std::max(e, static_cast<std::int32_t>(u));
    }
    JointOf(q.flatEnd, q.steepEnd, [&](int ju, int jv) {
        if (jv > q.steepEnd && jv < flatLow) {
            std::int32_t& e = extent[static_cast<std::size_t>(jv)];
            e = std::max(e, static_cast<std::int32_t>(ju));
        }
    });
    return true;
}

template <class Visit>
void CurvePlotter::JointOf(std::int64_t flatEnd, std::int64_t steepEnd, Visit&& visit) const
{
    const std::int64_t u1 = flatEnd;
    const std::int64_t v1 = steps_.flat[static_cast<std::size_t>(flatEnd)];
    const std::int64_t u2 = steps_.steep[static_cast<std::size_t>(steepEnd)];
    const std::int64_t v2 = steepEnd;
    if (std::max(std::abs(u2 - u1), std::abs(v2 - v1)) > 1 && std::abs(u2 - u1) < 8 && std::abs(v2 - v1) < 8) {
        Rasterizer::Walk(static_cast<int>(u1), static_cast<int>(v1), static_cast<int>(u2), static_cast<int>(v2), visit);
    }
}

void CurvePlotter::Outline(Rasterizer& raster, const Shape& shape, const Rasterizer::Pen& pen, bool radii)
{
    if (shape.empty) return;
    if (raster.UsesGeneralPaths() || !Prepare(shape.rx, shape.ry)) {
        GeneralOutline(raster, shape, pen, radii);
        return;
    }
    const Rasterizer::Box& clip = raster.Clip();
    const std::int64_t cx = shape.cx;
    const std::int64_t cy = shape.cy;
    const std::int64_t flatEnd = static_cast<std::int64_t>(steps_.flat.size()) - 1;
    const std::int64_t steepEnd = static_cast<std::int64_t>(steps_.steep.size()) - 1;
    const Sweep sweep(shape);
    raster.BeginShape(pen);
    const auto dot = [&](std::int64_t x, std::int64_t y, bool flat) {
        raster.Dot(x, y, pen);
        if (!pen.thick) return;
        if (flat) {
            raster.Dot(x, y - 1, pen);
            raster.Dot(x, y + 1, pen);
        } else {
            raster.Dot(x - 1, y, pen);
            raster.Dot(x + 1, y, pen);
        }
    };
    // A thin curve in copy mode wholly inside the clip box, the common
    // case, is stored straight into the page.
    const bool inside = !pen.exclusive && !pen.thick && cx - shape.rx >= clip.x1 && cx + shape.rx <= clip.x2 &&
                        cy - shape.ry >= clip.y1 && cy + shape.ry <= clip.y2;
    std::uint8_t* const centre =
        inside ? raster.MutablePixels().data() + cy * Rasterizer::width + cx : nullptr;
    // Kept apart from the pen, which a store into the page might change as
    // far as the compiler knows.
    const std::uint8_t color = pen.color;
    const std::int32_t* const flatRows = steps_.flat.data();
    const std::int32_t* const steepColumns = steps_.steep.data();
    if (inside && shape.whole && (shape.rx != 0 || shape.ry != 0)) {
        const auto four = [centre, color](std::int64_t u, std::int64_t v) {
            const std::int64_t down = v * Rasterizer::width;
            centre[down + u] = color;
            centre[down - u] = color;
            centre[-down + u] = color;
            centre[-down - u] = color;
        };
        for (std::int64_t u = 0; u <= flatEnd; ++u) four(u, flatRows[u]);
        for (std::int64_t v = 0; v <= steepEnd; ++v) four(steepColumns[v], v);
        JointOf(flatEnd, steepEnd, four);
        OutlineEnds(raster, shape, pen, radii, flatEnd, steepEnd, dot);
        return;
    }
    const std::array<Cover, 4> covers{QuadrantCover(shape, 0), QuadrantCover(shape, 1), QuadrantCover(shape, 2),
                                      QuadrantCover(shape, 3)};
    // Quadrants by the signs of x and y: (+, +) 0, (-, +) 1, (+, -) 3, (-, -) 2.
    constexpr int quadrantOf[2][2] = {{0, 3}, {1, 2}};
    if (inside && (shape.rx != 0 || shape.ry != 0)) {
        // An arc wholly inside: each quadrant on its own, all of its points
        // stored, or only those the arc's test keeps.
        for (int i = 0; i < 2; ++i) {
            for (int j = 0; j < 2; ++j) {
                const Cover cover = covers[static_cast<std::size_t>(quadrantOf[i][j])];
                const std::int64_t across = i == 0 ? 1 : -1;
                const std::int64_t down = j == 0 ? -Rasterizer::width : Rasterizer::width;
                const auto store = [&](std::int64_t u, std::int64_t v) {
                    if (cover == Cover::all ||
                        ((cover == Cover::some || u == 0 || v == 0) && sweep.Contains(across * u, j == 0 ? v : -v)))
                        centre[v * down + across * u] = color;
                };
                if (cover == Cover::all) {
                    for (std::int64_t u = 0; u <= flatEnd; ++u) centre[flatRows[u] * down + across * u] = color;
                    for (std::int64_t v = 0; v <= steepEnd; ++v) centre[v * down + across * steepColumns[v]] = color;
                } else if (cover == Cover::none) {
                    // Only the axis pixels can be on the arc's rays.
                    store(0, flatRows[0]);
                    if (flatEnd > 0 && flatRows[flatEnd] == 0) {
                        for (std::int64_t u = 0; u <= flatEnd; ++u) {
                            if (flatRows[u] == 0) store(u, 0);
                        }
                    }
                    store(steepColumns[0], 0);
                    if (steepEnd > 0 && steepColumns[steepEnd] == 0) {
                        for (std::int64_t v = 0; v <= steepEnd; ++v) {
                            if (steepColumns[v] == 0) store(0, v);
                        }
                    }
                } else {
                    for (std::int64_t u = 0; u <= flatEnd; ++u) store(u, flatRows[u]);
                    for (std::int64_t v = 0; v <= steepEnd; ++v) store(steepColumns[v], v);
                }
                JointOf(flatEnd, steepEnd, store);
            }
        }
        OutlineEnds(raster, shape, pen, radii, flatEnd, steepEnd, dot);
        return;
    }
    const auto mirror = [&](std::int64_t u, std::int64_t v, bool flat) {
        const bool onAxis = u == 0 || v == 0;
        for (int i = 0; i < 2; ++i) {
            const std::int64_t dx = i == 0 ? u : -u;
            for (int j = 0; j < 2; ++j) {
                const std::int64_t dy = j == 0 ? v : -v;
                const Cover cover = covers[static_cast<std::size_t>(quadrantOf[i][j])];
                if (cover == Cover::none && !onAxis) continue;
                if (cover != Cover::all && !sweep.Contains(dx, dy)) continue;
                if (inside) {
                    centre[-dy * Rasterizer::width + dx] = color;
                } else {
                    dot(cx + dx, cy - dy, flat);
                }
            }
        }
    };
    if (shape.rx == 0 && shape.ry == 0) {
        dot(cx, cy, true);
    } else {
        ForVisible(clip.x1 - cx, clip.x2 - cx, cx - clip.x2, cx - clip.x1, 0, flatEnd,
                   [&](std::int64_t u) { mirror(u, flatRows[u], true); });
        ForVisible(cy - clip.y2, cy - clip.y1, clip.y1 - cy, clip.y2 - cy, 0, steepEnd,
                   [&](std::int64_t v) { mirror(steepColumns[v], v, false); });
        JointOf(flatEnd, steepEnd, [&](int u, int v) { mirror(u, v, true); });
    }
    OutlineEnds(raster, shape, pen, radii, flatEnd, steepEnd, dot);
}

void CurvePlotter::Fill(Rasterizer& raster, const Shape& shape, const Rasterizer::Fill& fill)
{
    if (shape.empty) return;
    if (raster.UsesGeneralPaths() || !Prepare(shape.rx, shape.ry)) {
        GeneralFill(raster, shape, fill);
        return;
    }
    const Rasterizer::Box& clip = raster.Clip();
    const std::int64_t cx = shape.cx;
    const std::int64_t cy = shape.cy;
    const Sweep sweep(shape);
    const std::int64_t top = std::max<std::int64_t>(cy - shape.ry, clip.y1);
    const std::int64_t bottom = std::min<std::int64_t>(cy + shape.ry, clip.y2);
    const std::int64_t clipLeft = clip.x1 - cx;
    const std::int64_t clipRight = clip.x2 - cx;
    // What the rows wrote, marked once at the end.
    std::int64_t left = clipRight + 1;
    std::int64_t right = clipLeft - 1;
    std::int64_t first = bottom + 1;
    std::int64_t last = top - 1;
    const auto span = [&](std::int64_t y, std::int64_t lo, std::int64_t hi) {
        lo = std::max(lo, clipLeft);
        hi = std::min(hi, clipRight);
        if (lo > hi) return;
        raster.FillRowInside(static_cast<int>(y), static_cast<int>(cx + lo), static_cast<int>(cx + hi), fill);
        left = std::min(left, lo);
        right = std::max(right, hi);
        first = std::min(first, y);
        last = std::max(last, y);
    };
    const RayRows from(sweep, sweep.from, shape.start, true);
    const RayRows to(sweep, sweep.to, shape.end, false);
    const std::int32_t* extents = steps_.extent.data();
    const bool point = shape.rx == 0 && shape.ry == 0;
    for (std::int64_t y = top; y <= bottom; ++y) {
        const std::int64_t dy = cy - y;
        const std::int64_t extent = point ? 0 : extents[dy < 0 ? -dy : dy];
        if (extent < 0) continue;
        if (shape.whole) {
            span(y, -extent, extent);
            continue;
        }
        std::int64_t lo1 = 0;
        std::int64_t hi1 = 0;
        std::int64_t lo2 = 0;
        std::int64_t hi2 = 0;
        from.Row(dy, lo1, hi1);
        to.Row(dy, lo2, hi2);
        if (!sweep.wide) {
            span(y, std::max({lo1, lo2, -extent}), std::min({hi1, hi2, extent}));
            continue;
        }
        // Two half-rows: where they overlap or meet, one span covers both.
        lo1 = std::max(lo1, -extent);
        hi1 = std::min(hi1, extent);
        lo2 = std::max(lo2, -extent);
        hi2 = std::min(hi2, extent);
        if (lo1 <= hi1 && lo2 <= hi2 && lo2 <= hi1 + 1 && lo1 <= hi2 + 1) {
            span(y, std::min(lo1, lo2), std::max(hi1, hi2));
        } else {
            span(y, lo1, hi1);
            span(y, lo2, hi2);
        }
    }
    if (left <= right && first <= last) {
        raster.MarkDirty({static_cast<int>(cx + left), static_cast<int>(first), static_cast<int>(cx + right),
                          static_cast<int>(last)});
    }
}

}  // namespace graph

}  // namespace kirra
