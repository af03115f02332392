#include "controls/EditField.h"

#include <algorithm>

#include "controls/GraphicsScope.h"
#include "input/Input.h"
#include "input/Keys.h"
#include "platform/graph/Graph.h"

namespace kirra {

EditField::EditField(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2, std::size_t maximum)
    : Control(x1, y1, x2, y2, "")
{
    maxLength = std::min(maximum, capacity);
}

std::string_view EditField::Text() const { return text_; }

void EditField::SetText(std::string_view text)
{
    text_.assign(text.substr(0, std::min(text.size(), maxLength)));
    caret = text_.size();
    scroll = 0;
    KeepCaretInView();
    if (shown_) Draw();
}

int EditField::WidthOf(std::size_t from, std::size_t to) const
{
    graph::TextSettingsType saved{};
    graph::GetTextSettings(saved);
    graph::SetTextStyle(graph::SMALL_FONT, graph::HORIZ_DIR, 5);
    const int w = graph::TextWidth(std::string_view(text_).substr(from, to - from));
    graph::SetTextStyle(saved.font, saved.direction, saved.charSize);
    return w;
}

int EditField::TextRoom() const { return std::max(0, bounds.x2 - bounds.x1 - 2 * margin); }

void EditField::KeepCaretInView()
{
    caret = std::min(caret, text_.size());
    if (scroll > caret) scroll = caret;
    // Scrolled one character at a time, from the left, until the text up to
    // the caret fits.
    while (scroll < caret && WidthOf(scroll, caret) > TextRoom()) ++scroll;
}

int EditField::CaretX() const { return bounds.x1 + margin + WidthOf(scroll, caret); }

void EditField::Draw()
{
    shown_ = true;
    KeepCaretInView();
    GraphicsScope scope;
    DrawBevel(bounds.x1, bounds.y1, bounds.x2, bounds.y2, darkColor, lightColor, enabled ? fieldColor : faceColor, 1);
    // The characters that fit from `scroll` on, whole ones only.
    std::size_t end = scroll;
    while (end < text_.size() && WidthOf(scroll, end + 1) <= TextRoom()) ++end;
    const int h = graph::TextHeight("M");
    const int y = bounds.y1 + (bounds.y2 - bounds.y1) / 2 - h / 2 - 2;
    graph::SetColor(InkColor());
    graph::OutTextXY(bounds.x1 + margin, y, std::string_view(text_).substr(scroll, end - scroll));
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
    if (!focused || !shown_) return;
    caretOn = !caretOn;
    if (repaint) repaint(*this);
    else Draw();
}

bool EditField::Type(char c)
{
    const bool replaces = overwrite && caret < text_.size();
    if ((accepts && !accepts(c)) || (!replaces && text_.size() >= maxLength)) {
        Beep();
        return false;
    }
    if (replaces) text_[caret] = c;
    else text_.insert(caret, 1, c);
    ++caret;
    return true;
}

std::uint16_t EditField::BaseKey(const Event& event)
{
    if (!event.modified) return event.keyCode;
    if (keys::Matches(keys::Chord{event.keyCode, keys::Modifier::shift}, event)) {
        return static_cast<std::uint16_t>(event.keyCode - 2);
    }
    return 0;
}

void EditField::HandleEvent(Event& event)
{
    if (!enabled) return;
    if (event.mouseCode == mouseLeftPressed && PointInRect(event.where, bounds)) {
        // The caret goes to the boundary nearest the press.
        const int x = event.where.x - (bounds.x1 + margin);
        std::size_t best = scroll;
        while (best < text_.size() && WidthOf(scroll, best + 1) - x < x - WidthOf(scroll, best)) ++best;
        caret = best;
        caretOn = true;
        focused = true;
        Draw();
        WaitForRelease();
        event.mouseCode = mouseNone;
    }
    if (event.keyCode == 0) return;

    const char c = static_cast<char>(event.charCode);
    bool used = true;
    if (event.charCode >= 32 && event.charCode < 127) {
        Type(c);
    } else {
        switch (BaseKey(event)) {
        case keys::Left:
            if (caret > 0) --caret;
            break;
        case keys::Right:
            if (caret < text_.size()) ++caret;
            break;
        case keys::Home:
            caret = 0;
            break;
        case keys::End:
            caret = text_.size();
            break;
        case keys::Backspace:
            if (caret > 0) text_.erase(--caret, 1);
            break;
        case keys::Del:
            if (caret < text_.size()) text_.erase(caret, 1);
            break;
        case keys::Ins:
            overwrite = !overwrite;
            break;
        default:
            used = false;
            break;
        }
    }
    if (!used) return;
    event.keyCode = 0;
    caretOn = true;
    Draw();
}

void EditField::WriteState(StateWriter& state)
{
    Control::WriteState(state);
    state.Text("text", text_);
    state.Number("caret", static_cast<std::int64_t>(caret));
}

}  // namespace kirra
