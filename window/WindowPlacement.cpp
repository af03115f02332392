#include <algorithm>
#include <array>
#include <utility>

#include "input/Input.h"
#include "platform/graph/Graph.h"
#include "platform/heap/Heap.h"
#include "window/Globals.h"
#include "window/Window.h"

namespace kirra {

namespace {

std::int16_t S16(int value) { return static_cast<std::int16_t>(value); }

constexpr std::uint16_t enterKey = 28;

// The arrow keys of the keyboard modes and the direction each one moves.
struct ArrowKey {
    std::uint16_t keyCode;
    int dx;
    int dy;
};

constexpr std::array<ArrowKey, 4> arrowKeys{{
    {72, 0, -1},  // up
    {80, 0, 1},   // down
    {77, 1, 0},   // right
    {75, -1, 0},  // left
}};

const ArrowKey* FindArrow(std::uint16_t keyCode)
{
    for (const ArrowKey& arrow : arrowKeys) {
        if (arrow.keyCode == keyCode) return &arrow;
    }
    return nullptr;
}

// The keyboard modes of Move and Resize: every key erases the rubber band,
// an arrow key changes r through `step`, and the band is drawn again, until
// Enter or a left press ends the mode with the rectangle reached. The band is
// the base window's own, called directly whatever the window's type.
template <typename Step>
void DragByKeys(Window& window, Rect& r, Step step)
{
    window.Window::DrawDragFrame(r);
    Event ev{};
    do {
        PollEvent(ev);
        if (ev.keyCode == 0) continue;
        window.Window::DrawDragFrame(r);
        if (const ArrowKey* arrow = FindArrow(ev.keyCode)) step(*arrow);
        window.Window::DrawDragFrame(r);
    } while (ev.keyCode != enterKey && ev.mouseCode != mouseLeftPressed);
}

// How a mouse resize confines the pointer along one axis.
enum class Range {
    towardNear,  // 0 .. far edge − minimum size
    alongZone,   // the pressed zone's own extent
    towardFar,   // near edge + minimum size .. last pixel of the screen
};

struct ResizeCase {
    const CursorShape* cursor;
    Range xRange;
    Range yRange;
    bool x1Follows;
    bool y1Follows;
    bool x2Follows;
    bool y2Follows;
};

// The eight cases of a mouse resize: four corners and four edges.
const std::array<ResizeCase, 8> resizeCases{{
    {&sizeNWSECursor, Range::towardNear, Range::towardNear, true, true, false, false},  // top-left
    {&sizeNSCursor, Range::alongZone, Range::towardNear, false, true, false, false},    // top
    {&sizeNESWCursor, Range::towardFar, Range::towardNear, false, true, true, false},   // top-right
    {&sizeWECursor, Range::towardFar, Range::alongZone, false, false, true, false},     // right
    {&sizeNWSECursor, Range::towardFar, Range::towardFar, false, false, true, true},    // bottom-right
    {&sizeNSCursor, Range::alongZone, Range::towardFar, false, false, false, true},     // bottom
    {&sizeNESWCursor, Range::towardNear, Range::towardFar, true, false, false, true},   // bottom-left
    {&sizeWECursor, Range::towardNear, Range::alongZone, true, false, false, false},    // left
}};

// Border zone (1..12) to its case in resizeCases: each corner has two zones.
constexpr std::array<std::size_t, Window::borderZoneCount> caseOfZone{0, 0, 1, 2, 2, 3, 4, 4, 5, 6, 6, 7};

struct Span {
    int low;
    int high;
};

// The span is held on the screen: a window that Insert cut below its
// minimum size (one made past the screen's edge) has no room to reach the
// minimum on that side, and its dragged edge then stays at the screen's
// edge instead of following a range that lies off it.
Span RangeSpan(Range range, int nearEdge, int farEdge, int minimum, int zoneLow, int zoneHigh, int screenMax)
{
    Span s{0, screenMax};
    switch (range) {
    case Range::towardNear: s = {0, farEdge - minimum}; break;
    case Range::alongZone: s = {zoneLow, zoneHigh}; break;
    case Range::towardFar: s = {nearEdge + minimum, screenMax}; break;
    }
    s.low = std::clamp(s.low, 0, screenMax);
    s.high = std::clamp(s.high, 0, screenMax);
    if (s.high < s.low) std::swap(s.low, s.high);
    return s;
}

int Within(int value, const Span& s) { return std::clamp(value, s.low, s.high); }

// The smallest rectangle that holds both.
Rect Union(const Rect& a, const Rect& b)
{
    return Rect{std::min(a.x1, b.x1), std::min(a.y1, b.y1), std::max(a.x2, b.x2), std::max(a.y2, b.y2)};
}

}  // namespace

void Window::LeaveRect(const Rect& left)
{
    // One event can change the window twice (the press that chooses
    // "Restore" in the menu may land on the restored title bar and start a
    // move). The main loop repaints once, after the event, so a rectangle
    // that an earlier change left and that is still waiting for its repaint
    // stays in what is repainted.
    oldBounds = managerRequest == requestRepaint ? Union(oldBounds, left) : left;
}

void Window::DrawDragFrame(const Rect& r)
{
    graph::LineSettingsType savedLine{};
    graph::GetLineSettings(savedLine);
    graph::SetLineStyle(graph::DOTTED_LINE, 0, graph::THICK_WIDTH);
    const int savedColor = graph::GetColor();
    graph::SetColor(15);
    graph::SetWriteMode(graph::XOR_PUT);

    HideMouse();
    graph::Rectangle(r.x1, r.y1, r.x2, r.y2);
    ShowMouse();

    graph::SetColor(savedColor);
    graph::SetLineStyle(savedLine.lineStyle, savedLine.upattern, savedLine.thickness);
    // Copy mode, not the mode found on entry: XOR drawing always ends in copy.
    graph::SetWriteMode(graph::COPY_PUT);
}

bool Window::ZoomBoxPressed(Event& event, std::uint16_t ownCommand)
{
    // The box is shown pressed through the window's own DrawZoomBox and then
    // given back exactly as the window drew it: its pixels are kept before
    // the press and put back after it, so neither the box nor anything
    // around it takes a look the window did not draw. Without a block for
    // them (or for a box off the screen) it is drawn raised again, as
    // DrawZoomBox draws it.
    const Rect box = zoomBox;
    const bool onScreen = box.x1 >= 0 && box.y1 >= 0 && box.x2 <= graph::GetMaxX() && box.y2 <= graph::GetMaxY() &&
                          box.x1 <= box.x2 && box.y1 <= box.y2;
    void* kept = onScreen ? pc::GetMem(graph::ImageSize(box.x1, box.y1, box.x2, box.y2)) : nullptr;
    if (kept != nullptr) {
        HideMouse();
        graph::GetImage(box.x1, box.y1, box.x2, box.y2, kept);
        ShowMouse();
    }
    DrawZoomBox(false);
    // From the system menu, or from anything but a left press, the box only
    // flashes; a press is followed until it is released or slides off.
    bool polled = false;
    if (event.mouseCode == mouseLeftPressed && event.command != ownCommand) {
        do {
            PollEvent(event);
            polled = true;
        } while (event.mouseCode != mouseLeftReleased && PointInRect(event.where, zoomBox));
    }
    if (kept != nullptr) {
        HideMouse();
        graph::PutImage(box.x1, box.y1, kept, graph::COPY_PUT);
        ShowMouse();
        pc::FreeMem(kept);
    } else {
        DrawZoomBox(true);
    }
    return !(polled && !PointInRect(event.where, zoomBox));
}

void Window::Maximize(Event& event)
{
    if (maximized || !canMaximize) return;
    if (!ZoomBoxPressed(event, cmMaximize)) return;
    restoreBounds = bounds;
    maximized = true;
    bounds = Rect{0, 0, S16(graph::GetMaxX()), S16(graph::GetMaxY())};
    LeaveRect(restoreBounds);
    managerRequest = requestRepaint;
    CalcFrame();
}

void Window::Restore(Event& event)
{
    if (!maximized || !canMaximize) return;
    if (!ZoomBoxPressed(event, cmRestore)) return;
    LeaveRect(bounds);
    bounds = restoreBounds;
    maximized = false;
    managerRequest = requestRepaint;
    CalcFrame();
}

void Window::ApplyBounds(const Rect& r)
{
    LeaveRect(bounds);
    managerRequest = requestRepaint;
    bounds = r;
    CalcFrame();
}

void Window::Move(Event& event)
{
    if (!canMove || maximized) return;
    Rect r = bounds;
    if (event.command == cmMove) MoveByKeyboard(r);
    else MoveByMouse(event, r);
    Window::DrawDragFrame(r);
    ApplyBounds(r);
}

void Window::MoveByKeyboard(Rect& r)
{
    const int maxX = graph::GetMaxX();
    const int maxY = graph::GetMaxY();
    DragByKeys(*this, r, [&](const ArrowKey& arrow) {
        // One pixel per key, never past column and row 1 on the left and
        // top, nor past the last column and row on the right and bottom.
        const bool room = (arrow.dx < 0 && r.x1 > 1) || (arrow.dx > 0 && r.x2 < maxX) ||
                          (arrow.dy < 0 && r.y1 > 1) || (arrow.dy > 0 && r.y2 < maxY);
        if (!room) return;
        r.x1 = S16(r.x1 + arrow.dx);
        r.x2 = S16(r.x2 + arrow.dx);
        r.y1 = S16(r.y1 + arrow.dy);
        r.y2 = S16(r.y2 + arrow.dy);
    });
}

void Window::MoveByMouse(const Event& event, Rect& r)
{
    const int w = r.x2 - r.x1;
    const int h = r.y2 - r.y1;
    const int maxX = graph::GetMaxX();
    const int maxY = graph::GetMaxY();
    // The point of the window under the pointer stays under it, and the
    // range keeps the whole window on the screen.
    const int grabX = event.where.x - r.x1;
    const int grabY = event.where.y - r.y1;
    SetMouseCursor(moveCursor, 7, 7);
    SetMouseRange(S16(grabX), S16(grabY), S16(maxX - w + grabX), S16(maxY - h + grabY));
    // The places the left edge may take: the range's, held on the screen
    // whatever the pointer reports.
    const Span xs{0, std::max(maxX - w, 0)};
    const Span ys{0, std::max(maxY - h, 0)};
    Window::DrawDragFrame(r);
    Point last = event.where;
    Event ev{};
    do {
        PollEvent(ev);
        if (ev.where != last) {
            Window::DrawDragFrame(r);
            r.x1 = S16(Within(ev.where.x - grabX, xs));
            r.y1 = S16(Within(ev.where.y - grabY, ys));
            r.x2 = S16(r.x1 + w);
            r.y2 = S16(r.y1 + h);
            Window::DrawDragFrame(r);
            last = ev.where;
        }
    } while (ev.mouseCode == mouseLeftPressed || ev.mouseCode == mouseMoved);
    SetMouseRange(0, 0, S16(maxX), S16(maxY));
}

void Window::Resize(Event& event)
{
    if (!canResize || maximized) return;
    Rect r = bounds;
    if (event.command == cmResize) ResizeByKeyboard(r);
    else ResizeByMouse(event, r);
    SetMouseCursor(arrowCursor, 1, 1);
    Window::DrawDragFrame(r);
    ApplyBounds(r);
}

void Window::ResizeByKeyboard(Rect& r)
{
    const int maxX = graph::GetMaxX();
    const int maxY = graph::GetMaxY();
    DragByKeys(*this, r, [&](const ArrowKey& arrow) {
        // Only the bottom-right corner moves: Up and Left shrink down to
        // the minimum size, Down and Right grow up to the screen's edge.
        const bool room = (arrow.dx < 0 && r.x1 + minWidth < r.x2) || (arrow.dx > 0 && r.x2 < maxX) ||
                          (arrow.dy < 0 && r.y1 + minHeight < r.y2) || (arrow.dy > 0 && r.y2 < maxY);
        if (!room) return;
        r.x2 = S16(r.x2 + arrow.dx);
        r.y2 = S16(r.y2 + arrow.dy);
    });
}

void Window::ResizeByMouse(const Event& event, Rect& r)
{
    const int maxX = graph::GetMaxX();
    const int maxY = graph::GetMaxY();
    // Neighbouring zones share their boundary pixels; the last zone that
    // holds the press decides.
    std::size_t pressedZone = 0;
    for (std::size_t i = 1; i <= borderZoneCount; ++i) {
        if (PointInRect(event.where, borderZones[i])) pressedZone = i;
    }
    const ResizeCase* drag = pressedZone != 0 ? &resizeCases[caseOfZone[pressedZone - 1]] : nullptr;
    Span xs{0, maxX};
    Span ys{0, maxY};
    if (drag != nullptr) {
        const Rect& zone = borderZones[pressedZone];
        xs = RangeSpan(drag->xRange, r.x1, r.x2, minWidth, zone.x1, zone.x2, maxX);
        ys = RangeSpan(drag->yRange, r.y1, r.y2, minHeight, zone.y1, zone.y2, maxY);
        SetMouseRange(S16(xs.low), S16(ys.low), S16(xs.high), S16(ys.high));
        SetMouseCursor(*drag->cursor, 7, 7);
    }
    // The range may have brought the pointer in from where it was pressed
    // (a corner zone reaches past the range of a window at its minimum
    // size). That is no movement of the user's: the edges follow only once
    // the pointer leaves the place the range gave it, so a press held still
    // shows the window's own edges and a click changes nothing.
    const Point start{S16(Within(event.where.x, xs)), S16(Within(event.where.y, ys))};
    bool moved = false;
    Window::DrawDragFrame(r);
    Point last = start;
    Event ev{};
    do {
        PollEvent(ev);
        if (ev.where != last || ev.keyCode != 0) {
            Window::DrawDragFrame(r);
            moved = moved || ev.where != start;
            // A following edge takes the pointer's own coordinate, with no
            // grab offset.
            if (drag != nullptr && moved) {
                const auto x = S16(Within(ev.where.x, xs));
                const auto y = S16(Within(ev.where.y, ys));
                if (drag->x1Follows) r.x1 = x;
                if (drag->y1Follows) r.y1 = y;
                if (drag->x2Follows) r.x2 = x;
                if (drag->y2Follows) r.y2 = y;
            }
            Window::DrawDragFrame(r);
            last = ev.where;
        }
    } while ((ev.mouseCode == mouseLeftPressed || ev.mouseCode == mouseMoved) && ev.keyCode != enterKey);
    SetMouseRange(0, 0, S16(maxX), S16(maxY));
}

}  // namespace kirra
