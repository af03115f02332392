// The graphics library's relative moves, polylines, 3-D bars, curves and
// flood fill.

#include <algorithm>

#include "platform/fonts/TextLayout.h"
#include "platform/graph/Graphics.h"

namespace kirra {

namespace graph {

namespace {

// Turns drawing calls in viewport coordinates into absolute positions and hands them, with the
// current pen and fill settings, to the rasterizer, the curve plotter or the flood filler. The
// curve calls share one path: MakeShape normalises angles and centre into a shape, then the
// plotter fills it where wanted and outlines it. MakeShape can also leave the curve's centre and
// end points in `arc_`, which outlasts the call. Drawing does nothing until Ready() holds, and
// negative radii are ignored without an error.
int Degrees(int angle)
{
    // The remainder takes the dividend's sign, so a negative one needs a full turn added: -90
    // becomes 270, while 360 becomes 0.
    const int reduced = angle % 360;
    return reduced < 0 ? reduced + 360 : reduced;
}

}  // namespace

void Graphics::MoveRel(int dx, int dy)
{
    // The sum is taken in 64 bits because overflow in int would be undefined; Saturate then brings
    // it back to an int.
    cpX_ = fonts::Saturate(static_cast<std::int64_t>(cpX_) + dx);
    cpY_ = fonts::Saturate(static_cast<std::int64_t>(cpY_) + dy);
}

void Graphics::LineRel(int dx, int dy)
{
    if (!Ready()) return;
    const int x = fonts::Saturate(static_cast<std::int64_t>(cpX_) + dx);
    const int y = fonts::Saturate(static_cast<std::int64_t>(cpY_) + dy);
    LineTo(x, y);
}

void Graphics::DrawPoly(int numPoints, const PointType* points)
{
    // The count is tested before the pointer, so null with fewer than two points is no error.
    if (!Ready() || numPoints < 2) return;
    if (points == nullptr) {
        Fail(grError);
        return;
    }
    polygon_.clear();
    // No closing point is added: the figure is closed only if the caller repeats the first point.
    for (int i = 0; i < numPoints; ++i) polygon_.push_back({AbsX(points[i].x), AbsY(points[i].y)});
    raster_.Polyline(polygon_, LinePen(true));
}

// The front face as Bar and Rectangle draw it, then the right-hand back
// edges, and with `topFlag` the top face's.
void Graphics::Bar3D(int x1, int y1, int x2, int y2, int depth, bool topFlag)
{
    if (!Ready()) return;
    // Corners may come in either order. The 64-bit edges also leave room to add the depth below.
    const std::int64_t left = AbsX(std::min(x1, x2));
    const std::int64_t right = AbsX(std::max(x1, x2));
    const std::int64_t top = AbsY(std::min(y1, y2));
    const std::int64_t bottom = AbsY(std::max(y1, y2));
    raster_.FillBox(left, top, right, bottom, FillSettings());
    const Rasterizer::Pen pen = LinePen(false);
    raster_.Frame(left, top, right, bottom, pen);
    if (depth == 0) return;
    const std::int64_t d = depth;
    // With right 50, top 20, bottom 80 and depth 10, this edge runs from (50, 80) to (60, 70), and
    // the next one up to (60, 10).
    raster_.Line(right, bottom, right + d, bottom - d, pen);
    raster_.Line(right + d, bottom - d, right + d, top - d, pen);
    if (topFlag) {
        raster_.Line(right + d, top - d, left + d, top - d, pen);
        raster_.Line(left + d, top - d, left, top, pen);
        raster_.Line(right, top, right + d, top - d, pen);
    }
}

CurvePlotter::Shape Graphics::MakeShape(int x, int y, int stAngle, int endAngle, int xRadius, int yRadius,
                                       bool record)
{
    CurvePlotter::Shape shape{};
    shape.cx = AbsX(x);
    shape.cy = AbsY(y);
    shape.rx = xRadius;
    shape.ry = yRadius;
    shape.start = Degrees(stAngle);
    shape.end = Degrees(endAngle);
    // Equality is tested on the angles as given, since reduced ones can't tell nothing from a full
    // turn: 0 to 0 is empty, but 0 to 360 reduces to 0 and 0 and is whole.
    shape.empty = stAngle == endAngle;
    shape.whole = !shape.empty && shape.start == shape.end;
    if (record) {
        std::int64_t sx = 0;
        std::int64_t sy = 0;
        std::int64_t ex = 0;
        std::int64_t ey = 0;
        CurvePlotter::PointAt(shape, shape.start, sx, sy);
        CurvePlotter::PointAt(shape, shape.end, ex, ey);
        arc_.x = x;
        arc_.y = y;
        // PointAt works from the absolute centre, so the viewport's origin is taken off again to
        // match the caller's coordinates in `arc_.x` and `arc_.y`.
        arc_.xStart = fonts::Saturate(sx - view_.left);
        arc_.yStart = fonts::Saturate(sy - view_.top);
        arc_.xEnd = fonts::Saturate(ex - view_.left);
        arc_.yEnd = fonts::Saturate(ey - view_.top);
    }
    return shape;
}

int Graphics::AspectRadius(int radius) const
{
    const std::int64_t r = static_cast<std::int64_t>(radius) * xAspect_;
    // Adding half the divisor rounds to nearest, halves upwards: radius 5 at aspect 1:2 gives (10
    // + 2) / 4 = 3. SetAspectRatio refuses a zero divisor.
    return fonts::Saturate((2 * r + yAspect_) / (2 * static_cast<std::int64_t>(yAspect_)));
}

Rasterizer::Pen Graphics::CurvePen() const
{
    Rasterizer::Pen pen = LinePen(true);
    // A full pattern keeps the line style's dashes out of curves; the pen's other settings stay.
    pen.pattern = 0xFFFF;
    return pen;
}

void Graphics::Arc(int x, int y, int stAngle, int endAngle, int radius)
{
    if (!Ready() || radius < 0) return;
    const CurvePlotter::Shape shape = MakeShape(x, y, stAngle, endAngle, radius, AspectRadius(radius), true);
    curves_.Outline(raster_, shape, CurvePen(), false);
}

void Graphics::Circle(int x, int y, int radius)
{
    if (!Ready() || radius < 0) return;
    // Passing false leaves `arc_` as the last recorded curve set it.
    const CurvePlotter::Shape shape = MakeShape(x, y, 0, 360, radius, AspectRadius(radius), false);
    curves_.Outline(raster_, shape, CurvePen(), false);
}

void Graphics::PieSlice(int x, int y, int stAngle, int endAngle, int radius)
{
    if (!Ready() || radius < 0) return;
    const CurvePlotter::Shape shape = MakeShape(x, y, stAngle, endAngle, radius, AspectRadius(radius), true);
    // The fill goes first, so that the outline is drawn over its edge.
    curves_.Fill(raster_, shape, FillSettings());
    curves_.Outline(raster_, shape, CurvePen(), true);
}

void Graphics::Ellipse(int x, int y, int stAngle, int endAngle, int xRadius, int yRadius)
{
    if (!Ready() || xRadius < 0 || yRadius < 0) return;
    const CurvePlotter::Shape shape = MakeShape(x, y, stAngle, endAngle, xRadius, yRadius, true);
    curves_.Outline(raster_, shape, CurvePen(), false);
}

void Graphics::FillEllipse(int x, int y, int xRadius, int yRadius)
{
    if (!Ready() || xRadius < 0 || yRadius < 0) return;
    // Unlike Circle this is recorded, with both end points at angle 0.
    const CurvePlotter::Shape shape = MakeShape(x, y, 0, 360, xRadius, yRadius, true);
    curves_.Fill(raster_, shape, FillSettings());
    curves_.Outline(raster_, shape, CurvePen(), false);
}

void Graphics::Sector(int x, int y, int stAngle, int endAngle, int xRadius, int yRadius)
{
    if (!Ready() || xRadius < 0 || yRadius < 0) return;
    // Both radii are used as given, without PieSlice's aspect correction.
    const CurvePlotter::Shape shape = MakeShape(x, y, stAngle, endAngle, xRadius, yRadius, true);
    curves_.Fill(raster_, shape, FillSettings());
    curves_.Outline(raster_, shape, CurvePen(), true);
}

void Graphics::GetAspectRatio(int& xAsp, int& yAsp) const
{
    xAsp = xAspect_;
    yAsp = yAspect_;
}

void Graphics::SetAspectRatio(int xAsp, int yAsp)
{
    // Both values are checked before either is stored, so a refused call keeps the old ratio.
    if (xAsp <= 0 || yAsp <= 0) {
        Fail(grError);
        return;
    }
    xAspect_ = xAsp;
    yAspect_ = yAsp;
}

// The fill stays in the viewport whatever its clip flag, and in the mode's
// rows.
void Graphics::FloodFill(int x, int y, int border)
{
    if (!Ready()) return;
    const Rasterizer::Box box{view_.left, view_.top, view_.right, std::min(view_.bottom, GetMaxY())};
    const std::int64_t ax = AbsX(x);
    const std::int64_t ay = AbsY(y);
    // The box includes its edges. A seed outside it fills nothing, and testing before the casts
    // means they can't lose bits.
    if (ax < box.x1 || ax > box.x2 || ay < box.y1 || ay > box.y2) return;
    // The mask keeps the border colour within 0 to 15: 17 becomes 1.
    flood_.Fill(raster_, static_cast<int>(ax), static_cast<int>(ay), static_cast<std::uint8_t>(border & 15), box,
                FillSettings());
}

}  // namespace graph

}  // namespace kirra
