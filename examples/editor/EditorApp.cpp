/*
 * Runs a one-form text editor over the emulated PC's disk. Build makes the form and its controls
 * and keeps plain links to them, so it has to run before the methods that follow those links. Menu
 * items and shortcut keys lead to the same methods. New and Open first pass through
 * ConfirmDiscard, which may itself go on to Save, SaveAs and WriteTo. Two pieces of state tie
 * these together: path_, empty while the text has no file, and the text control's modified flag.
 */
#include "EditorApp.h"

#include <memory>
#include <utility>

#include <kirra/controls/ActionButton.h>
#include <kirra/controls/Alert.h>
#include <kirra/controls/EditField.h>
#include <kirra/controls/Label.h>
#include <kirra/controls/MenuBar.h>
#include <kirra/controls/StatusBar.h>
#include <kirra/controls/TextEditor.h>
#include <kirra/input/Input.h>
#include <kirra/input/Keys.h>
#include <kirra/manager/LinkedGraphics.h>
#include <kirra/manager/WindowManager.h>
#include <kirra/platform/disk/Disk.h>

#include "EditorForm.h"

namespace editor {

namespace {

using kirra::Alert;

// Adds `control` to `form` and gives back a link to it; the form owns it.
template <typename T> T* Add(kirra::Form& form, T* control)
{
    // The form holds the control as a plain Window; the link handed back keeps its own type, so
    // callers can reach its members.
    form.Insert(std::unique_ptr<kirra::Window>(control));
    return control;
}

// The file's name for the title and the questions.
std::string Shown(const std::string& path) { return path.empty() ? "untitled" : path; }

// A control character other than a tab or a line break would show as a
// glyph nobody typed, and be written back changed.
bool PlainText(std::string_view text)
{
    // The cast to unsigned matters: where char is signed, bytes from 128 up would be negative,
    // fail the test against 32 and be refused. A carriage return passes only right before a line
    // feed, so "a\r\nb" is accepted and "a\rb" is not.
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c >= 32 || c == '\t' || c == '\n') continue;
        if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
        return false;
    }
    return true;
}

}  // namespace

EditorApp::EditorApp(kirra::WindowManager& manager) : manager_(manager) {}

void EditorApp::Build()
{
    // Alt+X and Ctrl+Q end the editor, asking first about unsaved changes.
    manager_.SetEndChords({kirra::keys::altX,
                           kirra::keys::Chord{kirra::keys::WithCtrl(kirra::keys::Q), kirra::keys::Modifier::ctrl}});
    manager_.onEndRequest = [this] { return ConfirmDiscard(); };

    // The link is taken before the move, as `owned` is empty afterwards.
    auto owned = std::make_unique<EditorForm>(0, 0, 639, 479, "Editor");
    form_ = owned.get();
    if (!manager_.Insert(std::move(owned))) return;
    // The links kept below are followed without asking whether the form is still there, so it must
    // not be closed while the program runs.
    form_->SetCanClose(false);

    auto* menu = Add(*form_, new kirra::MenuBar(0, 0, 622));
    text_ = Add(*form_, new kirra::TextEditor(0, 18, 622, 420));
    status_ = Add(*form_, new kirra::StatusBar(0, 423, 622, 442));
    // UpdateStatus writes to the first two parts by number, 0 for the caret's place and 1 for the
    // modified mark, so their order here matters.
    status_->AddPart(110, "");
    status_->AddPart(70, "");
    status_->AddPart(0, "F10 menu  Ctrl+S save  Ctrl+F find  Alt+X quit");
    // Painting goes through the manager, so a box lying over the form is not painted over.
    status_->repaint = [this](kirra::StatusBar& bar, const kirra::Rect& r) { manager_.RepaintWindow(bar, r); };

    using kirra::Anchors;
    // When the form changes size, the text takes the room both ways, while the menu keeps to the
    // top and the status bar to the bottom.
    form_->SetAnchors(*menu, Anchors::left | Anchors::top | Anchors::right);
    form_->SetAnchors(*text_, Anchors::all);
    form_->SetAnchors(*status_, Anchors::left | Anchors::bottom | Anchors::right);

    const std::size_t file = menu->AddMenu("&File");
    menu->AddItem(file, "&New", "Ctrl+N", [this] { NewFile(); });
    menu->AddItem(file, "&Open...", "Ctrl+O", [this] { OpenAsk(); });
    menu->AddItem(file, "&Save", "Ctrl+S", [this] { Save(); });
    menu->AddItem(file, "Save &as...", "", [this] { SaveAs(); });
    menu->AddSeparator(file);
    menu->AddItem(file, "&Quit", "Alt+X", [this] { manager_.RequestEnd(); });
    const std::size_t edit = menu->AddMenu("&Edit");
    menu->AddItem(edit, "&Undo", "Ctrl+Z", [this] {
        if (!text_->Undo()) kirra::Beep();
    });
    menu->AddItem(edit, "&Redo", "Ctrl+Y", [this] {
        if (!text_->Redo()) kirra::Beep();
    });
    menu->AddSeparator(edit);
    menu->AddItem(edit, "Cu&t", "Ctrl+X", [this] { text_->Cut(); });
    menu->AddItem(edit, "&Copy", "Ctrl+C", [this] { text_->Copy(); });
    menu->AddItem(edit, "&Paste", "Ctrl+V", [this] { text_->Paste(); });
    menu->AddItem(edit, "Select &all", "Ctrl+A", [this] {
        text_->anchor = {};
        text_->MoveCaret({text_->lines.size() - 1, text_->lines.back().size()}, true);
        text_->Draw();
    });
    menu->AddSeparator(edit);
    menu->AddItem(edit, "&Find...", "Ctrl+F", [this] { Find(); });

    form_->onShortcut = [this](EditorForm::Shortcut s) {
        switch (s) {
        case EditorForm::Shortcut::newFile: NewFile(); break;
        case EditorForm::Shortcut::open: OpenAsk(); break;
        case EditorForm::Shortcut::save: Save(); break;
        case EditorForm::Shortcut::find: Find(); break;
        case EditorForm::Shortcut::none: break;
        }
    };
    // Set only now that both text_ and status_ exist, since UpdateStatus follows both.
    form_->afterEvent = [this] { UpdateStatus(); };

    text_->repaint = [this](kirra::TextEditor& editor) { manager_.RepaintWindow(editor, editor.bounds); };
    manager_.StartTicks(*text_, kirra::TextEditor::blinkMilliseconds);
    ShowTitle();
    UpdateStatus();
}

