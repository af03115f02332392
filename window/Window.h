#pragma once

#include <cstddef>
#include <cstdint>

#include "input/CursorShape.h"
#include "input/Event.h"
#include "input/OneBasedArray.h"
#include "input/Point.h"
#include "input/Rect.h"
#include "input/ShortString.h"
#include "platform/graph/Graph.h"

namespace kirra {

// The base of every window and control: its rectangle, the frame and cursor
// zones derived from it, its title and colours, and the flags that allow or
// forbid the user's actions. The virtual operations are declared in the
// order of the window operation table, which every derived type keeps,
// appending its own after them.
class Window {
public:
    static constexpr std::size_t zoneCapacity = 200;
    static constexpr std::size_t borderZoneCount = 12;
    static constexpr std::int16_t defaultBorderWidth = 8;
    // Pixels by which the zoom animation's rectangle grows on each side per step.
    static constexpr std::int16_t zoomStep = 20;
    // Items of the system menu; the item height is derived from it.
    static constexpr std::int16_t menuItemCount = 6;
    // Zones that the frame layout fills; zoneCount keeps this value for life.
    static constexpr std::int16_t frameZoneCount = 16;

    Window(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2, std::int16_t frameKind,
           std::string_view title);
    virtual ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Windows live on the emulated PC's heap. When it is exhausted a
    // new-expression yields nullptr, which Insert refuses with a beep.
    static void* operator new(std::size_t size) noexcept;
    static void operator delete(void* block) noexcept;

    // The operation table, in its fixed order.
    virtual void Reserved(std::int16_t value);
    virtual void ClampRect(const Rect& extent, Rect& r);
    virtual void SetBounds(Rect r);
    virtual void DrawBevel(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2,
                           std::uint16_t lightColor, std::uint16_t darkColor, std::uint16_t faceColor,
                           std::uint16_t depth);
    virtual void SetMinSize(const Point& size);
    virtual void SetCanMaximize(bool flag);
    virtual void SetCanMove(bool flag);
    virtual void SetCanResize(bool flag);
    virtual void SetCanClose(bool flag);
    virtual void Maximize(Event& event);
    virtual void Restore(Event& event);
    virtual void CalcFrame();
    virtual void Draw();
    virtual void DrawZoomBox(bool raised);
    virtual void DrawMenuBox(bool raised);
    virtual void DrawContents();
    virtual void GetExtent(Rect& r);
    virtual void SetOwnerRect(const Rect& r);
    virtual void FillRect(const Rect& r, std::uint16_t color);
    virtual void DrawTitle(bool active);
    virtual void Resize(Event& event);
    virtual void Shift(const Point& delta);
    virtual void Unshift();
    virtual void DrawDragFrame(const Rect& r);
    virtual void Move(Event& event);
    virtual void ZoomEffect();
    virtual void SystemMenu(Event& event);
    virtual void HandleEvent(Event& event);
    virtual void Idle();
    virtual void MapRect(const Rect& local, Rect& screen);
    virtual void Line(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2);
    virtual void LineTo(std::int16_t x, std::int16_t y);
    virtual void Bar(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2);
    virtual void MoveTo(std::int16_t x, std::int16_t y);
    virtual void Rectangle(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2);
    virtual void PutPixel(std::int16_t x, std::int16_t y, std::uint16_t color);
    virtual std::uint16_t GetPixel(std::int16_t x, std::int16_t y);
    // The graphics library's curves, fills and text at client coordinates,
    // clipped to the client area (a shape running over its edge is cut
    // there, not moved), each with the library's own meaning; each hides
    // the mouse while it draws and leaves the viewport as it was.
    virtual void Arc(std::int16_t x, std::int16_t y, std::int16_t stAngle, std::int16_t endAngle,
                     std::int16_t radius);
    virtual void Circle(std::int16_t x, std::int16_t y, std::int16_t radius);
    virtual void Ellipse(std::int16_t x, std::int16_t y, std::int16_t stAngle, std::int16_t endAngle,
                         std::int16_t xRadius, std::int16_t yRadius);
    virtual void FillEllipse(std::int16_t x, std::int16_t y, std::int16_t xRadius, std::int16_t yRadius);
    virtual void PieSlice(std::int16_t x, std::int16_t y, std::int16_t stAngle, std::int16_t endAngle,
                          std::int16_t radius);
    virtual void Sector(std::int16_t x, std::int16_t y, std::int16_t stAngle, std::int16_t endAngle,
                        std::int16_t xRadius, std::int16_t yRadius);
    virtual void Bar3D(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2, std::int16_t depth,
                       bool topFlag);
    virtual void DrawPoly(std::int16_t numPoints, const graph::PointType* points);
    virtual void FloodFill(std::int16_t x, std::int16_t y, std::uint16_t border);
    virtual void OutTextXY(std::int16_t x, std::int16_t y, std::string_view text);

    // The record, in its fixed order.
    std::int16_t frameKind = 0;
    Rect oldBounds{};
    Rect ownerRect{};
    std::int16_t minWidth = 0;
    std::int16_t minHeight = 0;
    Rect shiftSave{};
    Rect bounds{};
    Rect client{};
    Rect menuBox{};
    Rect zoomBox{};
    Rect titleBar{};
    OneBasedArray<Rect, borderZoneCount> borderZones{};
    Rect restoreBounds{};
    ShortString title{};
    std::int16_t borderWidth = 0;
    bool canMaximize = false;
    bool canResize = false;
    bool canMove = false;
    bool canClose = false;
    bool maximized = false;
    std::uint16_t titleColor = 0;
    std::uint16_t clientColor = 0;
    std::uint16_t titleTextColor = 0;
    std::uint16_t currentZone = 0;
    OneBasedArray<CursorShape, zoneCapacity> zoneCursors{};
    OneBasedArray<Rect, zoneCapacity> zoneRects{};
    OneBasedArray<Point, zoneCapacity> zoneHotspots{};
    std::int16_t zoneCount = 0;

protected:
    // A window record with every field zero, for a type whose own
    // construction sets the fields it uses and no window defaults (the push
    // button).
    Window();

private:
    // Runs `paint` with the viewport on the client area, clipping, and the
    // mouse hidden; the viewport and the current position are restored.
    template <class Paint>
    void InClient(Paint&& paint);

    // Gives the pointer the shape of the frame zone under p, or the arrow
    // once it has left the window.
    void TrackCursor(const Point& p);

    // The pressed-box feedback of Maximize and Restore; false when the user
    // slid off the box before releasing, which cancels the operation.
    bool ZoomBoxPressed(Event& event, std::uint16_t ownCommand);

    // The bevelled frame's strokes around bounds, drawn after the title bar
    // (the innermost dark line runs down the zoom box's right column).
    void DrawFrame();

    // The modal loops of Move and Resize; each leaves the rectangle reached in r.
    void MoveByKeyboard(Rect& r);
    void MoveByMouse(const Event& event, Rect& r);
    void ResizeByKeyboard(Rect& r);
    void ResizeByMouse(const Event& event, Rect& r);

    // Ends every change of place or size: the old rectangle is the one to repaint.
    void ApplyBounds(const Rect& r);

    // Records `left`, the rectangle the window no longer covers, in
    // oldBounds for the main loop's repaint, together with any rectangle
    // still waiting for it.
    void LeaveRect(const Rect& left);
};

}  // namespace kirra
