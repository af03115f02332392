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
#include "window/StateWriter.h"

namespace kirra {

// The base of every window and control: its rectangle, the frame and cursor
// zones derived from it, its title and colours, and the flags that allow or
// forbid the user's actions. The virtual operations are declared in the
// order of the window operation table, which every derived type keeps,
// appending its own after them.
class Window {
public:
    // Cursor zones a window has room for (the frame fills frameZoneCount of them).
    static constexpr std::size_t zoneCapacity = 200;
    // Resize zones around the frame: four corners and eight edge pieces.
    static constexpr std::size_t borderZoneCount = 12;
    // The frame width a window gets from its constructor.
    static constexpr std::int16_t defaultBorderWidth = 8;
    // Pixels by which the zoom animation's rectangle grows on each side per step.
    static constexpr std::int16_t zoomStep = 20;
    // Items of the system menu; the item height is derived from it.
    static constexpr std::int16_t menuItemCount = 6;
    // Zones that the frame layout fills; zoneCount keeps this value for life.
    static constexpr std::int16_t frameZoneCount = 16;

    // A window covering (x1, y1)-(x2, y2), widened to the minimum size, with
    // the default frame, colours and flags; frameKind is kept as it is.
    Window(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2, std::int16_t frameKind,
           std::string_view title);
    // Ends the window; its owner (the manager or a dialog) has dropped it.
    virtual ~Window();
    // A window is owned by one stack or dialog and never copied.
    Window(const Window&) = delete;
    // A window is owned by one stack or dialog and never copied.
    Window& operator=(const Window&) = delete;

    // Windows live on the emulated PC's heap. When it is exhausted a
    // new-expression yields nullptr, which Insert refuses with a beep.
    static void* operator new(std::size_t size) noexcept;
    // Gives a window's block back to the emulated PC's heap.
    static void operator delete(void* block) noexcept;

    // The operation table, in its fixed order.

    // Does nothing: keeps the place of an entry of the operation table.
    virtual void Reserved(std::int16_t value);
    // Clamps each coordinate of r into the size of extent.
    virtual void ClampRect(const Rect& extent, Rect& r);
    // Sets bounds to r, with no check and no repaint.
    virtual void SetBounds(Rect r);
    // Paints a bevelled panel: light and dark edges `depth` pixels wide around a face.
    virtual void DrawBevel(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2,
                           std::uint16_t lightColor, std::uint16_t darkColor, std::uint16_t faceColor,
                           std::uint16_t depth);
    // Sets the smallest width and height that Resize allows; bounds stays as it is.
    virtual void SetMinSize(const Point& size);
    // Allows or forbids Maximize and Restore.
    virtual void SetCanMaximize(bool flag);
    // Allows or forbids Move.
    virtual void SetCanMove(bool flag);
    // Allows or forbids Resize.
    virtual void SetCanResize(bool flag);
    // Allows or forbids closing the window from the main loop.
    virtual void SetCanClose(bool flag);
    // Makes the window fill the screen, keeping its rectangle in restoreBounds.
    virtual void Maximize(Event& event);
    // Gives the maximized window back its restoreBounds.
    virtual void Restore(Event& event);
    // Computes the frame rectangles and the cursor zones from bounds and borderWidth.
    virtual void CalcFrame();
    // Paints the whole window (frame, title, client area), then calls DrawContents.
    virtual void Draw();
    // Paints the maximize/restore box raised or pressed.
    virtual void DrawZoomBox(bool raised);
    // Paints the system-menu box raised or pressed.
    virtual void DrawMenuBox(bool raised);
    // Paints the client area's contents: a derived type's own drawing; the base draws nothing.
    virtual void DrawContents();
    // The client area in client-relative coordinates: (0, 0) to its width and height.
    virtual void GetExtent(Rect& r);
    // Sets ownerRect, the screen rectangle of the window that owns this one.
    virtual void SetOwnerRect(const Rect& r);
    // Fills r, edges included, with color.
    virtual void FillRect(const Rect& r, std::uint16_t color);
    // Paints the title bar in its active or inactive look, with both boxes.
    virtual void DrawTitle(bool active);
    // Lets the user resize the window by mouse or keys, then asks for the repaint.
    virtual void Resize(Event& event);
    // Keeps bounds in shiftSave and moves it by -delta, into a viewport's coordinates.
    virtual void Shift(const Point& delta);
    // Undoes Shift: bounds as it was before.
    virtual void Unshift();
    // Draws or erases (XOR) the rubber-band rectangle r of a move or resize.
    virtual void DrawDragFrame(const Rect& r);
    // Lets the user move the window by mouse or keys, then asks for the repaint.
    virtual void Move(Event& event);
    // The XOR zoom animation over bounds.
    virtual void ZoomEffect();
    // Runs the pop-up system menu and carries out its choice.
    virtual void SystemMenu(Event& event);
    // The window's reaction to one input event.
    virtual void HandleEvent(Event& event);
    // Called when an event has been handled; does nothing in the base type.
    virtual void Idle();
    // Turns client-relative coordinates into screen ones, clamped to the client area.
    virtual void MapRect(const Rect& local, Rect& screen);
    // A line in the client area, client-relative, in the current colour.
    virtual void Line(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2);
    // A line from the graphics cursor to (x, y), client-relative.
    virtual void LineTo(std::int16_t x, std::int16_t y);
    // A filled rectangle in the current colour, client-relative.
    virtual void Bar(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2);
    // Moves the graphics cursor to (x, y), client-relative.
    virtual void MoveTo(std::int16_t x, std::int16_t y);
    // A rectangle outline in the current colour, client-relative.
    virtual void Rectangle(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2);
    // Sets one pixel of the client area, client-relative.
    virtual void PutPixel(std::int16_t x, std::int16_t y, std::uint16_t color);
    // Reads one pixel of the client area, client-relative.
    virtual std::uint16_t GetPixel(std::int16_t x, std::int16_t y);
    // The graphics library's curves, fills and text at client coordinates,
    // clipped to the client area (a shape running over its edge is cut
    // there, not moved), each with the library's own meaning; each hides
    // the mouse while it draws and leaves the viewport as it was.
    // An arc about (x, y), as graph::Arc.
    virtual void Arc(std::int16_t x, std::int16_t y, std::int16_t stAngle, std::int16_t endAngle,
                     std::int16_t radius);
    // A circle about (x, y), as graph::Circle.
    virtual void Circle(std::int16_t x, std::int16_t y, std::int16_t radius);
    // An elliptical arc about (x, y), as graph::Ellipse.
    virtual void Ellipse(std::int16_t x, std::int16_t y, std::int16_t stAngle, std::int16_t endAngle,
                         std::int16_t xRadius, std::int16_t yRadius);
    // A filled ellipse about (x, y), as graph::FillEllipse.
    virtual void FillEllipse(std::int16_t x, std::int16_t y, std::int16_t xRadius, std::int16_t yRadius);
    // A pie slice about (x, y), as graph::PieSlice.
    virtual void PieSlice(std::int16_t x, std::int16_t y, std::int16_t stAngle, std::int16_t endAngle,
                          std::int16_t radius);
    // An elliptical pie slice about (x, y), as graph::Sector.
    virtual void Sector(std::int16_t x, std::int16_t y, std::int16_t stAngle, std::int16_t endAngle,
                        std::int16_t xRadius, std::int16_t yRadius);
    // A 3-D bar, as graph::Bar3D.
    virtual void Bar3D(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2, std::int16_t depth,
                       bool topFlag);
    // Connected lines through up to 256 points, as graph::DrawPoly.
    virtual void DrawPoly(std::int16_t numPoints, const graph::PointType* points);
    // A flood fill from (x, y), as graph::FloodFill, which stays in the client area.
    virtual void FloodFill(std::int16_t x, std::int16_t y, std::uint16_t border);
    // Text at (x, y) in the current text settings, as graph::OutTextXY.
    virtual void OutTextXY(std::int16_t x, std::int16_t y, std::string_view text);