// Call this after each change of path_. It repaints the title bar's rectangle alone, not the whole
// form.
void EditorApp::ShowTitle()
{
    form_->title.Assign("Editor - " + Shown(path_));
    manager_.RepaintWindow(*form_, form_->titleBar);
}

void EditorApp::UpdateStatus()
{
    status_->SetText(0, "Line " + std::to_string(text_->caret.line + 1) + ", Col " + std::to_string(text_->caret.column + 1));
    status_->SetText(1, text_->modified ? "Modified" : "");
}

// Reads into a local string and touches the editor only after both checks have passed, so a
// refused file leaves the text and path_ alone. It does not ask about unsaved changes; that is the
// caller's part.
bool EditorApp::Load(std::string_view path)
{
    std::string text;
    std::string error = kirra::pc::ReadTextFile(path, maxFileBytes, text);
    if (error.empty() && !PlainText(text)) error = "it holds control characters";
    if (!error.empty()) {
        Alert::Show(manager_, "Open", "Cannot open " + std::string(path) + ":\n" + error + ".");
        return false;
    }
    text_->SetText(text);
    path_ = path;
    ShowTitle();
    UpdateStatus();
    return true;
}

// The question comes first because a Yes saves the old text under the old path_. Clearing path_
// makes the next Save ask for a name.
void EditorApp::NewFile()
{
    if (!ConfirmDiscard()) return;
    text_->SetText("");
    path_.clear();
    ShowTitle();
    UpdateStatus();
}

void EditorApp::OpenAsk()
{
    if (!ConfirmDiscard()) return;
    // path_ is read after the question, so a name just given in Save as is the one offered. The
    // answer is a string of its own, which Load can copy into path_.
    if (const std::optional<std::string> name = AskName("Open", path_)) Load(*name);
}

// The flag and path_ change only after the write has succeeded, so a failed Save as keeps the
// former file. Save passes path_ itself, which makes the assignment below a harmless
// self-assignment.
bool EditorApp::WriteTo(const std::string& path)
{
    if (const std::string error = kirra::pc::WriteTextFile(path, text_->Text()); !error.empty()) {
        // Nothing is lost: the text stays, modified, and the file as it was.
        Alert::Show(manager_, "Save", "Cannot save " + Shown(path) + ":\n" + error + ".");
        return false;
    }
    text_->modified = false;
    path_ = path;
    ShowTitle();
    UpdateStatus();
    return true;
}

bool EditorApp::Save() { return path_.empty() ? SaveAs() : WriteTo(path_); }

bool EditorApp::SaveAs()
{
    const std::optional<std::string> name = AskName("Save as", path_);
    return name && WriteTo(*name);
}

// True means the caller may replace the text. Yes gives Save's own result, so a failed write
// counts as a No to going on. With an untitled text, Yes leads to SaveAs; cancelling the name box
// there returns false, and NewFile then leaves the text in place.
bool EditorApp::ConfirmDiscard()
{
    if (!text_->modified) return true;
    switch (Alert::Show(manager_, "Editor", "Save changes to " + Shown(path_) + "?", Alert::Buttons::yesNoCancel)) {
    case Alert::Choice::yes: return Save();
    case Alert::Choice::no: return true;
    default: return false;
    }
}

