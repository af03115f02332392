#include "controls/Form.h"

#include <utility>

#include "controls/ActionButton.h"
#include "controls/Control.h"
#include "controls/Label.h"
#include "controls/MenuBar.h"
#include "controls/ProgramLoop.h"
#include "controls/SpinBox.h"
#include "controls/Tabs.h"
#include "input/Input.h"
#include "input/Keys.h"

namespace kirra {

Form::Form(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2, std::string_view caption)
    : Dialog(x1, y1, x2, y2, 3, caption)
{
    focusIndex = 0;
}

bool Form::CanFocus(std::uint16_t index)
{
    if (index == 0 || index > childCount || !ChildShown(index)) return false;
    if (auto* control = dynamic_cast<Control*>(children[index].get())) return control->CanFocus();
    return true;
}

void Form::Mark(std::uint16_t index, bool active)
{
    if (index == 0 || index > childCount) return;
    Window& child = *children[index];
    // A child on a hidden page keeps the mark for when its page is shown.
    if (drawn_ && ChildShown(index)) {
        child.DrawTitle(active);
        return;
    }
    // Not on the screen yet: the field alone, which the first Draw shows.
    if (auto* control = dynamic_cast<Control*>(&child)) control->focused = active;
    else if (auto* button = dynamic_cast<ActionButton*>(&child)) button->focused = active;
}

void Form::Insert(std::unique_ptr<Window> child)
{
    const std::uint16_t before = childCount;
    const std::uint16_t focus = focusIndex;
    Dialog::Insert(std::move(child));
    focusIndex = focus;
    if (childCount == before) return;
    // The dialog drew the child that was last as inactive and the new one
    // with the look it came with.
    if (before != 0 && before == focusIndex) Mark(before, true);
    if (focusIndex == 0 && CanFocus(childCount)) focusIndex = childCount;
    Mark(childCount, focusIndex == childCount);
}

bool Form::Shown(const Window& child, std::uint16_t depth)
{
    if (depth > childCount) return false;
    for (std::uint16_t i = 1; i <= childCount; ++i) {
        const auto* tabs = dynamic_cast<const Tabs*>(children[i].get());
        if (tabs == nullptr || tabs->PageOf(child) == Tabs::none) continue;
        if (tabs->Hides(child) || !Shown(*tabs, static_cast<std::uint16_t>(depth + 1))) return false;
    }
    return true;
}

bool Form::ChildShown(std::uint16_t index)
{
    if (index == 0 || index > childCount) return false;
    return Shown(*children[index], 0);
}

void Form::RemoveLast()
{
    if (childCount == 0) return;
    const Window& last = *children[childCount];
    for (std::uint16_t i = 1; i < childCount; ++i) {
        if (auto* tabs = dynamic_cast<Tabs*>(children[i].get())) tabs->Remove(last);
    }
    Dialog::RemoveLast();
}

void Form::Draw()
{
    KeepFocusValid();
    Dialog::Draw();
    drawn_ = true;
    // The dialog shows the last child's focus if it is a button.
    if (childCount != 0 && focusIndex != childCount) Mark(childCount, false);
    Mark(focusIndex, true);
}

Window* Form::Focused()
{
    if (focusIndex == 0 || focusIndex > childCount) return nullptr;
    return children[focusIndex].get();
}

void Form::Leave(std::uint16_t index)
{
    // Leaving a spin box takes the number typed into it. A redraw, which
    // takes every child's focus look for a moment, must not.
    if (index == 0 || index > childCount) return;
    if (auto* spin = dynamic_cast<SpinBox*>(children[index].get())) spin->Commit();
}

void Form::SetFocus(std::uint16_t index)
{
    if (!CanFocus(index) || index == focusIndex) return;
    const std::uint16_t old = focusIndex;
    Leave(old);
    focusIndex = index;
    Mark(old, false);
    Mark(index, true);
}

void Form::FocusNext()
{
    for (std::uint16_t step = 1; step <= childCount; ++step) {
        const auto index = static_cast<std::uint16_t>((focusIndex + step - 1) % childCount + 1);
        if (CanFocus(index)) {
            SetFocus(index);
            return;
        }
    }
}

void Form::FocusPrevious()
{
    // With no focus, the one before is the last child.
    const int from = focusIndex == 0 ? childCount + 1 : focusIndex;
    for (int step = 1; step <= childCount; ++step) {
        const auto index = static_cast<std::uint16_t>((from - 1 - step + 2 * childCount) % childCount + 1);
        if (CanFocus(index)) {
            SetFocus(index);
            return;
        }
    }
}

MenuBar* Form::FindMenuBar()
{
    for (std::uint16_t i = 1; i <= childCount; ++i) {
        if (auto* bar = dynamic_cast<MenuBar*>(children[i].get())) return bar;
    }
    return nullptr;
}

bool Form::RouteFormHotkey(Event& event)
{
    // Alt with a letter or digit carries no character.
    if (!event.modified || event.charCode != 0) return false;
    const auto matches = [&event](char hotkey) {
        const std::uint16_t code = keys::AltCodeOf(hotkey);
        return code != 0 && keys::Matches(keys::Chord{code, keys::Modifier::alt}, event);
    };
    for (std::uint16_t i = 1; i <= childCount; ++i) {
        if (!ChildShown(i)) continue;
        Window* child = children[i].get();
        if (auto* tabs = dynamic_cast<Tabs*>(child); tabs != nullptr && tabs->TakeKey(event)) return true;
        if (auto* label = dynamic_cast<Label*>(child); label != nullptr && label->hotkey != 0 && matches(label->hotkey)) {
            std::uint16_t target = 0;
            for (std::uint16_t j = 1; j <= childCount && label->target != nullptr; ++j) {
                if (children[j].get() == label->target) target = j;
            }
            for (std::uint16_t j = i + 1; target == 0 && j <= childCount; ++j) {
                if (CanFocus(j)) target = j;
            }
            SetFocus(target);
            return true;
        }
        if (auto* button = dynamic_cast<ActionButton*>(child);
            button != nullptr && button->hotkey != 0 && matches(static_cast<char>(button->hotkey))) {
            SetFocus(i);
            button->HandleEvent(event);
            return true;
        }
    }
    return false;
}

void Form::KeepFocusValid()
{
    if (focusIndex == 0 || CanFocus(focusIndex)) return;
    // The focus on a page that was just hidden goes to its Tabs, where
    // the user changed the page.
    for (std::uint16_t i = 1; i <= childCount; ++i) {
        const auto* tabs = dynamic_cast<const Tabs*>(children[i].get());
        if (tabs != nullptr && tabs->Hides(*children[focusIndex]) && CanFocus(i)) {
            SetFocus(i);
            return;
        }
    }
    const std::uint16_t lost = focusIndex;
    FocusNext();
    if (focusIndex == lost) {
        Leave(lost);
        focusIndex = 0;
    }
}

void Form::HandleEvent(Event& event)
{
    Route(event);
    KeepFocusValid();
}

void Form::Route(Event& event)
{
    Window::HandleEvent(event);
    if (childCount == 0) return;

    if (MenuBar* bar = FindMenuBar(); bar != nullptr && bar->enabled && bar->TakeKey(event)) return;

    if (event.wheel != 0) {
        // The wheel turns what lies under the pointer, focused or not, as on
        // every desktop; the rest of the event goes its usual way.
        if (const std::uint16_t index = ChildAt(event.where); index != 0) {
            Event turn;
            turn.where = event.where;
            turn.wheel = event.wheel;
            children[index]->HandleEvent(turn);
        }
        event.wheel = 0;
    }

    // A right press on a control with a context menu focuses the control
    // and opens its menu; on any other it does nothing, as before.
    if (event.mouseCode == mouseRightPressed && PointInRect(event.where, client)) {
        const std::uint16_t index = ChildAt(event.where);
        auto* control = index != 0 ? dynamic_cast<Control*>(children[index].get()) : nullptr;
        if (control != nullptr && control->enabled && !control->contextMenu.empty()) {
            event.mouseCode = mouseNone;
            SetFocus(index);
            control->OpenContextMenu(event.where);
            return;
        }
    }
    if (event.mouseCode == mouseLeftPressed && PointInRect(event.where, client)) {
        const std::uint16_t index = ChildAt(event.where);
        if (index != 0) {
            SetFocus(index);
            children[index]->HandleEvent(event);
            return;
        }
    }
    if (event.keyCode == 0) return;

    if (event.keyCode == keys::Tab && !event.modified) {
        auto* control = dynamic_cast<Control*>(Focused());
        if (control == nullptr || !control->TakesTab()) {
            FocusNext();
            return;
        }
    }
    // Shift+Tab goes back, unless the program switches windows on it, in
    // which case the main loop has done so before the form sees it: the key
    // that raised the form is spent, and the focused control does not take
    // it as its own (an editor would type a tab).
    if (keys::Matches(keys::Chord{keys::WithShift(keys::Tab), keys::Modifier::shift}, event)) {
        ProgramLoop* loop = ProgramLoop::Current();
        if (loop == nullptr || !loop->IsSwitchChord(event)) FocusPrevious();
        event.keyCode = 0;
        return;
    }
    if (RouteFormHotkey(event)) return;

    Window* focus = Focused();
    if (focus != nullptr) focus->HandleEvent(event);
    if (event.keyCode == 0 || event.modified) return;
    const bool onButton = dynamic_cast<ActionButton*>(focus) != nullptr;
    if ((event.keyCode == keys::Enter || event.keyCode == keys::KpEnter) && !onButton && defaultButton != nullptr) {
        defaultButton->Press();
    } else if (event.keyCode == keys::Esc && onCancel) {
        onCancel();
    }
}

}  // namespace kirra
