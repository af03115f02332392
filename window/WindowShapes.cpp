#include <algorithm>
#include <array>

#include "input/Input.h"
#include "platform/graph/Graph.h"
#include "window/Window.h"

namespace kirra {

namespace {

// Polygon points moved into the viewport's coordinates: one buffer serves
// every window, since a drawing never outlives its call.
constexpr std::size_t maxPolyPoints = 256;
std::array<graph::PointType, maxPolyPoints> polyPoints{};

}  // namespace

// The viewport is the part of the client area on the screen, so that a
// window dragged partly off the screen still clips to its client area;
// `paint` receives the client origin's offset from the viewport's.
template <class Paint>
void Window::InClient(Paint&& paint)
{
    const int left = std::max<int>(client.x1, 0);
    const int top = std::max<int>(client.y1, 0);
    const int right = std::min<int>(client.x2, graph::GetMaxX());
    const int bottom = std::min<int>(client.y2, graph::GetMaxY());
    if (left > right || top > bottom) return;
    HideMouse();
    graph::ViewPortType saved{};
    graph::GetViewSettings(saved);
    const int cpX = graph::GetX();
    const int cpY = graph::GetY();
    graph::SetViewPort(left, top, right, bottom, true);
    paint(client.x1 - left, client.y1 - top);
    graph::SetViewPort(saved.left, saved.top, saved.right, saved.bottom, saved.clip);
    graph::MoveTo(cpX, cpY);
    ShowMouse();
}

void Window::Arc(std::int16_t x, std::int16_t y, std::int16_t stAngle, std::int16_t endAngle, std::int16_t radius)
{
    InClient([&](int ox, int oy) { graph::Arc(ox + x, oy + y, stAngle, endAngle, radius); });
}

void Window::Circle(std::int16_t x, std::int16_t y, std::int16_t radius)
{
    InClient([&](int ox, int oy) { graph::Circle(ox + x, oy + y, radius); });
}

void Window::Ellipse(std::int16_t x, std::int16_t y, std::int16_t stAngle, std::int16_t endAngle,
                     std::int16_t xRadius, std::int16_t yRadius)
{
    InClient([&](int ox, int oy) { graph::Ellipse(ox + x, oy + y, stAngle, endAngle, xRadius, yRadius); });
}

void Window::FillEllipse(std::int16_t x, std::int16_t y, std::int16_t xRadius, std::int16_t yRadius)
{
    InClient([&](int ox, int oy) { graph::FillEllipse(ox + x, oy + y, xRadius, yRadius); });
}

void Window::PieSlice(std::int16_t x, std::int16_t y, std::int16_t stAngle, std::int16_t endAngle,
                      std::int16_t radius)
{
    InClient([&](int ox, int oy) { graph::PieSlice(ox + x, oy + y, stAngle, endAngle, radius); });
}

void Window::Sector(std::int16_t x, std::int16_t y, std::int16_t stAngle, std::int16_t endAngle,
                    std::int16_t xRadius, std::int16_t yRadius)
{
    InClient([&](int ox, int oy) { graph::Sector(ox + x, oy + y, stAngle, endAngle, xRadius, yRadius); });
}

void Window::Bar3D(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2, std::int16_t depth,
                   bool topFlag)
{
    InClient([&](int ox, int oy) { graph::Bar3D(ox + x1, oy + y1, ox + x2, oy + y2, depth, topFlag); });
}

// At most 256 points: a longer list is drawn up to its 256th point.
void Window::DrawPoly(std::int16_t numPoints, const graph::PointType* points)
{
    if (points == nullptr || numPoints < 2) return;
    const auto count = std::min<std::size_t>(static_cast<std::size_t>(numPoints), maxPolyPoints);
    InClient([&](int ox, int oy) {
        for (std::size_t i = 0; i < count; ++i) polyPoints[i] = {ox + points[i].x, oy + points[i].y};
        graph::DrawPoly(static_cast<int>(count), polyPoints.data());
    });
}

void Window::FloodFill(std::int16_t x, std::int16_t y, std::uint16_t border)
{
    InClient([&](int ox, int oy) { graph::FloodFill(ox + x, oy + y, border); });
}

void Window::OutTextXY(std::int16_t x, std::int16_t y, std::string_view text)
{
    InClient([&](int ox, int oy) { graph::OutTextXY(ox + x, oy + y, text); });
}

}  // namespace kirra
