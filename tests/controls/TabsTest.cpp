#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "controls/ActionButton.h"
#include "controls/CheckBoxGroup.h"
#include "controls/EditField.h"
#include "controls/Form.h"
#include "controls/Label.h"
#include "controls/RadioGroup.h"
#include "controls/Tabs.h"
#include "tests/controls/ScriptedForm.h"

namespace kirra {

namespace controls_tests {
namespace {

// A form filling the screen (client area from (8, 28)) with, in this
// order: 1 the Tabs of pages "&First", "&Second", "&Third"; on the first
// page 2 the "&Name" label and 3 its field; on the second 4 check boxes
// lower down, where the first page has nothing; on the third 5 the "&Pick"
// label and 6 radio buttons; and off the pages 7 "OK". `setup` runs once
// the form is built, before the script. A full repaint draws the page
// shown, its controls and the focus, and nothing of the hidden pages.
struct TabsRun : ScriptedForm {
    Tabs* tabs = nullptr;
    EditField* field = nullptr;
    CheckBoxGroup* checks = nullptr;
    RadioGroup* radios = nullptr;
    std::vector<std::size_t> pagesSeen;
    int oks = 0;

    explicit TabsRun(const std::string& script, const std::function<void(TabsRun&)>& setup = {})
    {
        Run(script, [&] {
            OpenForm();
            tabs = Add(new Tabs(10, 10, 400, 250));
            tabs->AddPage("&First");
            tabs->AddPage("&Second");
            tabs->AddPage("&Third");
            tabs->onChange = [this](std::size_t page) { pagesSeen.push_back(page); };
            tabs->Put(0, *Add(new Label(20, 40, 80, 56, "&Name")));
            field = Add(new EditField(80, 40, 300, 60, 20));
            tabs->Put(0, *field);
            checks = Add(new CheckBoxGroup(20, 120, 200, 190, "Checks", {"a", "b", "c"}));
            tabs->Put(1, *checks);
            tabs->Put(2, *Add(new Label(20, 40, 80, 56, "&Pick")));
            radios = Add(new RadioGroup(20, 60, 200, 130, "Radios", {"x", "y", "z"}));
            tabs->Put(2, *radios);
            Add(new ActionButton(420, 10, 560, 50, "&OK", [this] { ++oks; }));
            if (setup) setup(*this);
        });
    }
};

// The middle of each header, read from a form as it starts.
std::string HeaderClick(std::size_t page)
{
    static const std::vector<Rect> headers = [] {
        TabsRun run("");
        std::vector<Rect> rects;
        for (std::size_t i = 0; i < 3; ++i) rects.push_back(run.tabs->HeaderRect(i));
        return rects;
    }();
    const Rect& r = headers[page];
    return "click " + std::to_string((r.x1 + r.x2) / 2) + " " + std::to_string(r.y1 + 8) + "\n";
}

TEST(Tabs, KeysChangeThePageAndOnlyTheShownPageTakesTheFocus)
{
    struct Case {
        const char* name;
        const char* script;
        std::size_t page;
        std::uint16_t focus;  // the child with the focus, 1 for the Tabs
        const char* text;     // what the field holds
    };
    for (const Case& c : {
             Case{"the Tabs takes the first focus", "wait 10\n", 0, 1, ""},
             Case{"Ctrl+Tab", "key ctrl+tab\n", 1, 1, ""},
             Case{"Ctrl+Tab goes round", "key ctrl+tab\nkey ctrl+tab\nkey ctrl+tab\n", 0, 1, ""},
             Case{"Ctrl+Shift+Tab goes back round", "key ctrl+shift+tab\n", 2, 1, ""},
             Case{"Ctrl+Shift+Tab after Ctrl+Tab", "key ctrl+tab\nkey ctrl+tab\nkey ctrl+shift+tab\n", 1, 1, ""},
             Case{"Tab passes the label to the field", "key tab\n", 0, 3, ""},
             Case{"Tab skips the hidden pages", "key tab\nkey tab\n", 0, 7, ""},
             Case{"Tab round to the Tabs", "key tab\nkey tab\nkey tab\n", 0, 1, ""},
             Case{"Tab on the second page reaches its checks", "key ctrl+tab\nkey tab\n", 1, 4, ""},
             Case{"Tab on the third page passes its label", "key ctrl+shift+tab\nkey tab\n", 2, 6, ""},
             // The field's page is hidden under the focus: the Tabs takes it
             // back, and the typing reaches no hidden control.
             Case{"Ctrl+Tab from the field", "key tab\ntype ab\nkey ctrl+tab\ntype cd\n", 1, 1, "ab"},
             Case{"a header's hotkey", "key alt+t\n", 2, 1, ""},
             Case{"a header's hotkey from the field", "key tab\nkey alt+s\n", 1, 1, ""},
             Case{"a shown label's hotkey", "key alt+n\n", 0, 3, ""},
             Case{"a hidden label's hotkey does nothing", "key alt+p\n", 0, 1, ""},
             Case{"a label's hotkey once its page is shown", "key alt+t\nkey alt+p\n", 2, 6, ""},
             Case{"Right with the focus on the Tabs", "key right\nkey right\n", 2, 1, ""},
             Case{"Right stops at the last page", "key right\nkey right\nkey right\n", 2, 1, ""},
             Case{"Left stops at the first", "key left\n", 0, 1, ""},
             Case{"Ctrl+Tab in the field changes the page, not the text", "key tab\nkey ctrl+tab\nkey tab\n", 1, 4,
                  ""},
         }) {
        SCOPED_TRACE(c.name);
        TabsRun run(c.script);
        EXPECT_EQ(run.tabs->shown, c.page);
        EXPECT_EQ(run.form->focusIndex, c.focus);
        EXPECT_EQ(run.field->Text(), c.text);
        EXPECT_EQ(run.oks, 0);
        run.ExpectRepaintKeepsTheScreen();
    }
}

TEST(Tabs, APressOnAHeaderShowsItsPageAndAHiddenControlTakesNoPress)
{
    struct Case {
        const char* name;
        std::string script;
        std::size_t page;
        std::uint16_t focus;
        bool firstChecked;
    };
    // The checks' first item lies at (40, 164) on the screen; on the first
    // page that is the bare panel.
    for (const Case& c : {
             Case{"the second header", HeaderClick(1), 1, 1, false},
             Case{"the third header", HeaderClick(2), 2, 1, false},
             Case{"the shown header again", HeaderClick(0), 0, 1, false},
             Case{"the hidden checks take no press", "key tab\nclick 40 164\n", 0, 1, false},
             Case{"the shown checks do", HeaderClick(1) + "click 40 164\n", 1, 4, true},
             Case{"a press on the field focuses it", "click 200 78\n", 0, 3, false},
             Case{"the hidden field takes no press", HeaderClick(1) + "click 200 78\n", 1, 1, false},
         }) {
        SCOPED_TRACE(c.name);
        TabsRun run(c.script);
        EXPECT_EQ(run.tabs->shown, c.page);
        EXPECT_EQ(run.form->focusIndex, c.focus);
        EXPECT_EQ(run.checks->Checked(0), c.firstChecked);
        run.ExpectRepaintKeepsTheScreen();
    }
}

TEST(Tabs, ADisabledPageOrTabsIsGreyedAndInert)
{
    struct Case {
        const char* name;
        std::function<void(TabsRun&)> setup;
        std::string script;
        std::size_t page;
        std::uint16_t focus;
        bool fieldEnabled;
        bool checksEnabled;
    };
    const auto secondOff = [](TabsRun& run) { run.tabs->SetPageEnabled(1, false); };
    const auto tabsOff = [](TabsRun& run) { run.tabs->SetEnabled(false); };
    for (const Case& c : {
             Case{"Ctrl+Tab passes a disabled page", secondOff, "key ctrl+tab\n", 2, 1, true, false},
             Case{"Ctrl+Shift+Tab too", secondOff, "key ctrl+tab\nkey ctrl+shift+tab\n", 0, 1, true, false},
             Case{"its header takes no press", secondOff, HeaderClick(1), 0, 1, true, false},
             Case{"its hotkey does nothing", secondOff, "key alt+s\n", 0, 1, true, false},
             Case{"Right passes it", secondOff, "key right\n", 2, 1, true, false},
             Case{"a disabled Tabs changes no page", tabsOff, "key ctrl+tab\nkey alt+t\n" + HeaderClick(2), 0, 7,
                  false, false},
             // Neither the Tabs nor its greyed field takes the focus.
             Case{"Tab passes it and its controls", tabsOff, "key tab\nkey tab\n", 0, 7, false, false},
             Case{"enabled again, each control as it was",
                  [](TabsRun& run) {
                      run.checks->SetEnabled(false);
                      run.tabs->SetEnabled(false);
                      run.tabs->SetEnabled(true);
                  },
                  "key tab\n", 0, 3, true, false},
             Case{"a page enabled again", [](TabsRun& run) {
                      run.tabs->SetPageEnabled(1, false);
                      run.tabs->SetPageEnabled(1, true);
                  },
                  "key ctrl+tab\nkey tab\n", 1, 4, true, true},
         }) {
        SCOPED_TRACE(c.name);
        TabsRun run(c.script, c.setup);
        EXPECT_EQ(run.tabs->shown, c.page);
        EXPECT_EQ(run.form->focusIndex, c.focus);
        EXPECT_EQ(run.field->enabled, c.fieldEnabled);
        EXPECT_EQ(run.checks->enabled, c.checksEnabled);
        // Inside its outline a greyed header has no black; an enabled one
        // writes its caption in black.
        for (std::size_t i = 0; i < 3; ++i) {
            const bool live = run.tabs->enabled && run.tabs->PageEnabled(i);
            const Rect r = run.tabs->HeaderRect(i);
            const Rect inside{static_cast<std::int16_t>(r.x1 + 2), static_cast<std::int16_t>(r.y1 + 2),
                              static_cast<std::int16_t>(r.x2 - 2), static_cast<std::int16_t>(r.y2 - 1)};
            EXPECT_EQ(TabsRun::ColoursIn(inside).count(0), live ? 1u : 0u) << "header " << i;
        }
        run.ExpectRepaintKeepsTheScreen();
    }
}

TEST(Tabs, AProgramsChangeToAHiddenControlDrawsNothingUntilItsPageIsShown)
{
    struct Case {
        const char* name;
        std::function<void(TabsRun&)> change;
        std::size_t page;  // where it shows
    };
    for (const Case& c : {
             Case{"a field's text", [](TabsRun& run) { run.field->SetText("hidden"); }, 0},
             Case{"a check", [](TabsRun& run) { run.checks->SetChecked(2, true); }, 1},
             Case{"a radio", [](TabsRun& run) { run.radios->SetChosen(2); }, 2},
             Case{"a control disabled", [](TabsRun& run) { run.checks->SetEnabled(false); }, 1},
         }) {
        SCOPED_TRACE(c.name);
        // The page is shown once, so the control has been on the screen,
        // then another page is.
        TabsRun run("");
        run.tabs->ShowPage(c.page);
        run.tabs->ShowPage((c.page + 1) % 3);
        const auto before = TabsRun::Screen();
        c.change(run);
        EXPECT_EQ(TabsRun::Screen(), before);
        run.ExpectRepaintKeepsTheScreen();
        // Shown, it is drawn as a fresh paint draws it.
        run.tabs->ShowPage(c.page);
        run.ExpectRepaintKeepsTheScreen();
    }
}

TEST(Tabs, TheShownPageIsInTheDumpAndOnChangeTellsEachChange)
{
    TabsRun run("key ctrl+tab\nkey ctrl+tab\nkey alt+f\n", [](TabsRun& r) { r.tabs->SetPageEnabled(2, false); });
    EXPECT_EQ(run.pagesSeen, (std::vector<std::size_t>{1, 0}));
    const nlohmann::json state = run.machine.machine.Dump()["windows"].back()["children"][0]["state"];
    EXPECT_EQ(state["page"], 0);
    EXPECT_EQ(state["pagesEnabled"], nlohmann::json::array({true, true, false}));
    EXPECT_EQ(state["focused"], true);
}

TEST(Tabs, PagesAndMembersBeyondTheirCapacityAreRefused)
{
    TabsRun run("");
    while (run.tabs->AddPage("More") != Tabs::none) {
    }
    EXPECT_EQ(run.tabs->PageEnabled(Tabs::pageCapacity - 1), true);
    EXPECT_FALSE(run.tabs->PageEnabled(Tabs::pageCapacity));
    EXPECT_FALSE(run.tabs->Put(Tabs::pageCapacity, *run.field)) << "no such page";
    EXPECT_FALSE(run.tabs->Put(0, *run.tabs)) << "not on its own page";
    EXPECT_EQ(run.tabs->PageOf(*run.field), 0u);
    // A control moved to another page hides with it.
    EXPECT_TRUE(run.tabs->Put(1, *run.field));
    EXPECT_TRUE(run.tabs->Hides(*run.field));
}

// A form with an "OK" button and a Tabs of pages "&A" and "&B" and, on the
// first page of each, a label and the next Tabs inside its panel, `depth`
// of them below the outer one; the innermost holds its label alone.
// `setup` runs once the form is built, before the script.
struct NestedTabsRun : ScriptedForm {
    // From the outer one in.
    std::vector<Tabs*> tabs;
    // tabs[k]'s label.
    std::vector<Label*> labels;

