#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "controls/Form.h"
#include "controls/ProgressBar.h"
#include "controls/Slider.h"
#include "controls/SpinBox.h"
#include "controls/StatusBar.h"
#include "platform/graph/Graph.h"
#include "tests/controls/ScriptedForm.h"

namespace kirra {

namespace controls_tests {
namespace {

// A form filling the screen with, in this order: a lying slider of 0..100
// (client (10, 10)-(210, 30), so (18, 38)-(218, 58) on the screen), a
// standing slider of 0..50 ((230, 10)-(250, 210)), a spin box of -5..20
// starting at 3 ((10, 50)-(90, 70), its arrows at x 86..98 on the screen,
// the upper one y 78..88, the lower one 89..98) and a progress bar of
// 0..200 ((10, 90)-(210, 110)). The lying slider has the focus first.
struct RangeRun : ScriptedForm {
    Slider* lying = nullptr;
    Slider* standing = nullptr;
    SpinBox* spin = nullptr;
    ProgressBar* progress = nullptr;
    std::vector<std::int32_t> told;  // what the spin box's onChange was given

    explicit RangeRun(std::string_view script, bool disabled = false)
    {
        Run(script, [&] {
            OpenForm(wholeScreen, "Ranges");
            lying = Add(new Slider(10, 10, 210, 30, 0, 100));
            standing = Add(new Slider(230, 10, 250, 210, 50, 0, Slider::Orientation::vertical));
            spin = Add(new SpinBox(10, 50, 90, 70, -5, 20, 3));
            spin->onChange = [this](std::int32_t v) { told.push_back(v); };
            progress = Add(new ProgressBar(10, 90, 210, 110, 200));
            if (disabled) {
                lying->SetEnabled(false);
                spin->SetEnabled(false);
            }
        });
    }
};

std::set<int> ColoursIn(int x1, int y1, int x2, int y2)
{
    std::set<int> colours;
    for (int y = y1; y <= y2; ++y)
        for (int x = x1; x <= x2; ++x) colours.insert(graph::GetPixel(x, y));
    return colours;
}

TEST(Slider, KeysAndPressesMoveTheValueInsideItsBounds)
{
    struct Case {
        const char* name;
        const char* script;
        std::int32_t lying;
        std::int32_t standing;
    };
    for (const Case& c : {
             Case{"Right steps up", "key right\nkey right\n", 2, 0},
             Case{"Left at the least value stays", "key left\nkey up\n", 0, 0},
             Case{"End, then Left", "key end\nkey left\n", 99, 0},
             Case{"PgDn a page, PgUp back", "key pgdn\nkey pgdn\nkey pgup\n", 10, 0},
             Case{"End and Home", "key end\nkey home\n", 0, 0},
             // Shift+Left has Right's code: a modified key is not the slider's.
             Case{"a modified arrow does nothing", "key shift+left\nkey ctrl+right\n", 0, 0},
             Case{"Tab, then Down moves the standing one", "key tab\nkey down\nkey down\n", 0, 2},
             Case{"a press beside the thumb moves a page", "click 150 48\nclick 150 48\n", 20, 0},
             Case{"a press before the thumb moves back", "key end\nclick 40 48\n", 90, 0},
             Case{"the thumb follows a drag to the end", "drag 24 48 400 48\n", 100, 0},
             Case{"a drag half way", "drag 24 48 117 48\n", 50, 0},
             Case{"a press on the standing groove below the thumb", "click 248 200\n", 0, 10},
         }) {
        SCOPED_TRACE(c.name);
        RangeRun run(c.script);
        EXPECT_EQ(run.lying->value, c.lying);
        EXPECT_EQ(run.standing->value, c.standing);
        // The thumb lies where the value says, inside the groove's length.
        const Rect t = run.lying->Thumb();
        EXPECT_GE(t.x1, run.lying->bounds.x1);
        EXPECT_LE(t.x2, run.lying->bounds.x2);
    }
}

TEST(SpinBox, ArrowsAndTypingKeepTheNumberInBounds)
{
    struct Case {
        const char* name;
        const char* script;
        std::int32_t value;
        unsigned beeps;
    };
    const std::string toSpin = "key tab\nkey tab\n";
    for (const Case& c : {
             Case{"Up and Down step", "key up\nkey up\nkey down\n", 4, 0},
             Case{"PgDn stops at the least", "key pgdn\n", -5, 0},
             Case{"PgUp stops at the greatest", "key pgup\nkey pgup\n", 20, 0},
             Case{"Home and End", "key end\nkey home\n", -5, 0},
             Case{"typing, then Enter", "type 17\nkey enter\n", 17, 0},
             Case{"a typed number past the bounds is kept inside", "type 99\nkey tab\n", 20, 0},
             Case{"a minus sign first", "type -4\nkey tab\n", -4, 0},
             Case{"a lone minus sign is given up", "type -\nkey tab\n", 3, 0},
             Case{"letters beep", "type 1x\nkey enter\n", 1, 1},
             Case{"no longer than the bounds need", "type 1234\nkey enter\n", 12, 2},
             Case{"Backspace takes a digit back", "type 15\nkey backspace\nkey enter\n", 1, 0},
             Case{"Backspace with nothing typed beeps", "key backspace\n", 3, 1},
             Case{"Esc gives the typing up", "type 9\nkey esc\nkey enter\n", 3, 0},
             Case{"Up takes the typing, then steps", "type 9\nkey up\n", 10, 0},
             Case{"the upper arrow", "click 92 82\n", 4, 0},
             Case{"the lower arrow", "click 92 94\nclick 92 94\n", 1, 0},
         }) {
        SCOPED_TRACE(c.name);
        RangeRun run(toSpin + c.script);
        EXPECT_EQ(run.spin->value, c.value);
        EXPECT_EQ(RangeRun::Beeps(), c.beeps);
        EXPECT_TRUE(run.spin->typed.empty() || run.form->Focused() == run.spin);
    }
}

TEST(SpinBox, KeepsItsTypingThroughARepaintAndTakesItAsTheFocusLeaves)
{
    // A repaint of the whole screen draws the form again, taking every
    // child's focus look for a moment: the number being typed stays.
    RangeRun run("key tab\nkey tab\ntype 12\n");
    run.manager->RedrawAll();
    EXPECT_EQ(run.spin->value, 3);
    EXPECT_EQ(run.spin->typed, "12");
    EXPECT_TRUE(run.spin->focused);
    EXPECT_TRUE(run.told.empty());
    // The focus going elsewhere takes it.
    run.form->SetFocus(1);
    EXPECT_EQ(run.spin->value, 12);
    EXPECT_TRUE(run.spin->typed.empty());
    EXPECT_FALSE(run.spin->focused);
    EXPECT_EQ(run.told, (std::vector<std::int32_t>{12}));
}

TEST(SpinBox, TellsEachChangeOnce)
{
    RangeRun run("key tab\nkey tab\nkey up\ntype 3\nkey enter\ntype 3\nkey tab\n");
    // Up gives 4, the typed 3 changes it back, the second 3 is no change.
    EXPECT_EQ(run.told, (std::vector<std::int32_t>{4, 3}));
}

TEST(RangeControls, DisabledOnesTakeNeitherKeysNorPresses)
{
    RangeRun run("key right\nclick 150 48\ndrag 24 48 400 48\nclick 92 82\n", true);
    EXPECT_EQ(run.lying->value, 0);
    EXPECT_EQ(run.spin->value, 3);
    // The focus went past both to the standing slider.
    EXPECT_EQ(run.form->Focused(), run.standing);
    EXPECT_EQ(run.standing->value, 0);
}

TEST(ProgressBar, FillsInProportionAndWritesThePercentageInBothColours)
{
    RangeRun run("");
    run.progress->SetValue(100);  // half of 200
    const Rect b = run.progress->bounds;
    const Rect filled = run.progress->Filled();
    const int inner = b.x2 - b.x1 + 1 - 2 * ProgressBar::inset;
    EXPECT_EQ(filled.x2 - filled.x1 + 1, inner / 2);
    // Left of the text the fill is blue, right of it the box stays white.
    EXPECT_EQ(graph::GetPixel(filled.x1 + 2, filled.y1 + 1), Control::chosenColor);
    EXPECT_EQ(graph::GetPixel(b.x2 - ProgressBar::inset - 2, filled.y1 + 1), Control::fieldColor);
    // "50 %" straddles the fill's end: white strokes on the blue, black on the white.
    EXPECT_EQ(ColoursIn(filled.x1, filled.y1, filled.x2, filled.y2), (std::set<int>{Control::chosenColor, 15}));
    EXPECT_EQ(ColoursIn(filled.x2 + 1, filled.y1, b.x2 - ProgressBar::inset, filled.y2),
              (std::set<int>{Control::fieldColor, Control::textColor}));
    // Past the bounds the value is kept inside them; nothing takes the focus.
    run.progress->SetValue(1000);
    EXPECT_EQ(run.progress->value, 200);
    EXPECT_EQ(run.progress->Filled().x2, b.x2 - ProgressBar::inset);
    run.progress->SetValue(-3);
    EXPECT_EQ(run.progress->Filled().x2, run.progress->Filled().x1 - 1);
    EXPECT_FALSE(run.progress->CanFocus());
}

TEST(StatusBar, SharesItsWidthAmongThePartsAndCutsTheirText)
{
    RangeRun run("");
    // A bar of 301 pixels: parts of 60 and 80, and two sharing the rest.
    StatusBar bar(100, 400, 400, 418);
    const std::size_t first = bar.AddPart(0, "Ready");
    bar.AddPart(60, "Ctrl+Q ends");
    bar.AddPart(0, "");
    int ticks = 0;
    const std::size_t live = bar.AddPart(80, "", [&ticks] { return "tick " + std::to_string(++ticks); });
    const int shared = 301 - 60 - 80 - 3 * StatusBar::gap;
    EXPECT_EQ(bar.PartRect(0).x1, 100);
    EXPECT_EQ(bar.PartRect(0).x2 - bar.PartRect(0).x1 + 1, (shared + 1) / 2);
    EXPECT_EQ(bar.PartRect(1).x1, bar.PartRect(0).x2 + 1 + StatusBar::gap);
    EXPECT_EQ(bar.PartRect(3).x2, 400);
    EXPECT_LT(bar.PartRect(4).x2, bar.PartRect(4).x1);

    bar.Draw();
    bar.Tick();
    bar.Tick();
    EXPECT_EQ(bar.parts[live].text, "tick 2");
    // Text never passes its panel: a long one is cut to whole characters.
    bar.SetText(first, std::string(200, 'W'));
    const Rect r = bar.PartRect(first);
    EXPECT_EQ(ColoursIn(r.x2 - StatusBar::margin + 1, r.y1 + 2, r.x2 - 2, r.y2 - 2), (std::set<int>{Control::faceColor}));
    EXPECT_EQ(ColoursIn(r.x2, r.y1, r.x2, r.y2), (std::set<int>{0}));
    EXPECT_GT(ColoursIn(r.x1 + 2, r.y1 + 2, r.x2 - 2, r.y2 - 2).count(Control::textColor), 0u);
    EXPECT_EQ(ColoursIn(r.x2 + 1, r.y1, r.x2 + StatusBar::gap, r.y2), (std::set<int>{Control::faceColor}));
    EXPECT_FALSE(bar.CanFocus());
}

}  // namespace
}  // namespace controls_tests

}  // namespace kirra
