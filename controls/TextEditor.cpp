/*
 * Keeps a text as a list of lines without their breaks and lets the user edit, select, scroll and
 * undo in it. HandleEvent decodes a key or press, then moves the caret through MoveCaret or
 * changes the text through Replace, which erases, inserts and records the change for Undo. After a
 * change the order is fixed: KeepCaretInView sets top and leftColumn, UpdateBars copies them to
 * the scroll bars, and Refresh draws either the lines touched or the whole box. Caret and anchor
 * count bytes in a line, while leftColumn and the drawing count shown columns, with tabs expanded.
 * Much of the code takes lines.size() - 1, so the list must hold at least one line.
 */
#include "controls/TextEditor.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <optional>
#include <utility>

#include "controls/GraphicsScope.h"
#include "input/Input.h"
#include "input/Keys.h"
#include "platform/clipboard/Clipboard.h"
#include "platform/console/Console.h"
#include "platform/graph/Graph.h"
#include "window/StateWriter.h"

namespace kirra {

namespace {

// Arithmetic on 16-bit coordinates yields int, and a braced Rect refuses to narrow it back by
// itself, hence the cast. It checks no range.
std::int16_t S16(int v) { return static_cast<std::int16_t>(v); }

// The BIOS's own scan codes for the cursor keys with Ctrl.
constexpr std::uint16_t ctrlLeftScan = 115;
constexpr std::uint16_t ctrlRightScan = 116;
constexpr std::uint16_t ctrlEndScan = 117;
constexpr std::uint16_t ctrlPgDnScan = 118;
constexpr std::uint16_t ctrlHomeScan = 119;
constexpr std::uint16_t ctrlPgUpScan = 132;
constexpr std::uint16_t ctrlUpScan = 141;
constexpr std::uint16_t ctrlDownScan = 145;
constexpr std::uint16_t ctrlInsScan = 146;
constexpr std::uint16_t ctrlDelScan = 147;

// The key a BIOS code with Ctrl stands for, or the code itself.
std::uint16_t UnCtrl(std::uint16_t scan)
{
    // Expects a code with Ctrl's offset of 4 already taken off by Decode: Ctrl+Left comes as 119,
    // is looked up as 115 and gives keys::Left. Letters with Ctrl are not in the table and pass
    // through as they are.
    switch (scan) {
    case ctrlLeftScan: return keys::Left;
    case ctrlRightScan: return keys::Right;
    case ctrlEndScan: return keys::End;
    case ctrlPgDnScan: return keys::PgDn;
    case ctrlHomeScan: return keys::Home;
    case ctrlPgUpScan: return keys::PgUp;
    case ctrlUpScan: return keys::Up;
    case ctrlDownScan: return keys::Down;
    case ctrlInsScan: return keys::Ins;
    case ctrlDelScan: return keys::Del;
    default: return scan;
    }
}

// isalnum is undefined for a negative value, so a byte over 127 must go through unsigned char
// first.
bool IsWordChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_'; }

// The position after `text` inserted at `p`.
TextEditor::Position After(TextEditor::Position p, std::string_view text)
{
    // Inserting "ab\ncde" at {2, 5} finds the last break at 2 and counts one break, so the end is
    // {3, 6 - 2 - 1} = {3, 3}. Undo and Redo find the range to erase this way, so the result must
    // agree with what InsertAt returns.
    const std::size_t lastBreak = text.rfind('\n');
    if (lastBreak == std::string_view::npos) return {p.line, p.column + text.size()};
    const auto breaks = static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
    return {p.line + breaks, text.size() - lastBreak - 1};
}

}  // namespace

// The bars take the right and bottom edges and leave a corner square, which Draw fills. CalcFrame
// repeats these formulas, so change both together.
TextEditor::TextEditor(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2)
    : Control(x1, y1, x2, y2, ""),
      vertical(S16(x2 - barWidth), y1, x2, S16(y2 - barWidth)),
      horizontal(x1, S16(y2 - barWidth), S16(x2 - barWidth - 1), y2, ScrollBar::Orientation::horizontal)
{
    // Both callbacks capture `this`, so the editor must stay at its address while the bars can
    // call them. They move the view only; the caret keeps its place and may go out of sight.
    vertical.onChange = [this](std::int32_t v) {
        top = static_cast<std::size_t>(v);
        if (shown_) Draw();
    };
    horizontal.onChange = [this](std::int32_t v) {
        leftColumn = static_cast<std::size_t>(v);
        if (shown_) Draw();
    };
    vertical.wheelStep = wheelLines;
    // This needs the font already: UpdateBars asks CharWidth for the width of 'n', and the first
    // such call measures the whole table.
    UpdateBars();
}

// The bars are placed anew from the editor's bounds, so they follow when those have changed. The
// base class goes first, as the formulas read `bounds`.
void TextEditor::CalcFrame()
{
    Control::CalcFrame();
    vertical.SetBounds(Rect{S16(bounds.x2 - barWidth), bounds.y1, bounds.x2, S16(bounds.y2 - barWidth)});
    vertical.CalcFrame();
    horizontal.SetBounds(Rect{bounds.x1, S16(bounds.y2 - barWidth), S16(bounds.x2 - barWidth - 1), bounds.y2});
    horizontal.CalcFrame();
}

// The bars hold bounds of their own, so each shift must reach them too, or they would be drawn and
// pressed at the old place. Unshift has to stay its counterpart.
void TextEditor::Shift(const Point& delta)
{
    Control::Shift(delta);
    vertical.Shift(delta);
    horizontal.Shift(delta);
}

void TextEditor::Unshift()
{
    Control::Unshift();
    vertical.Unshift();
    horizontal.Unshift();
}

// What the bars leave of the bounds: one pixel left of the vertical bar and one above the
// horizontal bar.
Rect TextEditor::Box() const { return Rect{bounds.x1, bounds.y1, S16(bounds.x2 - barWidth - 1), S16(bounds.y2 - barWidth - 1)}; }

// Two pixels inside Box on each side, for the bevel and the focus mark, and `margin` more at the
// left and right. DrawLine adds the margins back when it clears a line.
Rect TextEditor::TextArea() const
{
    return Rect{S16(bounds.x1 + 2 + margin), S16(bounds.y1 + 2), S16(bounds.x2 - barWidth - 3 - margin),
                S16(bounds.y2 - barWidth - 3)};
}

// Counts whole lines only. The minimum of 1 holds for a box too low for a line, so that top +
// visible - 1 in DrawLines cannot fall below top.
std::size_t TextEditor::VisibleLines() const
{
    const Rect r = TextArea();
    return static_cast<std::size_t>(std::max(1, (r.y2 - r.y1 + 1) / lineHeight));
}

// The table has an entry for each byte value, and a width is stored in one byte, so anything wider
// than 255 pixels counts as 255.
int TextEditor::CharWidth(unsigned char c) const
{
    if (widths_.empty()) {
        // Measured once in the font every control writes with; a glyph's
        // advance does not depend on its neighbours.
        GraphicsScope scope;
        widths_.resize(256);
        for (int i = 0; i < 256; ++i) {
            const char ch = static_cast<char>(i);
            widths_[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(std::clamp(graph::TextWidth(std::string_view(&ch, 1)), 0, 255));
        }
    }
    return widths_[c];
}

// A tab fills up to the next multiple of tabSize: with 4, "ab\tc" gets 4 - 2 % 4 = 2 spaces and
// shows 'c' in column 4, while a tab standing at column 4 gets four. A tabSize of 0 counts as 1,
// which keeps the modulo from dividing by zero.
std::string TextEditor::Shown(std::size_t line) const
{
    const std::size_t stop = std::max<std::size_t>(1, tabSize);
    std::string out;
    out.reserve(lines[line].size());
    for (const char c : lines[line]) {
        if (c == '\t') out.append(stop - out.size() % stop, ' ');
        else out.push_back(c);
    }
    return out;
}

// Turns a byte column into a shown one with Shown's tab rule, without building the string: in
// "a\tb" with tabSize 4, column 2 gives 1, then 1 + 4 - 1 = 4. A column past the end counts as the
// end. Shown, XOf and ColumnNear must keep the same rule, or caret, selection and mouse would
// disagree with the text drawn.
std::size_t TextEditor::ShownColumn(std::size_t line, std::size_t column) const
{
    const std::size_t stop = std::max<std::size_t>(1, tabSize);
    const std::string& s = lines[line];
    std::size_t shown = 0;
    for (std::size_t i = 0; i < column && i < s.size(); ++i) shown = s[i] == '\t' ? shown + stop - shown % stop : shown + 1;
    return shown;
}

// Pixels from the start of the line, not from the left edge of the view; DrawCaret takes off what
// is scrolled out. A tab is as wide as the spaces it is shown as.
int TextEditor::XOf(std::size_t line, std::size_t column) const
{
    const std::size_t stop = std::max<std::size_t>(1, tabSize);
    const std::string& s = lines[line];
    std::size_t shown = 0;
    int x = 0;
    for (std::size_t i = 0; i < column && i < s.size(); ++i) {
        const std::size_t next = s[i] == '\t' ? shown + stop - shown % stop : shown + 1;
        x += s[i] == '\t' ? static_cast<int>(next - shown) * CharWidth(' ') : CharWidth(static_cast<unsigned char>(s[i]));
        shown = next;
    }
    return x;
}

// The inverse of XOf, rounding to the nearer gap between characters. For a first character 6
// pixels wide the limit is (6 + 1) / 2 = 3, so x = 2 gives column 0 and x = 3 gives column 1. A
// negative x gives 0, and one past the text gives the line's end.
std::size_t TextEditor::ColumnNear(std::size_t line, int x) const
{
    const std::string& s = lines[line];
    const std::size_t stop = std::max<std::size_t>(1, tabSize);
    std::size_t shown = 0;
    int at = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const std::size_t next = s[i] == '\t' ? shown + stop - shown % stop : shown + 1;
        const int w = s[i] == '\t' ? static_cast<int>(next - shown) * CharWidth(' ') : CharWidth(static_cast<unsigned char>(s[i]));
        if (x < at + (w + 1) / 2) return i;
        at += w;
        shown = next;
    }
    return s.size();
}

// The line is limited first, because the column's limit is the length of that line.
TextEditor::Position TextEditor::Clamp(Position p) const
{
    p.line = std::min(p.line, lines.size() - 1);
    p.column = std::min(p.column, lines[p.line].size());
    return p;
}

// The selection has no state of its own: it is what lies between caret and anchor, whichever comes
// first, and nothing is selected when they are equal.
TextEditor::Position TextEditor::SelectionStart() const { return std::min(caret, anchor); }
TextEditor::Position TextEditor::SelectionEnd() const { return std::max(caret, anchor); }
TextEditor::Position TextEditor::End() const { return {lines.size() - 1, lines.back().size()}; }

std::string TextEditor::Text() const
{
    // One break between each two lines, hence the count less one: "ab" and "c" take 1 + 2 + 1 = 4
    // bytes as "ab\nc".
    std::size_t size = lines.size() - 1;
    for (const std::string& l : lines) size += l.size();
    std::string out;
    out.reserve(size);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i > 0) out.push_back('\n');
        out += lines[i];
    }
    return out;
}

