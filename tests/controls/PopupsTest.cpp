/*
 * Plays keyboard and mouse scripts against a form with drop-downs and a list box, then checks what
 * the pop-up lists and context menus did. PopupRun builds the windows and plays the script inside
 * its constructor, so a test body starts with the outcome: it reads the controls' state, the
 * counters that the callbacks raised, and the screen. Tables of cases drive the tests, with a
 * fresh PopupRun for each case so that nothing carries over. The two placement tests need no form
 * and ask DropDown and PopupMenu directly for their coordinates.
 */
#include <cstddef>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "controls/ActionButton.h"
#include "controls/Dialog.h"
#include "controls/DropDown.h"
#include "controls/EditField.h"
#include "controls/Form.h"
#include "controls/ListBox.h"
#include "controls/PopupMenu.h"
#include "platform/graph/Graph.h"
#include "tests/controls/ScriptedForm.h"
#include "tests/support/ScriptedMachine.h"

namespace kirra {

namespace controls_tests {
namespace {

// A dialog along the screen's foot, and over it a form of: a drop-down of
// ten fruits at client (10, 10)-(150, 30) (screen (18, 38)-(158, 58)), a
// list with a context menu at screen (208, 38)-(368, 178), a greyed
// drop-down with a context menu of its own at screen (208, 228)-(358, 248),
// a drop-down near the form's foot whose list falls over the dialog below
// (screen (18, 348)-(158, 368)), a field whose caret blinks on ticks, and
// "OK", the default button. A full repaint leaves nothing the list or the
// menu drew over the windows on the screen.
struct PopupRun : ScriptedForm {
    // Null until the callback given to Run sets them; the tests read them after the script, while
    // the PopupRun is still alive.
    DropDown* drop = nullptr;
    ListBox* list = nullptr;
    DropDown* greyed = nullptr;
    DropDown* low = nullptr;
    // Counts rather than flags, because the final state can hide repeats: typing "b" once and
    // three times both end on item 1, but with one change and three.
    int changes = 0;
    int sorts = 0;
    int greys = 0;
    int clears = 0;
    int greyedClears = 0;
    int oks = 0;
    int cancels = 0;
    int ends = 0;

    // The callbacks set up here capture this, so the object must stay where it was built: a copy's
    // counters would not be the ones they raise.
    explicit PopupRun(std::string_view script)
    {
        Run(script, [&] {
            // Counts the request and answers false; the alt+x case expects exactly one.
            manager->onEndRequest = [this] {
                ++ends;
                return false;
            };
            // Inserted before the form, so the form lies over it. The form ends at y 379 and the
            // dialog at 479, which leaves the dialog's lower part showing for the low drop-down's
            // list to cover.
            manager->Insert(std::unique_ptr<Window>(new Dialog(0, 300, 639, 479, 3, "Below")));
            OpenForm(Rect{0, 0, 639, 379});
            // Ten items are more than the eight lines an open list shows, so it has something to
            // scroll. Banana (1) and Blueberry (3) share a first letter for the cases that type
            // "b" repeatedly.
            drop = Add(new DropDown(10, 10, 150, 30,
                                    {"Apple", "Banana", "Cherry", "Blueberry", "Date", "Elder", "Fig", "Grape", "Kiwi",
                                     "Lime"}));
            drop->onChange = [this](std::size_t) { ++changes; };
            list = Add(new ListBox(200, 10, 360, 150, {"one", "two", "three", "four", "five"}));
            // The empty entry is the separator, and it counts as a position: "Clear" is item 3,
            // which is the number the state dump test expects.
            list->contextMenu = {
                {"&Sort", "", [this] { ++sorts; }, true},
                {"&Grey", "", [this] { ++greys; }, false},
                {},
                {"&Clear", "Del", [this] { ++clears; }, true},
            };
            // It gets a context menu although it is disabled, so that a right press has something
            // it could wrongly open; greyedClears would show it.
            greyed = Add(new DropDown(200, 200, 350, 220, {"Fixed", "Loose"}));
            greyed->contextMenu = {{"&Clear", "", [this] { ++greyedClears; }, true}};
            greyed->SetEnabled(false);
            low = Add(new DropDown(10, 320, 150, 340, {"Small", "Medium", "Large"}));
            // Each blink repaints through the manager, which makes the form draw by itself while a
            // list or menu is open. The field lies clear of both, so its drawing must not disturb
            // what they cover or put back.
            auto* field = Add(new EditField(400, 10, 600, 30, 20));
            field->repaint = [this](EditField& blinking) { manager->RepaintWindow(blinking, blinking.bounds); };
            manager->StartTicks(*field, EditField::blinkMilliseconds);
            // An Enter that no control or pop-up uses shows up in oks, and such an Esc in cancels.
            // The cases use this to tell who took the key.
            form->defaultButton = Add(new ActionButton(400, 60, 540, 100, "&OK", [this] { ++oks; }));
            form->onCancel = [this] { ++cancels; };
        });
    }

