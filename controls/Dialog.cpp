#include "controls/Dialog.h"

#include <utility>

#include "controls/Button.h"
#include "input/Input.h"

namespace kirra {

Dialog::Dialog(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2, std::int16_t kind,
               std::string_view caption)
    : Window(x1, y1, x2, y2, kind, caption)
{
    childCount = 0;
    focusIndex = 0;
    // Dialogs lay their children out for a fixed size, so the user may not
    // resize one unless its owner allows it again.
    SetCanResize(false);
}

void Dialog::Insert(std::unique_ptr<Window> child)
{
    // The children live in a fixed array; a child it cannot hold is given
    // back to the heap rather than stored past the end.
    if (child == nullptr || childCount >= childCapacity) {
        Beep();
        return;
    }
    if (childCount != 0 && laidOut_) children[childCount]->DrawTitle(false);
    ++childCount;
    focusIndex = childCount;
    children[childCount] = std::move(child);
    // A dialog that has not been drawn yet has no client area to place the
    // child in, and is not on the screen to draw it on: its first Draw
    // places the children that wait.
    if (!laidOut_) return;
    Window& added = *children[childCount];
    PlaceNew(added);
    added.Draw();
}

void Dialog::PlaceNew(Window& child)
{
    child.SetOwnerRect(client);
    // The child's bounds are still the rectangle relative to the client
    // area that it was built with; cut it to the client area's size.
    Rect r = child.bounds;
    ClampRect(client, r);
    child.SetBounds(r);
    if (PlacesItself(child)) {
        Event placement;
        ClearEvent(placement);
        child.Move(placement);
    } else {
        PlaceAt(child, Rect{static_cast<std::int16_t>(client.x1 + r.x1), static_cast<std::int16_t>(client.y1 + r.y1),
                            static_cast<std::int16_t>(client.x1 + r.x2), static_cast<std::int16_t>(client.y1 + r.y2)});
    }
}

bool Dialog::PlacesItself(Window& child)
{
    // A push button's Move places it from its owner's rectangle. Any other
    // window's Move is the user's drag (a dialog's brings its children
    // along), which would read the event as the start of one: the dialog
    // places such a child itself.
    return dynamic_cast<Button*>(&child) != nullptr;
}

void Dialog::PlaceAt(Window& child, const Rect& target)
{
    const Rect oldClient = child.client;
    child.SetBounds(target);
    child.CalcFrame();
    // A dialog inside a dialog carries its own children along; one not
    // drawn yet places them when it is.
    if (auto* inner = dynamic_cast<Dialog*>(&child)) {
        Event placement;
        ClearEvent(placement);
        inner->PlaceChildren(oldClient, placement);
    }
}

void Dialog::PlaceChildren(const Rect& oldClient, Event& event)
{
    if (!laidOut_) return;
    const int dx = client.x1 - oldClient.x1;
    const int dy = client.y1 - oldClient.y1;
    for (std::uint16_t i = 1; i <= childCount; ++i) {
        Window& child = *children[i];
        child.SetOwnerRect(client);
        if (PlacesItself(child)) {
            child.Move(event);
            continue;
        }
        // The child keeps its place relative to the client area.
        const Rect& b = child.bounds;
        PlaceAt(child, Rect{static_cast<std::int16_t>(b.x1 + dx), static_cast<std::int16_t>(b.y1 + dy),
                            static_cast<std::int16_t>(b.x2 + dx), static_cast<std::int16_t>(b.y2 + dy)});
    }
}

void Dialog::RemoveLast()
{
    if (childCount == 0) return;
    children[childCount].reset();
    --childCount;
    focusIndex = childCount;
}

Window* Dialog::Last()
{
    if (childCount == 0) return nullptr;
    return children[childCount].get();
}

std::uint16_t Dialog::ChildAt(const Point& point)
{
    for (std::uint16_t i = childCount; i >= 1; --i) {
        if (PointInRect(point, children[i]->bounds)) return i;
    }
    return 0;
}

void Dialog::BringToFront(std::uint16_t index)
{
    std::uint16_t k = 1;
    for (std::uint16_t j = 1; j <= childCount; ++j) {
        if (j != index) reorderBuffer[k++] = std::move(children[j]);
    }
    reorderBuffer[childCount] = std::move(children[index]);
    for (k = 1; k <= childCount; ++k) children[k] = std::move(reorderBuffer[k]);
}

void Dialog::Draw()
{
    Window::Draw();
    if (!laidOut_) {
        laidOut_ = true;
        for (std::uint16_t i = 1; i <= childCount; ++i) PlaceNew(*children[i]);
    }
    // Children check their place against the dialog's outer rectangle when
    // they draw; after a redraw none of them shows the active look.
    for (std::uint16_t i = 1; i <= childCount; ++i) {
        children[i]->SetOwnerRect(bounds);
        children[i]->Draw();
        children[i]->DrawTitle(false);
    }
    ShowFocusAgain();
}

void Dialog::Move(Event& event)
{
    const Rect oldClient = client;
    Window::Move(event);
    PlaceChildren(oldClient, event);
}

void Dialog::Maximize(Event& event)
{
    const Rect oldClient = client;
    Window::Maximize(event);
    PlaceChildren(oldClient, event);
}

void Dialog::Restore(Event& event)
{
    const Rect oldClient = client;
    Window::Restore(event);
    PlaceChildren(oldClient, event);
}

void Dialog::Resize(Event& event)
{
    Window::Resize(event);
}

void Dialog::Shift(const Point& delta)
{
    Window::Shift(delta);
    for (std::uint16_t i = 1; i <= childCount; ++i) children[i]->Shift(delta);
}

void Dialog::Unshift()
{
    Window::Unshift();
    for (std::uint16_t i = 1; i <= childCount; ++i) children[i]->Unshift();
}

void Dialog::HandleEvent(Event& event)
{
    Window::HandleEvent(event);
    if (childCount == 0) return;
    if (RouteHotkey(event)) return;

    constexpr std::uint16_t tabKey = 15;
    if (event.keyCode == tabKey) {
        children[childCount]->DrawTitle(false);
        --focusIndex;
        if (focusIndex == 0) focusIndex = childCount;
        if (focusIndex > childCount) focusIndex = 1;
        children[focusIndex]->DrawTitle(true);
        BringToFront(focusIndex);
    }

    if (event.mouseCode == mouseLeftPressed && PointInRect(event.where, bounds)) {
        const std::uint16_t index = ChildAt(event.where);
        if (index != 0) {
            children[childCount]->DrawTitle(false);
            children[index]->Draw();
            BringToFront(index);
            children[childCount]->HandleEvent(event);
        }
    }

    if (event.keyCode != 0) children[childCount]->HandleEvent(event);
}

}  // namespace kirra
