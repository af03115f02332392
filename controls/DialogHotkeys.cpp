#include "controls/Dialog.h"

#include "controls/ActionButton.h"
#include "input/Keys.h"

namespace kirra {

bool Dialog::RouteHotkey(Event& event)
{
    // Alt with a letter or digit carries no character; the keys sharing its
    // code (Ctrl and Shift with others) carry one.
    if (event.keyCode == 0 || !event.modified || event.charCode != 0) return false;
    for (std::uint16_t i = childCount; i >= 1; --i) {
        auto* button = dynamic_cast<ActionButton*>(children[i].get());
        if (button == nullptr || button->hotkey == 0) continue;
        const std::uint16_t code = keys::AltCodeOf(static_cast<char>(button->hotkey));
        if (code == 0 || !keys::Matches(keys::Chord{code, keys::Modifier::alt}, event)) continue;
        // The focus moves to the button as a press on it moves it.
        if (i != childCount) {
            children[childCount]->DrawTitle(false);
            BringToFront(i);
            children[childCount]->DrawTitle(true);
        }
        children[childCount]->HandleEvent(event);
        return true;
    }
    return false;
}

void Dialog::ShowFocusAgain()
{
    if (auto* button = dynamic_cast<ActionButton*>(Last())) button->DrawTitle(true);
}

}  // namespace kirra
