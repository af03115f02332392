#include <array>

#include "input/Input.h"
#include "platform/graph/Graph.h"
#include "window/Window.h"

namespace kirra {

namespace {

std::int16_t S16(int value) { return static_cast<std::int16_t>(value); }

// One coordinate of a border zone: the near (X1 or Y1) or far (X2 or Y2)
// edge of bounds, plus a multiple of the border width.
struct EdgeOffset {
    bool fromFar;
    int widths;
};

struct BorderZoneLayout {
    EdgeOffset x1, y1, x2, y2;
};

constexpr EdgeOffset nearAt(int widths) { return {false, widths}; }
constexpr EdgeOffset farAt(int widths) { return {true, widths}; }

// The twelve resize zones in their fixed order: each corner is an L of two
// legs 3w long, and Resize relies on this order to pick its case.
constexpr std::array<BorderZoneLayout, Window::borderZoneCount> borderZoneLayouts{{
    {nearAt(0), nearAt(0), nearAt(1), nearAt(3)},    // 1 top-left, upright leg
    {nearAt(0), nearAt(0), nearAt(3), nearAt(1)},    // 2 top-left, lying leg
    {nearAt(3), nearAt(0), farAt(-3), nearAt(1)},    // 3 top edge
    {farAt(-3), nearAt(0), farAt(0), nearAt(1)},     // 4 top-right, lying leg
    {farAt(-1), nearAt(1), farAt(0), nearAt(3)},     // 5 top-right, upright leg
    {farAt(-1), nearAt(3), farAt(0), farAt(-3)},     // 6 right edge
    {farAt(-1), farAt(-3), farAt(0), farAt(0)},      // 7 bottom-right, upright leg
    {farAt(-3), farAt(-1), farAt(0), farAt(0)},      // 8 bottom-right, lying leg
    {nearAt(3), farAt(-1), farAt(-3), farAt(0)},     // 9 bottom edge
    {nearAt(0), farAt(-1), nearAt(3), farAt(0)},     // 10 bottom-left, lying leg
    {nearAt(0), farAt(-3), nearAt(1), farAt(-1)},    // 11 bottom-left, upright leg
    {nearAt(0), nearAt(3), nearAt(1), farAt(-3)},    // 12 left edge
}};

struct ZoneLook {
    const CursorShape* shape;
    Point hotSpot;
};

constexpr Point arrowHotSpot{1, 1};
constexpr Point sizeHotSpot{7, 7};

// The pointer's shape over each cursor zone: zones 1 to 4 are the title bar,
// the two boxes and the client area, zones 5 to 16 the border zones in order.
const std::array<ZoneLook, Window::frameZoneCount> zoneLooks{{
    {&moveCursor, sizeHotSpot},
    {&arrowCursor, arrowHotSpot},
    {&arrowCursor, arrowHotSpot},
    {&arrowCursor, arrowHotSpot},
    {&sizeNWSECursor, sizeHotSpot},
    {&sizeNWSECursor, sizeHotSpot},
    {&sizeNSCursor, sizeHotSpot},
    {&sizeNESWCursor, sizeHotSpot},
    {&sizeNESWCursor, sizeHotSpot},
    {&sizeWECursor, sizeHotSpot},
    {&sizeNWSECursor, sizeHotSpot},
    {&sizeNWSECursor, sizeHotSpot},
    {&sizeNSCursor, sizeHotSpot},
    {&sizeNESWCursor, sizeHotSpot},
    {&sizeNESWCursor, sizeHotSpot},
    {&sizeWECursor, sizeHotSpot},
}};

}  // namespace

void Window::CalcFrame()
{
    graph::TextSettingsType saved{};
    graph::GetTextSettings(saved);
    graph::SetTextStyle(graph::SMALL_FONT, graph::HORIZ_DIR, 5);
    graph::SetTextJustify(graph::LEFT_TEXT, graph::TOP_TEXT);
    const int h = graph::TextHeight("M");
    const int w = borderWidth;
    const Rect b = bounds;

    std::size_t zone = 0;
    auto setZone = [&](const Rect& r) {
        ++zone;
        zoneRects[zone] = r;
        zoneCursors[zone] = *zoneLooks[zone - 1].shape;
        zoneHotspots[zone] = zoneLooks[zone - 1].hotSpot;
    };

    titleBar = Rect{S16(b.x1 + 3 * w), S16(b.y1 + w), S16(b.x2 - 3 * w), S16(b.y1 + w + 2 * h)};
    setZone(titleBar);
    menuBox = Rect{S16(b.x1 + w), S16(b.y1 + w), S16(b.x1 + 3 * w), S16(b.y1 + w + 2 * h)};
    setZone(menuBox);
    zoomBox = Rect{S16(b.x2 - 3 * w), S16(b.y1 + w), S16(b.x2 - w), S16(b.y1 + w + 2 * h)};
    setZone(zoomBox);
    client = Rect{S16(b.x1 + w), S16(b.y1 + w + 2 * h), S16(b.x2 - w), S16(b.y2 - w)};
    setZone(client);

    auto place = [&](const EdgeOffset& e, std::int16_t nearEdge, std::int16_t farEdge) {
        return S16((e.fromFar ? farEdge : nearEdge) + e.widths * w);
    };
    for (std::size_t i = 1; i <= borderZoneCount; ++i) {
        const BorderZoneLayout& z = borderZoneLayouts[i - 1];
        borderZones[i] = Rect{place(z.x1, b.x1, b.x2), place(z.y1, b.y1, b.y2), place(z.x2, b.x1, b.x2),
                              place(z.y2, b.y1, b.y2)};
        setZone(borderZones[i]);
    }

    graph::SetTextJustify(saved.horiz, saved.vert);
    graph::SetTextStyle(saved.font, saved.direction, saved.charSize);
}

void Window::TrackCursor(const Point& p)
{
    // Every zone is visited: where zones share an edge line the later one is
    // set last and so wins.
    for (std::int16_t i = 1; i <= zoneCount; ++i) {
        const auto zone = static_cast<std::size_t>(i);
        if (PointInRect(p, zoneRects[zone]) && i != currentZone) {
            SetMouseCursor(zoneCursors[zone], zoneHotspots[zone].x, zoneHotspots[zone].y);
            currentZone = static_cast<std::uint16_t>(i);
        }
    }
    if (!PointInRect(p, bounds) && currentZone != 0) {
        SetMouseCursor(arrowCursor, arrowHotSpot.x, arrowHotSpot.y);
        currentZone = 0;
    }
}

}  // namespace kirra
