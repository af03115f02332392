/*
 * Drives the form controls through scripts of keys, clicks, drags and wheel turns, then checks
 * what they hold and what is on the screen. FormRun builds one full-screen form, plays its script
 * while it is being constructed and leaves controls and counters for the test to read, so a test
 * usually builds a run and then inspects it. Tables of cases pair a script with the expected
 * outcome, and each row gets a run of its own. The later tests also send events or change controls
 * directly after the script is over, and the last ones compare the state dump with the live
 * controls.
 */
#include <cstddef>
#include <functional>
#include <memory>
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
#include "input/Keys.h"
#include "platform/Machine.h"
#include "platform/console/Console.h"
#include "platform/graph/Graph.h"
#include "tests/controls/ScriptedForm.h"
#include "window/Globals.h"

namespace kirra {

namespace controls_tests {
namespace {

// A form filling the screen with one control of each kind, in this order:
// the menu bar, the "&Name" label, the field (20 characters at most), the
// list, the check boxes, the radio buttons, "OK" (the default) and "Ask"
// (a Yes/No alert). The client area starts at (8, 28): a control at
// client (x, y) is on the screen at (x + 8, y + 28). A full repaint keeps
// what the controls show, the focus with it.
struct FormRun : ScriptedForm {
    // Null until the set-up passed to Run has added the controls. The counters further down are
    // raised by callbacks that hold this FormRun's address, so the object has to stay where it was
    // constructed for as long as its form can still call them.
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

    // The whole script is played in here: when the constructor returns, the members show the state
    // after the last scripted step. Scripts use screen coordinates while the controls below are
    // given in client coordinates, so the field at client (60, 30, 300, 50) is hit on the screen
    // between (68, 58) and (308, 78).
    explicit FormRun(std::string_view script, std::size_t listItems = 30, bool digitsOnly = false,
                     const std::function<void(FormRun&)>& setUp = {})
    {
        Run(script, [&] {
            // An end chord asks first; refusing keeps the run going.
            manager->onEndRequest = [this] {
                // Returning false refuses the end, so the steps after an end chord are still
                // played and a test can see what state the chord left behind.
                ++ends;
                return false;
            };
            // The order of the Add calls fixes the child numbers, counted from 1, that the focus
            // tests expect: menu bar 1, label 2, field 3, list 4, check boxes 5, radio buttons 6,
            // "OK" 7, "Ask" 8. Inserting a control anywhere but at the end shifts these numbers
            // and the number of Tabs the scripts need.
            OpenForm();
            menu = Add(new MenuBar(0, 0, 400));
            Add(new Label(10, 30, 60, 46, "&Name"));
            field = Add(new EditField(60, 30, 300, 50, 20));
            if (digitsOnly) field->accepts = [](char c) { return c >= '0' && c <= '9'; };
            std::vector<std::string> items;
            // Even and odd items start with different letters, giving "Even 0", "Odd 1", "Even 2",
            // "Odd 3". That is why typing "o" in the list finds item 1 and a second "o" item 3.
            for (std::size_t i = 0; i < listItems; ++i) items.push_back((i % 2 == 0 ? "Even " : "Odd ") + std::to_string(i));
            list = Add(new ListBox(10, 60, 200, 200, items));
            checks = Add(new CheckBoxGroup(220, 60, 400, 130, "Checks", {"one", "two", "three"}));
            radios = Add(new RadioGroup(220, 140, 400, 210, "Radios", {"x", "y", "z"}));
            form->defaultButton = Add(new ActionButton(420, 60, 560, 100, "&OK", [this] { ++oks; }));
            Add(new ActionButton(420, 110, 560, 150, "&Ask", [this] {
                // The choice is stored only once Show has returned, so asked keeps Choice::none as
                // long as the alert has not been answered.
                asked = Alert::Show(*manager, "Ask", "Really?\nSure?", Alert::Buttons::yesNo);
            }));
            form->onCancel = [this] { ++cancels; };
            const std::size_t file = menu->AddMenu("&File");
            menu->AddItem(file, "&Run", "Ctrl+R", [this] { ++runs; });
            menu->AddSeparator(file);
            const std::size_t grey = menu->AddItem(file, "&Grey", "", [this] { ++greyed; });
            // Greyed on purpose: its action is there only to be counted, and the menu tests expect
            // that count to stay 0 whatever is pressed or clicked.
            menu->SetItemEnabled(file, grey, false);
            const std::size_t edit = menu->AddMenu("&Edit");
            menu->AddItem(edit, "&Second", "", [this] { ++seconds; });
            menu->AddItem(edit, "&Third", "", [this] { ++thirds; });
            // Runs last, when all the controls exist, and before the script's input reaches them.
            // A limit changed here, such as the field's maxLength, therefore already holds for the
            // first typed character.
            if (setUp) setUp(*this);
        });
    }