    NestedTabsRun(std::size_t depth, const std::function<void(NestedTabsRun&)>& setup)
    {
        Run("wait 10\n", [&] {
            OpenForm();
            // First, it takes the focus: a focus mark on a header would be
            // black there.
            Add(new ActionButton(10, 395, 110, 425, "&OK", [] {}));
            for (std::size_t k = 0; k <= depth; ++k) {
                // Relative to the client area, as the form places them.
                const int x = 10 + static_cast<int>(k) * 22;
                const int y = 10 + static_cast<int>(k) * 44;
                const auto at = [](int v) { return static_cast<std::int16_t>(v); };
                auto* t = Add(new Tabs(at(x), at(y), at(600 - x), at(380 - y / 2)));
                t->AddPage("&A");
                t->AddPage("&B");
                if (k != 0) tabs.back()->Put(0, *t);
                tabs.push_back(t);
                auto* label = Add(new Label(at(x + 10), at(y + 22), at(x + 120), at(y + 38), "Level " + std::to_string(k)));
                t->Put(0, *label);
                labels.push_back(label);
            }
            if (setup) setup(*this);
        });
    }
};

TEST(Tabs, DisablingATabsGreysTheTabsOnItsPagesAndWhatTheyHold)
{
    struct Case {
        const char* name;
        std::function<void(NestedTabsRun&)> setup;
        // Whether each Tabs, from the outer one in, ends enabled; its
        // label goes with it.
        std::function<bool(std::size_t level, std::size_t depth)> live;
    };
    const auto none = [](std::size_t, std::size_t) { return false; };
    const auto all = [](std::size_t, std::size_t) { return true; };
    for (const Case& c : {
             Case{"the outer Tabs disabled", [](NestedTabsRun& run) { run.tabs[0]->SetEnabled(false); }, none},
             // Its header and label as well: they are on that page.
             Case{"the outer's page disabled", [](NestedTabsRun& run) { run.tabs[0]->SetPageEnabled(0, false); }, none},
             Case{"the outer enabled again",
                  [](NestedTabsRun& run) {
                      run.tabs[0]->SetEnabled(false);
                      run.tabs[0]->SetEnabled(true);
                  },
                  all},
             Case{"the outer's page enabled again",
                  [](NestedTabsRun& run) {
                      run.tabs[0]->SetPageEnabled(0, false);
                      run.tabs[0]->SetPageEnabled(0, true);
                  },
                  all},
             // The innermost was disabled by the program: it stays so, and
             // its label with it.
             Case{"an inner Tabs disabled of its own stays so",
                  [](NestedTabsRun& run) {
                      run.tabs.back()->SetEnabled(false);
                      run.tabs[0]->SetEnabled(false);
                      run.tabs[0]->SetEnabled(true);
                  },
                  [](std::size_t level, std::size_t depth) { return level != depth; }},
             Case{"a middle Tabs disabled greys those inside it",
                  [](NestedTabsRun& run) { run.tabs[1]->SetEnabled(false); },
                  [](std::size_t level, std::size_t) { return level == 0; }},
         }) {
        for (std::size_t depth = 1; depth <= 3; ++depth) {
            SCOPED_TRACE(std::string(c.name) + ", " + std::to_string(depth) + " nested");
            NestedTabsRun run(depth, c.setup);
            for (std::size_t level = 0; level <= depth; ++level) {
                SCOPED_TRACE("level " + std::to_string(level));
                const bool live = c.live(level, depth);
                Tabs& t = *run.tabs[level];
                Label& label = *run.labels[level];
                EXPECT_EQ(t.enabled && t.PageEnabled(0), live);
                EXPECT_EQ(label.enabled, live);
                // Drawn as they are: a greyed header or label has no black
                // inside; an enabled one writes its caption in black.
                const Rect r = t.HeaderRect(0);
                const Rect inside{static_cast<std::int16_t>(r.x1 + 2), static_cast<std::int16_t>(r.y1 + 2),
                                  static_cast<std::int16_t>(r.x2 - 2), static_cast<std::int16_t>(r.y2 - 1)};
                EXPECT_EQ(TabsRun::ColoursIn(inside).count(0), live ? 1u : 0u) << "header";
                EXPECT_EQ(TabsRun::ColoursIn(label.bounds).count(0), live ? 1u : 0u) << "label";
            }
            const auto before = TabsRun::Screen();
            run.manager->RedrawAll();
            EXPECT_EQ(TabsRun::Screen(), before);
        }
    }
}

}  // namespace
}  // namespace controls_tests

}  // namespace kirra
