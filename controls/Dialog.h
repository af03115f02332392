#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "controls/Anchors.h"
#include "input/OneBasedArray.h"
#include "window/Window.h"

namespace kirra {

// A window that holds child windows inside its client area: it draws them
// after its own frame, carries them along when it moves, passes the focus
// among them with Tab and routes presses and keys to them. The last child is
// the active one. The children are placed again whenever the client area
// changes (a move, a maximize, a restore, a resize by the frame): each one
// keeps its place from the client area's top-left corner, or follows the
// edges it was anchored to (SetAnchors).
class Dialog : public Window {
public:
    // The most children a dialog holds.
    static constexpr std::size_t childCapacity = 30;

    // A dialog covering (x1, y1)-(x2, y2) with the title `caption` and no child.
    Dialog(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2, std::int16_t kind,
           std::string_view caption);

    // The window operations the dialog extends.

    void Maximize(Event& event) override;
    void Restore(Event& event) override;
    // The frame as the window's, then the children placed in the new
    // client area when it changed.
    void CalcFrame() override;
    void Draw() override;
    void Resize(Event& event) override;
    void Shift(const Point& delta) override;
    void Unshift() override;
    void Move(Event& event) override;
    void HandleEvent(Event& event) override;

    // Its own operations, appended in this order.

    // Takes ownership of `child`, places it in the client area from its
    // client-relative rectangle and draws it; any window type may be a
    // child, a dialog too. A child inserted before the dialog has been drawn
    // waits, and the dialog's first Draw places it. A full dialog, or no
    // child at all, is refused with a beep; a refused child is released.
    virtual void Insert(std::unique_ptr<Window> child);
    // Destroys the last (active) child; the focus goes to the new last one.
    virtual void RemoveLast();
    // The last (active) child, or nullptr without children.
    virtual Window* Last();
    // Position of the topmost child whose bounds contain `point`, or 0.
    virtual std::uint16_t ChildAt(const Point& point);
    // Makes the child at `index` the last one, the others keeping their order.
    virtual void BringToFront(std::uint16_t index);
    // Makes `child` (held by this dialog, or about to be inserted) follow
    // the client area's size by `anchors` from its place at the size the
    // client area has when the child is placed; a dialog the user may
    // resize lays it out again on every change. A full table of anchored
    // children refuses with a beep.
    virtual void SetAnchors(const Window& child, Anchors anchors);
    // Whether child `index` is on the screen when the dialog is: Draw
    // draws, and ChildAt finds, only the children shown. Every child is
    // here; a form hides those on a page not shown.
    virtual bool ChildShown(std::uint16_t index);

    std::uint16_t childCount = 0;  // children held, counted from 1
    std::uint16_t focusIndex = 0;  // the position of the child with the focus, 0 for none
    OneBasedArray<std::unique_ptr<Window>, childCapacity> children{};  // the children, the active one last
    // Scratch space of BringToFront; holds nothing between calls.
    OneBasedArray<std::unique_ptr<Window>, childCapacity> reorderBuffer{};

private:
    // A child that follows the client area's edges: its rectangle relative
    // to the client area when it was placed, and that client area's size.
    struct Anchoring {
        const Window* child = nullptr;
        Anchors anchors = Anchors::none;
        bool placed = false;
        Rect design{};
        Point designSize{};
    };
    // The anchoring of `child`, or nullptr when it keeps its place.
    Anchoring* AnchoringOf(const Window& child);
    // Where an anchored child goes in the current client area.
    [[nodiscard]] Rect Follow(const Anchoring& anchoring) const;
    // Notes an anchored child's rectangle relative to the client area as
    // its design, once it is placed.
    void NoteDesign(Window& child);

    // Places a child just inserted from its client-relative rectangle, cut
    // to the client area.
    void PlaceNew(Window& child);
    // Places the children again after the client area changed from oldClient.
    void PlaceChildren(const Rect& oldClient);
    // Puts a child at `target`, a button through its own Move.
    void PlaceChild(Window& child, const Rect& target);
    // Puts a child that the dialog places itself at `target`, with what it holds.
    static void PlaceAt(Window& child, const Rect& target);
    // Whether the child's own Move places it from its owner's rectangle.
    static bool PlacesItself(Window& child);

    // Set by the first Draw, which lays the frame out and places the
    // children inserted before it.
    bool laidOut_ = false;
    // The children that follow the client area's edges, counted from 1.
    OneBasedArray<Anchoring, childCapacity> anchorings_{};
    std::uint16_t anchoringCount_ = 0;
    // Alt with the hotkey of a child ActionButton: that button becomes the
    // active child and is handed the key. True when one took it.
    bool RouteHotkey(Event& event);
    // A redraw draws every child inactive; an ActionButton keeps its focus
    // as a field, and the active one is drawn with it again.
    void ShowFocusAgain();
};

}  // namespace kirra