    [[nodiscard]] std::size_t FocusIndex() const { return form->focusIndex; }

    // Every invariant the controls keep, whatever the user did.
    void ExpectInvariants() const
    {
        // The caret and the anchor may equal the length of the text, which is the place behind its
        // last character. The scroll may not pass the caret, or the caret would lie left of the
        // part in view.
        EXPECT_LE(field->caret, field->Text().size());
        EXPECT_LE(field->anchor, field->Text().size());
        EXPECT_LE(field->Text().size(), field->maxLength);
        EXPECT_LE(field->scroll, field->caret);
        // A text that fits the box is shown from its start.
        graph::SetTextStyle(graph::SMALL_FONT, graph::HORIZ_DIR, 5);
        // TextWidth measures in the text style currently set, so the small font has to be selected
        // first for the comparison to mean anything. With the form's usual field the room is 240
        // pixels less the margin on both sides.
        const int room = field->bounds.x2 - field->bounds.x1 - 2 * EditField::margin;
        if (graph::TextWidth(field->Text()) <= room) {
            EXPECT_EQ(field->scroll, 0u);
        }
        // ListBox::none is the only value of chosen allowed outside the items, and an empty list
        // must have it. The top line is checked with "at most" instead of "less than" because an
        // empty list has top 0 and size 0.
        if (list->items.empty()) {
            EXPECT_EQ(list->chosen, ListBox::none);
        } else if (list->chosen != ListBox::none) {
            EXPECT_LT(list->chosen, list->items.size());
        }
        EXPECT_LE(list->top, list->items.size());
        const Rect trough = list->bar.Trough();
        const Rect thumb = list->bar.Thumb();
        EXPECT_GE(thumb.y1, trough.y1);
        EXPECT_LE(thumb.y2, trough.y2);
        // Radio buttons have no "nothing chosen" state here: the choice starts at 0 and must be a
        // valid index after any script.
        EXPECT_LT(radios->chosen, radios->items.size());
    }
};

// Checks single editing keys by the text, the caret and the number of beeps they leave. The beeps
// are compared as totals from the start of the run, so a refused key shows up even when the text
// comes out right: of 26 typed letters 20 fit, and the other 6 sound one tone each.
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
             // Clicks in this table aim at the field's place on the screen: (70, 68) is two pixels
             // inside its left edge at 68, hence in front of the first character.
             Case{"typing", "type abc\n", "abc", 3, 0},
             Case{"Left twice, then typing inserts", "type abc\nkey left\nkey left\ntype X\n", "aXbc", 2, 0},
             Case{"Home and Delete", "type abc\nkey home\nkey del\n", "bc", 0, 0},
             Case{"Backspace", "type abc\nkey backspace\n", "ab", 2, 0},
             Case{"End after Home", "type abc\nkey home\nkey end\ntype Z\n", "abcZ", 4, 0},
             Case{"Insert toggles overwrite", "type abc\nkey home\nkey ins\ntype XY\n", "XYc", 2, 0},
             Case{"overwrite at the end appends", "type ab\nkey ins\ntype cd\n", "abcd", 4, 0},
             // Shift+Left has Right's code; it still goes left, selecting
             // what it passes, and typing replaces the selection.
             Case{"Shift+Left selects leftwards", "type abc\nkey shift+left\ntype X\n", "abX", 3, 0},
             Case{"Shift+Right selects one, not to the end", "type abc\nkey home\nkey shift+right\ntype X\n", "Xbc", 1, 0},
             Case{"Shift+Home selects to the start", "type abc\nkey shift+home\ntype X\n", "X", 1, 0},
             // Shift+Down has Insert's code: it does not toggle overwrite.
             Case{"Shift+Down leaves insert mode", "type abc\nkey home\nkey shift+down\ntype X\n", "Xabc", 1, 0},
             Case{"at most 20 characters", "type abcdefghijklmnopqrstuvwxyz\n", "abcdefghijklmnopqrst", 20, 6},
             Case{"Backspace at the start does nothing", "key backspace\nkey del\ntype a\n", "a", 1, 0},
             // The press lands before the first character.
             Case{"a press places the caret", "type abcdef\nclick 70 68\ntype X\n", "Xabcdef", 1, 0},
         }) {
        // The trace names the row in a failure. Without it a failure raised inside
        // ExpectInvariants would point at a line shared by all the rows.
        SCOPED_TRACE(c.name);
        FormRun run(c.script);
        EXPECT_EQ(run.field->Text(), c.text);
        EXPECT_EQ(run.field->caret, c.caret);
        EXPECT_EQ(pc::Machine::Current().console().ToneCount(), c.beeps);
        run.ExpectInvariants();
        run.ExpectRepaintKeepsTheScreen();
    }
}