// Replaces the whole text and starts afresh: caret at the start, no history, not modified, and
// onChange is not called. `text` must not be a view into the editor's own lines, as they are
// emptied before it is read.
void TextEditor::SetText(std::string_view text)
{
    lines.assign(1, std::string());
    widest_ = 0;
    for (std::size_t from = 0;;) {
        const std::size_t end = text.find('\n', from);
        std::string_view line = text.substr(from, end == std::string_view::npos ? std::string_view::npos : end - from);
        // Only a CR right before a break belongs to the line's end; one at the very end of the
        // text stays in the line.
        if (!line.empty() && line.back() == '\r' && end != std::string_view::npos) line.remove_suffix(1);
        lines.back().assign(line);
        widest_ = std::max(widest_, ShownColumn(lines.size() - 1, lines.back().size()));
        if (end == std::string_view::npos) break;
        // Each break opens a new line, so a text ending in one gets an empty last line: "a\r\nb\n"
        // becomes "a", "b" and "".
        lines.emplace_back();
        from = end + 1;
    }
    caret = anchor = Position{};
    top = leftColumn = 0;
    goalX_ = -1;
    // The recorded positions fit only the text that was just replaced, so both stacks must go.
    undo_.clear();
    redo_.clear();
    modified = false;
    UpdateBars();
    if (shown_) Draw();
}

