#include "manager/WindowManager.h"

#include "input/CursorShape.h"
#include "input/Input.h"
#include "platform/graph/Graph.h"
#include "window/Globals.h"

namespace kirra {

void WindowManager::Run()
{
    auto switchIndex = static_cast<std::int16_t>(windowCount);
    for (;;) {
        managerRequest = requestNone;
        Event ev;
        if (PollEvent(ev)) {
            // The manager's keys act only with a modifier held (the
            // program's chords say which); the same codes without one are
            // ordinary keys for the top window.
            if (IsCtrlEscapeChord(ev)) CtrlEscape();
            if (IsSwitchChord(ev)) SwitchWindows(switchIndex);
            TakeEndChord(ev);
            if (ev.mouseCode != mouseNone || ev.keyCode != 0 || ev.wheel != 0) {
                if (ev.mouseCode == mouseLeftPressed) WindowManager::SelectAt(ev.where);
                if (Window* top = WindowManager::Top()) top->HandleEvent(ev);
            }
            CarryOutRequest(switchIndex);
        }
        WindowManager::Idle();
        DeliverTicks();
        OfferHostKeys();
        TellTextEntry();
    }
}

void WindowManager::SwitchWindows(std::int16_t& switchIndex)
{
    if (windowCount <= 1 || switchingAllowed == 0) return;
    const auto lowest = static_cast<std::int16_t>(windowCount - 1);
    // The cursor steps down the stack, round from the bottom to just below
    // the top, past the desktop when the program leaves it out.
    std::int16_t next = switchIndex;
    bool found = false;
    for (std::int16_t step = 1; step <= lowest && !found; ++step) {
        --next;
        if (next < 1) next = lowest;
        // Windows closed since the loop started may have left the cursor
        // above the stack; it always names a window below the top.
        if (next > lowest) next = lowest;
        found = desktopSwitches || desktop == nullptr || windows[static_cast<std::size_t>(next)].get() != desktop;
    }
    if (!found) return;
    switchIndex = next;
    // The pointer may still show a resize shape of the window it leaves.
    SetMouseCursor(arrowCursor, 1, 1);
    windows[windowCount]->DrawTitle(false);
    windows[static_cast<std::size_t>(switchIndex)]->Draw();
    BringToTop(switchIndex);
}

void WindowManager::CarryOutRequest(std::int16_t& switchIndex)
{
    switch (managerRequest) {
    case requestRepaint:
        if (Window* top = WindowManager::Top()) {
            const Rect r = top->oldBounds;
            WindowManager::Repaint(r);
        }
        break;
    case requestClose:
        if (Window* top = WindowManager::Top(); top != nullptr && top->canClose) {
            const Rect r = top->oldBounds;
            WindowManager::RemoveTop();
            WindowManager::Repaint(r);
            switchingAllowed = 1;
        }
        break;
    case requestSwitch:
        // A change of place earlier in the same event asked for a repaint
        // that this request took the place of; it is still owed before the
        // next window comes up.
        if (Window* top = WindowManager::Top(); top != nullptr && top->oldBounds != top->bounds) {
            const Rect r = top->oldBounds;
            WindowManager::Repaint(r);
        }
        // "Switch" in the system menu does what the switching key does.
        SwitchWindows(switchIndex);
        break;
    default:
        break;
    }
}

void WindowManager::Repaint(const Rect& r)
{
    if (windowCount == 0) {
        HideMouse();
        graph::ClearDevice();
        ShowMouse();
        return;
    }
    repaintRect = r;
    const Point delta{r.x1, r.y1};
    SetClip(repaintRect);
    HideMouse();
    graph::ClearViewPort();
    ShowMouse();
    // Each window beneath the top one that reaches the damaged rectangle is
    // drawn into its viewport, moved there by its top-left corner and back
    // afterwards. A window draws nothing outside its bounds, so one wholly
    // outside would change no pixel: it is passed over, its frame left laid
    // out as it was, and a repaint costs what it shows, not how many windows
    // there are.
    for (std::uint16_t i = 1; i + 1 <= windowCount; ++i) {
        if (!Overlap(windows[i]->bounds, repaintRect)) continue;
        HideMouse();
        windows[i]->Shift(delta);
        windows[i]->Draw();
        windows[i]->DrawTitle(false);
        windows[i]->Unshift();
        SetClip(repaintRect);
        ShowMouse();
    }
    SetClip(screenRect);
    windows[windowCount]->Draw();
}

void WindowManager::RedrawAll()
{
    if (windowCount == 0) return;
    HideMouse();
    graph::ClearDevice();
    ShowMouse();
    for (std::uint16_t i = 1; i + 1 <= windowCount; ++i) {
        windows[i]->Draw();
        windows[i]->DrawTitle(false);
    }
    windows[windowCount]->Draw();
}

void WindowManager::Idle()
{
}

void WindowManager::CtrlEscape()
{
    Beep();
}

}  // namespace kirra
