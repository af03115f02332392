#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string_view>
#include <vector>

#include "controls/Form.h"
#include "input/Rect.h"
#include "manager/WindowManager.h"
#include "tests/support/ScriptedMachine.h"

namespace kirra {

namespace controls_tests {

// A program of a form on a scripted machine, started as a program of the
// toolkit starts: the linked graphics registered, the window manager
// constructed, then what the test builds (the form and its controls), then
// the manager's main loop until the script runs out. The machine, the
// manager and the form stay for the checks after the run.
//
// A test's own run derives from it, keeps pointers to the controls it adds
// and builds them inside Run:
//
//     Run(script, [&] {
//         OpenForm();
//         field = Add(new EditField(60, 30, 300, 50, 20));
//     });
struct ScriptedForm {
    testing_support::ScriptedMachine machine;
    std::optional<WindowManager> manager;
    // The form OpenForm put on top of the stack, which Add fills.
    Form* form = nullptr;

    static constexpr Rect wholeScreen{0, 0, 639, 479};

    // Queues `script` and runs the program: `build` runs once the manager is
    // constructed, before its main loop. Returns the program's exit code.
    int Run(std::string_view script, const std::function<void()>& build);

    // Inserts a form on top of the manager's stack and makes it the one Add
    // fills; its client area starts 8 pixels right and 28 down of `bounds`.
    // Null, and no form to fill, when the stack refuses it.
    Form* OpenForm(const Rect& bounds = wholeScreen, std::string_view title = "Form");

    // Inserts `control` into the form, placed relative to its client area,
    // and hands it back for the test to keep.
    template <typename T> T* Add(T* control)
    {
        form->Insert(std::unique_ptr<Window>(control));
        return control;
    }

    // Every pixel of the screen, row by row, as the graphics read it back.
    static std::vector<std::uint8_t> Screen();

    // The colours found in a rectangle of the screen, edges included.
    static std::set<int> ColoursIn(const Rect& r);

    // The beeps the machine has sounded.
    static unsigned Beeps();

    // A full repaint draws the same screen again: what the run drew is what
    // a fresh paint of every window draws.
    void ExpectRepaintKeepsTheScreen();
};

}  // namespace controls_tests

}  // namespace kirra