// Changes the lines and nothing else: no caret, history or drawing. It returns the place right
// after the inserted text. With "ab", inserting "x\ny\nz" at {0, 1} makes the lines "ax", "y" and
// "zb" and returns {2, 1}.
TextEditor::Position TextEditor::InsertAt(Position p, std::string_view text)
{
    p = Clamp(p);
    const std::size_t firstBreak = text.find('\n');
    if (firstBreak == std::string_view::npos) {
        lines[p.line].insert(p.column, text);
        widest_ = std::max(widest_, ShownColumn(p.line, lines[p.line].size()));
        return {p.line, p.column + text.size()};
    }
    // The line is cut at the place; the text's first part ends its head,
    // its last part starts its tail, and whole lines go between, all
    // inserted at once.
    std::string tail = lines[p.line].substr(p.column);
    lines[p.line].erase(p.column);
    lines[p.line].append(text.substr(0, firstBreak));
    std::vector<std::string> middle;
    std::size_t from = firstBreak + 1;
    for (;;) {
        const std::size_t end = text.find('\n', from);
        if (end == std::string_view::npos) break;
        middle.emplace_back(text.substr(from, end - from));
        from = end + 1;
    }
    std::string last(text.substr(from));
    // Taken before the tail is joined on, since the caret belongs between the inserted text and
    // the tail.
    const std::size_t lastColumn = last.size();
    last += tail;
    middle.push_back(std::move(last));
    const std::size_t added = middle.size();
    lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(p.line + 1), std::make_move_iterator(middle.begin()),
                 std::make_move_iterator(middle.end()));
    // The cut line, the whole lines between and the joined last line may each be the widest now.
    for (std::size_t i = p.line; i <= p.line + added; ++i) widest_ = std::max(widest_, ShownColumn(i, lines[i].size()));
    return {p.line + added, lastColumn};
}

// Returns what it took out with '\n' between the lines, the form InsertAt takes to put it back.
// From "abc", "def", "ghi", the range {0, 1} to {2, 1} returns "bc\ndef\ng" and leaves "ahi". The
// ends may come in either order. widest_ is not lowered, so the horizontal bar may keep a range
// wider than the text now needs.
std::string TextEditor::EraseRange(Position from, Position to)
{
    from = Clamp(from);
    to = Clamp(to);
    if (to < from) std::swap(from, to);
    if (from.line == to.line) {
        std::string removed = lines[from.line].substr(from.column, to.column - from.column);
        lines[from.line].erase(from.column, to.column - from.column);
        return removed;
    }
    std::string removed = lines[from.line].substr(from.column);
    for (std::size_t i = from.line + 1; i < to.line; ++i) {
        removed.push_back('\n');
        removed += lines[i];
    }
    removed.push_back('\n');
    removed.append(lines[to.line], 0, to.column);
    lines[from.line].erase(from.column);
    lines[from.line].append(lines[to.line], to.column, std::string::npos);
    lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(from.line + 1), lines.begin() + static_cast<std::ptrdiff_t>(to.line + 1));
    return removed;
}

// Makes one change and records it, but neither scrolls nor draws: the caller goes on with
// KeepCaretInView, UpdateBars and Refresh, and must save top, leftColumn and the first line
// touched beforehand. Undo and Redo do not come through here, as they would record themselves and
// clear the redo stack.
void TextEditor::Replace(Position from, Position to, std::string_view text, bool typing)
{
    from = Clamp(from);
    to = Clamp(to);
    if (to < from) std::swap(from, to);
    const Position caretBefore = caret;
    const Position anchorBefore = anchor;
    std::string removed = EraseRange(from, to);
    const Position end = InsertAt(from, text);
    // Changes taken back earlier hold positions in a text that no longer exists after this edit.
    redo_.clear();
    // Typed characters in a row, with nothing selected, are one change.
    Change* last = undo_.empty() ? nullptr : &undo_.back();
    // The new character must stand right where the last change ended. After "a" typed at {0, 0},
    // After gives {0, 1}, so a "b" typed there is added and one Undo takes back "ab". A replaced
    // selection, a line break or a closed change starts a new entry.
    if (typing && removed.empty() && last != nullptr && last->open && last->removed.empty() &&
        After(last->at, last->inserted) == from && text.find('\n') == std::string_view::npos) {
        last->inserted += text;
    } else {
        if (last != nullptr) last->open = false;
        undo_.push_back(Change{from, std::move(removed), std::string(text), caretBefore, anchorBefore, typing});
        // The oldest change is dropped, so a long session can be undone only as far back as
        // undoCapacity.
        if (undo_.size() > undoCapacity) undo_.pop_front();
    }
    caret = anchor = end;
    goalX_ = -1;
    modified = true;
    if (onChange) onChange();
}

// Returns false so that a caller can beep and report failure in one statement.
bool TextEditor::Refuse()
{
    Beep();
    return false;
}

bool TextEditor::Insert(std::string_view text)
{
    if (readOnly) return Refuse();
    const std::size_t topBefore = top;
    const std::size_t leftBefore = leftColumn;
    // Read before Replace, which moves both caret and anchor to the end of the new text.
    const std::size_t first = SelectionStart().line;
    const std::size_t linesBefore = lines.size();
    Replace(SelectionStart(), SelectionEnd(), text, false);
    if (!undo_.empty()) undo_.back().open = false;
    KeepCaretInView();
    UpdateBars();
    // Lines gained or lost move every line below: the rest of the view.
    Refresh(first, lines.size() == linesBefore ? caret.line : top + VisibleLines(), topBefore, leftBefore);
    return true;
}