// Gives the line once for each time with its own line break, so the result can be joined to other
// script text; zero times gives an empty string.
std::string Repeated(std::string_view line, int times)
{
    std::string script;
    for (int i = 0; i < times; ++i) script.append(line).append("\n");
    return script;
}

// Ink (black) pixels inside the field's box, its bevel and caret left out.
int InkInField(const EditField& field)
{
    int ink = 0;
    for (int y = field.bounds.y1 + 3; y <= field.bounds.y2 - 3; ++y)
        for (int x = field.bounds.x1 + EditField::margin + 1; x < field.bounds.x2 - 2; ++x)
            if (graph::GetPixel(x, y) == Control::textColor) ++ink;
    return ink;
}

// Guards against a field that stays scrolled to where a long text ended. After the text shrinks to
// a few characters, a scroll that did not come back would leave them left of the view and the box
// blank although the text is correct.
TEST(EditField, TheTextInViewFollowsTheTextAsItShrinks)
{
    struct Case {
        const char* name;
        // These are owned strings because the scripts are joined at run time; a const char* as in
        // the other tables could be left pointing into a temporary that is gone.
        std::string script;
        std::string text;
    };
    const std::string wide = "click 100 68\ntype " + std::string(40, 'm') + "\n";
    for (const Case& c : {
             // All rows start from 40 letters. Backspace 38 times leaves 2. Left 20 times puts the
             // caret at 20, and 18 deletions there leave 2 + 20 = 22. In the last row Shift+Home
             // selects everything, two Shift+Right shrink the selection to 2..40, and the cut
             // leaves the first 2.
             Case{"Backspace from the end", wide + Repeated("key backspace", 38), "mm"},
             Case{"Delete from the middle", wide + Repeated("key left", 20) + Repeated("key del", 18), "mm" + std::string(20, 'm')},
             Case{"a cut of most of it", wide + "key shift+home\nkey shift+right\nkey shift+right\nkey ctrl+x\n", "mm"},
         }) {
        SCOPED_TRACE(c.name);
        // Room for a text wider than the box.
        FormRun run(c.script, 30, false, [](FormRun& r) { r.field->maxLength = 60; });
        EXPECT_EQ(run.field->Text(), c.text);
        run.ExpectInvariants();
        // Something shows: the box is never emptier than the text.
        EXPECT_GT(InkInField(*run.field), 0);
        run.ExpectRepaintKeepsTheScreen();
    }
}

