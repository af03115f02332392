#include "manager/WindowManager.h"

#include <algorithm>
#include <functional>
#include <memory>

#include "controls/Dialog.h"
#include "input/Input.h"
#include "platform/console/Console.h"
#include "window/Globals.h"

namespace kirra {

namespace {

// Whether `window` is `held` or a child, at any depth, of it.
bool Holds(const Window& held, const Window* window)
{
    if (&held == window) return true;
    const auto* dialog = dynamic_cast<const Dialog*>(&held);
    if (dialog == nullptr) return false;
    for (const auto& child : dialog->children.Used(dialog->childCount)) {
        if (child != nullptr && Holds(*child, window)) return true;
    }
    return false;
}

}  // namespace

std::uint16_t WindowManager::StackIndexOf(const Window* window) const
{
    if (window == nullptr) return 0;
    for (std::uint16_t i = windowCount; i >= 1; --i) {
        if (windows[i] != nullptr && Holds(*windows[i], window)) return i;
    }
    return 0;
}

bool WindowManager::Contains(const Window* window) const
{
    return StackIndexOf(window) != 0;
}

bool WindowManager::StartTicks(Window& window, std::uint32_t periodMs)
{
    if (!Contains(&window) || !ticks_.Start(window, periodMs, pc::Now())) {
        Beep();
        return false;
    }
    return true;
}

void WindowManager::StopTicks(const Window& window)
{
    ticks_.Stop(&window);
}

void WindowManager::ForgetGoneTicks()
{
    for (std::size_t i = ticks_.count; i >= 1; --i) {
        const Window* window = ticks_.entries[i].window;
        if (!Contains(window)) ticks_.Stop(window);
    }
}

void WindowManager::DeliverTicks()
{
    if (ticks_.count != 0) {
        OneBasedArray<Window*, TickTable::capacity> due{};
        const std::size_t count = ticks_.TakeDue(pc::Now(), due);
        for (Window* window : due.Used(count)) {
            // An earlier tick of this round may have closed a window or
            // stopped a timer; only a window still held and ticking is called.
            if (Contains(window) && ticks_.Has(window)) {
                ++ticksDelivered_;
                window->Tick();
            }
        }
    }
    // The host learns of a change only, so an idle loop costs it nothing.
    const std::uint64_t next = ticks_.NextDue();
    if (next != wakeHint_) {
        wakeHint_ = next;
        pc::WakeBy(next);
    }
}

std::uint64_t WindowManager::TicksDelivered() const { return ticksDelivered_; }

void WindowManager::DeliverDueTicks()
{
    // A control's loop stands where the main loop would be, so the ticks
    // it would deliver between events are delivered here.
    DeliverTicks();
}

void WindowManager::RepaintArea(const Rect& r)
{
    const Rect cut{std::max(r.x1, screenRect.x1), std::max(r.y1, screenRect.y1), std::min(r.x2, screenRect.x2),
                   std::min(r.y2, screenRect.y2)};
    if (cut.x1 > cut.x2 || cut.y1 > cut.y2) return;
    WindowManager::Repaint(cut);
}

bool WindowManager::RunModal(std::unique_ptr<Window> box, const std::function<bool()>& done,
                             const std::function<void()>& closed)
{
    Window* shown = box.get();
    const std::uint8_t switchingBefore = switchingAllowed;
    const std::uint16_t countBefore = windowCount;
    if (!WindowManager::Insert(std::move(box)) || windowCount == countBefore) return false;
    switchingAllowed = 0;

    while (!done()) {
        managerRequest = requestNone;
        Event ev;
        if (!ProgramLoop::Poll(ev)) continue;
        // The program's end chords keep their precedence.
        if (IsEndChord(ev)) {
            EndByChord();
            continue;
        }
        if (ev.mouseCode == mouseLeftPressed && !PointInRect(ev.where, shown->bounds)) {
            Beep();
            Event next;
            do {
                ProgramLoop::Poll(next);
            } while (next.mouseCode != mouseLeftReleased);
            continue;
        }
        shown->HandleEvent(ev);
        // Closed through its system menu.
        if (managerRequest == requestClose && closed) closed();
    }
    managerRequest = requestNone;
    const Rect left = shown->bounds;
    // Anything the box opened over itself is gone by now.
    if (WindowManager::Top() == shown) WindowManager::RemoveTop();
    WindowManager::Repaint(left);
    switchingAllowed = switchingBefore;
    return true;
}

void WindowManager::RepaintWindow(const Window& window, const Rect& r)
{
    const std::uint16_t index = StackIndexOf(&window);
    if (index == 0) return;
    // Only what lies on the window that holds it, and on the screen, can
    // have changed.
    const Rect& holder = windows[index]->bounds;
    const Rect clip{std::max({r.x1, holder.x1, screenRect.x1}), std::max({r.y1, holder.y1, screenRect.y1}),
                    std::min({r.x2, holder.x2, screenRect.x2}), std::min({r.y2, holder.y2, screenRect.y2})};
    if (clip.x1 > clip.x2 || clip.y1 > clip.y2) return;

    // The windows from the changed one up are drawn into the rectangle's
    // viewport in their order, each moved there by its corner and back, as
    // the repaint draws the windows beneath the top one; the top one keeps
    // its active title.
    const Point delta{clip.x1, clip.y1};
    for (std::uint16_t i = index; i <= windowCount; ++i) {
        // A window above that the rectangle does not reach shows nothing of it.
        if (i != index && !Overlap(windows[i]->bounds, clip)) continue;
        SetClip(clip);
        HideMouse();
        windows[i]->Shift(delta);
        windows[i]->Draw();
        if (i != windowCount) windows[i]->DrawTitle(false);
        windows[i]->Unshift();
        ShowMouse();
    }
    SetClip(screenRect);
}

}  // namespace kirra
