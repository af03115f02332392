/*
 * Builds a form of linked controls and hands it to the window manager. Controls are created, given
 * to the form and kept as plain pointers, through which callbacks later pass values between them:
 * the volume slider drives the progress bar, while the sliders, spin box and table write to one
 * shared part of the status bar. Handlers are set before the form is inserted, and the editor's
 * ticks start only once that succeeds.
 */
#include "MoreControls.h"

#include <memory>
#include <string>
#include <utility>

#include <kirra/controls/ActionButton.h>
#include <kirra/controls/Form.h>
#include <kirra/controls/Label.h>
#include <kirra/controls/ProgressBar.h>
#include <kirra/controls/Slider.h>
#include <kirra/controls/SpinBox.h>
#include <kirra/controls/StatusBar.h>
#include <kirra/controls/Table.h>
#include <kirra/controls/TextEditor.h>
#include <kirra/manager/WindowManager.h>
#include <kirra/window/Globals.h>

namespace gallery {

namespace {

// The form takes ownership. The returned pointer only borrows, keeping the control's own type so
// that handlers can be set on it.
template <typename T> T* Add(kirra::Form& form, T* control)
{
    form.Insert(std::unique_ptr<kirra::Window>(control));
    return control;
}

}  // namespace

void OpenMoreControls(kirra::WindowManager& manager)
{
    auto owned = std::unique_ptr<kirra::Form>(new kirra::Form(40, 60, 600, 440, "More controls"));
    kirra::Form* form = owned.get();
    form->SetCanClose(true);

    Add(*form, new kirra::Label(12, 14, 120, 30, "&Volume:"));
    auto* volume = Add(*form, new kirra::Slider(120, 12, 400, 32, 0, 100));
    Add(*form, new kirra::Label(12, 50, 120, 66, "&Copies:"));
    auto* copies = Add(*form, new kirra::SpinBox(120, 48, 200, 68, 1, 99, 1));
    Add(*form, new kirra::Label(430, 14, 530, 30, "&Level:"));
    auto* level = Add(*form, new kirra::Slider(440, 34, 460, 260, 0, 20, kirra::Slider::Orientation::vertical));
    Add(*form, new kirra::Label(12, 90, 120, 106, "Progress:"));
    auto* progress = Add(*form, new kirra::ProgressBar(120, 88, 400, 108, 100));
    Add(*form, new kirra::Label(270, 114, 400, 128, "&Notes:"));
    auto* notes = Add(*form, new kirra::TextEditor(270, 130, 425, 184));
    notes->SetText("Tab types a tab here;\nCtrl+Z takes typing back.");
    Add(*form, new kirra::Label(12, 172, 120, 188, "&Planets:"));
    auto* planets = Add(*form, new kirra::Table(12, 190, 420, 316, {{"Planet", 110}, {"Moons", 70}, {"Distance (AU)", 120}},
                                                {{"Mercury", "0", "0.39"},
                                                 {"Venus", "0", "0.72"},
                                                 {"Earth", "1", "1"},
                                                 {"Mars", "2", "1.52"},
                                                 {"Jupiter", "95", "5.2"},
                                                 {"Saturn", "146", "9.54"},
                                                 {"Uranus", "28", "19.2"},
                                                 {"Neptune", "16", "30.06"}}));
    // The client area is 545 x 345 pixels: the bar takes its last 20 rows.
    auto* bar = Add(*form, new kirra::StatusBar(0, 325, 544, 344));
    const std::size_t said = bar->AddPart(0, "Move the sliders or set the copies.");
    bar->AddPart(120, "Esc closes");
    auto* status = bar;

    // Captures the pointers by value, since these locals end with the function while the handler
    // runs later. The slider's 0 to 100 matches the bar's 100, so v passes unscaled.
    volume->onChange = [progress, status, said](std::int32_t v) {
        progress->SetValue(v);
        status->SetText(said, "Volume " + std::to_string(v) + ".");
    };
    level->onChange = [status, said](std::int32_t v) { status->SetText(said, "Level " + std::to_string(v) + "."); };
    copies->onChange = [status, said](std::int32_t v) { status->SetText(said, std::to_string(v) + " copies."); };
    // Esc closes the form, as its close box does.
    planets->onChange = [planets, status, said](std::size_t row) {
        // Cells 0 and 1 follow the column order above: the Earth row gives "Earth has 1 moons."
        status->SetText(said, planets->rows[row][0] + " has " + planets->rows[row][1] + " moons.");
    };
    // The manager is held by reference, so it must outlive the editor.
    notes->repaint = [&manager](kirra::TextEditor& editor) { manager.RepaintWindow(editor, editor.bounds); };
    form->onCancel = [] { kirra::managerRequest = kirra::requestClose; };
    // Sets the bar directly, so it does not depend on the slider's handler running.
    Add(*form, new kirra::ActionButton(120, 130, 250, 162, "&Half way", [volume, progress] {
        volume->SetValue(50, false);
        progress->SetValue(50);
    }));
    // The move leaves owned empty, and a form not inserted may take notes with it, so nothing
    // below may run then.
    if (!manager.Insert(std::move(owned))) return;
    // Ticks go to windows the manager holds: the caret blinks once the
    // form is in.
    manager.StartTicks(*notes, kirra::TextEditor::blinkMilliseconds);
}

}  // namespace gallery
