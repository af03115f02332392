#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "controls/ActionButton.h"
#include "controls/Alert.h"
#include "controls/CheckBoxGroup.h"
#include "controls/EditField.h"
#include "controls/Form.h"
#include "controls/Label.h"
#include "controls/ListBox.h"
#include "controls/MenuBar.h"
#include "controls/RadioGroup.h"
#include "input/Input.h"
#include "manager/LinkedGraphics.h"
#include "manager/WindowManager.h"
#include "platform/Machine.h"
#include "platform/console/Console.h"
#include "platform/graph/Graph.h"
#include "tests/support/ScriptedMachine.h"
#include "window/Globals.h"

namespace kirra {

namespace controls_tests {
namespace {

// A form filling the screen with one control of each kind, in this order:
// the menu bar, the "&Name" label, the field (20 characters at most), the
// list, the check boxes, the radio buttons, "OK" (the default) and "Ask"
// (a Yes/No alert). The client area starts at (8, 28): a control at
// client (x, y) is on the screen at (x + 8, y + 28).
struct FormRun {
    testing_support::ScriptedMachine machine;
    std::optional<WindowManager> manager;
    Form* form = nullptr;
    MenuBar* menu = nullptr;
    EditField* field = nullptr;
    ListBox* list = nullptr;
    CheckBoxGroup* checks = nullptr;
    RadioGroup* radios = nullptr;
    int runs = 0;
    int seconds = 0;
    int thirds = 0;
    int greyed = 0;
    int oks = 0;
    int cancels = 0;
    int ends = 0;
    Alert::Choice asked = Alert::Choice::none;
    std::uint8_t switchingInAlert = 1;

    template <typename T> T* Add(T* control)
    {
        form->Insert(std::unique_ptr<Window>(control));
        return control;
    }

    explicit FormRun(std::string_view script, std::size_t listItems = 30, bool digitsOnly = false,
                     const std::function<void(FormRun&)>& setUp = {})
    {
        machine.Append(script);
        machine.Run([&] {
            RegisterLinkedGraphics();
            manager.emplace();
            // An end chord asks first; refusing keeps the run going.
            manager->onEndRequest = [this] {
                ++ends;
                return false;
            };
            auto f = std::unique_ptr<Form>(new Form(0, 0, 639, 479, "Form"));
            form = f.get();
            manager->Insert(std::move(f));
            menu = Add(new MenuBar(0, 0, 400));
            Add(new Label(10, 30, 60, 46, "&Name"));
            field = Add(new EditField(60, 30, 300, 50, 20));
            if (digitsOnly) field->accepts = [](char c) { return c >= '0' && c <= '9'; };
            std::vector<std::string> items;
            for (std::size_t i = 0; i < listItems; ++i) items.push_back((i % 2 == 0 ? "Even " : "Odd ") + std::to_string(i));
            list = Add(new ListBox(10, 60, 200, 200, items));
            checks = Add(new CheckBoxGroup(220, 60, 400, 130, "Checks", {"one", "two", "three"}));
            radios = Add(new RadioGroup(220, 140, 400, 210, "Radios", {"x", "y", "z"}));
            form->defaultButton = Add(new ActionButton(420, 60, 560, 100, "&OK", [this] { ++oks; }));
            Add(new ActionButton(420, 110, 560, 150, "&Ask", [this] {
                asked = Alert::Show(*manager, "Ask", "Really?\nSure?", Alert::Buttons::yesNo);
            }));
            form->onCancel = [this] { ++cancels; };
            const std::size_t file = menu->AddMenu("&File");
            menu->AddItem(file, "&Run", "Ctrl+R", [this] { ++runs; });
            menu->AddSeparator(file);
            const std::size_t grey = menu->AddItem(file, "&Grey", "", [this] { ++greyed; });
            menu->SetItemEnabled(file, grey, false);
            const std::size_t edit = menu->AddMenu("&Edit");
            menu->AddItem(edit, "&Second", "", [this] { ++seconds; });
            menu->AddItem(edit, "&Third", "", [this] { ++thirds; });
            if (setUp) setUp(*this);
            manager->Run();
        });
    }

    [[nodiscard]] std::size_t FocusIndex() const { return form->focusIndex; }

