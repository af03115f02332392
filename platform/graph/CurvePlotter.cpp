#include "platform/graph/CurvePlotter.h"

#include <cmath>

namespace kirra {

namespace graph {

void CurvePlotter::Outline(Rasterizer& /*raster*/, const Shape& /*shape*/, const Rasterizer::Pen& /*pen*/, bool /*radii*/)
{
}

void CurvePlotter::Fill(Rasterizer& /*raster*/, const Shape& /*shape*/, const Rasterizer::Fill& /*fill*/)
{
}

void CurvePlotter::PointAt(const Shape& shape, int degrees, std::int64_t& x, std::int64_t& y)
{
    const double a = degrees * 3.14159265358979323846 / 180.0;
    x = shape.cx + std::llround(static_cast<double>(shape.rx) * std::cos(a));
    y = shape.cy - std::llround(static_cast<double>(shape.ry) * std::sin(a));
}

}  // namespace graph

}  // namespace kirra
