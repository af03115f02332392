#pragma once

#include <compare>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "controls/Control.h"
#include "controls/ScrollBar.h"

namespace kirra {

// A text of many lines in a sunken white box, with a scroll bar along its
// right edge and another along its bottom, and a caret before the
// character it stands at.
//
// Keys: the arrows, Home and End (of the line), PgUp and PgDn (a box's
// height), Ctrl with Home and End (of the text), Ctrl with Left and Right
// (a word at a time) move the caret, and with Shift as well they select
// from where the caret was; Ctrl+A selects the whole text. Typing, Enter
// and Tab replace the selection; Backspace and Del take it away, or the
// character before or at the caret. Ctrl+Z takes the last change back
// (typed characters in a row are one change), Ctrl+Y does it again. A tab
// shows as the spaces to the next stop, every tabSize columns. A press
// places the caret, a drag selects (the text scrolls when the pointer
// leaves the box), a second press on the same word soon after the first
// selects the word. Ctrl+C or Ctrl+Ins copies the selection to the
// clipboard, Ctrl+X or Shift+Del cuts it, Ctrl+V or Shift+Ins pastes over
// it, as one change to undo; the clipboard's line breaks (LF or CR LF)
// become lines, and a text the editor cannot take whole (a character code
// page 437 lacks, a control character other than a tab) beeps and changes
// nothing. The wheel scrolls the view wheelLines lines a notch and leaves
// the caret where it is. A read-only editor moves, selects, copies and
// scrolls, but beeps at a change, and leaves Tab to the form.
//
// The text is a vector of lines, so a change of one line costs the same
// however long the text, and drawing touches only the lines in view.
class TextEditor : public Control {
public:
    // The height of one line.
    static constexpr std::int16_t lineHeight = 12;
    // The scroll bars' thickness.
    static constexpr std::int16_t barWidth = 14;
    // Pixels between the box's edge and the text.
    static constexpr std::int16_t margin = 3;
    // A good period for the caret's blinking.
    static constexpr std::uint32_t blinkMilliseconds = 500;
    // Changes that Ctrl+Z can take back; the oldest are forgotten first.
    static constexpr std::size_t undoCapacity = 1000;
    // Two presses at most this far apart in time make a double press.
    static constexpr std::uint64_t doublePressMilliseconds = 500;
    // Lines the view scrolls for one notch of the wheel.
    static constexpr std::int32_t wheelLines = 3;

    // A place in the text: a line (0 for the first) and a byte in it (0
    // before its first character, its length after the last).
    struct Position {
        // The line, from 0.
        std::size_t line = 0;
        // The byte in the line, from 0.
        std::size_t column = 0;
        // Positions order as they lie in the text.
        friend auto operator<=>(const Position&, const Position&) = default;
    };

    // `x1`..`y2` relative to the form's client area, the bars included.
    TextEditor(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2);

    // The window operations it replaces.

    // Lays the scroll bars out along the right and bottom edges.
    void CalcFrame() override;
    // The lines in view, the caret and the bars.
    void Draw() override;
    // The bars move with the editor.
    void Shift(const Point& delta) override;
    // Back from the shift, the bars too.
    void Unshift() override;
    // Keys and presses with the focus.
    void HandleEvent(Event& event) override;
    // Blinks the caret while the editor has the focus.
    void Tick() override;
    // The caret, the selection, the view and the text's size, with its
    // first line; not the whole text, which may be megabytes.
    void WriteState(StateWriter& state) override;

    // The control operations it replaces.

    // Tab types a tab, unless read-only.
    bool TakesTab() override;
    // The bars go off the screen with the editor.
    void Conceal() override;

    // Its own operations, appended in this order.

    // Replaces the whole text (a line feed ends a line; a carriage return
    // before it is dropped); the caret goes to its start, and nothing is
    // left to undo.
    virtual void SetText(std::string_view text);
    // The whole text, its lines joined by line feeds.
    [[nodiscard]] virtual std::string Text() const;
    // Puts `text` in place of the selection, or at the caret, as typing
    // does, and leaves the caret after it; one change to undo. False, with
    // a beep, when read-only.
    virtual bool Insert(std::string_view text);
    // Takes the last change back; false when there is none.
    virtual bool Undo();
    // Makes the last change taken back again; false when there is none.
    virtual bool Redo();
    // Moves the caret to `to` (kept inside the text); with `extend` the
    // selection runs from where it began, else nothing stays selected.
    virtual void MoveCaret(Position to, bool extend);
    // The selected text, empty when nothing is selected.
    [[nodiscard]] virtual std::string SelectedText() const;
    // How many lines the box shows.
    [[nodiscard]] virtual std::size_t VisibleLines() const;
    // Shows line `line` at the top, kept inside the text.
    virtual void ScrollTo(std::size_t line);
    // Puts the selection on the clipboard; nothing selected leaves the
    // clipboard as it was.
    virtual void Copy();
    // Copies the selection and takes it out, as one change to undo; false,
    // with a beep, when read-only.
    virtual bool Cut();
    // Puts the clipboard's text in place of the selection, as one change to
    // undo; false, with a beep and nothing changed, when read-only or for a
    // text it cannot take whole; false alone for an empty clipboard.
    virtual bool Paste();

