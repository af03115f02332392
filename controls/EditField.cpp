/*
 * Edits, selects and draws one line of text. HandleEvent turns a press into a character boundary
 * through BoundaryAt, and a key into a typed character (Type) or a command (Decode, then Command).
 * These work on shared state: `text_`, the caret, the anchor at the selection's other end, and the
 * first character shown. Type, Cut, Paste and MoveCaret leave the scroll position as it was, so it
 * may be out of date until Draw calls KeepCaretInView before painting. A program calling those
 * three edits itself must draw afterwards; SetText and Select draw by themselves once the field
 * has been shown.
 */
#include "controls/EditField.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdlib>
#include <optional>

#include "controls/GraphicsScope.h"
#include "input/Input.h"
#include "input/Keys.h"
#include "platform/clipboard/Clipboard.h"
#include "platform/console/Console.h"
#include "platform/graph/Graph.h"

namespace kirra {

namespace {

// Two presses this close in time and place are a double click.
constexpr std::uint64_t doubleClickMs = 500;
constexpr int doubleClickPixels = 4;

// The scan codes of the keys the field reads with Ctrl or Shift.
constexpr std::uint16_t ctrlInsScan = 146;

// Sums of coordinates come out as int, and a braced Rect does not narrow them without a cast.
std::int16_t S16(int v) { return static_cast<std::int16_t>(v); }

// Space to tilde. A key without a character has code 0 and fails here, which sends it to Command;
// characters above 127 fail whether char is signed or not.
bool Typeable(char c) { return c >= 32 && c < 127; }

// The cast matters: isalnum is undefined for a negative char.
bool WordCharacter(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; }

}  // namespace

EditField::EditField(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2, std::size_t maximum)
    : Control(x1, y1, x2, y2, "")
{
    maxLength = std::min(maximum, capacity);
}

// The view points into `text_`, so the next edit may leave it dangling.
std::string_view EditField::Text() const { return text_; }

void EditField::SetText(std::string_view text)
{
    // Cut to length only: `accepts` is not asked about text the program sets.
    text_.assign(text.substr(0, std::min(text.size(), maxLength)));
    caret = text_.size();
    anchor = caret;
    // Starting from 0, KeepCaretInView scrolls just far enough to show the end of a long text.
    scroll = 0;
    KeepCaretInView();
    if (shown_) Draw();
}

int EditField::CharWidth(char c) const
{
    if (!widthsKnown_) {
        // A string's width is the sum of its characters' advances, so one
        // measure of each character serves every width the field needs.
        graph::TextSettingsType saved{};
        // Measuring can happen outside Draw's GraphicsScope, as from Select or BoundaryAt, so the
        // caller's text style is put back afterwards.
        graph::GetTextSettings(saved);
        graph::SetTextStyle(graph::SMALL_FONT, graph::HORIZ_DIR, 5);
        for (unsigned i = 0; i < widths_.size(); ++i) {
            const char one = static_cast<char>(i);
            widths_[i] = static_cast<std::uint8_t>(std::clamp(graph::TextWidth(std::string_view(&one, 1)), 0, 255));
        }
        graph::SetTextStyle(saved.font, saved.direction, saved.charSize);
        widthsKnown_ = true;
    }
    // A negative char would index before the table without the cast.
    return widths_[static_cast<unsigned char>(c)];
}

// Needs `to` within the text. With characters 8 wide and a limit of 20 it adds 8, 16, 24 and
// stops: 24 tells the caller that the text does not fit, without measuring the rest.
int EditField::WidthOf(std::size_t from, std::size_t to, int limit) const
{
    int w = 0;
    for (std::size_t i = from; i < to && w <= limit; ++i) w += CharWidth(text_[i]);
    return w;
}

// A box from 10 to 110 has 100 - 2 * 4 = 92 pixels for text; one narrower than its margins has 0,
// not a negative width.
int EditField::TextRoom() const { return std::max(0, bounds.x2 - bounds.x1 - 2 * margin); }

void EditField::KeepCaretInView()
{
    // Both ends are public and may lie past a text that has shrunk; they are cut before WidthOf
    // indexes with them.
    caret = std::min(caret, text_.size());
    anchor = std::min(anchor, text_.size());
    const int room = TextRoom();
    if (scroll > caret) scroll = caret;
    // A caret past the right edge: the text up to it, as much as fits.
    if (WidthOf(scroll, caret, room) > room) {
        // Walks back from the caret while whole characters fit. With room 92, characters 8 wide
        // and the caret at 20, eleven fit (88), so the scroll becomes 9.
        std::size_t s = caret;
        int w = 0;
        while (s > 0 && w + CharWidth(text_[s - 1]) <= room) w += CharWidth(text_[--s]);
        scroll = s;
    }
    // Text that ends inside the box takes back the room on its left, so a
    // shrinking text stays in view.
    int w = WidthOf(scroll, text_.size(), room);
    while (scroll > 0 && w + CharWidth(text_[scroll - 1]) <= room) w += CharWidth(text_[--scroll]);
}

int EditField::CaretX() const { return bounds.x1 + margin + WidthOf(scroll, caret, INT_MAX); }

// Cut to the text as well, so a stale caret or anchor cannot make substr or erase run out of
// range.
std::size_t EditField::SelectionStart() const { return std::min({anchor, caret, text_.size()}); }

std::size_t EditField::SelectionEnd() const { return std::min(std::max(anchor, caret), text_.size()); }

std::string_view EditField::SelectedText() const
{
    return std::string_view(text_).substr(SelectionStart(), SelectionEnd() - SelectionStart());
}

void EditField::Select(std::size_t from, std::size_t to)
{
    // `from` may be greater than `to`: the caret then stands at the selection's left end.
    anchor = std::min(from, text_.size());
    caret = std::min(to, text_.size());
    KeepCaretInView();
    if (shown_) Draw();
}

void EditField::Draw()
{
    shown_ = true;
    // Must come before the pieces are cut: a scroll position beyond a shortened text would make
    // substr throw.
    KeepCaretInView();
    GraphicsScope scope;
    DrawBevel(bounds.x1, bounds.y1, bounds.x2, bounds.y2, darkColor, lightColor, enabled ? fieldColor : faceColor, 1);
    // The characters that fit from `scroll` on, whole ones only.
    const int room = TextRoom();
    std::size_t end = scroll;
    for (int w = 0; end < text_.size() && w + CharWidth(text_[end]) <= room; ++end) w += CharWidth(text_[end]);
    const int h = graph::TextHeight("M");
    const int y = bounds.y1 + (bounds.y2 - bounds.y1) / 2 - h / 2 - 2;
    const int left = bounds.x1 + margin;
    const std::string_view text(text_);
    // Clips the selection to the characters shown. With 9 to 20 in view, a selection of 5 to 12 is
    // lit from 9 to 12, and one of 0 to 4 shrinks to nothing at 9.
    const std::size_t from = std::clamp(SelectionStart(), scroll, end);
    const std::size_t to = std::clamp(SelectionEnd(), scroll, end);
    graph::SetColor(InkColor());
    graph::OutTextXY(left, y, text.substr(scroll, from - scroll));
    if (to > from) {
        // The selection is lit as a menu's chosen item, dimmed without the
        // focus.
        const int x1 = left + WidthOf(scroll, from, INT_MAX);
        // The last lit column, as the fill includes its right edge; the text after the selection
        // starts one pixel further on.
        const int x2 = x1 + WidthOf(from, to, INT_MAX) - 1;
        FillRect(Rect{S16(x1), S16(bounds.y1 + 3), S16(x2), S16(bounds.y2 - 3)},
                 focused && enabled ? chosenColor : darkColor);
        graph::SetColor(chosenTextColor);
        graph::OutTextXY(x1, y, text.substr(from, to - from));
        graph::SetColor(InkColor());
        graph::OutTextXY(x2 + 1, y, text.substr(to, end - to));
    } else {
        // With no selection in view `from` still marks a place in the text, so the rest is drawn
        // from there to meet the first piece.
        graph::OutTextXY(left + WidthOf(scroll, from, INT_MAX), y, text.substr(from, end - from));
    }
    // Inside the bevel's black outline, where it shows.
    DrawFocus(Rect{static_cast<std::int16_t>(bounds.x1 + 1), static_cast<std::int16_t>(bounds.y1 + 1),
                   static_cast<std::int16_t>(bounds.x2 - 1), static_cast<std::int16_t>(bounds.y2 - 1)});
    if (focused && caretOn) {
        const int x = CaretX() - 1;
        graph::SetColor(textColor);
        graph::Line(x, bounds.y1 + 3, x, bounds.y2 - 3);
        // Overwrite shows a thicker caret.
        if (overwrite) graph::Line(x + 1, bounds.y1 + 3, x + 1, bounds.y2 - 3);
    }
}

void EditField::Tick()
{
    // The phase stands still without the focus; Draw shows no caret then, whatever the phase.
    if (!focused || !shown_) return;
    caretOn = !caretOn;
    if (repaint) repaint(*this);
    else Draw();
}

bool EditField::DeleteSelection()
{
    const std::size_t from = SelectionStart();
    const std::size_t to = SelectionEnd();
    // Done even when nothing is selected, so callers can insert at the caret straight afterwards.
    anchor = caret = from;
    if (to == from) return false;
    text_.erase(from, to - from);
    return true;
}

bool EditField::Type(char c)
{
    // The room is judged before anything is removed, so a refusal leaves the selection intact.
    // With a maximum of 10 and 10 characters, 3 of them selected, 10 - 3 = 7 leaves room.
    // Overwriting inside the text does not lengthen it and passes even when full; at the end of
    // the text, or over a selection, the character is inserted.
    const std::size_t selected = SelectionEnd() - SelectionStart();
    const bool replaces = selected == 0 && overwrite && caret < text_.size();
    if ((accepts && !accepts(c)) || (!replaces && text_.size() - selected >= maxLength)) {
        Beep();
        return false;
    }
    DeleteSelection();
    if (replaces) text_[caret] = c;
    else text_.insert(caret, 1, c);
    anchor = ++caret;
    return true;
}

void EditField::Copy()
{
    if (SelectionEnd() > SelectionStart()) pc::WriteClipboard(SelectedText());
}

void EditField::Cut()
{
    if (SelectionEnd() == SelectionStart()) return;
    // Copy reads the selection, so it has to come before the removal.
    Copy();
    DeleteSelection();
}

bool EditField::Paste()
{
    const std::optional<std::string> held = pc::ReadClipboard();
    if (!held) {
        // A character the PC cannot show: nothing of it is taken.
        Beep();
        return false;
    }
    std::string_view text(*held);
    // A copied line often brings its line break along.
    if (text.ends_with('\n')) text.remove_suffix(1);
    // Taken after the line feed, so "abc\r\n" becomes "abc". A break further inside fails Typeable
    // and refuses the whole paste.
    if (text.ends_with('\r')) text.remove_suffix(1);
    // An empty clipboard, or one holding just a line break, keeps the selection and does not beep.
    if (text.empty()) return false;
    const std::size_t selected = SelectionEnd() - SelectionStart();
    // With a maximum of 10, 8 characters of which 3 are selected take 5 more: 8 - 3 + 5 = 10. All
    // checks precede DeleteSelection, so a refusal changes nothing.
    bool fits = text_.size() - selected + text.size() <= maxLength;
    for (std::size_t i = 0; fits && i < text.size(); ++i) fits = Typeable(text[i]) && (!accepts || accepts(text[i]));
    if (!fits) {
        Beep();
        return false;
    }
    DeleteSelection();
    // Inserts in overwrite mode too.
    text_.insert(caret, text);
    caret += text.size();
    anchor = caret;
    return true;
}

EditField::Stroke EditField::Decode(const Event& event)
{
    // A modified code is the scan code plus 2 for Shift, 4 for Ctrl or 8 for Alt. So 77 with Shift
    // is 75, Left, while a plain 77 is Right. Ctrl is tested first and wins over Alt; with neither
    // flag set the offset is taken as Shift's.
    if (!event.modified) return Stroke{event.keyCode, false, false, false};
    const std::uint16_t flags = ReadShiftFlags();
    if ((flags & 0x04) != 0) return Stroke{static_cast<std::uint16_t>(event.keyCode - 4), false, true, false};
    if ((flags & 0x08) != 0) return Stroke{static_cast<std::uint16_t>(event.keyCode - 8), false, false, true};
    return Stroke{static_cast<std::uint16_t>(event.keyCode - 2), true, false, false};
}

void EditField::MoveCaret(std::size_t to, bool extend)
{
    // The cut lets Right pass caret + 1 at the end of the text.
    caret = std::min(to, text_.size());
    if (!extend) anchor = caret;
}

// True means the key is used up, even if it changed nothing, as with a refused paste or Left at
// the start.
bool EditField::Command(const Stroke& stroke)
{
    // Alt belongs to the form's hotkeys.
    if (stroke.alt) return false;
    if (stroke.ctrl) {
        switch (stroke.scan) {
        case keys::A: Select(0, text_.size()); return true;
        case keys::C:
        case ctrlInsScan: Copy(); return true;
        case keys::X: Cut(); return true;
        case keys::V: Paste(); return true;
        default: return false;
        }
    }
    const bool selected = SelectionEnd() > SelectionStart();
    switch (stroke.scan) {
    case keys::Left:
        // Left without Shift ends a selection at its start, Right at its end.
        if (selected && !stroke.shift) MoveCaret(SelectionStart(), false);
        else MoveCaret(caret > 0 ? caret - 1 : 0, stroke.shift);
        return true;
    case keys::Right:
        if (selected && !stroke.shift) MoveCaret(SelectionEnd(), false);
        else MoveCaret(caret + 1, stroke.shift);
        return true;
    case keys::Home: MoveCaret(0, stroke.shift); return true;
    case keys::End: MoveCaret(text_.size(), stroke.shift); return true;
    case keys::Backspace:
        if (!DeleteSelection() && caret > 0) text_.erase(--caret, 1);
        // Without this the anchor would stay one place behind the erased character's and leave a
        // selection.
        anchor = caret;
        return true;
    case keys::Del:
        if (stroke.shift) Cut();
        else if (!DeleteSelection() && caret < text_.size()) text_.erase(caret, 1);
        return true;
    case keys::Ins:
        if (stroke.shift) Paste();
        else overwrite = !overwrite;
        return true;
    default:
        return false;
    }
}

std::size_t EditField::BoundaryAt(int x) const
{
    // The pointer's distance from the left edge of the text shown.
    const int from = x - (bounds.x1 + margin);
    // Left of the text shown: one more character comes into view.
    if (from < 0 && scroll > 0) return scroll - 1;
    std::size_t best = scroll;
    int w = 0;
    while (best < text_.size()) {
        const int next = w + CharWidth(text_[best]);
        // Stops when the pointer is no further than the middle of the character. In one 8 wide,
        // columns 0 to 4 give the boundary before it and 5 the one after. The loop may pass the
        // right edge of the box, which lets a drag scroll onwards.
        if (next - from >= from - w) break;
        w = next;
        ++best;
    }
    return best;
}

void EditField::SelectWordAt(std::size_t at)
{
    at = std::min(at, text_.size());
    if (text_.empty()) {
        Select(0, 0);
        return;
    }
    // The character the press fell on; past the end, the last one.
    const std::size_t on = at < text_.size() ? at : at - 1;
    const bool word = WordCharacter(text_[on]);
    // Letters and digits run together, but any other character joins only its own kind: in
    // "ab--,c" a hyphen selects "--" without the comma.
    const auto same = [&](char c) { return WordCharacter(c) == word && (word || c == text_[on]); };
    std::size_t from = on;
    std::size_t to = on + 1;
    while (from > 0 && same(text_[from - 1])) --from;
    while (to < text_.size() && same(text_[to])) ++to;
    Select(from, to);
}

void EditField::FollowDrag()
{
    Event next;
    do {
        PollEvent(next);
        const std::size_t at = BoundaryAt(next.where.x);
        // Drawing only on a change avoids repainting at every poll. A pointer held left of the box
        // still scrolls, since each Draw moves the view and BoundaryAt then gives one boundary
        // less. The anchor stays where the press put it, and keys polled here are dropped.
        if (at != caret) {
            caret = at;
            Draw();
        }
    } while (next.mouseCode != mouseLeftReleased);
}

void EditField::HandleEvent(Event& event)
{
    if (!enabled) return;
    if (event.mouseCode == mouseLeftPressed && PointInRect(event.where, bounds)) {
        const std::uint64_t now = pc::Now();
        const bool twice = pressedBefore_ && now - lastPressAt_ <= doubleClickMs &&
                           std::abs(event.where.x - lastPressWhere_.x) <= doubleClickPixels &&
                           std::abs(event.where.y - lastPressWhere_.y) <= doubleClickPixels;
        // A third press starts a new pair.
        pressedBefore_ = !twice;
        lastPressAt_ = now;
        lastPressWhere_ = event.where;
        caretOn = true;
        // Set before drawing, so the caret and the lit selection show at once.
        focused = true;
        const std::size_t at = BoundaryAt(event.where.x);
        if (twice) {
            SelectWordAt(at);
            Draw();
            // FollowDrag here would pull the caret to the pointer and spoil the word's selection.
            WaitForRelease();
        } else {
            // Shift with a press stretches the selection to it.
            MoveCaret(at, (ReadShiftFlags() & 0x03) != 0);
            Draw();
            FollowDrag();
        }
        event.mouseCode = mouseNone;
    }
    if (event.keyCode == 0) return;
    // Keys between two presses make them no double click.
    pressedBefore_ = false;

    bool used = true;
    if (Typeable(static_cast<char>(event.charCode))) {
        // A refused character changes nothing, so nothing is drawn.
        if (!Type(static_cast<char>(event.charCode))) {
            event.keyCode = 0;
            return;
        }
    } else {
        used = Command(Decode(event));
    }
    // The key code stays set, so the caller can still use the key.
    if (!used) return;
    event.keyCode = 0;
    // The caret shows at once after a key, whatever its blink phase was.
    caretOn = true;
    Draw();
}

void EditField::WriteState(StateWriter& state)
{
    Control::WriteState(state);
    state.Text("text", text_);
    // Comparing the caret with the two ends tells which end of the selection moves.
    state.Number("caret", static_cast<std::int64_t>(caret));
    state.Number("selectionStart", static_cast<std::int64_t>(SelectionStart()));
    state.Number("selectionEnd", static_cast<std::int64_t>(SelectionEnd()));
}

}  // namespace kirra