    // Operations beyond the fixed table, appended after it.

    // A tick the window asked for (WindowManager::StartTicks) is due. The
    // manager calls it between events, whether the window is on top or not;
    // a window that shows the change asks the manager to repaint the part
    // that changed (WindowManager::RepaintWindow), so that it never draws
    // over a window above it. The base window does nothing.
    virtual void Tick();
    // Adds the window's own members to its entry in the state dump, beyond
    // the record's fields that the dump always carries: a control writes
    // what it holds (a field's text and caret, a list's chosen item), and a
    // program's window type may add members of its own, calling its base
    // type's WriteState to keep the base's. The base window writes nothing.
    virtual void WriteState(StateWriter& state);

    // The record, in its fixed order.

    std::int16_t frameKind = 0;  // the constructor's frameKind, stored unchanged
    Rect oldBounds{};  // what the window covered before its latest move or resize, for the repaint
    Rect ownerRect{};  // the screen rectangle of the window that owns this one
    std::int16_t minWidth = 0;  // the smallest width (x2 - x1 of bounds) Resize allows
    std::int16_t minHeight = 0;  // the smallest height (y2 - y1 of bounds) Resize allows
    Rect shiftSave{};  // bounds as it was before the latest Shift
    Rect bounds{};  // the window's rectangle: the outer edge of its frame
    Rect client{};  // the client area inside the frame, below the title row
    Rect menuBox{};  // the system-menu box at the left end of the title row
    Rect zoomBox{};  // the maximize/restore box at the right end of the title row
    Rect titleBar{};  // the title bar between the two boxes
    OneBasedArray<Rect, borderZoneCount> borderZones{};  // the resize zones of the frame
    Rect restoreBounds{};  // the rectangle Restore gives back
    ShortString title{};  // the title in the title bar; a button's caption
    std::int16_t borderWidth = 0;  // the frame width, from which the frame layout follows
    bool canMaximize = false;  // Maximize and Restore are allowed
    bool canResize = false;  // Resize is allowed
    bool canMove = false;  // Move is allowed
    bool canClose = false;  // the main loop may close the window
    bool maximized = false;  // the window fills the screen; restoreBounds holds its former rectangle
    std::uint16_t titleColor = 0;  // the title bar's colour in its active look
    std::uint16_t clientColor = 0;  // the client area's colour
    std::uint16_t titleTextColor = 0;  // a third colour of the title look, kept but not drawn
    std::uint16_t currentZone = 0;  // the cursor zone whose shape was set last, 0 for the arrow
    OneBasedArray<CursorShape, zoneCapacity> zoneCursors{};  // each cursor zone's pointer shape
    OneBasedArray<Rect, zoneCapacity> zoneRects{};  // each cursor zone's rectangle
    OneBasedArray<Point, zoneCapacity> zoneHotspots{};  // each zone cursor's hot spot
    std::int16_t zoneCount = 0;  // cursor zones in use, counted from 1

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

    // Moves the frame rectangles and the cursor zones by (dx, dy), as
    // Shift and Unshift move bounds.
    void TranslateFrame(std::int16_t dx, std::int16_t dy);

    // Ends every change of place or size: the old rectangle is the one to repaint.
    void ApplyBounds(const Rect& r);

    // Records `left`, the rectangle the window no longer covers, in
    // oldBounds for the main loop's repaint, together with any rectangle
    // still waiting for it.
    void LeaveRect(const Rect& left);
};

}  // namespace kirra
