#pragma once

#include <array>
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
// text wider than the box scrolls sideways so the caret stays in view, and
// back again as the text shrinks, so the box is never emptier than the
// text. A press places the caret at the nearest character boundary. The
// caret blinks on the window's ticks (WindowManager::StartTicks with
// blinkMilliseconds) and shows steadily without them.
//
// A part of the text may be selected, from `anchor` to the caret, drawn in
// white on blue as a menu's lit item: Shift with an arrow, Home or End
// stretches it, a drag of the mouse (or Shift with a press) selects what it
// covers, a double click selects a word, Ctrl+A the whole text. Typing,
// Backspace and Delete replace or remove the selection. Ctrl+C and Ctrl+Ins
// copy it to the clipboard, Ctrl+X and Shift+Del cut it, Ctrl+V and
// Shift+Ins paste over it. A paste the field cannot take whole (a character
// it does not take or the PC cannot show, more than fits) beeps and changes
// nothing.
//
// The BIOS gives Shift+Left the code of Right (75 + 2 = 77), so the field
// asks the shift flags which modifier made a key's code.
//
// Every keystroke costs the same however long the text is: the field
// measures only the characters near the box.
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
    // The text, the caret and the selection, besides the control's own.
    void WriteState(StateWriter& state) override;

    // Its own operations, appended in this order.

    // Replaces the text (cut to the maximum) and puts the caret at its end.
    virtual void SetText(std::string_view text);
    // The text as it stands.
    [[nodiscard]] virtual std::string_view Text() const;
    // Inserts or overwrites `c` at the caret, in place of the selection if
    // there is one; false, with a beep, when the filter refuses it or the
    // field is full.
    virtual bool Type(char c);
    // Selects the characters from `from` to `to` (cut to the text); the
    // caret goes to `to`. Equal ends select nothing.
    virtual void Select(std::size_t from, std::size_t to);
    // Where the selection begins: the lesser of anchor and caret.
    [[nodiscard]] virtual std::size_t SelectionStart() const;
    // Where it ends: the greater of the two; equal to SelectionStart when
    // nothing is selected.
    [[nodiscard]] virtual std::size_t SelectionEnd() const;
    // The selected characters.
    [[nodiscard]] virtual std::string_view SelectedText() const;
    // Puts the selection on the clipboard; nothing selected leaves the
    // clipboard as it was.
    virtual void Copy();
    // Copies the selection, then removes it.
    virtual void Cut();
    // Replaces the selection with the clipboard's text (one trailing line
    // break left off); false, with a beep and nothing changed, when the
    // field cannot take it whole.
    virtual bool Paste();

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
    // The other end of the selection; equal to caret when nothing is
    // selected.
    std::size_t anchor = 0;
    // The first character shown at the box's left edge.
    std::size_t scroll = 0;
    // Typing replaces the character at the caret instead of inserting.
    bool overwrite = false;
    // The caret's blink phase: shown when true.
    bool caretOn = true;

private:
    // The modifier that made a key's offset, as the shift flags tell it.
    struct Stroke {
        std::uint16_t scan;  // the key code without its offset
        bool shift;  // a Shift key, and neither Ctrl nor Alt
        bool ctrl;  // Ctrl
        bool alt;  // Alt, and not Ctrl
    };
    [[nodiscard]] static Stroke Decode(const Event& event);
    // Carries out a key other than a typed character; false when the field
    // does not use it.
    bool Command(const Stroke& stroke);
    // Moves the caret to `to`, stretching the selection when `extend`,
    // dropping it otherwise.
    void MoveCaret(std::size_t to, bool extend);
    // Removes the selected characters; false when none were selected.
    bool DeleteSelection();
    // Follows a press to its release: the caret follows the pointer,
    // selecting from where the press was.
    void FollowDrag();
    // The word around boundary `at`: letters and digits, or else the run of
    // other characters there.
    void SelectWordAt(std::size_t at);
    // The boundary nearest the pointer's column `x`.
    [[nodiscard]] std::size_t BoundaryAt(int x) const;
    // Moves `scroll` so the caret lies inside the box and the text fills it.
    void KeepCaretInView();
    [[nodiscard]] int TextRoom() const;
    // The width of one character in the small font.
    [[nodiscard]] int CharWidth(char c) const;
    // The width of the characters from..to, counted no further than past
    // `limit`: the result is exact up to limit, and above it otherwise.
    [[nodiscard]] int WidthOf(std::size_t from, std::size_t to, int limit) const;
    [[nodiscard]] int CaretX() const;

    // Character widths in the small font, measured on first use.
    mutable std::array<std::uint8_t, 256> widths_{};
    mutable bool widthsKnown_ = false;
    // The last press, for telling a double click.
    std::uint64_t lastPressAt_ = 0;
    Point lastPressWhere_{};
    bool pressedBefore_ = false;
    std::string text_;
};

}  // namespace kirra
