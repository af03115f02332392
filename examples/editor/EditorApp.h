#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include <kirra/hosts/Launcher.h>

namespace kirra {
class StatusBar;
class TextEditor;
class WindowManager;
}  // namespace kirra

namespace editor {

class EditorForm;

// The text editor program: one form with a menu bar, the text and a status
// bar, over the PC's disk. New, Open, Quit and the end chords ask first
// when the text has changes not saved.
class EditorApp {
public:
    // The largest file it opens; a bigger one is refused, as the editor's
    // caret and scrolling were measured for about a megabyte.
    static constexpr std::size_t maxFileBytes = 2 * 1024 * 1024;

    explicit EditorApp(kirra::WindowManager& manager);

    // Puts the form on the manager's desktop.
    void Build();
    // Opens `path` in place of the text; false, after an alert saying why,
    // when it cannot be read, leaving the text as it was.
    bool Load(std::string_view path);
    // An empty text, no file yet.
    void NewFile();
    // Asks for a file name and opens it.
    void OpenAsk();
    // Writes the text to its file, asking for a name when it has none;
    // false when not saved (refused, or the user cancelled).
    bool Save();
    // Asks for a name and writes the text there.
    bool SaveAs();
    // The find box: Find next selects the next place the text is found,
    // from the caret on and round to the start once.
    void Find();
    // Whether the text may go: nothing unsaved, or the user said No to
    // saving it, or Yes and it was saved.
    bool ConfirmDiscard();
    // Puts the caret's place and the modified mark in the status bar.
    void UpdateStatus();

private:
    // A small box asking for a file name; nothing when cancelled.
    std::optional<std::string> AskName(std::string_view caption, std::string_view initial);
    bool WriteTo(const std::string& path);
    // Selects the next `needle` after the caret; false when nowhere.
    bool FindNext(std::string_view needle);
    void ShowTitle();

    kirra::WindowManager& manager_;
    EditorForm* form_ = nullptr;
    kirra::TextEditor* text_ = nullptr;
    kirra::StatusBar* status_ = nullptr;
    // The file the text comes from or was last saved to; empty for none.
    std::string path_;
    // What Find looked for last.
    std::string sought_;
};

// The program's main block: the first of `arguments` is a file to open.
void RunEditor(kirra::hosts::ProgramArguments arguments);

}  // namespace editor