// The common end of Undo and Redo. Either one counts as a modification, and onChange is told last,
// when text, caret and view agree.
void TextEditor::ShowHistoryStep(std::size_t topBefore, std::size_t leftBefore)
{
    goalX_ = -1;
    modified = true;
    KeepCaretInView();
    UpdateBars();
    // A change taken back or made again may have lost lines: the whole view.
    Refresh(0, top + VisibleLines(), topBefore, leftBefore);
    if (onChange) onChange();
}

// Entries must be taken back strictly from the newest, since each position is valid only in the
// text as it was right after that change. The inserted text is erased first and the removed text
// put in its place, then caret and anchor return to where they stood, with any selection. Unlike
// Insert it does not beep on failure; the key handler does.
bool TextEditor::Undo()
{
    if (undo_.empty() || readOnly) return false;
    Change c = std::move(undo_.back());
    undo_.pop_back();
    const std::size_t topBefore = top;
    const std::size_t leftBefore = leftColumn;
    EraseRange(c.at, After(c.at, c.inserted));
    InsertAt(c.at, c.removed);
    caret = Clamp(c.caretBefore);
    anchor = Clamp(c.anchorBefore);
    // Without this, a typed change that is made again could be joined by the next character typed.
    c.open = false;
    redo_.push_back(std::move(c));
    ShowHistoryStep(topBefore, leftBefore);
    return true;
}

// The mirror of Undo, except that the caret ends after the inserted text with nothing selected. No
// capacity check is needed: each entry here came off undo_, so the two stacks together stay within
// undoCapacity.
bool TextEditor::Redo()
{
    if (redo_.empty() || readOnly) return false;
    Change c = std::move(redo_.back());
    redo_.pop_back();
    const std::size_t topBefore = top;
    const std::size_t leftBefore = leftColumn;
    EraseRange(c.at, After(c.at, c.removed));
    caret = anchor = InsertAt(c.at, c.inserted);
    undo_.push_back(std::move(c));
    ShowHistoryStep(topBefore, leftBefore);
    return true;
}

// Joins the lines the way EraseRange does, but leaves the text alone.
std::string TextEditor::SelectedText() const
{
    const Position from = SelectionStart();
    const Position to = SelectionEnd();
    if (from == to) return {};
    if (from.line == to.line) return lines[from.line].substr(from.column, to.column - from.column);
    std::string out = lines[from.line].substr(from.column);
    for (std::size_t i = from.line + 1; i < to.line; ++i) {
        out.push_back('\n');
        out += lines[i];
    }
    out.push_back('\n');
    out.append(lines[to.line], 0, to.column);
    return out;
}

// With `extend` the anchor stays and the selection grows or shrinks to the new caret; otherwise
// the anchor follows and the selection is gone. `to` may lie outside the text, as it is clamped.
void TextEditor::MoveCaret(Position to, bool extend)
{
    const std::size_t topBefore = top;
    const std::size_t leftBefore = leftColumn;
    // The lines of the old selection are remembered and joined below with those of the new one, so
    // a highlight that goes away is drawn over as well.
    const std::size_t before = std::min(SelectionStart().line, caret.line);
    const std::size_t beforeEnd = std::max(SelectionEnd().line, caret.line);
    caret = Clamp(to);
    if (!extend) anchor = caret;
    // Ends the run of typed characters, so that typing after a move is a separate step for Undo
    // even if the caret came back to the same place.
    if (!undo_.empty()) undo_.back().open = false;
    KeepCaretInView();
    UpdateBars();
    caretOn = true;
    Refresh(std::min(before, std::min(caret.line, anchor.line)), std::max(beforeEnd, std::max(caret.line, anchor.line)),
            topBefore, leftBefore);
}

// The first line is limited so that the last page stays full: with 100 lines and 20 visible, top
// is at most 80. The caret stays where it is, and drawing is left to the caller.
void TextEditor::ScrollTo(std::size_t line)
{
    const std::size_t visible = VisibleLines();
    const std::size_t last = lines.size() > visible ? lines.size() - visible : 0;
    top = std::min(line, last);
    UpdateBars();
}

// With nothing selected the clipboard keeps what it holds.
void TextEditor::Copy()
{
    if (caret != anchor) pc::WriteClipboard(SelectedText());
}

bool TextEditor::Cut()
{
    // Tested before Copy, so a refused cut leaves the clipboard as it was.
    if (readOnly) return Refuse();
    if (caret == anchor) return false;
    Copy();
    // Inserting nothing over the selection deletes it as one change that Undo can take back.
    return Insert("");
}

bool TextEditor::Paste()
{
    if (readOnly) return Refuse();
    // Nothing at all: a character the PC has no byte for.
    const std::optional<std::string> held = pc::ReadClipboard();
    if (!held) return Refuse();
    // Text from another computer ends its lines with LF, CR LF or a lone
    // CR; each is one line break here. Any other control character would
    // show as a glyph nobody typed, so such a text is refused whole.
    std::string text;
    text.reserve(held->size());
    for (std::size_t i = 0; i < held->size(); ++i) {
        const char c = (*held)[i];
        // A CR gives the break and swallows an LF right after it: "a\r\nb\rc" becomes "a\nb\nc".
        if (c == '\r') {
            text.push_back('\n');
            if (i + 1 < held->size() && (*held)[i + 1] == '\n') ++i;
        } else if (static_cast<unsigned char>(c) < 32 && c != '\n' && c != '\t') {
            // The text is checked to its end before Insert runs, so a refusal leaves document and
            // selection untouched. The unsigned cast keeps bytes over 127 from comparing as
            // negative and being refused.
            return Refuse();
        } else {
            text.push_back(c);
        }
    }
    // Inserting an empty text would delete the selection, so it stops here.
    if (text.empty()) return false;
    return Insert(text);
}

