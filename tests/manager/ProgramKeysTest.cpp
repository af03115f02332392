/*
 * Drives the window manager with scripted keys to check the choices a program can make: its
 * switching, end and Ctrl+Esc chords, whether the desktop takes part, and ticks that go on under
 * an alert or a menu. Each test builds its windows and bindings inside the machine's run callback,
 * before the main loop reads the script, and inspects the stack, screen, output or tone count once
 * the run returns. The table-driven tests give every case a machine and manager of its own, so no
 * binding, beep or window carries over to the next case.
 */
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "controls/ActionButton.h"
#include "controls/Alert.h"
#include "controls/EditField.h"
#include "controls/Form.h"
#include "controls/MenuBar.h"
#include "input/Keys.h"
#include "tests/controls/ScriptedForm.h"
#include "tests/manager/ManagerFixture.h"
#include "tests/support/RepaintOracle.h"

namespace kirra {

namespace manager_tests {
namespace {

using SetUpProgram = std::function<void(WindowManager&)>;

const keys::Chord ctrlTab{keys::WithCtrl(148), keys::Modifier::ctrl};  // the BIOS gives Ctrl+Tab scan 148
// The modifier is what tells this chord from Shift+2, which arrives with the same key code;
// matching the code alone would also catch a typed "@".
const keys::Chord ctrlEscOnly{keys::WithCtrl(keys::Esc), keys::Modifier::ctrl};
const keys::Chord ctrlQ{keys::WithCtrl(keys::Q), keys::Modifier::ctrl};

// Takes the manager as a parameter because the fixture's TopTitle reads the fixture's own manager,
// which stays empty in tests that run a local one.
std::string TopTitleOf(WindowManager& m) { return std::string(m.Top()->title.view()); }

// The screen of a run on a machine of its own, without the mouse cursor.
Screen OwnShot(testing_support::ScriptedMachine& machine)
{
    Screen screen(640 * 480);
    machine.machine.ComposeScreen(screen, false);
    return screen;
}

// The expected stacks follow from one rule: a switch raises another window to the top and leaves
// the rest in their order. Binding a chord replaces the default, so in the second case only
// Ctrl+Tab acts and the Shift+Tab after it changes nothing.
TEST_F(ManagerTest, AProgramChoosesItsSwitchingKeyAndWhetherTheDesktopTakesPart)
{
    struct Case {
        const char* name;
        const char* script;
        SetUpProgram setUp;
        std::vector<std::string> titles;  // the stack from the bottom afterwards
    };
    // The sample starts with the desktop, the dialog and the text window on top.
    for (const Case& c : {
             // The first press raises the dialog, giving desktop, text window, dialog; the second
             // raises the desktop, giving text window, dialog, desktop.
             Case{"Shift+Tab by default", "key shift+tab\nkey shift+tab\n", [](WindowManager&) {},
                  {textTitle, dialogTitle, desktopTitle}},
             Case{"a chord of its own", "key ctrl+tab\nkey shift+tab\n",
                  [](WindowManager& m) { ASSERT_TRUE(m.SetSwitchChords({ctrlTab})); },
                  {desktopTitle, textTitle, dialogTitle}},
             Case{"no switching key", "key shift+tab\n", [](WindowManager& m) { ASSERT_TRUE(m.SetSwitchChords({})); },
                  {desktopTitle, dialogTitle, textTitle}},
             // Out of the order, the desktop is passed over: dialog, text window.
             Case{"the desktop left out of the order", "key shift+tab\nkey shift+tab\n",
                  [](WindowManager& m) { m.desktopSwitches = false; }, {desktopTitle, dialogTitle, textTitle}},
             // "Switch" in the system menu goes the same way.
             Case{"the system menu's Switch passes over it too", "key shift+tab\nkey f3\nkey up\nkey enter\n",
                  [](WindowManager& m) { m.desktopSwitches = false; }, {desktopTitle, dialogTitle, textTitle}},
         }) {
        SCOPED_TRACE(c.name);
        testing_support::ScriptedMachine machine(c.script);
        // Filled inside the run but declared outside it, so the stack can still be read
        // afterwards; being declared after the machine, it is also destroyed before it.
        std::optional<WindowManager> m;
        machine.Run([&] {
            RegisterLinkedGraphics();
            m.emplace();
            BuildSampleDesktop(*m);
            // Applied before the loop starts, so the case's choices already hold for the first key
            // of the script.
            c.setUp(*m);
            m->Run();
        });
        std::vector<std::string> titles;
        // Positions count from 1 at the bottom up to windowCount at the top, which is the order of
        // the expected titles.
        for (std::uint16_t i = 1; i <= m->windowCount; ++i) titles.emplace_back(m->windows[i]->title.view());
        EXPECT_EQ(titles, c.titles);
    }
}

TEST_F(ManagerTest, AManagerWithoutTheDesktopSwitchesAmongTheProgramsWindows)
{
    pc.Append("key shift+tab\n");
    pc.Run([&] {
        RegisterLinkedGraphics();
        manager.emplace(WindowManager::DesktopChoice::withoutDesktop);
        BuildSampleDesktop(*manager);
        manager->Run();
    });
    EXPECT_EQ(manager->desktop, nullptr);
    EXPECT_EQ(Titles(), (std::vector<std::string>{textTitle, dialogTitle}));
    // No desktop window lies behind the other two here, so the oracle also shows that raising one
    // leaves no stale pixels without it.
    const auto oracle = testing_support::RepaintOracle::Check(*manager);
    EXPECT_EQ(oracle.differing, 0u) << "first at " << oracle.firstX << "," << oracle.firstY;
}

TEST_F(ManagerTest, BoundChordsLeaveTheirNeighboursToTheFormsFieldsAndShiftTabWalksBack)
{
    struct Case {
        const char* name;
        const char* script;
        SetUpProgram setUp;
        std::uint16_t focus;  // the form's focused child: fields 1, 2, 3
        std::string text;     // what the first field holds
        unsigned beeps;
        bool formOnTop;
    };
    // Narrows both sets of chords: with Alt+X as the one end chord "<" no longer ends the program,
    // and with Ctrl+Esc bound together with its modifier "@" no longer beeps.
    const SetUpProgram ownKeys = [](WindowManager& m) {
        ASSERT_TRUE(m.SetEndChords({keys::altX}));
        ASSERT_TRUE(m.SetCtrlEscapeChords({ctrlEscOnly}));
    };
    for (const Case& c : {
             // Shift+2 gives Ctrl+Esc's code: the demo's hook beeps, then the
             // field takes the "@" all the same.
             Case{"the defaults", "type a@b\n", [](WindowManager&) {}, 1, "a@b", 1, true},
             Case{"Ctrl+Esc alone: @ is typed", "type a@b<c\nkey ctrl+n\n", ownKeys, 1, "a@b<c", 0, true},
             Case{"Ctrl+Esc still reaches the hook", "key ctrl+esc\n", ownKeys, 1, "", 1, true},
             Case{"Shift+Tab switches by default", "key shift+tab\n", [](WindowManager&) {}, 1, "", 0, false},
             Case{"Shift+Tab walks back when it is not the switch", "key shift+tab\nkey shift+tab\ntype x\n",
                  [](WindowManager& m) { ASSERT_TRUE(m.SetSwitchChords({ctrlTab})); }, 2, "", 0, true},
             Case{"Tab then Shift+Tab", "key tab\nkey shift+tab\ntype x\n",
                  [](WindowManager& m) { ASSERT_TRUE(m.SetSwitchChords({})); }, 1, "x", 0, true},
         }) {
        SCOPED_TRACE(c.name);
        controls_tests::ScriptedForm run;
        // A link only: the field is handed to the form, so it may be read as long as the run
        // object lives.
        EditField* first = nullptr;
        run.Run(c.script, [&] {
            run.OpenForm(Rect{100, 100, 500, 300}, "Fields");
            // Fields are added from top to bottom at y 10, 40 and 70; the order of adding gives
            // them the focus numbers 1, 2 and 3.
            for (std::int16_t i = 0; i < 3; ++i) {
                auto* field = run.Add(new EditField(10, static_cast<std::int16_t>(10 + 30 * i), 300,
                                                    static_cast<std::int16_t>(30 + 30 * i), 20));
                if (i == 0) first = field;
            }
            c.setUp(*run.manager);
        });
        EXPECT_EQ(first->Text(), c.text);
        // Walking back wraps round: from field 1 the first Shift+Tab goes to 3 and the second to
        // 2, so the "x" typed next lands in field 2 and the first field stays empty.
        EXPECT_EQ(run.form->focusIndex, c.focus);
        EXPECT_EQ(Beeps(), c.beeps);
        EXPECT_EQ(run.manager->Top() == run.form, c.formOnTop);
    }
}

TEST_F(ManagerTest, AnEndChordInsideTheEndQuestionIsAnsweredByThatQuestion)
{
    struct Case {
        const char* name;
        const char* script;
        const char* output;  // nullptr: the program runs on
    };
    for (const Case& c : {
             Case{"one No answers it", "key ctrl+q\nkey ctrl+q\nkey alt+n\n", nullptr},
             Case{"Yes ends", "key ctrl+q\nkey ctrl+q\nkey alt+y\n", " Thanks for using Kirra\n"},
             Case{"asked again after No", "key ctrl+q\nkey alt+n\nkey ctrl+q\nkey ctrl+q\nkey esc\n", nullptr},
         }) {
        SCOPED_TRACE(c.name);
        // GoogleTest allows one stdout capture at a time, so each case must collect its output
        // before the loop goes on to the next.
        testing::internal::CaptureStdout();
        testing_support::ScriptedMachine machine(c.script);
        std::optional<WindowManager> m;
        int asked = 0;
        machine.Run([&] {
            RegisterLinkedGraphics();
            m.emplace();
            BuildSampleDesktop(*m);
            ASSERT_TRUE(m->SetEndChords({ctrlQ}));
            // Show returns only when the question is answered, so a second Ctrl+Q arrives while
            // this call is still running; were it taken as a new request, the count would rise and
            // a second alert would open.
            m->onEndRequest = [&] {
                ++asked;
                // Any answer but Yes refuses the end, so Esc in the last case keeps the program
                // running just as No does.
                const bool yes = Alert::Show(*m, "Quit", "Quit?", Alert::Buttons::yesNo) == Alert::Choice::yes;
                return yes;
            };
            m->Run();
        });
        const std::string out = testing::internal::GetCapturedStdout();
        if (c.output != nullptr) {
            EXPECT_EQ(out, c.output);
            continue;
        }
        EXPECT_EQ(out, "");
        EXPECT_EQ(m->windowCount, 3) << "no question left open";
        EXPECT_EQ(TopTitleOf(*m), textTitle);
        // Two questions are expected only where a Ctrl+Q follows the No directly. In the last case
        // the first Ctrl+Q asks, Alt+N closes, the next asks again and the one after it falls
        // inside that open question, which makes 2.
        EXPECT_EQ(asked, std::string(c.script).find("alt+n\nkey ctrl+q") != std::string::npos ? 2 : 1);
        EXPECT_EQ(switchingAllowed, 1);
    }
}

// A window that recolours its client area on each tick, drawn through the
// stack as a program does.
class Ticker : public Window {
public:
    Ticker(WindowManager& manager, const Rect& r) : Window(r.x1, r.y1, r.x2, r.y2, 3, "Ticker"), manager_(manager) {}