// Checks the selection together with the clipboard, since copying must leave the text alone,
// cutting must change both, and a refused paste must change neither.
TEST(EditField, SelectionAndTheClipboardByKeysAndMouse)
{
    struct Case {
        const char* name;
        const char* script;
        const char* text;
        // Given in ascending order however the selection was made: Shift+Home after "hello" moves
        // leftwards and still reads 0 to 5. Two equal values mean that nothing is selected and
        // give the caret's place.
        std::size_t from, to;  // the selection after the script
        // Compared byte by byte as UTF-8. In the table a literal is split before the letter b
        // because a hex escape takes in every hex digit that follows it, and b is one.
        const char* clipboard;
        unsigned beeps;
    };
    for (const Case& c : {
             // The length of a paste is judged after the selection is taken out. With 12
             // characters typed and 10 on the clipboard, 22 exceeds the limit of 20 and the paste
             // is refused whole with one beep; with the 12 selected, only 10 remain and it goes
             // in. Double clicks are two clicks at the same place with nothing between them, and a
             // key in between makes the second an ordinary press.
             Case{"Ctrl+A selects all", "type abc\nkey ctrl+a\n", "abc", 0, 3, "", 0},
             Case{"typing replaces the selection", "type abc\nkey ctrl+a\ntype X\n", "X", 1, 1, "", 0},
             Case{"Shift+End from the middle", "type abcd\nkey home\nkey right\nkey shift+end\n", "abcd", 1, 4, "", 0},
             Case{"Left ends a selection at its start", "type abcd\nkey shift+left\nkey shift+left\nkey left\ntype X\n",
                  "abXcd", 3, 3, "", 0},
             Case{"Backspace removes the selection", "type abcd\nkey shift+left\nkey shift+left\nkey backspace\n", "ab", 2, 2, "", 0},
             Case{"Ctrl+C copies", "type hello\nkey shift+home\nkey ctrl+c\n", "hello", 0, 5, "hello", 0},
             Case{"Ctrl+Ins copies", "type hello\nkey shift+left\nkey ctrl+ins\n", "hello", 4, 5, "o", 0},
             Case{"Ctrl+X cuts", "type hello\nkey shift+left\nkey shift+left\nkey ctrl+x\n", "hel", 3, 3, "lo", 0},
             Case{"Shift+Del cuts", "type hello\nkey home\nkey shift+right\nkey shift+del\n", "ello", 0, 0, "h", 0},
             Case{"a copy of nothing keeps the clipboard", "clipboard keep\ntype ab\nkey ctrl+c\nkey ctrl+x\n", "ab", 2, 2, "keep", 0},
             Case{"Ctrl+V pastes at the caret", "clipboard XY\ntype ab\nkey left\nkey ctrl+v\n", "aXYb", 3, 3, "XY", 0},
             Case{"Shift+Ins pastes over the selection", "clipboard Z\ntype abc\nkey shift+left\nkey shift+ins\n", "abZ", 3, 3, "Z", 0},
             Case{"cut and paste moves text", "type abcd\nkey home\nkey shift+right\nkey ctrl+x\nkey end\nkey ctrl+v\n",
                  "bcda", 4, 4, "a", 0},
             // What the PC has no character for is refused whole, not dropped.
             Case{"a character outside code page 437", "clipboard a\xE2\x82\xAC" "b\ntype x\nkey ctrl+v\n", "x", 1, 1,
                  "a\xE2\x82\xAC" "b", 1},
             // In code page 437, but not a character the field takes.
             Case{"a character the field does not take", "clipboard caf\xC3\xA9\ntype x\nkey ctrl+v\n", "x", 1, 1,
                  "caf\xC3\xA9", 1},
             Case{"a paste longer than the room left", "clipboard 0123456789\ntype abcdefghijkl\nkey ctrl+v\n",
                  "abcdefghijkl", 12, 12, "0123456789", 1},
             Case{"a paste that fits in place of the selection",
                  "clipboard 0123456789\ntype abcdefghijkl\nkey shift+home\nkey ctrl+v\n", "0123456789", 10, 10, "0123456789", 0},
             Case{"an empty clipboard pastes nothing", "type ab\nkey ctrl+v\n", "ab", 2, 2, "", 0},
             // The press lands before the first character, the drag past the last.
             Case{"a drag selects what it covers", "type abcdef\ndrag 70 68 300 68\n", "abcdef", 0, 6, "", 0},
             Case{"a double click selects a word", "type ab cd\nclick 73 68\nclick 73 68\n", "ab cd", 0, 2, "", 0},
             Case{"a double click past the end selects the last word", "type ab cd\nclick 290 68\nclick 290 68\n", "ab cd", 3, 5, "", 0},
             Case{"two clicks with a key between are no double click", "type ab cd\nclick 290 68\nkey end\nclick 290 68\n",
                  "ab cd", 5, 5, "", 0},
         }) {
        SCOPED_TRACE(c.name);
        FormRun run(c.script);
        EXPECT_EQ(run.field->Text(), c.text);
        EXPECT_EQ(run.field->SelectionStart(), c.from);
        EXPECT_EQ(run.field->SelectionEnd(), c.to);
        // Read from the host, so a copy or cut passes only if it left the field, and a refused one
        // only if the host's text is untouched.
        EXPECT_EQ(pc::Machine::Current().host().ClipboardText(), c.clipboard);
        EXPECT_EQ(pc::Machine::Current().console().ToneCount(), c.beeps);
        run.ExpectInvariants();
        run.ExpectRepaintKeepsTheScreen();
    }
}

