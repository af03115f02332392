#include <array>

#include "input/Input.h"
#include "platform/graph/Graph.h"
#include "window/Window.h"

namespace kirra {

namespace {

constexpr std::uint16_t systemMenuKey = 61;  // F3, Ctrl+Space, Alt+/

// The frame parts that a left press acts on, in the order they are tested:
// where two share an edge line the earlier one gets the press, so a press
// on the line between the title bar and the menu box moves the window.
struct PressTarget {
    Rect Window::*part;
    void (*act)(Window&, Event&);
};

const std::array<PressTarget, 3> pressTargets{{
    {&Window::titleBar, [](Window& w, Event& e) { w.Move(e); }},
    {&Window::menuBox, [](Window& w, Event& e) { w.SystemMenu(e); }},
    {&Window::zoomBox,
     [](Window& w, Event& e) {
         if (w.maximized) w.Restore(e);
         else w.Maximize(e);
     }},
}};

}  // namespace

void Window::HandleEvent(Event& event)
{
    // The main loop repaints oldBounds on request; an operation that changes
    // place or size overwrites it with the rectangle it left.
    oldBounds = bounds;

    // The event is not cleared after the menu: its mouse part, the press
    // that closed the menu, is handled below like any other.
    if (event.keyCode == systemMenuKey) SystemMenu(event);

    if (event.mouseCode == mouseMoved) TrackCursor(event.where);

    if (event.mouseCode == mouseLeftPressed) {
        const Point p = event.where;
        bool acted = false;
        for (const PressTarget& target : pressTargets) {
            if (PointInRect(p, this->*target.part)) {
                target.act(*this, event);
                acted = true;
                break;
            }
        }
        for (std::size_t i = 1; !acted && i <= borderZoneCount; ++i) {
            if (PointInRect(p, borderZones[i])) {
                Resize(event);
                acted = true;
            }
        }
        // The operation decides for itself whether it may act; the press is
        // used up either way, so a derived type does not see it again.
        if (acted) ClearEvent(event);
    }

    // Only the base type's own Idle runs from here, never a derived one.
    Window::Idle();
}

void Window::Line(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2)
{
    Rect s{};
    MapRect(Rect{x1, y1, x2, y2}, s);
    graph::Line(s.x1, s.y1, s.x2, s.y2);
}

void Window::LineTo(std::int16_t x, std::int16_t y)
{
    Rect s{};
    MapRect(Rect{x, y, 0, 0}, s);
    graph::LineTo(s.x1, s.y1);
}

void Window::Bar(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2)
{
    Rect s{};
    MapRect(Rect{x1, y1, x2, y2}, s);
    // In the drawing colour, not the fill colour.
    FillRect(s, static_cast<std::uint16_t>(graph::GetColor()));
}

void Window::MoveTo(std::int16_t x, std::int16_t y)
{
    Rect s{};
    MapRect(Rect{x, y, 0, 0}, s);
    graph::MoveTo(s.x1, s.y1);
}

void Window::Rectangle(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2)
{
    Rect s{};
    MapRect(Rect{x1, y1, x2, y2}, s);
    graph::Rectangle(s.x1, s.y1, s.x2, s.y2);
}

void Window::PutPixel(std::int16_t x, std::int16_t y, std::uint16_t color)
{
    Rect s{};
    MapRect(Rect{x, y, 0, 0}, s);
    graph::PutPixel(s.x1, s.y1, color);
}

std::uint16_t Window::GetPixel(std::int16_t x, std::int16_t y)
{
    Rect s{};
    MapRect(Rect{x, y, 0, 0}, s);
    return static_cast<std::uint16_t>(graph::GetPixel(s.x1, s.y1));
}

}  // namespace kirra