void TextEditor::WriteState(StateWriter& state)
{
    Control::WriteState(state);
    const auto at = [](Position p) {
        return std::array<std::int64_t, 2>{static_cast<std::int64_t>(p.line), static_cast<std::int64_t>(p.column)};
    };
    state.Numbers("caret", at(caret));
    state.Numbers("selectionStart", at(SelectionStart()));
    state.Numbers("selectionEnd", at(SelectionEnd()));
    state.Number("top", static_cast<std::int64_t>(top));
    state.Number("lineCount", static_cast<std::int64_t>(lines.size()));
    // The length Text() would return, line breaks included, without building the string.
    std::size_t length = lines.size() - 1;
    for (const std::string& l : lines) length += l.size();
    state.Number("length", static_cast<std::int64_t>(length));
    // The line being edited tells a test what typing did; the whole text of
    // a big file would swamp the dump.
    state.Text("caretLine", lines[caret.line]);
    state.Flag("modified", modified);
    state.Flag("readOnly", readOnly);
}

void TextEditor::KeepCaretInView()
{
    const std::size_t visible = VisibleLines();
    if (caret.line < top) top = caret.line;
    else if (caret.line >= top + visible) top = caret.line + 1 - visible;
    const std::size_t column = ShownColumn(caret.line, caret.column);
    const Rect area = TextArea();
    const int room = std::max(1, area.x2 - area.x1 + 1);
    if (column < leftColumn) {
        // A quarter of the box back, so moving left does not scroll at
        // every key.
        const std::size_t jump = static_cast<std::size_t>(std::max(1, room / 4 / std::max(1, CharWidth('n'))));
        leftColumn = column > jump ? column - jump : 0;
    }
    const std::string shown = Shown(caret.line);
    // Pixels between column `from` and the caret. Characters differ in width, so the loop below
    // moves one column at a time until the caret fits.
    const auto widthFrom = [&](std::size_t from) {
        int w = 0;
        for (std::size_t i = from; i < column && i < shown.size(); ++i) w += CharWidth(static_cast<unsigned char>(shown[i]));
        return w;
    };
    while (leftColumn < column && widthFrom(leftColumn) >= room) ++leftColumn;
}

void TextEditor::UpdateBars()
{
    const std::size_t visible = VisibleLines();
    // The largest useful top, and so the bar's range: 100 lines with 20 visible give 80. A text
    // that fits gives 0.
    const std::size_t last = lines.size() > visible ? lines.size() - visible : 0;
    vertical.SetRange(static_cast<std::int32_t>(std::min<std::size_t>(last, INT32_MAX)), static_cast<std::int32_t>(visible));
    vertical.SetValue(static_cast<std::int32_t>(std::min<std::size_t>(top, INT32_MAX)), false);
    const Rect area = TextArea();
    // An estimate by the width of 'n', good enough for a bar; DrawLine measures the real
    // characters.
    const auto columns = static_cast<std::size_t>(std::max(1, (area.x2 - area.x1 + 1) / std::max(1, CharWidth('n'))));
    // The view may stand further right than the widest line reaches. With widest_ 30, 50 columns
    // and leftColumn 10 this gives 60, so the range is 10 and the value still lies in it. It also
    // keeps widest - columns from going below zero.
    const std::size_t widest = std::max(widest_, leftColumn + columns);
    horizontal.SetRange(static_cast<std::int32_t>(std::min<std::size_t>(widest - columns, INT32_MAX)),
                        static_cast<std::int32_t>(columns));
    horizontal.SetValue(static_cast<std::int32_t>(std::min<std::size_t>(leftColumn, INT32_MAX)), false);
}

// The caller opens the GraphicsScope and must pass a line from top on, since line - top is
// unsigned. A line past the end of the text is only cleared, which wipes what stood there before
// lines were deleted.
void TextEditor::DrawLine(std::size_t line)
{
    const Rect area = TextArea();
    // The small font's characters reach one row above the place they are
    // written at, so a line's rows start there: a line cleared or lit
    // alone then leaves its neighbours' characters whole. The top line's
    // start with the text area, inside the bevel.
    const int y = area.y1 + static_cast<int>(line - top) * lineHeight - 1;
    const int rowsFrom = std::max(y, static_cast<int>(area.y1));
    // The margins are the box's too, so a line is cleared from edge to edge.
    FillRect(Rect{S16(area.x1 - margin), S16(rowsFrom), S16(area.x2 + margin), S16(y + lineHeight - 1)},
             enabled ? fieldColor : faceColor);
    if (line >= lines.size()) return;
    const std::string shown = Shown(line);
    // The selection on this line, in shown columns; a selected line break
    // shows as one selected space after the line.
    const Position from = SelectionStart();
    const Position to = SelectionEnd();
    std::size_t selFrom = 0;
    std::size_t selTo = 0;
    if (from != to && line >= from.line && line <= to.line) {
        selFrom = line == from.line ? ShownColumn(line, from.column) : 0;
        // When the selection goes on to the next line, one column more than the text is lit to
        // stand for the break.
        selTo = line == to.line ? ShownColumn(line, to.column) : shown.size() + 1;
    }
    // The columns that fit, from leftColumn: whole characters only.
    std::size_t end = leftColumn;
    int width = 0;
    const std::size_t last = std::max(shown.size(), selTo);
    while (end < last) {
        const int w = CharWidth(end < shown.size() ? static_cast<unsigned char>(shown[end]) : ' ');
        // With an area from 10 to 29 and characters 8 wide, the third would end at 10 + 16 + 8 - 1
        // = 33, so two are drawn.
        if (area.x1 + width + w - 1 > area.x2) break;
        width += w;
        ++end;
    }
    // Drawn in at most three runs: before, in and after the selection.
    int x = area.x1;
    // Draws the columns from `first` up to but not including `stop` and moves x on, so the runs
    // must come in order from left to right. The test against shown.size() matters for the lit
    // line break, which has a background but no character.
    const auto run = [&](std::size_t first, std::size_t stop, bool selected) {
        if (first >= stop) return;
        int w = 0;
        for (std::size_t i = first; i < stop; ++i) w += CharWidth(i < shown.size() ? static_cast<unsigned char>(shown[i]) : ' ');
        if (selected) FillRect(Rect{S16(x), S16(rowsFrom), S16(x + w - 1), S16(y + lineHeight - 1)}, enabled ? chosenColor : darkColor);
        if (first < shown.size()) {
            graph::SetColor(selected ? chosenTextColor : InkColor());
            graph::OutTextXY(x, y, std::string_view(shown).substr(first, std::min(stop, shown.size()) - first));
        }
        x += w;
    };
    // Limits the selection to the columns in view. With nothing selected both ends are 0 and
    // become leftColumn, so the first two runs are empty and the third draws the whole line. The
    // clamp is valid because end starts at leftColumn and only grows.
    const std::size_t a = std::clamp(selFrom, leftColumn, end);
    const std::size_t b = std::clamp(selTo, leftColumn, end);
    run(leftColumn, a, false);
    run(a, b, true);
    run(b, end, false);
}

