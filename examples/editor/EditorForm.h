#pragma once

#include <functional>

#include <kirra/controls/Form.h>

namespace editor {

// The editor's main form: a form whose own shortcut keys (Ctrl+N, Ctrl+O,
// Ctrl+S, Ctrl+F) reach the program before any control, and which tells
// the program after each event, so the status bar follows the caret.
class EditorForm : public kirra::Form {
public:
    // The keys the form takes for the program.
    enum class Shortcut { none, newFile, open, save, find };

    EditorForm(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2, std::string_view caption);

    // The window operations it replaces.

    // A shortcut goes to onShortcut; anything else to the form, then
    // afterEvent runs.
    void HandleEvent(kirra::Event& event) override;

    // Runs the program's command for a shortcut.
    std::function<void(Shortcut)> onShortcut;
    // Runs after every event the form handled.
    std::function<void()> afterEvent;
};

}  // namespace editor
