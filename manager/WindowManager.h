#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "input/OneBasedArray.h"
#include "input/Point.h"
#include "input/Rect.h"
#include "window/Window.h"

namespace kirra {

class Dialog;
class StateDump;

// The one object that owns the screen: it starts graphics, keeps every
// top-level window in a stack ordered bottom to top (the last one is the
// focused window), runs the only main loop and repaints what a window left.
class WindowManager {
public:
    // The most top-level windows the stack holds, the desktop included.
    static constexpr std::size_t windowCapacity = 300;
    // Below this many free bytes of heap a window is not taken on.
    static constexpr std::size_t minimumFreeHeap = 100;

    // Starts graphics by autodetection, sets up the mouse and inserts the
    // desktop. A failure to start graphics ends the program.
    WindowManager();
    // Releases every window still in the stack.
    virtual ~WindowManager();
    // There is one manager; it is never copied.
    WindowManager(const WindowManager&) = delete;
    // There is one manager; it is never copied.
    WindowManager& operator=(const WindowManager&) = delete;

    // The operation table, in its fixed order.

    // Takes ownership of `window`, clamps it into the screen and draws it on
    // top. No window, a full stack or a short heap is refused with a beep,
    // and the refused window is released.
    virtual void Insert(std::unique_ptr<Window> window);
    // Fills the screen rectangle r with color, the pointer hidden and the settings kept.
    virtual void FillRect(const Rect& r, std::uint16_t color);
    // Destroys the top window and drops it from the stack.
    virtual void RemoveTop();
    // Sets the graphics viewport to r, clipping on.
    virtual void SetClip(const Rect& r);
    // The top (focused) window, or nullptr with an empty stack.
    virtual Window* Top();
    // Moves the window at stack position `index` to the top, the others keeping their order.
    virtual void BringToTop(std::int16_t index);
    // The stack position of the topmost window under point (0 for none), brought to the top
    // and drawn active when switching is allowed; a beep when it is not.
    virtual std::int16_t SelectAt(const Point& point);
    // Clears the screen and draws every window from the bottom up.
    virtual void RedrawAll();
    // Clears the screen rectangle r and draws every window again, clipped to it, from the bottom up.
    virtual void Repaint(const Rect& r);
    // Called by the main loop on every pass; does nothing in the base manager.
    virtual void Idle();
    // The reaction to Ctrl+Esc: a beep.
    virtual void CtrlEscape();
    // Opens a modal message box showing text; switching windows stops until it is closed.
    virtual void MessageBox(std::string_view text);
    // The main loop: polls input, hands it to the top window, carries out its request and
    // repaints; it ends the program through Shutdown.
    [[noreturn]] virtual void Run();

    // Closes graphics and ends the program with the farewell line.
    [[noreturn]] void Shutdown();

    // Starts graphics: selector 0 autodetects, 1 uses `driver` and `mode`,
    // anything else starts nothing. Returns the library's result code.
    static std::int16_t StartGraphics(std::int16_t selector, int driver, int mode);

    Rect screenRect{};  // the whole screen
    Rect repaintRect{};  // the rectangle the main loop repaints next
    Dialog* messageWindow = nullptr;  // the open message box, or nullptr
    Window* desktop = nullptr;  // the desktop, the first window, while it lives
    OneBasedArray<std::unique_ptr<Window>, windowCapacity> windows{};  // the stack from the bottom; the last is on top
    // Scratch space of BringToTop; holds nothing between calls.
    OneBasedArray<std::unique_ptr<Window>, windowCapacity> reorderBuffer{};
    std::uint16_t windowCount = 0;  // windows in the stack, counted from 1

private:
    [[nodiscard]] bool CanTake(const Window* window) const;
    // The switching key's procedure; `switchIndex` is the main loop's cursor.
    void SwitchWindows(std::int16_t& switchIndex);
    void CarryOutRequest(std::int16_t& switchIndex);

    std::shared_ptr<StateDump> stateDump_;
};

}  // namespace kirra