    // The first drop-down has the focus at the start: scripts that begin with a plain "key down"
    // step its choice.
    [[nodiscard]] bool Focused(const Window* w) const { return form->Focused() == w; }
};

// The open list's lines start at screen y 61, 12 pixels each; the bar's
// down arrow is at its foot, x 144..158.
TEST(DropDown, KeysStepTheChoiceAndWorkTheOpenList)
{
    struct Case {
        const char* name;
        const char* script;
        std::size_t chosen;
        int changes;
        int oks;      // Enter reaching the form
        int cancels;  // Esc reaching the form
    };
    // On the closed field each step is a change: End goes to 9 and Up to 8, two changes. In the
    // open list the keys move only the highlight, and Enter makes the choice, so two Downs and
    // Enter give item 2 with one change. "bbb" goes 1, 3, then round to 1.
    for (const Case& c : {
             Case{"Down steps the choice", "key down\n", 1, 1, 0, 0},
             Case{"Up at the first item stays", "key up\n", 0, 0, 0, 0},
             Case{"End, then Up", "key end\nkey up\n", 8, 2, 0, 0},
             Case{"a letter chooses the next item starting with it", "type b\n", 1, 1, 0, 0},
             Case{"the same letter again goes on, round to the first", "type bbb\n", 1, 3, 0, 0},
             Case{"a letter no item starts with", "type z\n", 0, 0, 0, 0},
             Case{"F4, Down, Enter", "key f4\nkey down\nkey enter\n", 1, 1, 0, 0},
             Case{"Alt+Down, Down, Down, Enter", "key alt+down\nkey down\nkey down\nkey enter\n", 2, 1, 0, 0},
             Case{"the open list's letters and End", "key f4\ntype g\nkey enter\nkey f4\nkey end\nkey enter\n", 9, 2, 0, 0},
             Case{"Esc closes without a choice and stays in the list", "key f4\nkey down\nkey esc\n", 0, 0, 0, 0},
             Case{"F4 again closes without a choice", "key f4\nkey down\nkey f4\n", 0, 0, 0, 0},
             Case{"Enter on the closed field is the form's", "key enter\n", 0, 0, 1, 0},
             Case{"Esc on the closed field is the form's", "key esc\n", 0, 0, 0, 1},
             Case{"Alt+Up opens nothing", "key alt+up\nkey down\n", 1, 1, 0, 0},
         }) {
        SCOPED_TRACE(c.name);
        PopupRun run(c.script);
        EXPECT_EQ(run.drop->chosen, c.chosen);
        EXPECT_EQ(run.changes, c.changes);
        EXPECT_EQ(run.oks, c.oks);
        EXPECT_EQ(run.cancels, c.cancels);
        EXPECT_FALSE(run.drop->open);
        EXPECT_TRUE(run.Focused(run.drop));
        // The checks above see only state. This one looks at the pixels, so a remnant of the list
        // fails the case even when the choice is right.
        run.ExpectRepaintKeepsTheScreen();
    }
}

TEST(DropDown, PressesOpenTheListAndChooseOrClose)
{
    struct Case {
        const char* name;
        const char* script;
        std::size_t chosen;
        std::size_t lowChosen;
        std::size_t listChosen;  // the list box under the open list
        int oks;
    };
    // A line's index is (y - 61) / 12 plus the lines scrolled past: y 91 gives 2, and y 67 gives
    // 0, or 1 after one press on the down arrow. The low drop-down ends at y 368, so its lines
    // start at 371 and y 388 is "Medium", item 1.
    for (const Case& c : {
             Case{"a click opens, a click on the third line chooses", "click 60 48\nclick 60 91\n", 2, 0, 0, 0},
             Case{"a click on the button opens too", "click 150 48\nclick 60 79\n", 1, 0, 0, 0},
             Case{"the opening press's release over a line chooses nothing",
                  "press 60 48\nmove 60 91\nrelease 60 91\nkey esc\n", 0, 0, 0, 0},
             Case{"a click on the field closes", "click 60 48\nclick 60 48\n", 0, 0, 0, 0},
             // The press closes the list and goes no further: the list box
             // keeps its choice and the focus stays.
             Case{"a click elsewhere closes and does nothing else", "click 60 48\nclick 300 66\n", 0, 0, 0, 0},
             Case{"the bar scrolls the open list, choosing nothing", "click 60 48\nclick 151 153\nkey enter\n", 0, 0, 0, 0},
             Case{"scrolled, a click chooses the line shown", "click 60 48\nclick 151 153\nclick 60 67\n", 1, 0, 0, 0},
             Case{"the low one's list falls below it", "click 60 358\nclick 60 388\n", 0, 1, 0, 0},
             Case{"a click on a control gives it the focus and opens nothing else", "click 300 66\nkey down\n", 0, 0, 3,
                  0},
         }) {
        SCOPED_TRACE(c.name);
        PopupRun run(c.script);
        EXPECT_EQ(run.drop->chosen, c.chosen);
        EXPECT_EQ(run.low->chosen, c.lowChosen);
        EXPECT_EQ(run.list->chosen, c.listChosen);
        EXPECT_EQ(run.oks, c.oks);
        EXPECT_FALSE(run.drop->open);
        EXPECT_FALSE(run.low->open);
        run.ExpectRepaintKeepsTheScreen();
    }
}

TEST(DropDown, GreyedItTakesNeitherFocusNorInput)
{
    struct Case {
        const char* name;
        const char* script;
    };
    // The keys after each press are probes: Down would step the choice if the control had taken
    // the focus, and "c" would run "Clear" if its menu had opened.
    for (const Case& c : {
             Case{"a click", "click 250 238\nkey down\n"},
             Case{"a click on its button", "click 350 238\nkey enter\n"},
             Case{"Tab passes it over", "key tab\nkey tab\nkey tab\n"},
             Case{"a right press opens not its context menu", "rpress 250 238\nrrelease 250 238\ntype c\n"},
         }) {
        SCOPED_TRACE(c.name);
        PopupRun run(c.script);
        EXPECT_FALSE(run.Focused(run.greyed));
        EXPECT_FALSE(run.greyed->open);
        EXPECT_EQ(run.greyed->chosen, 0u);
        EXPECT_EQ(run.greyedClears, 0);
        run.ExpectRepaintKeepsTheScreen();
    }
    // Greyed, it shows the face, not the white field, and grey text.
    PopupRun run("");
    // Collects the distinct colour numbers in a rectangle, both corners included.
    const auto colours = [](int x1, int y1, int x2, int y2) {
        std::set<int> found;
        for (int y = y1; y <= y2; ++y)
            for (int x = x1; x <= x2; ++x) found.insert(graph::GetPixel(x, y));
        return found;
    };
    // The area stays inside the control's edges and stops short of the button at its right. The
    // sets must be equal, so a single white pixel (15) fails; the enabled drop-down below need
    // only contain white and black.
    EXPECT_EQ(colours(212, 232, 336, 244), (std::set<int>{7, 8}));
    EXPECT_TRUE(colours(20, 40, 140, 56).contains(15));
    EXPECT_TRUE(colours(20, 40, 140, 56).contains(0));
}

// What the open list or menu covered is drawn again when it closes: the
// screen is the one a full repaint gives, the dialog below the form
// included, with and without ticks drawing meanwhile.
TEST(DropDown, TheScreenUnderTheListIsPutBack)
{
    struct Case {
        const char* name;
        const char* script;
    };
    // The low list spans y 369 to 408 and so crosses the form's foot at 379: closing it has to
    // restore parts of two windows. The waits come while the list or menu is open, so that ticks
    // fall in that time.
    for (const Case& c : {
             Case{"opened and closed by keys", "key f4\nkey esc\n"},
             Case{"closed by a click elsewhere", "click 60 48\nclick 500 200\n"},
             Case{"over the dialog below", "click 60 358\nkey esc\n"},
             Case{"over the dialog below while the caret blinks", "click 60 358\nwait 1500\nkey esc\n"},
             Case{"a choice made while the caret blinks", "key f4\nwait 1500\nkey down\nwait 700\nkey enter\n"},
             Case{"the context menu while the caret blinks", "rpress 250 60\nrrelease 250 60\nwait 1500\nkey esc\n"},
             Case{"the context menu's chosen item", "rpress 250 60\nrrelease 250 60\nclick 270 70\n"},
         }) {
        SCOPED_TRACE(c.name);
        PopupRun run(c.script);
        EXPECT_FALSE(run.drop->open);
        EXPECT_FALSE(run.low->open);
        run.ExpectRepaintKeepsTheScreen();
    }
}

TEST(DropDown, TheListOpensBelowOrAboveWhereTheScreenHasRoom)
{
    struct Case {
        const char* name;
        std::int16_t y1;
        std::size_t items;
        Rect list;
    };
    // Eight lines at most: 12 pixels each inside the list's edges.
    for (const Case& c : {
             Case{"below", 100, 3, {10, 121, 150, 160}},
             Case{"eight lines of twenty", 100, 20, {10, 121, 150, 220}},
             Case{"just room below", 359, 10, {10, 380, 150, 479}},
             Case{"a pixel short below", 360, 10, {10, 260, 150, 359}},
             Case{"above, at the screen's foot", 440, 10, {10, 340, 150, 439}},
             Case{"an empty list still has a line", 100, 0, {10, 121, 150, 136}},
         }) {
        SCOPED_TRACE(c.name);
        testing_support::ScriptedMachine machine;
        machine.Run([&] {
            // Only the number of items matters to the rectangle, so they all have the same text.
            std::vector<std::string> items(c.items, "item");
            DropDown drop(10, c.y1, 150, static_cast<std::int16_t>(c.y1 + 20), items);
            EXPECT_EQ(drop.ListRect(), c.list);
        });
    }
}

// The list's context menu: "Sort" at screen y 64..77, the greyed "Grey" at
// 78..91, a separator, "Clear" at 98..111, its corner just right of and
// below the pointer.
TEST(ContextMenu, ARightPressOpensItAtThePointerAndChoosesAsTheMenuBarDoes)
{
    struct Case {
        const char* name;
        const char* script;
        int sorts;
        int clears;
        std::size_t listChosen;
        int cancels;
    };
    // The menu opens with its first item lit: one Down reaches "Grey", a second skips the
    // separator to "Clear". Where a greyed item is tried, the closing Esc is part of the check:
    // cancels stays 0 only if the menu was still open to take it.
    for (const Case& c : {
             Case{"a click on an item", "rpress 250 60\nrrelease 250 60\nclick 270 70\n", 1, 0, 0, 0},
             Case{"a right click on an item", "rpress 250 60\nrrelease 250 60\nrpress 270 104\nrrelease 270 104\n", 0, 1,
                  0, 0},
             Case{"dragged through to an item", "rpress 250 60\nmove 270 104\nrrelease 270 104\n", 0, 1, 0, 0},
             Case{"the opening release chooses nothing", "rpress 250 60\nrrelease 250 60\nkey esc\n", 0, 0, 0, 0},
             Case{"Down onto the greyed item, Enter chooses nothing", "rpress 250 60\nrrelease 250 60\nkey down\nkey enter\nkey esc\n",
                  0, 0, 0, 0},
             Case{"Down past the separator", "rpress 250 60\nrrelease 250 60\nkey down\nkey down\nkey enter\n", 0, 1, 0, 0},
             Case{"a hotkey", "rpress 250 60\nrrelease 250 60\ntype c\n", 0, 1, 0, 0},
             Case{"a greyed item's hotkey", "rpress 250 60\nrrelease 250 60\ntype g\nkey esc\n", 0, 0, 0, 0},
             Case{"the lit item follows the pointer", "rpress 250 60\nrrelease 250 60\nmove 270 104\nkey enter\n", 0, 1, 0, 0},
             Case{"Esc is the menu's, not the form's", "rpress 250 60\nrrelease 250 60\nkey esc\n", 0, 0, 0, 0},
             // The press closes the menu and goes no further.
             Case{"a click outside", "rpress 250 60\nrrelease 250 60\nclick 250 150\n", 0, 0, 0, 0},
             Case{"a right press outside", "rpress 250 60\nrrelease 250 60\nrpress 500 300\nrrelease 500 300\n", 0, 0, 0, 0},
             // Closed with the button still down, the press opens it no more.
             Case{"Esc with the button held", "rpress 250 60\nkey esc\nrrelease 250 60\nkey down\n", 0, 0, 1, 0},
             Case{"keys after the menu are the list's", "rpress 250 60\nrrelease 250 60\nkey esc\nkey down\n", 0, 0, 1, 0},
         }) {
        SCOPED_TRACE(c.name);
        PopupRun run(c.script);
        EXPECT_EQ(run.sorts, c.sorts);
        EXPECT_EQ(run.clears, c.clears);
        EXPECT_EQ(run.greys, 0);
        // The opening right press lands on the list's lines but must not choose one, so a later
        // Down goes from 0 to 1.
        EXPECT_EQ(run.list->chosen, c.listChosen);
        EXPECT_EQ(run.cancels, c.cancels);
        EXPECT_TRUE(run.Focused(run.list)) << "the right press focused the list";
        EXPECT_FALSE(run.drop->open);
        run.ExpectRepaintKeepsTheScreen();
    }
}

TEST(ContextMenu, ControlsWithoutOneAndTheEndChords)
{
    struct Case {
        const char* name;
        const char* script;
        bool dropFocused;
        int ends;
    };
    // A right press moves the focus only to a control with a menu. In the first case Tab has moved
    // it to the list and the press on the drop-down does not bring it back; in the last the press
    // that opened the menu took it to the list.
    for (const Case& c : {
             Case{"a right press on a control without a menu", "key tab\nrpress 60 48\nrrelease 60 48\n", false, 0},
             Case{"a right press on the form", "rpress 300 300\nrrelease 300 300\n", true, 0},
             Case{"an end chord closes the open menu", "rpress 250 60\nrrelease 250 60\nkey alt+x\n", false, 1},
         }) {
        SCOPED_TRACE(c.name);
        PopupRun run(c.script);
        EXPECT_EQ(run.Focused(run.drop), c.dropFocused);
        EXPECT_FALSE(run.drop->open);
        EXPECT_EQ(run.ends, c.ends);
        // Neither count can go below zero, so a sum of 0 means that neither item ran.
        EXPECT_EQ(run.sorts + run.clears, 0);
        run.ExpectRepaintKeepsTheScreen();
    }
}

TEST(ContextMenu, ItStaysInsideTheScreen)
{
    struct Case {
        const char* name;
        Point at;
        Point corner;
    };
    // A menu 100 wide and 60 high on the 640 x 480 screen.
    for (const Case& c : {
             Case{"right of and below the pointer", {200, 100}, {201, 101}},
             Case{"left of it at the right edge", {600, 100}, {499, 101}},
             Case{"above it at the foot", {200, 450}, {201, 389}},
             Case{"in the corner", {630, 470}, {529, 409}},
             Case{"no room either way: against the edge", {50, 100}, {51, 101}},
         }) {
        SCOPED_TRACE(c.name);
        testing_support::ScriptedMachine machine;
        machine.Run([&] { EXPECT_EQ(PopupMenu::CornerAt(c.at, Point{100, 60}), c.corner); });
    }
}

// While open, the dump tells the drop-down's list and the context menu.
TEST(StateDump, OpenListsAndMenusAreInTheDump)
{
    struct Case {
        const char* name;
        const char* script;
        std::size_t child;  // 1 for the drop-down, 2 for the list
        nlohmann::json expected;
    };
    // These scripts end with the list or menu still open, so the dump catches it. The open
    // drop-down has 2 highlighted while chosen is still 0, as Enter has not been pressed.
    for (const Case& c : {
             Case{"a drop-down closed", "key down\n", 1, {{"chosen", 1}, {"open", false}, {"count", 10}}},
             Case{"a drop-down open", "key f4\nkey down\nkey down\n", 1,
                  {{"chosen", 0}, {"open", true}, {"highlighted", 2}, {"count", 10}}},
             Case{"a context menu open", "rpress 250 60\nrrelease 250 60\nkey down\nkey down\n", 2, {{"contextMenu", 3}}},
         }) {
        SCOPED_TRACE(c.name);
        PopupRun run(c.script);
        const nlohmann::json dump = run.machine.machine.Dump();
        // The form was inserted last, so it is the back of the windows array. Its children follow
        // the order of the Add calls, and child counts from 1, hence the subtraction.
        const nlohmann::json& state = dump["windows"].back()["children"][c.child - 1]["state"];
        // Compares only the keys that the case names; others in the control's state are ignored.
        for (const auto& [key, value] : c.expected.items()) EXPECT_EQ(state[key], value) << key;
        // The list's case has its menu open and so must have the key that the next check forbids
        // for the drop-down.
        if (c.child == 2) continue;
        EXPECT_FALSE(state.contains("contextMenu"));
    }
}

}  // namespace
}  // namespace controls_tests

}  // namespace kirra