TEST(EditField, TheSelectionIsLitAsAMenusChosenItem)
{
    FormRun run("type abcdef\nkey shift+left\nkey shift+left\n");
    const EditField& f = *run.field;
    // Two Shift+Left from the end of "abcdef" select "ef", so the highlight has to appear inside
    // the box. Each comparison adds 1 for a matching pixel.
    int lit = 0;
    int white = 0;
    for (int y = f.bounds.y1 + 3; y <= f.bounds.y2 - 3; ++y)
        for (int x = f.bounds.x1 + 2; x < f.bounds.x2 - 1; ++x) {
            const int pixel = graph::GetPixel(x, y);
            lit += pixel == Control::chosenColor;
            // White text on the lit part, beside the white of the box.
            white += pixel == Control::chosenTextColor;
        }
    EXPECT_GT(lit, 0);
    EXPECT_GT(white, 0);
    // Without the focus the selection stays, dimmed.
    run.form->SetFocus(4);
    // Focus has just been handed to child 4, the list. The same rectangle is scanned again and
    // must hold no pixel in the chosen colour, while SelectedText still gives "ef": losing the
    // focus changes how the selection is drawn, not what is selected.
    EXPECT_FALSE(f.focused);
    int blue = 0;
    for (int y = f.bounds.y1 + 3; y <= f.bounds.y2 - 3; ++y)
        for (int x = f.bounds.x1 + 2; x < f.bounds.x2 - 1; ++x) blue += graph::GetPixel(x, y) == Control::chosenColor;
    EXPECT_EQ(blue, 0);
    EXPECT_EQ(f.SelectedText(), "ef");
}

// The filter takes digits only, so from "1a2b3" the two letters are dropped with one tone each,
// and the digits around them still go in.
TEST(EditField, RefusedCharactersBeepAndChangeNothing)
{
    FormRun run("type 1a2b3\n", 30, true);
    EXPECT_EQ(run.field->Text(), "123");
    EXPECT_EQ(pc::Machine::Current().console().ToneCount(), 2u);
}

TEST(EditField, TheTextSurvivesAMoveAndScrollsSidewaysWhenLong)
{
    // The drag starts at y 14, above the client area that begins at y 28, so it takes hold of the
    // form and not of a control, and pulls it 50 pixels to the left.
    FormRun run("type 0123456789012345678\ndrag 300 14 250 14\n");
    EXPECT_EQ(run.field->Text(), "0123456789012345678");
    run.ExpectInvariants();
    run.ExpectRepaintKeepsTheScreen();

    // A narrow field shows the caret's end of a long text.
    run.field->bounds.x2 = static_cast<std::int16_t>(run.field->bounds.x1 + 40);
    // Set after the box has been narrowed, so that the text is laid out for the new width. Twenty
    // characters do not fit in 40 pixels less the margins, and the field must scroll away from the
    // start without passing the caret.
    run.field->SetText("abcdefghijklmnopqrst");
    EXPECT_GT(run.field->scroll, 0u);
    EXPECT_LE(run.field->scroll, run.field->caret);
}

// Checks where the focus ends up as well as what was pressed, because the two are separate: Enter
// in the field presses "OK" and leaves the focus at 3, while Alt+O presses the same button and
// moves the focus to 7.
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
             // The first row sends no input, so 3 is where opening the form puts the focus. Six
             // Tabs from there go 4, 5, 6, 7, 8 and back to 3, since the menu bar and the label
             // are passed over. The click at (300, 120) is client (292, 92), inside the check
             // boxes.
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
    // The list is disabled from outside, as a program would do it, and the form is then handed an
    // event with nothing in it. The focus must therefore move on without the user pressing a key
    // or a button.
    run.list->SetEnabled(false);
    Event nothing;
    ClearEvent(nothing);
    run.form->HandleEvent(nothing);
    EXPECT_EQ(run.FocusIndex(), 5u) << "the next control that takes it";
    EXPECT_FALSE(run.list->focused);
    EXPECT_TRUE(run.checks->focused);

    run.ExpectRepaintKeepsTheScreen();
}

