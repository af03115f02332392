#include "manager/WindowManager.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>

#include "input/CursorShape.h"
#include "input/Input.h"
#include "input/ShortString.h"
#include "manager/Desktop.h"
#include "manager/StateDump.h"
#include "platform/Machine.h"
#include "platform/graph/Graph.h"
#include "platform/heap/Heap.h"
#include "window/Globals.h"

namespace kirra {

namespace {
constexpr int startFailureCode = 1;
}

WindowManager::WindowManager() : WindowManager(DesktopChoice::withDesktop) {}

WindowManager::WindowManager(DesktopChoice choice) : stateDump_(std::make_shared<StateDump>())
{
    // Everything a manager does goes through the emulated PC that Launch
    // boots; without one the first step would crash, far from the mistake.
    if (!pc::Machine::HasCurrent()) {
        // Through stdio, as the rest of the toolkit writes: an iostream
        // here would bring the whole locale machinery into a page's module.
        std::fputs("kirra: a WindowManager needs the emulated PC: make it inside the program that "
                   "kirra::hosts::Launch runs\n",
                   stderr);
        std::exit(2);
    }
    // The program starts here, so the globals take their starting values,
    // whatever an earlier program on the same machine left in them.
    switchingAllowed = 1;
    managerRequest = requestNone;

    // The dump may be asked for at any moment, even when start-up fails, so
    // it is registered first and reads the stack once there is one.
    pc::Machine::Current().AddStateProvider([dump = stateDump_](nlohmann::json& state) { dump->Write(state); });

    const std::int16_t code = StartGraphics(0, graph::EGA, graph::EGAHI);
    ShortString message(std::string("Graphics Device Error...  ") + graph::GraphErrorMsg(code));
    if (code != 0) FatalExit(message.view(), startFailureCode);

    InitGraphicsMouse(arrowCursor, 1, 1);
    ShowMouse();

    endChords[1] = keys::code53Modified;
    endChordCount = 1;
    switchChords[1] = keys::Chord{keys::WithShift(keys::Tab), keys::Modifier::any};
    switchChordCount = 1;
    ctrlEscapeChords[1] = keys::Chord{keys::WithCtrl(keys::Esc), keys::Modifier::any};
    ctrlEscapeChordCount = 1;
    // The controls' loops poll through this manager from now on.
    ProgramLoop::Register(this);

    windowCount = 0;
    screenRect = Rect{0, 0, static_cast<std::int16_t>(graph::GetMaxX()), static_cast<std::int16_t>(graph::GetMaxY())};
    stateDump_->Attach(*this);

    if (choice == DesktopChoice::withDesktop) WindowManager::Insert(std::unique_ptr<Window>(new Desktop()));
    // Only a desktop that the stack took is referred to.
    desktop = windowCount == 1 ? windows[1].get() : nullptr;
}

WindowManager::~WindowManager()
{
    if (ProgramLoop::Current() == this) ProgramLoop::Register(nullptr);
    // The windows go with the manager; the dump keeps what they showed.
    stateDump_->Freeze();
}

std::int16_t WindowManager::StartGraphics(std::int16_t selector, int driver, int mode)
{
    if (selector == 0) {
        int detect = graph::DETECT;
        int unusedMode = 0;
        graph::InitGraph(detect, unusedMode, "");
        return static_cast<std::int16_t>(graph::GraphResult());
    }
    if (selector == 1) {
        graph::InitGraph(driver, mode, "");
        return static_cast<std::int16_t>(graph::GraphResult());
    }
    return 0;
}

bool WindowManager::CanTake(const Window* window) const
{
    return window != nullptr && windowCount < windowCapacity && pc::MemAvail() >= minimumFreeHeap;
}

bool WindowManager::Insert(std::unique_ptr<Window> window)
{
    // A window the stack cannot take is released here, not left ownerless.
    if (!CanTake(window.get())) {
        Beep();
        return false;
    }
    if (windowCount != 0) windows[windowCount]->DrawTitle(false);
    ++windowCount;
    windows[windowCount] = std::move(window);

    Window& added = *windows[windowCount];
    Rect r = added.bounds;
    added.ClampRect(screenRect, r);
    added.SetBounds(r);
    added.Draw();
    return true;
}

void WindowManager::FillRect(const Rect& r, std::uint16_t color)
{
    // The cursor is kept off the pixels being changed, as in every drawing.
    HideMouse();
    graph::FillSettingsType savedFill{};
    graph::GetFillSettings(savedFill);
    const int savedColor = graph::GetColor();
    graph::SetFillStyle(graph::SOLID_FILL, static_cast<int>(color));
    const graph::PointType corners[4] = {{r.x1, r.y1}, {r.x2, r.y1}, {r.x2, r.y2}, {r.x1, r.y2}};
    graph::FillPoly(4, corners);
    graph::SetFillStyle(savedFill.pattern, savedFill.color);
    graph::SetColor(savedColor);
    ShowMouse();
}

void WindowManager::RemoveTop()
{
    if (windowCount == 0) return;
    Window* leaving = windows[windowCount].get();
    // The manager's own references must not outlive the window.
    if (leaving == messageWindow) messageWindow = nullptr;
    if (leaving == desktop) desktop = nullptr;
    windows[windowCount].reset();
    --windowCount;
    // Its ticks, and those of the children that went with it, end here,
    // before a new window could be made where it was.
    ForgetGoneTicks();
}

void WindowManager::SetClip(const Rect& r)
{
    graph::SetViewPort(r.x1, r.y1, r.x2, r.y2, true);
}

Window* WindowManager::Top()
{
    if (windowCount == 0) return nullptr;
    return windows[windowCount].get();
}

void WindowManager::BringToTop(std::int16_t index)
{
    const auto chosen = static_cast<std::uint16_t>(index);
    std::uint16_t k = 1;
    for (std::uint16_t j = 1; j <= windowCount; ++j) {
        if (j != chosen) reorderBuffer[k++] = std::move(windows[j]);
    }
    reorderBuffer[windowCount] = std::move(windows[chosen]);
    for (k = 1; k <= windowCount; ++k) windows[k] = std::move(reorderBuffer[k]);
}

std::int16_t WindowManager::SelectAt(const Point& point)
{
    if (windowCount == 0) return 0;
    std::int16_t hit = 0;
    for (std::int16_t i = static_cast<std::int16_t>(windowCount); i >= 1; --i) {
        if (PointInRect(point, windows[static_cast<std::size_t>(i)]->bounds)) {
            hit = i;
            break;
        }
    }
    if (hit == 0 || hit == static_cast<std::int16_t>(windowCount)) return hit;
    if (switchingAllowed == 0) {
        Beep();
        return hit;
    }
    windows[windowCount]->DrawTitle(false);
    windows[static_cast<std::size_t>(hit)]->Draw();
    WindowManager::BringToTop(hit);
    return hit;
}

void WindowManager::Shutdown()
{
    graph::CloseGraph();
    if (endLine.empty()) EndWithoutLine();
    FatalExit(endLine.view());
}

}  // namespace kirra
