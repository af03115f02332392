#include "window/Window.h"

#include "platform/heap/Heap.h"

namespace kirra {

namespace {

// The record's coordinates are 16-bit; sums and differences wrap as they do there.
std::int16_t S16(int value) { return static_cast<std::int16_t>(value); }

}  // namespace

Window::Window(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2, std::int16_t kind,
               std::string_view text)
{
    minWidth = 100;
    minHeight = 60;
    frameKind = kind;
    bounds = Rect{x1, y1, x2, y2};
    title.Assign(text);
    borderWidth = defaultBorderWidth;
    canMaximize = true;
    canMove = true;
    canResize = true;
    canClose = true;
    maximized = false;
    titleColor = 4;
    clientColor = 7;
    titleTextColor = 0;
    currentZone = 0;
    zoneCount = frameZoneCount;
    // Only the right and bottom edges move to reach the minimum size.
    if (S16(x2 - x1) < minWidth) bounds.x2 = S16(x1 + minWidth);
    if (S16(y2 - y1) < minHeight) bounds.y2 = S16(y1 + minHeight);
    restoreBounds = bounds;
}

Window::Window() = default;

Window::~Window() = default;

void* Window::operator new(std::size_t size) noexcept { return pc::GetMem(size); }

void Window::operator delete(void* block) noexcept
{
    if (block != nullptr) pc::FreeMem(block);
}

void Window::Reserved(std::int16_t /*value*/) {}

void Window::ClampRect(const Rect& extent, Rect& r)
{
    const std::int16_t w = S16(extent.x2 - extent.x1);
    const std::int16_t h = S16(extent.y2 - extent.y1);
    // Each coordinate by itself, the lower bound before the upper one.
    if (r.x1 < 0) r.x1 = 0;
    if (r.y1 < 0) r.y1 = 0;
    if (r.x1 > w) r.x1 = w;
    if (r.y1 > h) r.y1 = h;
    if (r.x2 < 0) r.x2 = 0;
    if (r.y2 < 0) r.y2 = 0;
    if (r.x2 > w) r.x2 = w;
    if (r.y2 > h) r.y2 = h;
}

void Window::SetBounds(Rect r) { bounds = r; }

void Window::SetMinSize(const Point& size)
{
    minWidth = size.x;
    minHeight = size.y;
}

void Window::SetCanMaximize(bool flag) { canMaximize = flag; }
void Window::SetCanMove(bool flag) { canMove = flag; }
void Window::SetCanResize(bool flag) { canResize = flag; }
void Window::SetCanClose(bool flag) { canClose = flag; }

void Window::DrawContents() {}

void Window::GetExtent(Rect& r)
{
    r.x1 = 0;
    r.y1 = 0;
    r.x2 = S16(client.x2 - client.x1);
    r.y2 = S16(client.y2 - client.y1);
}

void Window::SetOwnerRect(const Rect& r) { ownerRect = r; }

void Window::Shift(const Point& delta)
{
    const std::int16_t width = S16(bounds.x2 - bounds.x1);
    const std::int16_t height = S16(bounds.y2 - bounds.y1);
    shiftSave = bounds;
    bounds.x1 = S16(bounds.x1 - delta.x);
    bounds.y1 = S16(bounds.y1 - delta.y);
    bounds.x2 = S16(bounds.x1 + width);
    bounds.y2 = S16(bounds.y1 + height);
    TranslateFrame(S16(bounds.x1 - shiftSave.x1), S16(bounds.y1 - shiftSave.y1));
}

void Window::Unshift()
{
    // The frame goes back with bounds: a window drawn while shifted laid its
    // frame out at the shifted place, and one that was not drawn carries the
    // frame that Shift moved. Either way client and the zones end as they
    // were, so drawing into a window that is not on top lands on it.
    TranslateFrame(S16(shiftSave.x1 - bounds.x1), S16(shiftSave.y1 - bounds.y1));
    bounds = shiftSave;
}

void Window::TranslateFrame(std::int16_t dx, std::int16_t dy)
{
    const auto move = [dx, dy](Rect& r) {
        r.x1 = S16(r.x1 + dx);
        r.y1 = S16(r.y1 + dy);
        r.x2 = S16(r.x2 + dx);
        r.y2 = S16(r.y2 + dy);
    };
    move(client);
    move(menuBox);
    move(zoomBox);
    move(titleBar);
    for (std::size_t i = 1; i <= borderZoneCount; ++i) move(borderZones[i]);
    const auto zones = static_cast<std::size_t>(zoneCount < 0 ? 0 : zoneCount);
    for (std::size_t i = 1; i <= zones && i <= zoneCapacity; ++i) move(zoneRects[i]);
}

void Window::Idle() {}

void Window::MapRect(const Rect& local, Rect& screen)
{
    screen.x1 = S16(client.x1 + local.x1);
    screen.y1 = S16(client.y1 + local.y1);
    screen.x2 = S16(client.x1 + local.x2);
    screen.y2 = S16(client.y1 + local.y2);
    // A clamp, not a clip: each coordinate lands on the nearest edge of the
    // client area, the upper bound tested before the lower one.
    if (screen.x1 > client.x2) screen.x1 = client.x2;
    if (screen.y1 > client.y2) screen.y1 = client.y2;
    if (screen.x1 < client.x1) screen.x1 = client.x1;
    if (screen.y1 < client.y1) screen.y1 = client.y1;
    if (screen.x2 > client.x2) screen.x2 = client.x2;
    if (screen.y2 > client.y2) screen.y2 = client.y2;
    if (screen.x2 < client.x1) screen.x2 = client.x1;
    if (screen.y2 < client.y1) screen.y2 = client.y1;
}

}  // namespace kirra
