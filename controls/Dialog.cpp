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
    if (childCount != 0 && laidOut_ && ChildShown(childCount)) children[childCount]->DrawTitle(false);
    ++childCount;
    focusIndex = childCount;
    children[childCount] = std::move(child);
    // A dialog that has not been drawn yet has no client area to place the
    // child in, and is not on the screen to draw it on: its first Draw
    // places the children that wait.
    if (!laidOut_) return;
    Window& added = *children[childCount];
    PlaceNew(added);
    if (ChildShown(childCount)) added.Draw();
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
    NoteDesign(child);
}

Dialog::Anchoring* Dialog::AnchoringOf(const Window& child)
{
    for (std::uint16_t i = 1; i <= anchoringCount_; ++i) {
        if (anchorings_[i].child == &child) return &anchorings_[i];
    }
    return nullptr;
}

void Dialog::SetAnchors(const Window& child, Anchors anchors)
{
    Anchoring* anchoring = AnchoringOf(child);
    if (anchoring == nullptr) {
        if (anchoringCount_ >= childCapacity) {
            Beep();
            return;
        }
        anchoring = &anchorings_[++anchoringCount_];
        *anchoring = Anchoring{};
        anchoring->child = &child;
    }
    anchoring->anchors = anchors;
    // A child already placed is designed where it is now; one still
    // waiting is designed when the dialog places it.
    if (!laidOut_) return;
    for (std::uint16_t i = 1; i <= childCount; ++i) {
        if (children[i].get() == &child) NoteDesign(*children[i]);
    }
}

void Dialog::NoteDesign(Window& child)
{
    Anchoring* anchoring = AnchoringOf(child);
    if (anchoring == nullptr || anchoring->placed) return;
    const Rect& b = child.bounds;
    anchoring->design = Rect{static_cast<std::int16_t>(b.x1 - client.x1), static_cast<std::int16_t>(b.y1 - client.y1),
                             static_cast<std::int16_t>(b.x2 - client.x1), static_cast<std::int16_t>(b.y2 - client.y1)};
    anchoring->designSize = Point{static_cast<std::int16_t>(client.x2 - client.x1),
                                  static_cast<std::int16_t>(client.y2 - client.y1)};
    anchoring->placed = true;
}

namespace {

// One axis of an anchored child: its two edges at the design size, moved
// by the growth of the client area as the anchors of that axis say.
void FollowAxis(int& low, int& high, int growth, bool nearHeld, bool farHeld)
{
    if (nearHeld && farHeld) high += growth;
    else if (farHeld) {
        low += growth;
        high += growth;
    } else if (!nearHeld) {
        low += growth / 2;
        high += growth / 2;
    }
    // Squeezed below its design size it keeps at least one pixel.
    if (high < low) high = low;
}

}  // namespace

Rect Dialog::Follow(const Anchoring& anchoring) const
{
    const Rect& d = anchoring.design;
    int x1 = d.x1;
    int x2 = d.x2;
    int y1 = d.y1;
    int y2 = d.y2;
    FollowAxis(x1, x2, client.x2 - client.x1 - anchoring.designSize.x, Holds(anchoring.anchors, Anchors::left),
               Holds(anchoring.anchors, Anchors::right));
    FollowAxis(y1, y2, client.y2 - client.y1 - anchoring.designSize.y, Holds(anchoring.anchors, Anchors::top),
               Holds(anchoring.anchors, Anchors::bottom));
    return Rect{static_cast<std::int16_t>(client.x1 + x1), static_cast<std::int16_t>(client.y1 + y1),
                static_cast<std::int16_t>(client.x1 + x2), static_cast<std::int16_t>(client.y1 + y2)};
}

void Dialog::PlaceChild(Window& child, const Rect& target)
{
    if (auto* button = dynamic_cast<Button*>(&child)) {
        // A button keeps its offset from its owner and its size, and
        // places itself from them.
        button->offsetX = static_cast<std::int16_t>(target.x1 - client.x1);
        button->offsetY = static_cast<std::int16_t>(target.y1 - client.y1);
        button->bounds = target;
        Event placement;
        ClearEvent(placement);
        button->Move(placement);
        return;
    }
    PlaceAt(child, target);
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
    // A dialog inside a dialog carries its own children along in its
    // CalcFrame; one not drawn yet places them when it is.
    child.SetBounds(target);
    child.CalcFrame();
}

void Dialog::PlaceChildren(const Rect& oldClient)
{
    if (!laidOut_) return;
    const int dx = client.x1 - oldClient.x1;
    const int dy = client.y1 - oldClient.y1;
    for (std::uint16_t i = 1; i <= childCount; ++i) {
        Window& child = *children[i];
        child.SetOwnerRect(client);
        if (const Anchoring* anchoring = AnchoringOf(child); anchoring != nullptr && anchoring->placed) {
            PlaceChild(child, Follow(*anchoring));
            continue;
        }
        if (PlacesItself(child)) {
            Event placement;
            ClearEvent(placement);
            child.Move(placement);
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
    // The anchoring goes with the child, so that a later window that
    // happens to get its address does not inherit it.
    if (Anchoring* anchoring = AnchoringOf(*children[childCount])) {
        *anchoring = anchorings_[anchoringCount_];
        anchorings_[anchoringCount_--] = Anchoring{};
    }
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
        if (ChildShown(i) && PointInRect(point, children[i]->bounds)) return i;
    }
    return 0;
}

bool Dialog::ChildShown(std::uint16_t) { return true; }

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
        if (!ChildShown(i)) continue;
        children[i]->Draw();
        children[i]->DrawTitle(false);
    }
    ShowFocusAgain();
}

// Every change of the bounds ends in CalcFrame, which places the children
// in the new client area.
void Dialog::Move(Event& event) { Window::Move(event); }

void Dialog::Maximize(Event& event) { Window::Maximize(event); }

void Dialog::Restore(Event& event) { Window::Restore(event); }

void Dialog::Resize(Event& event) { Window::Resize(event); }

void Dialog::CalcFrame()
{
    const Rect oldClient = client;
    Window::CalcFrame();
    if (client != oldClient) PlaceChildren(oldClient);
}

void Dialog::Shift(const Point& delta)
{
    Window::Shift(delta);
    for (std::uint16_t i = 1; i <= childCount; ++i) children[i]->Shift(delta);
}

void Dialog::Unshift()
{
    Window::Unshift();
    // A dialog drawn while shifted handed its children its shifted
    // rectangle to check their place against; they get the real one back,
    // or a button that redraws itself later (its focus given by Tab) finds
    // itself outside it and draws nothing.
    for (std::uint16_t i = 1; i <= childCount; ++i) {
        children[i]->Unshift();
        children[i]->SetOwnerRect(bounds);
    }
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