    // Every invariant the controls keep, whatever the user did.
    void ExpectInvariants() const
    {
        EXPECT_LE(field->caret, field->Text().size());
        EXPECT_LE(field->Text().size(), field->maxLength);
        if (list->items.empty()) EXPECT_EQ(list->chosen, ListBox::none);
        else EXPECT_LT(list->chosen, list->items.size());
        EXPECT_LE(list->top, list->items.size());
        const Rect trough = list->bar.Trough();
        const Rect thumb = list->bar.Thumb();
        EXPECT_GE(thumb.y1, trough.y1);
        EXPECT_LE(thumb.y2, trough.y2);
        EXPECT_LT(radios->chosen, radios->items.size());
    }

    static std::vector<std::uint8_t> Screen()
    {
        std::vector<std::uint8_t> pixels;
        pixels.reserve(640 * 480);
        for (int y = 0; y < 480; ++y)
            for (int x = 0; x < 640; ++x) pixels.push_back(static_cast<std::uint8_t>(graph::GetPixel(x, y)));
        return pixels;
    }

    // A full repaint draws the same screen again: the controls keep what
    // they show, the focus with it.
    void ExpectRepaintKeepsTheScreen()
    {
        const auto before = Screen();
        manager->RedrawAll();
        EXPECT_EQ(Screen(), before);
    }
};

TEST(EditField, KeysAndPressesEditTheTextAtTheCaret)
{
    struct Case {
        const char* name;
        const char* script;
        const char* text;
        std::size_t caret;
        unsigned beeps;
    };
    for (const Case& c : {
             Case{"typing", "type abc\n", "abc", 3, 0},
             Case{"Left twice, then typing inserts", "type abc\nkey left\nkey left\ntype X\n", "aXbc", 2, 0},
             Case{"Home and Delete", "type abc\nkey home\nkey del\n", "bc", 0, 0},
             Case{"Backspace", "type abc\nkey backspace\n", "ab", 2, 0},
             Case{"End after Home", "type abc\nkey home\nkey end\ntype Z\n", "abcZ", 4, 0},
             Case{"Insert toggles overwrite", "type abc\nkey home\nkey ins\ntype XY\n", "XYc", 2, 0},
             Case{"overwrite at the end appends", "type ab\nkey ins\ntype cd\n", "abcd", 4, 0},
             // Shift+Left has Right's code; it still moves left.
             Case{"Shift+Left moves left", "type abc\nkey shift+left\ntype X\n", "abXc", 3, 0},
             Case{"Shift+Right moves right, not to the end", "type abc\nkey home\nkey shift+right\ntype X\n", "aXbc", 2, 0},
             Case{"Shift+Home", "type abc\nkey shift+home\ntype X\n", "Xabc", 1, 0},
             // Shift+Down has Insert's code: it does not toggle overwrite.
             Case{"Shift+Down leaves insert mode", "type abc\nkey home\nkey shift+down\ntype X\n", "Xabc", 1, 0},
             Case{"at most 20 characters", "type abcdefghijklmnopqrstuvwxyz\n", "abcdefghijklmnopqrst", 20, 6},
             Case{"Backspace at the start does nothing", "key backspace\nkey del\ntype a\n", "a", 1, 0},
             // The press lands before the first character.
             Case{"a press places the caret", "type abcdef\nclick 70 68\ntype X\n", "Xabcdef", 1, 0},
         }) {
        SCOPED_TRACE(c.name);
        FormRun run(c.script);
        EXPECT_EQ(run.field->Text(), c.text);
        EXPECT_EQ(run.field->caret, c.caret);
        EXPECT_EQ(pc::Machine::Current().console().ToneCount(), c.beeps);
        run.ExpectInvariants();
        run.ExpectRepaintKeepsTheScreen();
    }
}

TEST(EditField, RefusedCharactersBeepAndChangeNothing)
{
    FormRun run("type 1a2b3\n", 30, true);
    EXPECT_EQ(run.field->Text(), "123");
    EXPECT_EQ(pc::Machine::Current().console().ToneCount(), 2u);
}

TEST(EditField, TheTextSurvivesAMoveAndScrollsSidewaysWhenLong)
{
    FormRun run("type 0123456789012345678\ndrag 300 14 250 14\n");
    EXPECT_EQ(run.field->Text(), "0123456789012345678");
    run.ExpectInvariants();
    run.ExpectRepaintKeepsTheScreen();

    // A narrow field shows the caret's end of a long text.
    run.field->bounds.x2 = static_cast<std::int16_t>(run.field->bounds.x1 + 40);
    run.field->SetText("abcdefghijklmnopqrst");
    EXPECT_GT(run.field->scroll, 0u);
    EXPECT_LE(run.field->scroll, run.field->caret);
}

TEST(Form, TabWalksTheControlsInTheOrderTheyWereInsertedAndKeysGoToTheFocus)
{
    struct Case {
        const char* name;
        const char* script;
        std::size_t focus;  // the child with the focus, 1 for the menu bar
        int oks;
        int cancels;
    };
    for (const Case& c : {
             Case{"the first control that takes it", "wait 10\n", 3, 0, 0},
             Case{"Tab", "key tab\n", 4, 0, 0},
             Case{"Tab past the labels and the bar, round to the start",
                  "key tab\nkey tab\nkey tab\nkey tab\nkey tab\nkey tab\n", 3, 0, 0},
             Case{"Enter presses the default button", "key enter\n", 3, 1, 0},
             Case{"Esc cancels", "key esc\n", 3, 0, 1},
             Case{"Alt with the label's hotkey focuses the field", "key tab\nkey tab\nkey alt+n\n", 3, 0, 0},
             Case{"Alt with a button's hotkey presses it", "key alt+o\n", 7, 1, 0},
             Case{"a press gives the focus", "click 300 120\n", 5, 0, 0},
             // Shift+Tab is the manager's; the form does not move the focus.
             Case{"Shift+Tab", "key shift+tab\n", 3, 0, 0},
         }) {
        SCOPED_TRACE(c.name);
        FormRun run(c.script);
        EXPECT_EQ(run.FocusIndex(), c.focus);
        EXPECT_EQ(run.oks, c.oks);
        EXPECT_EQ(run.cancels, c.cancels);
        run.ExpectRepaintKeepsTheScreen();
    }
}

TEST(Form, AControlDisabledWithTheFocusPassesItOn)
{
    // The list (child 4) has the focus when a program's action disables it.
    FormRun run("key tab\n");
    ASSERT_EQ(run.FocusIndex(), 4u);
    run.list->SetEnabled(false);
    Event nothing;
    ClearEvent(nothing);
    run.form->HandleEvent(nothing);
    EXPECT_EQ(run.FocusIndex(), 5u) << "the next control that takes it";
    EXPECT_FALSE(run.list->focused);
    EXPECT_TRUE(run.checks->focused);

    run.ExpectRepaintKeepsTheScreen();
}

TEST(ChoiceGroups, SpaceAndPressesToggleChecksAndChooseRadios)
{
    struct Case {
        const char* name;
        const char* script;
        std::vector<bool> checked;
        std::size_t radio;
    };
    // The check group is reached by two Tabs, the radio group by three.
    for (const Case& c : {
             Case{"Space toggles the first check", "key tab\nkey tab\nkey space\n", {true, false, false}, 0},
             Case{"twice clears it", "key tab\nkey tab\nkey space\nkey space\n", {false, false, false}, 0},
             Case{"Down, Space", "key tab\nkey tab\nkey down\nkey space\n", {false, true, false}, 0},
             Case{"a press on an item", "click 260 124\n", {false, true, false}, 0},
             Case{"arrows choose radios", "key tab\nkey tab\nkey tab\nkey down\nkey down\n", {false, false, false}, 2},
             Case{"arrows stop at the end", "key tab\nkey tab\nkey tab\nkey down\nkey down\nkey down\n", {false, false, false}, 2},
             Case{"Up from the first stays", "key tab\nkey tab\nkey tab\nkey up\n", {false, false, false}, 0},
             Case{"a press chooses a radio", "click 260 204\n", {false, false, false}, 1},
         }) {
        SCOPED_TRACE(c.name);
        FormRun run(c.script);
        for (std::size_t i = 0; i < c.checked.size(); ++i) EXPECT_EQ(run.checks->Checked(i), c.checked[i]) << i;
        EXPECT_EQ(run.radios->chosen, c.radio);
        run.ExpectRepaintKeepsTheScreen();
    }
}

TEST(ListBox, KeysLettersAndPressesChooseAndTheBarScrolls)
{
    struct Case {
        const char* name;
        const char* script;
        std::size_t items;
        std::size_t chosen;
        std::size_t top;
    };
    // The list is reached by one Tab and shows 11 lines; the bar's down
    // arrow is at (201, 220), its trough under the thumb at (201, 200).
    for (const Case& c : {
             Case{"Down", "key tab\nkey down\n", 30, 1, 0},
             Case{"End", "key tab\nkey end\n", 30, 29, 19},
             Case{"End of ten thousand", "key tab\nkey end\n", 10000, 9999, 9989},
             Case{"Home after End", "key tab\nkey end\nkey home\n", 30, 0, 0},
             Case{"PgDn", "key tab\nkey pgdn\n", 30, 11, 1},
             Case{"a letter jumps to the next item starting with it", "key tab\ntype o\n", 30, 1, 0},
             Case{"the same letter again goes on", "key tab\ntype oo\n", 30, 3, 0},
             Case{"a press on the third line", "click 40 120\n", 30, 2, 0},
             Case{"the bar's down arrow scrolls, the choice stays", "click 201 224\n", 30, 0, 1},
             Case{"the trough pages", "click 201 205\n", 30, 0, 11},
             Case{"the thumb dragged to the bottom", "drag 201 110 201 240\n", 10000, 0, 9989},
             Case{"Up at the top stays", "key tab\nkey up\n", 30, 0, 0},
         }) {
        SCOPED_TRACE(c.name);
        FormRun run(c.script, c.items);
        EXPECT_EQ(run.list->chosen, c.chosen);
        EXPECT_EQ(run.list->top, c.top);
        run.ExpectInvariants();
        run.ExpectRepaintKeepsTheScreen();
    }
}

TEST(MenuBar, MenusOpenByKeysAndPressesAndRunTheChosenItem)
{
    struct Case {
        const char* name;
        const char* script;
        int runs;
        int seconds;
    };
    // "File" is at (12..36, 29..43), "Edit" to its right; the first item
    // of a menu lies at y 48.
    for (const Case& c : {
             Case{"F10, Enter", "key f10\nkey enter\n", 1, 0},
             Case{"Alt+E, Enter", "key alt+e\nkey enter\n", 0, 1},
             Case{"F10, Right, Enter", "key f10\nkey right\nkey enter\n", 0, 1},
             Case{"an item's hotkey", "key f10\nkey r\n", 1, 0},
             Case{"Esc closes", "key f10\nkey esc\nkey enter\n", 0, 0},
             // Down skips the separator to the greyed item, which Enter
             // does not choose.
             Case{"a greyed item", "key f10\nkey down\nkey enter\nkey esc\n", 0, 0},
             Case{"press on the title, release on the item", "press 20 36\nmove 30 52\nrelease 30 52\n", 1, 0},
             Case{"a click opens, a click on the item chooses", "click 20 36\nclick 30 52\n", 1, 0},
             Case{"a press outside closes", "click 20 36\nclick 500 400\n", 0, 0},
         }) {
        SCOPED_TRACE(c.name);
        FormRun run(c.script);
        EXPECT_EQ(run.runs, c.runs);
        EXPECT_EQ(run.seconds, c.seconds);
        EXPECT_EQ(run.greyed, 0);
        EXPECT_EQ(run.menu->openMenu, static_cast<std::size_t>(-1));
        run.ExpectRepaintKeepsTheScreen();
    }
}

TEST(MenuBar, OnlyWhatTheUserChoseInTheOpenMenuRuns)
{
    struct Case {
        const char* name;
        const char* script;
        int runs;
        int seconds;
        int thirds;
        int oks;  // Enter reaching the form once the menu has closed
    };
    // File: "Run" at y 48..61, a separator, the greyed "Grey" at 68..81;
    // Edit: "Second" at 48..61, "Third" at 62..75. The driver reports its
    // last condition on every poll, so a click made before a menu opened
    // is still reported as a release while it is open.
    for (const Case& c : {
             Case{"a click's release before F10", "click 30 52\nkey f10\nkey esc\n", 0, 0, 0, 0},
             Case{"a click's release before Alt+F", "click 30 52\nkey alt+f\nkey esc\n", 0, 0, 0, 0},
             Case{"a click on the greyed item, then Right", "click 20 36\nclick 50 72\nkey right\nkey esc\n", 0, 0, 0, 0},
             Case{"a click on the separator, then Right", "click 20 36\nclick 50 65\nkey right\nkey esc\n", 0, 0, 0, 0},
             Case{"a press made in the menu still chooses", "key f10\nclick 30 52\n", 1, 0, 0, 0},
             // The resting pointer does not take the highlight back from the keys.
             Case{"Enter chooses the lit item, not the one under the pointer",
                  "move 50 52\nkey alt+e\nkey down\nkey enter\n", 0, 0, 1, 0},
             Case{"the lit item follows the pointer when it moves",
                  "key alt+e\nkey down\nmove 50 52\nkey enter\n", 0, 1, 0, 0},
             // Refused, the end leaves the menu closed; Enter then reaches the form.
             Case{"an end chord closes the menu", "key f10\nkey alt+x\nkey enter\n", 0, 0, 0, 1},
         }) {
        SCOPED_TRACE(c.name);
        FormRun run(c.script);
        EXPECT_EQ(run.runs, c.runs);
        EXPECT_EQ(run.seconds, c.seconds);
        EXPECT_EQ(run.thirds, c.thirds);
        EXPECT_EQ(run.greyed, 0);
        EXPECT_EQ(run.oks, c.oks);
        EXPECT_EQ(run.menu->openMenu, static_cast<std::size_t>(-1));
        run.ExpectRepaintKeepsTheScreen();
    }
}

TEST(MenuBar, TheEndChordsActInAnOpenMenuAsEverywhere)
{
    struct Case {
        const char* name;
        const char* script;
        int ends;
    };
    for (const Case& c : {
             Case{"F10, Alt+X", "key f10\nkey alt+x\n", 1},
             Case{"Alt+E, Down, Ctrl+N", "key alt+e\nkey down\nkey ctrl+n\n", 1},
             Case{"pulled down by a press", "click 20 36\nkey shift+comma\n", 1},
             Case{"Esc first: the menu was closed", "key f10\nkey esc\nkey alt+x\n", 1},
         }) {
        SCOPED_TRACE(c.name);
        FormRun run(c.script);
        EXPECT_EQ(run.ends, c.ends);
        EXPECT_EQ(run.runs + run.seconds + run.thirds, 0);
        EXPECT_EQ(run.menu->openMenu, static_cast<std::size_t>(-1));
        run.ExpectRepaintKeepsTheScreen();
    }
}

TEST(MenuBar, AltXStillAsksToEndTheProgram)
{
    FormRun run("key alt+x\nkey f10\nkey alt+x\n");
    EXPECT_GE(run.ends, 1);
}

TEST(Alert, ReturnsTheChoiceAndLocksSwitching)
{
    struct Case {
        const char* name;
        const char* script;
        Alert::Choice choice;
    };
    for (const Case& c : {
             Case{"Enter is Yes", "key alt+a\nkey enter\n", Alert::Choice::yes},
             Case{"Esc is No", "key alt+a\nkey esc\n", Alert::Choice::no},
             Case{"Tab, Enter", "key alt+a\nkey tab\nkey enter\n", Alert::Choice::no},
             Case{"Alt+N", "key alt+a\nkey alt+n\n", Alert::Choice::no},
             Case{"a press outside beeps and leaves it open", "key alt+a\nclick 5 5\nkey enter\n", Alert::Choice::yes},
         }) {
        SCOPED_TRACE(c.name);
        FormRun run(c.script);
        EXPECT_EQ(run.asked, c.choice);
        EXPECT_EQ(switchingAllowed, 1) << "unlocked once it closed";
        EXPECT_EQ(run.manager->Top(), run.form) << "the alert is gone";
    }
    // While it is open the switching key does nothing.
    FormRun open("key alt+a\nkey shift+tab\n");
    EXPECT_EQ(switchingAllowed, 0);
    EXPECT_NE(open.manager->Top(), open.form);
}

// The form's entry in the state dump, read back after the run: what each
// control holds is in its "state" member and agrees with the control.
TEST(StateDump, EachControlsStateIsInTheDump)
{
    struct Case {
        const char* name;
        const char* script;
        std::size_t listItems;
    };
    for (const Case& c : {
             Case{"at the start", "", 30},
             Case{"typed, the caret moved back", "type Ada\nkey left\n", 30},
             Case{"a list chosen and scrolled", "key tab\nkey end\n", 30},
             Case{"an empty list chooses nothing", "key tab\n", 0},
             Case{"a check and a radio", "click 260 124\nclick 260 204\n", 30},
             Case{"the focus on the radios", "key tab\nkey tab\nkey tab\nkey down\n", 30},
         }) {
        SCOPED_TRACE(c.name);
        FormRun run(c.script, c.listItems);
        const nlohmann::json dump = run.machine.machine.Dump();
        const nlohmann::json& form = dump["windows"].back();
        ASSERT_EQ(form["type"], "Form");
        EXPECT_EQ(form["focusIndex"], run.form->focusIndex);
        EXPECT_FALSE(form.contains("state"));
        const auto state = [&](const Window* control) {
            for (std::uint16_t i = 1; i <= run.form->childCount; ++i)
                if (run.form->children[i].get() == control) return form["children"][i - 1]["state"];
            ADD_FAILURE() << "not a child of the form";
            return nlohmann::json();
        };
        const nlohmann::json field = state(run.field);
        EXPECT_EQ(field["text"], std::string(run.field->Text()));
        EXPECT_EQ(field["caret"], run.field->caret);
        EXPECT_EQ(field["focused"], run.field->focused);
        EXPECT_EQ(field["enabled"], true);
        const nlohmann::json list = state(run.list);
        if (run.list->chosen == ListBox::none) EXPECT_TRUE(list["chosen"].is_null());
        else EXPECT_EQ(list["chosen"], run.list->chosen);
        EXPECT_EQ(list["top"], run.list->top);
        EXPECT_EQ(list["count"], run.list->items.size());
        const nlohmann::json checks = state(run.checks);
        ASSERT_EQ(checks["checked"].size(), 3u);
        for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(checks["checked"][i], run.checks->Checked(i)) << i;
        EXPECT_EQ(checks["cursor"], run.checks->cursor);
        const nlohmann::json radios = state(run.radios);
        EXPECT_EQ(radios["chosen"], run.radios->chosen);
        EXPECT_EQ(radios["focused"], run.radios->focused);
        EXPECT_TRUE(state(run.menu)["openMenu"].is_null());
    }
}

// A program's own window type adds its members through the same hook,
// keeping its base type's.
TEST(StateDump, AProgramsOwnTypeAddsItsMembers)
{
    struct Counted : EditField {
        Counted() : EditField(10, 10, 200, 30) {}
        void WriteState(StateWriter& state) override
        {
            EditField::WriteState(state);
            state.Number("presses", 7);
            const std::int64_t range[] = {1, 3};
            state.Numbers("range", range);
            state.Text("text", "over the base's");
        }
    };
    testing_support::ScriptedMachine machine;
    std::optional<WindowManager> manager;
    machine.Run([&] {
        RegisterLinkedGraphics();
        manager.emplace();
        auto form = std::unique_ptr<Form>(new Form(0, 0, 639, 479, "Own"));
        form->Insert(std::unique_ptr<Window>(new Counted));
        manager->Insert(std::move(form));
        manager->Run();
    });
    const nlohmann::json state = machine.machine.Dump()["windows"].back()["children"][0]["state"];
    EXPECT_EQ(state["presses"], 7);
    EXPECT_EQ(state["range"], nlohmann::json::array({1, 3}));
    EXPECT_EQ(state["text"], "over the base's");
    EXPECT_EQ(state["caret"], 0);
}

}  // namespace
}  // namespace controls_tests

}  // namespace kirra