void TextEditor::DrawCaret()
{
    if (!focused || !caretOn) return;
    if (caret.line < top || caret.line >= top + VisibleLines()) return;
    const Rect area = TextArea();
    // XOf counts from the start of the line, so the width of the columns left of the view is taken
    // off. Columns past the line's end count as spaces, as they do in PositionAt.
    const int x = area.x1 + XOf(caret.line, caret.column) - [&] {
        // The pixels of the columns scrolled out at the left.
        const std::string shown = Shown(caret.line);
        int w = 0;
        for (std::size_t i = 0; i < leftColumn; ++i) w += CharWidth(i < shown.size() ? static_cast<unsigned char>(shown[i]) : ' ');
        return w;
    }();
    // One pixel of slack at either side, because the caret is drawn at x - 1: at column 0 it
    // stands just left of the text area, and after a line that fills the box just inside its right
    // edge.
    if (x < area.x1 - 1 || x > area.x2 + 1) return;
    // Inside its line's rows as DrawLine lays them out, below the first,
    // where the characters' tops are.
    const int y = area.y1 + static_cast<int>(caret.line - top) * lineHeight;
    graph::SetColor(textColor);
    graph::Line(x - 1, y, x - 1, y + lineHeight - 2);
}

// Both ends are inclusive and are cut to the view, so callers may pass a `last` far past the text
// to mean the rest of the view.
void TextEditor::DrawLines(std::size_t first, std::size_t last)
{
    const std::size_t visible = VisibleLines();
    const std::size_t from = std::max(first, top);
    const std::size_t to = std::min(last, top + visible - 1);
    if (from > to) return;
    GraphicsScope scope;
    for (std::size_t i = from; i <= to; ++i) DrawLine(i);
    // A caret on a line that was not cleared is still on the screen.
    if (caret.line >= from && caret.line <= to) DrawCaret();
    // The top line's characters reach the row of the focus mark, which the
    // whole editor draws last; a selected line's white ones would leave
    // gaps in it.
    DrawFocus(Box());
}

// Scrolling moves every visible line, so the given lines are enough only if top and leftColumn are
// as before. Until the first Draw nothing is drawn.
void TextEditor::Refresh(std::size_t first, std::size_t last, std::size_t topBefore, std::size_t leftBefore)
{
    if (!shown_) return;
    if (top != topBefore || leftColumn != leftBefore) {
        Draw();
        return;
    }
    DrawLines(first, last);
}

void TextEditor::Draw()
{
    shown_ = true;
    {
        GraphicsScope scope;
        const Rect box = Box();
        DrawBevel(box.x1, box.y1, box.x2, box.y2, darkColor, lightColor, enabled ? fieldColor : faceColor, 1);
        // The square where the bars meet.
        FillRect(Rect{S16(bounds.x2 - barWidth), S16(bounds.y2 - barWidth), bounds.x2, bounds.y2}, faceColor);
        const std::size_t visible = VisibleLines();
        for (std::size_t i = top; i < top + visible; ++i) DrawLine(i);
        DrawCaret();
        DrawFocus(box);
    }
    // The bars learn of a change of the enabled state only here, before they are drawn with it.
    vertical.enabled = enabled;
    horizontal.enabled = enabled;
    vertical.Draw();
    horizontal.Draw();
}

// Must agree with the Tab case in HandleEvent, which inserts a tab only when the text can be
// edited.
bool TextEditor::TakesTab() { return !readOnly; }

void TextEditor::Conceal()
{
    Control::Conceal();
    vertical.Conceal();
    horizontal.Conceal();
}

// The caret has no erase of its own: drawing its line again clears it, and DrawCaret puts it back
// only in the on phase.
void TextEditor::Tick()
{
    if (!focused || !shown_) return;
    caretOn = !caretOn;
    if (repaint) repaint(*this);
    else DrawLines(caret.line, caret.line);
}

// Gives the plain key with Shift and Ctrl apart, so the switch in HandleEvent needs one case per
// key. The flags are read only for an event marked as modified. Ctrl wins when Alt is down as
// well, and Alt without Ctrl gives key 0.
TextEditor::Stroke TextEditor::Decode(const Event& event)
{
    if (!event.modified) return {event.keyCode, false, false};
    const std::uint16_t flags = ReadShiftFlags();
    const bool ctrl = (flags & 0x04) != 0;
    const bool alt = !ctrl && (flags & 0x08) != 0;
    const bool shift = (flags & 0x03) != 0;
    // Alt is the form's (hotkeys, the menus).
    if (alt) return {0, false, false};
    // The offset in the key code is 4 with Ctrl, also when Shift is held, and 2 with Shift alone.
    const std::uint16_t scan = static_cast<std::uint16_t>(event.keyCode - (ctrl ? 4 : 2));
    return {ctrl ? UnCtrl(scan) : scan, shift, ctrl};
}

