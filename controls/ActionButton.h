#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string_view>

#include "controls/Button.h"

namespace kirra {

// A push button that does something: its action runs once per click
// released over it (the press may wander off and come back; released
// elsewhere it does nothing), once per Enter or Space while it has the
// focus, and once per Alt with its hotkey, the character after the "&" of
// its caption, which its dialog hands it wherever the focus is. Holding the
// button down never repeats the action.
//
// It lives in a Dialog. The focus is the dialog's active child (the last
// one, which gets the keys); the button shows it as a dotted rectangle
// inside its face, drawn from its `focused` field, so a repaint shows it
// again. The hotkey's character is underlined.
class ActionButton : public Button {
public:
    // A raised look two pixels deep with the face light grey, as the
    // system menu's panels.
    static constexpr std::int16_t bevelDepth = 2;

    // `x1`..`y2` are relative to the dialog's client area, as for Button;
    // an "&" in `caption` marks the hotkey. `action` may be empty.
    ActionButton(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2, std::string_view caption,
                 std::function<void()> action);

    // The window operations it replaces.

    // Paints the raised look from the fields: caption, hotkey mark, focus.
    void Draw() override;
    // The dialog's way of giving (true) and taking (false) the focus.
    void DrawTitle(bool active) override;
    // A press followed to its release, Enter, Space and Alt with the hotkey.
    void HandleEvent(Event& event) override;
    // Whether the button has the focus.
    void WriteState(StateWriter& state) override;

    // Its own operations, appended in this order.

    // Runs the action as a key does: the sunken look for a moment, then the
    // raised one, then the action, last (it may close the dialog).
    virtual void Press();

    // What the button does; called with the button settled, nothing of it
    // is touched afterwards.
    std::function<void()> action;
    // The button has the focus and shows it.
    bool focused = true;

private:
    // Follows a left press until the release, sunken while the pointer is
    // over the button; true when it was released over it.
    bool FollowPress();
    [[nodiscard]] bool IsActionKey(const Event& event) const;
    [[nodiscard]] bool Drawable() const;
    void DrawMarks();

    // Where the hotkey's character stands in the caption, npos for none.
    std::size_t hotkeyAt_ = std::string_view::npos;
};

}  // namespace kirra