    // Draws from the stored colour and changes nothing, so a repaint for any other reason gives
    // the same picture between ticks.
    void DrawContents() override { FillRect(client, colour); }

    void Tick() override
    {
        ++ticks;
        // Cycles through 9 to 14 and back to 9, so a tick always changes the picture and the
        // colour never equals the 7 expected of the open menu.
        colour = colour >= 14 ? 9 : static_cast<std::uint16_t>(colour + 1);
        // Going through the manager keeps the windows above intact; drawing directly would paint
        // over them.
        manager_.RepaintWindow(*this, bounds);
    }

    int ticks = 0;
    std::uint16_t colour = 9;

private:
    WindowManager& manager_;
};

TEST_F(ManagerTest, TicksGoOnUnderAnAlertAndAnOpenMenu)
{
    struct Case {
        const char* name;
        const char* script;
        int ticks;
        bool menuOpen;  // the run ends with the menu still pulled down
    };
    // The form lies over the top of the ticker; its File menu reaches down
    // over the ticker's client area, at (30, 200).
    for (const Case& c : {
             Case{"an alert", "key alt+a\nwait 1000\nwait 1000\nkey esc\n", 2, false},
             Case{"an open menu, closed", "key f10\nwait 1000\nwait 1000\nkey esc\n", 2, false},
             Case{"an open menu, still open", "key f10\nwait 1000\n", 1, true},
         }) {
        SCOPED_TRACE(c.name);
        controls_tests::ScriptedForm run;
        Ticker* ticker = nullptr;
        MenuBar* bar = nullptr;
        run.Run(c.script, [&] {
            // Inserted before the form so that the form, its menu and the alert lie above it. The
            // link is taken before the move, since the manager owns the window from then on.
            auto t = std::unique_ptr<Ticker>(new Ticker(*run.manager, Rect{0, 150, 400, 400}));
            ticker = t.get();
            run.manager->Insert(std::move(t));
            // Must come after Insert: StartTicks refuses a window that the manager does not hold.
            ASSERT_TRUE(run.manager->StartTicks(*ticker, 1000));
            run.OpenForm(Rect{0, 0, 300, 160});
            bar = run.Add(new MenuBar(0, 0, 280));
            const std::size_t file = bar->AddMenu("&File");
            // Twelve items make the menu long enough to leave the form, which ends at y 160, and
            // cover the ticker at the tested point, y 200.
            for (const char* item : {"&One", "&Two", "T&hree", "&Four", "Fi&ve", "&Six", "Se&ven", "&Eight", "&Nine",
                                     "&Ten", "E&leven", "T&welve"}) {
                bar->AddItem(file, item, "", [] {});
            }
            run.Add(new ActionButton(150, 60, 250, 90, "&Ask",
                                     [&] { Alert::Show(*run.manager, "Ask", "Ticking?", Alert::Buttons::ok); }));
        });
        EXPECT_EQ(ticker->ticks, c.ticks);
        const Screen screen = OwnShot(run.machine);
        if (c.menuOpen) {
            EXPECT_EQ(bar->openMenu, 0u);
            EXPECT_EQ(At(screen, 30, 200), 7) << "the menu is drawn again over the ticked window";
            continue;
        }
        // Two ticks take the colour from 9 to 11; a point that was covered during them must show
        // 11 once the cover is gone, not the colour it had when covered.
        EXPECT_EQ(At(screen, 30, 200), ticker->colour) << "what the menu or the alert covered is up to date";
        const auto oracle = testing_support::RepaintOracle::Check(*run.manager);
        EXPECT_EQ(oracle.differing, 0u) << "first at " << oracle.firstX << "," << oracle.firstY;
    }
}

}  // namespace
}  // namespace manager_tests

}  // namespace kirra