// The two groups treat the arrows differently. Among the check boxes Down only moves to another
// item and Space toggles it; among the radio buttons the arrow itself makes the choice, and it
// stops at either end without wrapping round.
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
             // The clicks at (260, 124) and (260, 204) are client (252, 96) and (252, 176), which
             // is the second item of the check group and of the radio group.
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

// Checks the choice and the top line separately, because keys move the choice and bring it into
// view, while the bar and the wheel move only the view and may leave the chosen item out of sight.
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
             // With 11 lines in view the last possible top is the item count less 11: 19 for 30
             // items, 9989 for 10000. PgDn moves the choice from 0 to 11, and the view follows by
             // the one line needed to show it. Five notches down and two back are 15 - 6 = 9
             // lines, and 127 notches would be 381, so the view stops at 19.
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
             // The wheel turns the list under the pointer, focused or not,
             // three lines a notch, and leaves the choice alone.
             Case{"the wheel over the lines", "wheel 2 60 120\n", 30, 0, 6},
             Case{"the wheel over the bar", "wheel 1 201 150\n", 30, 0, 3},
             Case{"the wheel away from the user at the top", "wheel -2 60 120\n", 30, 0, 0},
             Case{"the wheel down and back up", "wheel 5 60 120\nwheel -2 60 120\n", 30, 0, 9},
             Case{"the wheel stops at the last page", "wheel 127 60 120\n", 30, 0, 19},
             Case{"the wheel elsewhere", "wheel 3 500 400\n", 30, 0, 0},
         }) {
        SCOPED_TRACE(c.name);
        FormRun run(c.script, c.items);
        EXPECT_EQ(run.list->chosen, c.chosen);
        EXPECT_EQ(run.list->top, c.top);
        run.ExpectInvariants();
        run.ExpectRepaintKeepsTheScreen();
    }
}

TEST(ListBox, AProgramMayLeaveNothingChosenUntilTheUserChooses)
{
    FormRun run("wheel 1 60 120\n");
    ListBox& list = *run.list;
    // Counts highlighted pixels over the lines alone; the scan ends where the scroll bar begins.
    const auto litPixels = [&list] {
        int lit = 0;
        for (int y = list.bounds.y1; y <= list.bounds.y2; ++y)
            for (int x = list.bounds.x1; x < list.bar.bounds.x1; ++x) lit += graph::GetPixel(x, y) == Control::chosenColor;
        return lit;
    };
    // The wheel notch has brought the top line to 3, so item 4 is already in view and choosing it
    // does not scroll. Clearing the choice must remove the highlight and leave the view at 3.
    list.Choose(4);
    ASSERT_GT(litPixels(), 0);
    list.ChooseNone();
    EXPECT_EQ(list.chosen, ListBox::none);
    EXPECT_EQ(list.top, 3u);
    EXPECT_EQ(litPixels(), 0);
    run.ExpectInvariants();
    run.ExpectRepaintKeepsTheScreen();

    struct Case {
        const char* name;
        std::uint16_t key;
        std::size_t chosen;
    };
    // The first step from nothing chooses the top line in view; Enter
    // activates nothing.
    for (const Case& c : {Case{"Down", keys::Down, 3}, Case{"Up", keys::Up, 3}, Case{"End", keys::End, 29},
                          Case{"Enter", keys::Enter, ListBox::none}}) {
        SCOPED_TRACE(c.name);
        list.ChooseNone();
        // Neither a possible index nor ListBox::none, so the check after the key also catches an
        // activation that passes none. The callback refers to this turn's variable, which is why
        // every turn installs a new one before sending its key.
        std::size_t activated = ListBox::none - 1;
        list.onActivate = [&activated](std::size_t i) { activated = i; };
        Event key;
        key.keyCode = c.key;
        list.HandleEvent(key);
        EXPECT_EQ(list.chosen, c.chosen);
        EXPECT_EQ(activated, ListBox::none - 1);
    }
}

