#include "controls/ActionButton.h"

#include <utility>

#include "input/Input.h"
#include "input/Keys.h"
#include "platform/graph/Graph.h"

namespace kirra {

namespace {
constexpr std::int16_t faceColor = 7;
constexpr std::uint16_t captionBlack = 0;
// The focus rectangle lies this far inside the bevel.
constexpr int focusInset = 3;
}  // namespace

ActionButton::ActionButton(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2,
                           std::string_view caption, std::function<void()> act)
    : Button(x1, y1, x2, y2, bevelDepth, caption, faceColor), action(std::move(act))
{
    // Button took the "&" out; the character after it now stands where the
    // "&" stood.
    const std::size_t amp = caption.find('&');
    if (amp != std::string_view::npos && hotkey != 0) hotkeyAt_ = amp;
    captionColor = captionBlack;
}

bool ActionButton::Drawable() const
{
    // As the push button: one that reaches beyond its owner is not drawn.
    return bounds.x1 >= ownerRect.x1 && bounds.x2 <= ownerRect.x2 && bounds.y1 >= ownerRect.y1 &&
           bounds.y2 <= ownerRect.y2;
}

void ActionButton::Draw()
{
    captionColor = captionBlack;
    Button::Draw();
    DrawMarks();
}

void ActionButton::DrawMarks()
{
    if (!Drawable()) return;
    HideMouse();
    graph::TextSettingsType savedText{};
    graph::GetTextSettings(savedText);
    graph::LineSettingsType savedLine{};
    graph::GetLineSettings(savedLine);
    const int savedColor = graph::GetColor();
    graph::SetTextStyle(graph::SMALL_FONT, graph::HORIZ_DIR, 5);
    graph::SetColor(captionBlack);

    // The caption is laid out as the push button lays it out, so the mark
    // falls under its character.
    const int w = bounds.x2 - bounds.x1;
    const int h = bounds.y2 - bounds.y1;
    const int cw = graph::TextWidth("M");
    ShortString shown = title;
    shown.Cut(cw > 0 ? w / cw - borderWidth : 0);
    if (hotkeyAt_ < shown.size()) {
        const int x = bounds.x1 + w / 2 - static_cast<int>(shown.size()) * cw / 2 +
                      graph::TextWidth(shown.view().substr(0, hotkeyAt_));
        const int y = bounds.y1 + h / 2 + 1;
        graph::SetLineStyle(graph::SOLID_LINE, 0, graph::NORM_WIDTH);
        graph::Line(x, y, x + graph::TextWidth(shown.view().substr(hotkeyAt_, 1)) - 1, y);
    }
    if (focused) {
        const int inset = borderWidth + focusInset;
        graph::SetLineStyle(graph::DOTTED_LINE, 0, graph::NORM_WIDTH);
        graph::Rectangle(bounds.x1 + inset, bounds.y1 + inset, bounds.x2 - inset, bounds.y2 - inset);
    }

    graph::SetLineStyle(savedLine.lineStyle, savedLine.upattern, savedLine.thickness);
    graph::SetColor(savedColor);
    graph::SetTextJustify(savedText.horiz, savedText.vert);
    graph::SetTextStyle(savedText.font, savedText.direction, savedText.charSize);
    ShowMouse();
}

void ActionButton::DrawTitle(bool active)
{
    focused = active;
    Draw();
}

bool ActionButton::IsActionKey(const Event& event) const
{
    // Enter and Space alone; the codes they share with modified keys (Alt+T,
    // Ctrl+O and Shift with "[" are 28 too) do not press.
    if (!event.modified) {
        return event.keyCode == keys::Enter || event.keyCode == keys::KpEnter || event.keyCode == keys::Space;
    }
    const std::uint16_t altCode = keys::AltCodeOf(static_cast<char>(hotkey));
    return altCode != 0 && keys::Matches(keys::Chord{altCode, keys::Modifier::alt}, event);
}

void ActionButton::HandleEvent(Event& event)
{
    // A form turns the wheel of whatever lies under the pointer, focused
    // or not; a button has no use for it, and it gives no focus.
    if (event.mouseCode == mouseNone && event.keyCode == 0) return;
    // The dialog hands a child only what is for it, and only the active
    // child gets keys: whatever else arrives, this button has the focus.
    if (!focused) {
        focused = true;
        Draw();
    }
    if (event.mouseCode == mouseLeftPressed && PointInRect(event.where, bounds)) {
        if (FollowPress() && action) action();
        return;
    }
    if (event.keyCode != 0 && IsActionKey(event)) Press();
}

void ActionButton::Press()
{
    DrawPressed();
    Pause(pressMilliseconds);
    Draw();
    if (action) action();
}

bool ActionButton::FollowPress()
{
    // The driver reports a held button on every poll, so acting on the press
    // would act again on each pass of the main loop. The press is followed
    // here until the release instead, the look following the pointer in and
    // out, and only a release over the button counts.
    bool over = true;
    DrawPressed();
    Event next;
    do {
        PollEvent(next);
        const bool nowOver = PointInRect(next.where, bounds);
        if (nowOver != over) {
            over = nowOver;
            if (over) DrawPressed();
            else Draw();
        }
    } while (next.mouseCode != mouseLeftReleased);
    Draw();
    return over;
}

void ActionButton::WriteState(StateWriter& state) { state.Flag("focused", focused); }

}  // namespace kirra
