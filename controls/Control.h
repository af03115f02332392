#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "controls/MenuItem.h"
#include "input/Event.h"
#include "window/Window.h"

namespace kirra {


// The base of the form controls (edit field, label, check boxes, radio
// buttons, list box, scroll bar, menu bar): a window without a frame, placed
// by its form from a rectangle relative to the form's client area, drawn in
// the bevelled look of the system menu with its small font, and greyed when
// disabled. The form gives and takes the focus through DrawTitle; the
// control keeps it in `focused`, so a repaint draws it again.
//
// A control may have a context menu: a right press on it (its form routes
// the press) opens the menu at the pointer, run as a menu bar's pull-down
// is.
//
// A control that uses a key clears the event's keyCode, so the form does not
// act on it a second time (Enter for the default button, Esc for cancel).
class Control : public Window {
public:
    static constexpr std::uint16_t faceColor = 7;    // the face, light grey
    static constexpr std::uint16_t lightColor = 15;  // the bevel's lit ring
    static constexpr std::uint16_t darkColor = 8;    // the bevel's shaded ring
    static constexpr std::uint16_t textColor = 0;    // the text of an enabled control
    // Text of a disabled control, as the system menu greys its items.
    static constexpr std::uint16_t greyColor = 8;
    static constexpr std::uint16_t fieldColor = 15;       // the inside of a field or list
    static constexpr std::uint16_t chosenColor = 1;       // a list's chosen line
    static constexpr std::uint16_t chosenTextColor = 15;  // the text on the chosen line

    // `x1`..`y2` are relative to the form's client area until it places the
    // control; `caption` is kept as the title.
    Control(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2, std::string_view caption);

    // The window operations every control replaces.

    // The focus: true gives it, false takes it; the control is drawn again.
    void DrawTitle(bool active) override;
    // The client area is the whole control.
    void CalcFrame() override;
    // A control is placed by its form and never dragged by the user: this
    // does nothing.
    void Move(Event& event) override;
    // Whether the control has the focus and is enabled, and the lit item
    // of its context menu while that is open.
    void WriteState(StateWriter& state) override;

    // Its own operations, appended in this order.

    // Whether Tab and a press may give this control the focus.
    virtual bool CanFocus();
    // Enables or greys the control, and draws it again when it is shown.
    virtual void SetEnabled(bool flag);
    // Whether Tab, with the focus here, is the control's own key (a tab
    // typed into a text) rather than the form's step to the next control.
    virtual bool TakesTab();
    // Takes the control off the screen as its form hides it (its page of a
    // Tabs not shown): a change made now draws nothing, and the control is
    // drawn again whole when it is shown.
    virtual void Conceal();
    // Opens the context menu with a corner at `at` (kept inside the
    // screen) and runs it until it closes, then the chosen item's action;
    // a disabled control or one without a menu does nothing. The right
    // button's press opened it: its release chooses the item it is over,
    // and the press does nothing more once the menu is closed.
    virtual void OpenContextMenu(const Point& at);

    // The control has the focus and shows it.
    bool focused = false;
    // A disabled control is greyed and takes neither focus nor input.
    bool enabled = true;
    // The context menu's items, top to bottom; none when empty.
    std::vector<MenuItem> contextMenu;

protected:
    // Follows a left press to its release: the driver reports a held
    // button on every poll, and a control acts once per press. Returns the
    // release's place.
    static Point WaitForRelease();
    // Draws the dotted focus rectangle just inside `r` when focused.
    void DrawFocus(const Rect& r) const;
    // The colour of the control's text: black, or grey when disabled.
    [[nodiscard]] std::uint16_t InkColor() const;
    // Set by the first Draw; before it the control is not on the screen.
    bool shown_ = false;

private:
    // The context menu is open, its lit item `contextLit_`.
    bool contextOpen_ = false;
    std::size_t contextLit_ = 0;
};

}  // namespace kirra
