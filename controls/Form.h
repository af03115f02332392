#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "controls/Dialog.h"

namespace kirra {

class ActionButton;
class MenuBar;

// A dialog of controls. The focus stays with the child it was given to and
// the children keep the order they were inserted in: Tab moves the focus to
// the next child that can take it in that order, round to the first, and
// Shift+Tab to the one before, round to the last, when the program has not
// kept Shift+Tab as its window switch (the manager's default). A press on a child gives it
// the focus. The focused child gets the keys first; what it leaves, the
// form acts on: Enter presses the default button, Esc runs onCancel, Alt
// with a label's hotkey focuses the labelled control and Alt with a
// button's hotkey presses the button. F10 and Alt with a menu's hotkey
// open the form's menu bar. A right press on a control that has a context
// menu focuses it and opens the menu. The keys the manager reads first
// (Alt+X, the switching key) never reach it. A Tabs child gets Ctrl+Tab and
// its headers' hotkeys wherever the focus is; the children on its hidden
// pages are neither drawn nor focused, and take no press and no label
// hotkey.
class Form : public Dialog {
public:
    // A movable window of frame kind 3, as the dialogs are.
    Form(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2, std::string_view caption);

    // The dialog operations it replaces.

    // Draws the dialog and shows the focus on the focused child again.
    void Draw() override;
    // The keys and presses described above.
    void HandleEvent(Event& event) override;
    // Adds a child at the end of the order; the first child that can take
    // the focus takes it, later ones do not.
    void Insert(std::unique_ptr<Window> child) override;
    // Takes the last child off the page a Tabs put it on, then destroys it.
    void RemoveLast() override;
    // A child on a page of a Tabs is shown while its page is, and the
    // Tabs itself is.
    bool ChildShown(std::uint16_t index) override;

    // Its own operations, appended in this order.

    // Gives the focus to child `index` (1 for the first inserted); a child
    // that cannot take it is passed over.
    virtual void SetFocus(std::uint16_t index);
    // Moves the focus to the next child that can take it.
    virtual void FocusNext();
    // The child with the focus, or nullptr.
    virtual Window* Focused();
    // Whether child `index` may take the focus.
    virtual bool CanFocus(std::uint16_t index);
    // Moves the focus to the previous child that can take it.
    virtual void FocusPrevious();

    // The button that Enter presses when the focus is not on a button.
    ActionButton* defaultButton = nullptr;
    // Runs on Esc.
    std::function<void()> onCancel;

private:
    // Alt with a label's or a button's hotkey; true when one took it.
    bool RouteFormHotkey(Event& event);
    // The form's menu bar, if a child is one.
    MenuBar* FindMenuBar();
    // Whether `child` is shown, asking each Tabs of the form; `depth`
    // bounds the walk through Tabs on the pages of other Tabs.
    bool Shown(const Window& child, std::uint16_t depth);
    // Sets a child's focus mark, drawing it only once the form is shown.
    void Mark(std::uint16_t index, bool active);
    // What a child does as the focus leaves it: a spin box takes its typing.
    void Leave(std::uint16_t index);
    // The keys and presses, before the focus is checked.
    void Route(Event& event);
    // A child disabled while it had the focus (by an action, say) passes
    // it on to the next that can take it, or to none.
    void KeepFocusValid();

    bool drawn_ = false;
};

}  // namespace kirra
