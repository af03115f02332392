/*
 * Sorts each event into a shortcut for the program or ordinary input for the base Form, then tells
 * the program either way.
 */
#include "EditorForm.h"

#include <kirra/input/Keys.h>

namespace editor {

namespace {

EditorForm::Shortcut ShortcutOf(const kirra::Event& event)
{
    using kirra::keys::Chord;
    using kirra::keys::Modifier;
    using kirra::keys::WithCtrl;
    namespace keys = kirra::keys;
    // Code 0 means there is no key to match, as after HandleEvent has taken one.
    if (event.keyCode == 0) return EditorForm::Shortcut::none;
    if (keys::Matches(Chord{WithCtrl(keys::N), Modifier::ctrl}, event)) return EditorForm::Shortcut::newFile;
    if (keys::Matches(Chord{WithCtrl(keys::O), Modifier::ctrl}, event)) return EditorForm::Shortcut::open;
    if (keys::Matches(Chord{WithCtrl(keys::S), Modifier::ctrl}, event)) return EditorForm::Shortcut::save;
    if (keys::Matches(Chord{WithCtrl(keys::F), Modifier::ctrl}, event)) return EditorForm::Shortcut::find;
    return EditorForm::Shortcut::none;
}

}  // namespace

EditorForm::EditorForm(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2, std::string_view caption)
    : Form(x1, y1, x2, y2, caption)
{
}

void EditorForm::HandleEvent(kirra::Event& event)
{
    if (const Shortcut s = ShortcutOf(event); s != Shortcut::none && onShortcut) {
        // Cleared before the command runs, so the same key is not acted on again afterwards.
        event.keyCode = 0;
        onShortcut(s);
    } else {
        Form::HandleEvent(event);
    }
    // Runs last, so it sees what the event changed.
    if (afterEvent) afterEvent();
}

}  // namespace editor
