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
    static constexpr std::size_t windowCapacity = 300;
    // Below this many free bytes of heap a window is not taken on.
    static constexpr std::size_t minimumFreeHeap = 100;

    // Starts graphics by autodetection, sets up the mouse and inserts the
    // desktop. A failure to start graphics ends the program.
    WindowManager();
    virtual ~WindowManager();
    WindowManager(const WindowManager&) = delete;
    WindowManager& operator=(const WindowManager&) = delete;

    // The operation table, in its fixed order.
    // Takes ownership of `window`, clamps it into the screen and draws it on
    // top. No window, a full stack or a short heap is refused with a beep,
    // and the refused window is released.
    virtual void Insert(std::unique_ptr<Window> window);
    virtual void FillRect(const Rect& r, std::uint16_t color);
    virtual void RemoveTop();
    virtual void SetClip(const Rect& r);
    virtual Window* Top();
    virtual void BringToTop(std::int16_t index);
    virtual std::int16_t SelectAt(const Point& point);
    virtual void RedrawAll();
    virtual void Repaint(const Rect& r);
    virtual void Idle();
    virtual void CtrlEscape();
    virtual void MessageBox(std::string_view text);
    [[noreturn]] virtual void Run();

    // Closes graphics and ends the program with the farewell line.
    [[noreturn]] void Shutdown();

    // Starts graphics: selector 0 autodetects, 1 uses `driver` and `mode`,
    // anything else starts nothing. Returns the library's result code.
    static std::int16_t StartGraphics(std::int16_t selector, int driver, int mode);

    Rect screenRect{};
    Rect repaintRect{};
    Dialog* messageWindow = nullptr;
    Window* desktop = nullptr;
    OneBasedArray<std::unique_ptr<Window>, windowCapacity> windows{};
    // Scratch space of BringToTop; holds nothing between calls.
    OneBasedArray<std::unique_ptr<Window>, windowCapacity> reorderBuffer{};
    std::uint16_t windowCount = 0;

private:
    [[nodiscard]] bool CanTake(const Window* window) const;
    // The switching key's procedure; `switchIndex` is the main loop's cursor.
    void SwitchWindows(std::int16_t& switchIndex);
    void CarryOutRequest(std::int16_t& switchIndex);

    std::shared_ptr<StateDump> stateDump_;
};

}  // namespace kirra
