#include <memory>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "controls/ActionButton.h"
#include "controls/Dialog.h"
#include "controls/EditField.h"
#include "controls/Form.h"
#include "manager/LinkedGraphics.h"
#include "manager/WindowManager.h"
#include "platform/graph/Graph.h"
#include "tests/controls/ScriptedForm.h"
#include "tests/support/ScriptedMachine.h"

namespace kirra {

namespace controls_tests {
namespace {

// The program under test: a dialog on top holding "Alpha" (hotkey A) and,
// inserted last so with the focus, "Beta" (hotkey B), each counting its
// actions. The dialog's client area starts at (8, 128), so Alpha covers
// (28, 148)-(138, 188) and Beta (28, 208)-(138, 248).
struct ButtonsRun {
    testing_support::ScriptedMachine machine;
    std::optional<WindowManager> manager;
    Dialog* dialog = nullptr;
    ActionButton* alpha = nullptr;
    ActionButton* beta = nullptr;
    int alphaActions = 0;
    int betaActions = 0;

    explicit ButtonsRun(std::string_view script)
    {
        machine.Append(script);
        machine.Run([&] {
            RegisterLinkedGraphics();
            manager.emplace();
            auto d = std::unique_ptr<Dialog>(new Dialog(0, 100, 300, 300, 3, "Buttons"));
            dialog = d.get();
            manager->Insert(std::move(d));
            auto a = std::unique_ptr<ActionButton>(
                new ActionButton(20, 20, 130, 60, "&Alpha", [this] { ++alphaActions; }));
            alpha = a.get();
            dialog->Insert(std::move(a));
            auto b = std::unique_ptr<ActionButton>(
                new ActionButton(20, 80, 130, 120, "&Beta", [this] { ++betaActions; }));
            beta = b.get();
            dialog->Insert(std::move(b));
            manager->Run();
        });
    }

    // Black pixels on the row where the focus rectangle's top edge lies.
    static int FocusDots(const ActionButton& button)
    {
        const int y = button.bounds.y1 + button.borderWidth + 3;
        int dots = 0;
        for (int x = button.bounds.x1 + button.borderWidth + 3; x <= button.bounds.x2 - button.borderWidth - 3; ++x)
            dots += graph::GetPixel(x, y) == 0 ? 1 : 0;
        return dots;
    }
};

TEST(ActionButton, ActsOncePerClickReleasedOverItAndPerActionKeyWithTheFocus)
{
    struct Case {
        const char* name;
        const char* script;
        int alpha;
        int beta;
        bool alphaFocused;  // otherwise Beta has the focus
    };
    for (const Case& c : {
             Case{"a click", "click 80 168\n", 1, 0, true},
             Case{"held for a second, moving over it", "press 80 168\nwait 500\nmove 90 170\nwait 500\nrelease 90 170\n",
                  1, 0, true},
             Case{"slid off and released outside", "press 80 168\nmove 200 168\nrelease 200 168\n", 0, 0, true},
             Case{"slid off and back", "press 80 168\nmove 200 168\nmove 80 170\nrelease 80 170\n", 1, 0, true},
             Case{"a press beside the buttons", "click 200 168\n", 0, 0, false},
             Case{"Enter", "key enter\n", 0, 1, false},
             Case{"Space", "key space\n", 0, 1, false},
             Case{"the keypad's Enter", "key kpenter\n", 0, 1, false},
             Case{"Tab, then Enter", "key tab\nkey enter\n", 1, 0, true},
             Case{"Alt with the other's hotkey", "key alt+a\n", 1, 0, true},
             Case{"Alt with its own hotkey", "key alt+b\n", 0, 1, false},
             Case{"the hotkey without Alt", "key a\nkey b\n", 0, 0, false},
             // The codes Enter shares with modified keys do not press.
             Case{"Shift with [", "key shift+lbracket\n", 0, 0, false},
             Case{"Ctrl+O", "key ctrl+o\n", 0, 0, false},
             Case{"Alt+T", "key alt+t\n", 0, 0, false},
             Case{"two clicks", "click 80 168\nclick 80 228\n", 1, 1, false},
         }) {
        SCOPED_TRACE(c.name);
        ButtonsRun run(c.script);
        EXPECT_EQ(run.alphaActions, c.alpha);
        EXPECT_EQ(run.betaActions, c.beta);
        EXPECT_EQ(run.alpha->focused, c.alphaFocused);
        EXPECT_EQ(run.beta->focused, !c.alphaFocused);
        EXPECT_EQ(run.dialog->Last(), c.alphaFocused ? run.alpha : run.beta) << "the focus is the active child";

        // A full repaint draws the dialog's children inactive; the focus is
        // drawn again from the field.
        run.manager->RedrawAll();
        EXPECT_GT(ButtonsRun::FocusDots(c.alphaFocused ? *run.alpha : *run.beta), 0);
        EXPECT_EQ(ButtonsRun::FocusDots(c.alphaFocused ? *run.beta : *run.alpha), 0);
    }
}

TEST(ActionButton, TheHotkeyIsTheCharacterAfterTheAmpersandAndIsUnderlined)
{
    ButtonsRun run("wait 10\n");
    EXPECT_EQ(run.alpha->title.view(), "Alpha");
    EXPECT_EQ(run.alpha->hotkey, 'A');
    // The underline lies one row below the caption's middle line, under the
    // first character and only there, in black on the face. The caption is
    // laid out as the push button lays it out.
    graph::SetTextStyle(graph::SMALL_FONT, graph::HORIZ_DIR, 5);
    const Rect& b = run.alpha->bounds;
    const int y = b.y1 + (b.y2 - b.y1) / 2 + 1;
    const int x0 = b.x1 + (b.x2 - b.x1) / 2 - 5 * graph::TextWidth("M") / 2;
    const int underWidth = graph::TextWidth("A");
    for (int x = x0; x < x0 + underWidth; ++x) EXPECT_EQ(graph::GetPixel(x, y), 0u) << x;
    EXPECT_NE(graph::GetPixel(x0 + underWidth + 1, y), 0u) << "the line ends with the character";
}

// A form as the gallery's main one: a name field whose caret blinks through
// the manager's repaint of its rectangle, which draws the form moved by the
// field's corner; then "Greet" (the default button) and "Quit" above and left
// of it. The form's client area starts at (18, 38): the field covers
// (218, 238)-(388, 258), Greet (78, 48)-(188, 88) and Quit (78, 108)-(188, 148).
struct FormButtonsRun : ScriptedForm {
    ActionButton* greet = nullptr;
    ActionButton* quit = nullptr;
    int greetActions = 0;
    int quitActions = 0;