std::optional<std::string> EditorApp::AskName(std::string_view caption, std::string_view initial)
{
    auto owned = std::make_unique<kirra::Form>(140, 180, 500, 290, caption);
    kirra::Form* box = owned.get();
    auto* field = Add(*box, new kirra::EditField(90, 10, 330, 30, kirra::EditField::capacity));
    Add(*box, new kirra::Label(10, 12, 88, 28, "&File name:"));
    field->SetText(initial);
    field->Select(0, initial.size());
    // The buttons and Esc only record an answer; the box stays up while it is `waiting`. The
    // callbacks may refer to these locals because RunModal returns before they go out of scope.
    enum class Answer { waiting, ok, cancel };
    Answer answer = Answer::waiting;
    box->defaultButton = Add(*box, new kirra::ActionButton(90, 44, 200, 70, "OK", [&] { answer = Answer::ok; }));
    Add(*box, new kirra::ActionButton(220, 44, 330, 70, "Cancel", [&] { answer = Answer::cancel; }));
    box->onCancel = [&] { answer = Answer::cancel; };
    std::string name;
    manager_.RunModal(
        std::move(owned),
        [&] {
            // Read while the box is still there.
            if (answer == Answer::ok) name = field->Text();
            return answer != Answer::waiting;
        },
        [&] { answer = Answer::cancel; });
    if (answer != Answer::ok) return std::nullopt;
    return name;
}

// Searches line by line, so a needle never matches across a line break. Take the single line
// "abcab", the needle "ab" and the caret at column 2: the first call selects columns 3 to 5, and
// the next finds nothing from column 5, goes round and selects 0 to 2.
bool EditorApp::FindNext(std::string_view needle)
{
    // An empty needle would match at once wherever the search began.
    if (needle.empty()) return false;
    const auto& lines = text_->lines;
    // Starting from the later end of the selection carries a repeated search past the match it
    // selected last.
    const kirra::TextEditor::Position from = std::max(text_->caret, text_->anchor);
    const std::size_t n = lines.size();
    // From the caret to the end, then from the start back to the caret.
    for (std::size_t step = 0; step <= n; ++step) {
        const std::size_t line = (from.line + step) % n;
        const std::size_t at = lines[line].find(needle, step == 0 ? from.column : 0);
        // On the last visit only a match that starts before the starting column counts; the rest
        // of that line was searched in step 0.
        if (at == std::string::npos || (step == n && at >= from.column)) continue;
        // The first call drops the old selection at the match's start, the second stretches a new
        // one to its end.
        text_->MoveCaret({line, at}, false);
        text_->MoveCaret({line, at + needle.size()}, true);
        // The editor drew under the find box: the box goes over it again.
        manager_.RepaintWindow(*text_, text_->bounds);
        return true;
    }
    return false;
}

void EditorApp::Find()
{
    auto owned = std::make_unique<kirra::Form>(300, 60, 630, 170, "Find");
    kirra::Form* box = owned.get();
    auto* field = Add(*box, new kirra::EditField(60, 10, 300, 30, kirra::EditField::capacity));
    Add(*box, new kirra::Label(10, 12, 58, 28, "F&ind:"));
    field->SetText(sought_);
    field->Select(0, sought_.size());
    bool done = false;
    // Pressing this leaves the box open for another search, and sought_ fills the field the next
    // time Find is opened. The box is a plain Form with no afterEvent, so the status bar is
    // updated here.
    box->defaultButton = Add(*box, new kirra::ActionButton(60, 44, 170, 70, "Find &next", [this, field] {
        sought_ = field->Text();
        if (!FindNext(sought_)) kirra::Beep();
        UpdateStatus();
    }));
    Add(*box, new kirra::ActionButton(190, 44, 300, 70, "Close", [&] { done = true; }));
    box->onCancel = [&] { done = true; };
    manager_.RunModal(std::move(owned), [&] { return done; }, [&] { done = true; });
}

void RunEditor(kirra::hosts::ProgramArguments arguments)
{
    // The order counts: the graphics are registered before the manager is made, and Build comes
    // before Load, which follows the links Build sets. With several arguments the first is still
    // opened before the alert.
    kirra::RegisterLinkedGraphics();
    kirra::WindowManager manager;
    EditorApp app(manager);
    app.Build();
    if (!arguments.empty()) app.Load(arguments.front());
    if (arguments.size() > 1) {
        Alert::Show(manager, "Editor", "The editor opens one file at a time:\n" + std::string(arguments.front()) +
                                           " only.");
    }
    manager.Run();
}

}  // namespace editor