// Skips what is no word, then the word itself: in "foo bar" column 7 goes to 4, and 4 goes to 0.
// From column 0 it goes to the end of the line before, and at the start of the text it stays.
TextEditor::Position TextEditor::WordLeft(Position p) const
{
    if (p.column == 0) return p.line == 0 ? p : Position{p.line - 1, lines[p.line - 1].size()};
    const std::string& s = lines[p.line];
    std::size_t i = p.column;
    while (i > 0 && !IsWordChar(s[i - 1])) --i;
    while (i > 0 && IsWordChar(s[i - 1])) --i;
    return {p.line, i};
}

// Skips the rest of the word, then the gap after it, to land on the next word: in "foo bar" 0 goes
// to 4, and 4 goes to the end, 7. Only from a line's end does it go on to the next line.
TextEditor::Position TextEditor::WordRight(Position p) const
{
    const std::string& s = lines[p.line];
    if (p.column >= s.size()) return p.line + 1 < lines.size() ? Position{p.line + 1, 0} : p;
    std::size_t i = p.column;
    while (i < s.size() && IsWordChar(s[i])) ++i;
    while (i < s.size() && !IsWordChar(s[i])) ++i;
    return {p.line, i};
}

TextEditor::Position TextEditor::PositionAt(const Point& p) const
{
    const Rect area = TextArea();
    // Division rounds toward zero, so a point 3 pixels above the area would give row 0 without the
    // extra 1; with it the row is -1, the line before top. DragSelect scrolls upward by this.
    const int row = (p.y - area.y1) / lineHeight - (p.y < area.y1 ? 1 : 0);
    std::size_t line = 0;
    if (row < 0) line = top > static_cast<std::size_t>(-row) ? top - static_cast<std::size_t>(-row) : 0;
    else line = std::min(lines.size() - 1, top + static_cast<std::size_t>(row));
    const std::string shown = Shown(line);
    int scrolled = 0;
    for (std::size_t i = 0; i < leftColumn; ++i) scrolled += CharWidth(i < shown.size() ? static_cast<unsigned char>(shown[i]) : ' ');
    return {line, ColumnNear(line, p.x - area.x1 + scrolled)};
}

// Takes the word characters on both sides of the place; with none beside it the caret is just put
// there. The first move sets the anchor at the word's start and the second extends to its end.
void TextEditor::SelectWordAt(Position p)
{
    const std::string& s = lines[p.line];
    std::size_t from = p.column;
    std::size_t to = p.column;
    while (from > 0 && IsWordChar(s[from - 1])) --from;
    while (to < s.size() && IsWordChar(s[to])) ++to;
    MoveCaret({p.line, from}, false);
    MoveCaret({p.line, to}, true);
}

void TextEditor::DragSelect(const Event& start)
{
    const Position at = PositionAt(start.where);
    const bool shift = (ReadShiftFlags() & 0x03) != 0;
    const std::uint64_t now = pc::Now();
    // A second press counts only at the same place in the text and soon enough after the first.
    const bool twice = at == lastPress_ && now - lastPressAt_ <= doublePressMilliseconds;
    lastPress_ = at;
    lastPressAt_ = now;
    // Set before the caret moves, since DrawCaret draws nothing without the focus.
    focused = true;
    goalX_ = -1;
    if (twice) {
        SelectWordAt(at);
        WaitForRelease();
        return;
    }
    MoveCaret(at, shift);
    Event next;
    // The drag keeps control until the button is released, so events polled meanwhile go no
    // further than this loop.
    do {
        PollEvent(next);
        // Beyond the box's top or bottom the caret goes to the line
        // before or after the view, which scrolls it by a line.
        const Position to = PositionAt(next.where);
        if (to != caret) MoveCaret(to, true);
    } while (next.mouseCode != mouseLeftReleased);
}