// Covers the ways to open a menu and to choose from it. The exact counts also show that an item
// runs once and not twice, for instance when a press on the title is carried down and released on
// the item.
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
        // The largest std::size_t stands for no open menu. Each script ends with the menu closed,
        // whether an item was chosen, Esc was pressed or the click went elsewhere.
        EXPECT_EQ(run.menu->openMenu, static_cast<std::size_t>(-1));
        run.ExpectRepaintKeepsTheScreen();
    }
}

// Guards against input made before a menu opened, or meant for another menu, choosing an item that
// happens to lie at the same place.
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
             // The first clicks at (30, 52) land where "Run" will appear, so taking the old
             // release for a choice would run it. After Right the Edit menu is open and y 72 or 65
             // falls within "Third" at 62..75, so the release left from the File menu must not run
             // that either. In the pointer rows (50, 52) is "Second": at rest it loses to Down,
             // which lights "Third", but a later move onto it wins.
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

// The request must arrive exactly once, with no item run on the way, even when Down has already
// lit one. As the end is refused, the run goes on and the menu can be checked to have closed.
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
    // The first chord is refused, which lets the script go on to open the menu and press it again;
    // at least one request has to come through.
    FormRun run("key alt+x\nkey f10\nkey alt+x\n");
    EXPECT_GE(run.ends, 1);
}

// Alt+A presses "Ask", whose action does not finish until the alert has been answered, so the keys
// after it belong to the alert. Alt+N shows this: on the form it would focus the field through the
// "Name" label, but here it answers No.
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
    // This script runs out with the alert still open, so the lock is seen in force and the alert,
    // not the form, is on top.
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
        // The form is the last entry, the windows being listed with the topmost at the end.
        const nlohmann::json& form = dump["windows"].back();
        ASSERT_EQ(form["type"], "Form");
        EXPECT_EQ(form["focusIndex"], run.form->focusIndex);
        // Asked with contains because indexing a const json with a key it does not have is not
        // allowed.
        EXPECT_FALSE(form.contains("state"));
        // Finds a control's entry by its pointer, so the tests do not depend on the order of
        // insertion. The form counts its children from 1 and the json array from 0, hence i - 1.
        // ADD_FAILURE is used because the fatal assertions need a function that returns void.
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
        // ListBox::none is written as null, not as a huge number, and so is the menu bar's
        // openMenu below when no menu is open. The empty list in the table is there for this
        // branch.
        if (run.list->chosen == ListBox::none) EXPECT_TRUE(list["chosen"].is_null());
        else EXPECT_EQ(list["chosen"], run.list->chosen);
        EXPECT_EQ(list["top"], run.list->top);
        EXPECT_EQ(list["count"], run.list->items.size());
        const nlohmann::json checks = state(run.checks);
        // Fatal, since the loop below indexes three entries and must not run on a shorter array.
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
        // The base goes first so that its members are in the state before the new ones. "text" is
        // then written a second time to show that the later value takes the place of the base's,
        // while "caret", which is not written again, comes through as the base left it.
        void WriteState(StateWriter& state) override
        {
            EditField::WriteState(state);
            state.Number("presses", 7);
            const std::int64_t range[] = {1, 3};
            state.Numbers("range", range);
            state.Text("text", "over the base's");
        }
    };
    ScriptedForm run;
    run.Run("", [&] {
        // Builds its own form in place of the usual one, with the Counted field as its only child,
        // which is why the dump is read at children[0]. The empty script leaves the field
        // untouched, so its caret is still 0.
        auto form = std::unique_ptr<Form>(new Form(0, 0, 639, 479, "Own"));
        form->Insert(std::unique_ptr<Window>(new Counted));
        run.manager->Insert(std::move(form));
    });
    const nlohmann::json state = run.machine.machine.Dump()["windows"].back()["children"][0]["state"];
    EXPECT_EQ(state["presses"], 7);
    EXPECT_EQ(state["range"], nlohmann::json::array({1, 3}));
    EXPECT_EQ(state["text"], "over the base's");
    EXPECT_EQ(state["caret"], 0);
}

}  // namespace
}  // namespace controls_tests

}  // namespace kirra