    explicit FormButtonsRun(std::string_view script)
    {
        Run(script, [&] {
            if (OpenForm(Rect{10, 10, 400, 300}, "Buttons") == nullptr) return;
            auto* name = Add(new EditField(200, 200, 370, 220, 40));
            greet = Add(new ActionButton(60, 10, 170, 50, "&Greet", [this] { ++greetActions; }));
            quit = Add(new ActionButton(60, 70, 170, 110, "&Quit", [this] { ++quitActions; }));
            form->defaultButton = greet;
            name->repaint = [this](EditField& field) { manager->RepaintWindow(field, field.bounds); };
            manager->StartTicks(*name, EditField::blinkMilliseconds);
        });
    }
};

TEST(ActionButton, InAFormShowsTheFocusWhenTheFormGivesItAndOnlyThen)
{
    struct Case {
        const char* name;
        const char* script;
        bool greetShown;  // whether the focus mark shows on each button
        bool quitShown;
    };
    for (const Case& c : {
             Case{"Tab after the caret's blink", "wait 600\nkey tab\n", true, false},
             Case{"Tab twice after blinks", "wait 600\nkey tab\nwait 600\nkey tab\n", false, true},
             // The wheel turns what is under the pointer; a button takes
             // neither it nor the focus from it.
             Case{"the wheel over a button", "wheel 2 120 70\n", false, false},
             Case{"the wheel over a button after a blink", "wait 600\nkey tab\nwheel -3 120 130\n", true, false},
         }) {
        SCOPED_TRACE(c.name);
        FormButtonsRun run(c.script);
        ASSERT_NE(run.greet, nullptr);
        EXPECT_EQ(run.greetActions + run.quitActions, 0) << "neither the wheel nor Tab presses";
        EXPECT_EQ(run.greet->focused, c.greetShown);
        EXPECT_EQ(run.quit->focused, c.quitShown);
        EXPECT_EQ(ButtonsRun::FocusDots(*run.greet) > 0, c.greetShown) << "Greet's mark on the screen";
        EXPECT_EQ(ButtonsRun::FocusDots(*run.quit) > 0, c.quitShown) << "Quit's mark on the screen";
    }
}

}  // namespace
}  // namespace controls_tests

}  // namespace kirra