// Clears mouseCode for a press on the text and keyCode for a key it used; a key left in place is
// the form's to handle.
void TextEditor::HandleEvent(Event& event)
{
    if (!enabled) return;
    // The view scrolls; the caret stays in its line, off the view if so.
    if (event.wheel != 0) vertical.HandleEvent(event);
    // The bars lie inside the editor's bounds, so they are tried before the text.
    if (event.mouseCode == mouseLeftPressed && PointInRect(event.where, vertical.bounds)) {
        vertical.HandleEvent(event);
    } else if (event.mouseCode == mouseLeftPressed && PointInRect(event.where, horizontal.bounds)) {
        horizontal.HandleEvent(event);
    } else if (event.mouseCode == mouseLeftPressed && PointInRect(event.where, bounds)) {
        DragSelect(event);
        event.mouseCode = mouseNone;
    }
    if (event.keyCode == 0) return;

    const Stroke k = Decode(event);
    const bool editable = !readOnly;
    const std::size_t visible = VisibleLines();
    const auto Vertical = [&](std::size_t line) {
        if (goalX_ < 0) goalX_ = XOf(caret.line, caret.column);
        const int goal = goalX_;
        MoveCaret({line, ColumnNear(line, goal)}, k.shift);
        goalX_ = goal;
    };
    // Used by Backspace and Del. The first line is taken before the change; if lines were joined,
    // `lines.size() + visible` is past the view and DrawLines cuts it, so everything below is
    // drawn again.
    const auto Delete = [&](Position from, Position to) {
        if (!editable) return Refuse();
        const std::size_t topBefore = top;
        const std::size_t leftBefore = leftColumn;
        const std::size_t linesBefore = lines.size();
        const std::size_t first = std::min(from, to).line;
        Replace(from, to, "", false);
        KeepCaretInView();
        UpdateBars();
        Refresh(first, lines.size() == linesBefore ? first : lines.size() + visible, topBefore, leftBefore);
        return true;
    };
    const bool hasSelection = caret != anchor;

    // Characters are handled before the switch, so that A, C, V, X, Y and Z type themselves
    // without Ctrl and are commands with it.
    if (event.printable && event.charCode >= 32 && !k.ctrl) {
        if (!editable) {
            Refuse();
        } else {
            const std::size_t topBefore = top;
            const std::size_t leftBefore = leftColumn;
            const std::size_t first = SelectionStart().line;
            const std::size_t linesBefore = lines.size();
            const char c = static_cast<char>(event.charCode);
            // Marked as typing, which lets Replace join the character to the ones typed before it.
            Replace(SelectionStart(), SelectionEnd(), std::string_view(&c, 1), true);
            KeepCaretInView();
            UpdateBars();
            Refresh(first, lines.size() == linesBefore ? caret.line : lines.size() + visible, topBefore, leftBefore);
        }
        event.keyCode = 0;
        ShowCaretSteady();
        return;
    }

    bool used = true;
    switch (k.key) {
    // With a selection and no Shift, Left goes to its start and Right to its end instead of one
    // character on.
    case keys::Left:
        if (k.ctrl) MoveCaret(WordLeft(caret), k.shift);
        else if (hasSelection && !k.shift) MoveCaret(SelectionStart(), false);
        else if (caret.column > 0) MoveCaret({caret.line, caret.column - 1}, k.shift);
        else if (caret.line > 0) MoveCaret({caret.line - 1, lines[caret.line - 1].size()}, k.shift);
        break;
    case keys::Right:
        if (k.ctrl) MoveCaret(WordRight(caret), k.shift);
        else if (hasSelection && !k.shift) MoveCaret(SelectionEnd(), false);
        else if (caret.column < lines[caret.line].size()) MoveCaret({caret.line, caret.column + 1}, k.shift);
        else if (caret.line + 1 < lines.size()) MoveCaret({caret.line + 1, 0}, k.shift);
        break;
    // On the first line Up goes to the start of the text, and on the last line Down goes to its
    // end.
    case keys::Up:
        if (caret.line > 0) Vertical(caret.line - 1);
        else MoveCaret({0, 0}, k.shift);
        break;
    case keys::Down:
        if (caret.line + 1 < lines.size()) Vertical(caret.line + 1);
        else MoveCaret(End(), k.shift);
        break;
    case keys::Home: MoveCaret(k.ctrl ? Position{} : Position{caret.line, 0}, k.shift); break;
    case keys::End: MoveCaret(k.ctrl ? End() : Position{caret.line, lines[caret.line].size()}, k.shift); break;
    case keys::PgUp: {
        const std::size_t step = std::min(caret.line, visible);
        const std::size_t topBefore = top;
        top = top > visible ? top - visible : 0;
        if (step == 0) MoveCaret({0, 0}, k.shift);
        else Vertical(caret.line - step);
        // MoveCaret began with top already changed and so saw no scrolling; the whole view has to
        // be drawn here.
        if (top != topBefore) Draw();
        break;
    }
    case keys::PgDn: {
        const std::size_t step = std::min(lines.size() - 1 - caret.line, visible);
        const std::size_t topBefore = top;
        const std::size_t last = lines.size() > visible ? lines.size() - visible : 0;
        top = std::min(last, top + visible);
        if (step == 0) MoveCaret(End(), k.shift);
        else Vertical(caret.line + step);
        if (top != topBefore) Draw();
        break;
    }
    // At column 0 the range runs from the end of the line before to the caret, which holds just
    // the break, so the two lines join. At the start of the text Delete is not reached, so a
    // read-only editor beeps from here.
    case keys::Backspace:
        if (k.ctrl) used = false;
        else if (hasSelection) Delete(SelectionStart(), SelectionEnd());
        else if (caret.column > 0) Delete({caret.line, caret.column - 1}, caret);
        else if (caret.line > 0) Delete({caret.line - 1, lines[caret.line - 1].size()}, caret);
        else if (!editable) Refuse();
        break;
    // Shift+Del cuts. At a line's end Del takes out the break and joins the next line on.
    case keys::Del:
        if (k.shift && !k.ctrl) Cut();
        else if (k.ctrl) used = false;
        else if (hasSelection) Delete(SelectionStart(), SelectionEnd());
        else if (caret.column < lines[caret.line].size()) Delete(caret, {caret.line, caret.column + 1});
        else if (caret.line + 1 < lines.size()) Delete(caret, {caret.line + 1, 0});
        else if (!editable) Refuse();
        break;
    case keys::Enter:
    case keys::KpEnter:
        if (k.ctrl) used = false;
        else Insert("\n");
        break;
    case keys::Tab:
        // Read-only, Tab is the form's: the focus moves on.
        if (!editable || k.ctrl) used = false;
        else Insert("\t");
        break;
    case keys::A:
        if (!k.ctrl) used = false;
        else {
            // The anchor goes to the start first; MoveCaret then extends from it, leaving the
            // caret, and so the view, at the end.
            anchor = Position{};
            MoveCaret(End(), true);
            Draw();
        }
        break;
    // Ctrl+Ins copies and Shift+Ins pastes; Ins alone is left to the form.
    case keys::Ins:
        if (k.ctrl) Copy();
        else if (k.shift) Paste();
        else used = false;
        break;
    case keys::C:
        if (!k.ctrl) used = false;
        else Copy();
        break;
    case keys::X:
        if (!k.ctrl) used = false;
        else Cut();
        break;
    case keys::V:
        if (!k.ctrl) used = false;
        else Paste();
        break;
    case keys::Z:
        if (!k.ctrl) used = false;
        else if (!Undo()) Beep();
        break;
    case keys::Y:
        if (!k.ctrl) used = false;
        else if (!Redo()) Beep();
        break;
    default: used = false; break;
    }
    if (!used) return;
    event.keyCode = 0;
    ShowCaretSteady();
}

void TextEditor::ShowCaretSteady()
{
    // What the key changed was drawn in the blink's phase: in the off
    // phase without the caret, which the key turns on, so its line is
    // drawn again with it. Else the caret would stay hidden while its
    // phase says shown, until the next tick turned it off again.
    if (caretOn) return;
    caretOn = true;
    if (shown_) DrawLines(caret.line, caret.line);
}

}  // namespace kirra