    // The text's lines, never empty: an empty text is one empty line.
    std::vector<std::string> lines{std::string()};
    // Where the caret stands.
    Position caret;
    // Where the selection began: nothing is selected when it is the caret.
    Position anchor;
    // The line shown at the top.
    std::size_t top = 0;
    // The first column shown at the left, tabs counted as their spaces.
    std::size_t leftColumn = 0;
    // Columns from one tab stop to the next, at least 1.
    std::size_t tabSize = 8;
    // Changes beep; moving, selecting and scrolling still work.
    bool readOnly = false;
    // Set by every change of the text, cleared by SetText and the program.
    bool modified = false;
    // The caret's blink phase: shown when true.
    bool caretOn = true;
    // Runs after each change of the text the user made.
    std::function<void()> onChange;
    // How a tick puts the editor on the screen again: empty draws it
    // directly; a program whose windows may cover it passes the manager's
    // RepaintWindow.
    std::function<void(TextEditor&)> repaint;
    // The scroll bar along the right edge, by lines.
    ScrollBar vertical;
    // The scroll bar along the bottom edge, by columns.
    ScrollBar horizontal;

private:
    // One change, kept to be taken back: at `at`, `removed` gave way to
    // `inserted`.
    struct Change {
        Position at;
        std::string removed;
        std::string inserted;
        Position caretBefore;
        Position anchorBefore;
        // Typing may still add to it.
        bool open = false;
    };
    // The key and which modifiers the BIOS says were held.
    struct Stroke {
        std::uint16_t key = 0;
        bool shift = false;
        bool ctrl = false;
    };

    // The sunken box the text is in, the bars left out.
    [[nodiscard]] Rect Box() const;
    [[nodiscard]] Rect TextArea() const;
    [[nodiscard]] static Stroke Decode(const Event& event);
    // A line as shown: tabs turned to spaces.
    [[nodiscard]] std::string Shown(std::size_t line) const;
    // The column at which byte `column` of `line` shows.
    [[nodiscard]] std::size_t ShownColumn(std::size_t line, std::size_t column) const;
    // The byte of `line` whose boundary lies nearest `x` pixels right of
    // the text's left edge, the columns before leftColumn counted.
    [[nodiscard]] std::size_t ColumnNear(std::size_t line, int x) const;
    // Pixels from the line's start to byte `column`, as shown.
    [[nodiscard]] int XOf(std::size_t line, std::size_t column) const;
    [[nodiscard]] int CharWidth(unsigned char c) const;
    [[nodiscard]] Position Clamp(Position p) const;
    [[nodiscard]] Position SelectionStart() const;
    [[nodiscard]] Position SelectionEnd() const;
    [[nodiscard]] Position End() const;
    [[nodiscard]] Position WordLeft(Position p) const;
    [[nodiscard]] Position WordRight(Position p) const;
    [[nodiscard]] Position PositionAt(const Point& p) const;
    // Inserts `text` at `p`; returns the position after it.
    Position InsertAt(Position p, std::string_view text);
    // Takes `from`..`to` out of the text and returns it.
    std::string EraseRange(Position from, Position to);
    // Replaces `from`..`to` by `text` as one change to undo.
    void Replace(Position from, Position to, std::string_view text, bool typing);
    // Follows a press to its release, selecting.
    void DragSelect(const Event& start);
    void SelectWordAt(Position p);
    // Moves top and leftColumn so the caret is in view.
    void KeepCaretInView();
    void UpdateBars();
    // Draws lines `first`..`last` (inclusive) where they are in view.
    void DrawLines(std::size_t first, std::size_t last);
    void DrawLine(std::size_t line);
    void DrawCaret();
    // Draws what the last action changed: the whole view when it scrolled,
    // else the lines from `first` to `last`.
    void Refresh(std::size_t first, std::size_t last, std::size_t topBefore, std::size_t leftBefore);
    // Shows the text after Undo or Redo changed it, and tells onChange.
    void ShowHistoryStep(std::size_t topBefore, std::size_t leftBefore);
    // A change of the text was refused.
    bool Refuse();
    // After a key the editor used, the caret shows steady, its blink
    // starting again from the shown phase.
    void ShowCaretSteady();

    std::deque<Change> undo_;
    std::vector<Change> redo_;
    // Pixels right of the line's start that Up and Down keep to.
    int goalX_ = -1;
    // The widest line, in shown columns, as far as it is known.
    std::size_t widest_ = 0;
    // The last press, for telling a double press.
    std::uint64_t lastPressAt_ = 0;
    Position lastPress_{static_cast<std::size_t>(-1), 0};
    // The small font's advances, once measured.
    mutable std::vector<std::uint8_t> widths_;
};

}  // namespace kirra
