#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "controls/Control.h"

namespace kirra {

// A one-line text field: a sunken white box with the text in black and a
// caret before the character it stands at. Typing inserts at the caret (or
// overwrites, after Insert toggles that); Left, Right, Home and End move
// the caret, Backspace and Delete remove the character before or at it. A
// text wider than the box scrolls sideways so the caret stays in view. A
// press places the caret at the nearest character boundary. The caret
// blinks on the window's ticks (WindowManager::StartTicks with
// blinkMilliseconds) and shows steadily without them.
//
// Shift with an arrow or Home or End moves as the key alone does: the
// BIOS gives Shift+Left the code of Right (75 + 2 = 77), so the field asks
// the shift flags which key it was.
class EditField : public Control {
public:
    // The toolkit's string limit.
    static constexpr std::size_t capacity = 255;
    // A good period for the caret's blinking.
    static constexpr std::uint32_t blinkMilliseconds = 500;
    // Pixels between the box's edge and the text.
    static constexpr std::int16_t margin = 4;

    // `x1`..`y2` relative to the form's client area; `maximum` is cut to
    // capacity.
    EditField(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2, std::size_t maximum = capacity);

    // The window operations it replaces.

    void Draw() override;
    // Keys and presses with the focus.
    void HandleEvent(Event& event) override;
    // Blinks the caret while the field has the focus.
    void Tick() override;
    // The text and the caret, besides the control's own.
    void WriteState(StateWriter& state) override;

    // Its own operations, appended in this order.

    // Replaces the text (cut to the maximum) and puts the caret at its end.
    virtual void SetText(std::string_view text);
    // The text as it stands.
    [[nodiscard]] virtual std::string_view Text() const;
    // Inserts or overwrites `c` at the caret; false, with a beep, when the
    // filter refuses it or the field is full.
    virtual bool Type(char c);

    // How a tick puts the field on the screen again: empty draws it
    // directly, which suits a window that stays on top; a program whose
    // windows may cover it passes the manager's RepaintWindow, so the caret
    // blinks only where the field shows.
    std::function<void(EditField&)> repaint;
    // Characters that the field takes; empty takes every printable one.
    // A refused character beeps and changes nothing.
    std::function<bool(char)> accepts;
    // The most characters the text may hold (at most capacity).
    std::size_t maxLength = capacity;
    // Where the caret stands: 0 before the first character, the text's
    // length after the last.
    std::size_t caret = 0;
    // The first character shown at the box's left edge.
    std::size_t scroll = 0;
    // Typing replaces the character at the caret instead of inserting.
    bool overwrite = false;
    // The caret's blink phase: shown when true.
    bool caretOn = true;

private:
    // The key as struck without Shift: Shift+Left's code is Right's.
    [[nodiscard]] static std::uint16_t BaseKey(const Event& event);
    // Moves `scroll` so the caret lies inside the box.
    void KeepCaretInView();
    [[nodiscard]] int TextRoom() const;
    [[nodiscard]] int WidthOf(std::size_t from, std::size_t to) const;
    [[nodiscard]] int CaretX() const;

    std::string text_;
};

}  // namespace kirra
