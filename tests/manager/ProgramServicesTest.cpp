#include <memory>
#include <string>
#include <vector>

#include "controls/Button.h"
#include "controls/TextWindow.h"
#include "input/Keys.h"
#include "tests/manager/ManagerFixture.h"
#include "tests/support/RepaintOracle.h"

namespace kirra {

namespace manager_tests {
namespace {

constexpr const char* closeByMenu = "key f3\nkey down\nkey down\nkey enter\n";

// A window that counts its ticks and, when asked, shows each one by a new
// colour of its client area, repainted through the stack as a program does.
class Ticker : public Window {
public:
    Ticker(WindowManager& manager, std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2,
           bool repaints)
        : Window(x1, y1, x2, y2, 3, "Ticker"), manager_(manager), repaints_(repaints)
    {
    }

    void DrawContents() override { FillRect(client, colour); }

    void Tick() override
    {
        times.push_back(pc::Now());
        if (!repaints_) return;
        colour = colour >= 14 ? 9 : static_cast<std::uint16_t>(colour + 1);
        manager_.RepaintWindow(*this, bounds);
    }

    std::vector<std::uint64_t> times;
    std::uint16_t colour = 9;

private:
    WindowManager& manager_;
    bool repaints_;
};

// Inserts a ticker at (x1, y1, x2, y2) ticking every `periodMs`, returns its link.
Ticker* AddTicker(WindowManager& m, std::uint32_t periodMs, bool repaints = false,
                  Rect r = Rect{400, 300, 600, 450})
{
    auto ticker = std::unique_ptr<Ticker>(new Ticker(m, r.x1, r.y1, r.x2, r.y2, repaints));
    Ticker* link = ticker.get();
    EXPECT_TRUE(m.Insert(std::move(ticker)));
    EXPECT_TRUE(m.StartTicks(*link, periodMs));
    return link;
}

TEST_F(ManagerTest, TicksComeByTheHostsClockWithoutInputAndALateOneFiresOnce)
{
    struct Case {
        const char* script;
        std::uint32_t periodMs;
        std::vector<std::uint64_t> times;
    };
    for (const Case& c : {
             Case{"wait 1000\nwait 1000\nwait 1000\n", 1000, {1000, 2000, 3000}},
             Case{"wait 999\n", 1000, {}},
             // Late: the wait jumps past three beats, which give one tick, and
             // the next keeps to the beat (4000, not 4500).
             Case{"wait 3500\nwait 500\n", 1000, {3500, 4000}},
             Case{"wait 600\nwait 600\n", 250, {600, 1200}},
             // Typing takes no time headless: no tick is due.
             Case{"type abcdef\n", 1000, {}},
         }) {
        SCOPED_TRACE(c.script);
        testing_support::ScriptedMachine machine(c.script);
        std::optional<WindowManager> m;
        Ticker* ticker = nullptr;
        machine.Run([&] {
            RegisterLinkedGraphics();
            m.emplace();
            ticker = AddTicker(*m, c.periodMs);
            // Not on top: the sample's windows go over it.
            BuildSampleDesktop(*m);
            m->Run();
        });
        ASSERT_NE(ticker, nullptr);
        EXPECT_EQ(ticker->times, c.times);
        EXPECT_NE(m->Top(), ticker);
    }
}

TEST_F(ManagerTest, StartTicksRefusesWhatItCannotKeepWithABeep)
{
    ASSERT_EQ(RunSample("wait 10\n", [](WindowManager& m) {
        Ticker outside(m, 0, 0, 100, 100, false);
        const unsigned before = Beeps();
        EXPECT_FALSE(m.StartTicks(outside, 1000)) << "a window the manager does not hold";
        EXPECT_FALSE(m.StartTicks(*m.Top(), 0)) << "a period of 0";
        EXPECT_EQ(Beeps(), before + 2);

        std::vector<Window*> inserted;
        for (std::size_t i = 0; i < WindowManager::tickCapacity; ++i) {
            auto w = std::unique_ptr<Window>(new Dialog(10, 10, 200, 200, 3, "t"));
            inserted.push_back(w.get());
            ASSERT_TRUE(m.Insert(std::move(w)));
            ASSERT_TRUE(m.StartTicks(*inserted.back(), 100));
        }
        EXPECT_TRUE(m.StartTicks(*inserted.front(), 500)) << "a second call changes the period";
        EXPECT_FALSE(m.StartTicks(*m.windows[1], 100)) << "one more than the table holds";
        m.StopTicks(*inserted.front());
        EXPECT_TRUE(m.StartTicks(*m.windows[1], 100)) << "a stopped timer makes room";
    }), 0);
}

TEST_F(ManagerTest, AClosedOrStoppedWindowGetsNoMoreTicks)
{
    // The ticker is the top window and is closed through its system menu;
    // under the sanitizers a tick reaching it would be a use after free.
    Ticker* closed = nullptr;
    ASSERT_EQ(RunSample(std::string("wait 1000\n") + closeByMenu + "wait 3000\n", [&](WindowManager& m) {
        closed = AddTicker(m, 1000);
    }), 0);
    EXPECT_FALSE(manager->Contains(closed));
    EXPECT_EQ(pc.host.WakeHint(), 0u) << "nothing left to wake for";
    EXPECT_EQ(Titles().back(), textTitle);
}

TEST_F(ManagerTest, TheHostIsToldWhenTheNextTickIsDue)
{
    Ticker* ticker = nullptr;
    ASSERT_EQ(RunSample("wait 2500\n", [&](WindowManager& m) { ticker = AddTicker(m, 1000); }), 0);
    ASSERT_EQ(ticker->times.size(), 1u);
    EXPECT_EQ(pc.host.WakeHint(), 3000u);
}

TEST_F(ManagerTest, ATickRepaintShowsOnlyWhereTheWindowIsVisible)
{
    // The ticker lies under the text window of the sample and the dialog
    // added over it; each tick recolours its client area.
    Ticker* ticker = nullptr;
    Screen before;
    ASSERT_EQ(RunProgram("wait 10\nwait 1000\nwait 1000\n", [&](WindowManager& m) {
        ticker = AddTicker(m, 1000, true, Rect{100, 150, 400, 400});
        BuildSampleDesktop(m);
        m.Insert(std::unique_ptr<Window>(new Dialog(250, 250, 450, 450, 3, "Over")));
    }), 0);
    ASSERT_EQ(ticker->times.size(), 2u);
    const Screen after = Shot();
    // A point of the ticker's client area that nothing covers shows the new
    // colour; one under the dialog above shows the dialog.
    EXPECT_EQ(At(after, 350, 200), ticker->colour);
    EXPECT_EQ(At(after, 300, 350), 7) << "the dialog's client area over the ticker";
    const auto oracle = testing_support::RepaintOracle::Check(*manager);
    EXPECT_EQ(oracle.differing, 0u) << "first at " << oracle.firstX << "," << oracle.firstY;
}

TEST_F(ManagerTest, AfterATickRepaintTheWindowsAboveStillTakePressesWhereTheyAre)
{
    // The windows over the ticker are drawn moved into the repaint's
    // viewport; the top one's title bar must still be where it shows.
    ASSERT_EQ(RunProgram("wait 1000\ndrag 350 265 370 275\n", [&](WindowManager& m) {
        AddTicker(m, 1000, true, Rect{100, 150, 400, 400});
        m.Insert(std::unique_ptr<Window>(new Dialog(250, 250, 450, 450, 3, "Over")));
    }), 0);
    EXPECT_EQ(manager->Top()->bounds, (Rect{270, 260, 470, 460}));
}

TEST_F(ManagerTest, RepaintWindowOfAWindowNotHeldDrawsNothing)
{
    ASSERT_EQ(RunSample("wait 10\n", [](WindowManager& m) {
        Ticker outside(m, 0, 0, 639, 479, false);
        Screen before(640 * 480);
        pc::Machine::Current().ComposeScreen(before, false);
        m.RepaintWindow(outside, outside.bounds);
        Screen after(640 * 480);
        pc::Machine::Current().ComposeScreen(after, false);
        EXPECT_EQ(before, after);
    }), 0);
}

TEST_F(ManagerTest, InsertSaysWhetherItTookTheWindowAndContainsFollowsItsLife)
{
    ASSERT_EQ(RunSample("wait 10\n", [](WindowManager& m) {
        EXPECT_FALSE(m.Insert(nullptr));
        auto dialog = std::unique_ptr<Dialog>(new Dialog(300, 300, 500, 450, 3, "Holder"));
        Dialog* link = dialog.get();
        EXPECT_TRUE(m.Insert(std::move(dialog)));
        auto child = std::unique_ptr<Window>(new Button(10, 10, 60, 60, 2, "c", 7));
        const Window* childLink = child.get();
        link->Insert(std::move(child));
        EXPECT_TRUE(m.Contains(link));
        EXPECT_TRUE(m.Contains(childLink)) << "a dialog's child is held too";
        EXPECT_FALSE(m.Contains(nullptr));
        m.RemoveTop();
        EXPECT_FALSE(m.Contains(link));
    }), 0);
}

TEST_F(ManagerTest, AProgramChoosesItsEndChordsItsLastLineAndMayRefuse)
{
    struct Case {
        const char* name;
        const char* script;
        std::function<void(WindowManager&)> setUp;
        const char* output;   // written at the end; nullptr: the program runs on
        int typedCells;       // cells the text window took
    };
    int asked = 0;
    const auto altXOnly = [](WindowManager& m) { ASSERT_TRUE(m.SetEndChords({keys::altX})); };
    for (const Case& c : {
             Case{"the demo's keys", "key shift+comma\n", [](WindowManager&) {}, " Thanks for using Kirra\n", 0},
             Case{"Alt+X alone: the < sign is typed", "key shift+comma\nkey ctrl+n\n", altXOnly, nullptr, 2},
             Case{"Alt+X alone ends", "key a\nkey alt+x\n", altXOnly, " Thanks for using Kirra\n", 1},
             Case{"a chord of its own", "key alt+x\nkey ctrl+q\n",
                  [](WindowManager& m) {
                      ASSERT_TRUE(m.SetEndChords({keys::Chord{keys::WithCtrl(keys::Q), keys::Modifier::ctrl}}));
                  },
                  " Thanks for using Kirra\n", 1},
             Case{"no line", "key alt+x\n", [](WindowManager& m) { m.endLine.Assign(""); }, "", 0},
             Case{"a line of its own", "key alt+x\n", [](WindowManager& m) { m.endLine.Assign("Bye"); }, "Bye\n", 0},
             Case{"refused: the key reaches no window", "key alt+x\nkey b\n",
                  [&](WindowManager& m) {
                      m.onEndRequest = [&] {
                          ++asked;
                          return false;
                      };
                  },
                  nullptr, 1},
             Case{"no chords at all", "key alt+x\nkey shift+comma\n",
                  [](WindowManager& m) { ASSERT_TRUE(m.SetEndChords({})); }, nullptr, 2},
         }) {
        SCOPED_TRACE(c.name);
        testing::internal::CaptureStdout();
        testing_support::ScriptedMachine machine(c.script);
        std::optional<WindowManager> m;
        const int code = machine.Run([&] {
            RegisterLinkedGraphics();
            m.emplace();
            BuildSampleDesktop(*m);
            c.setUp(*m);
            m->Run();
        });
        const std::string out = testing::internal::GetCapturedStdout();
        EXPECT_EQ(code, 0);
        if (c.output != nullptr) EXPECT_EQ(out, c.output);
        else EXPECT_EQ(out, "") << "the program runs on to the end of the script";
        if (c.typedCells == 0) continue;
        auto* text = dynamic_cast<TextWindow*>(m->Top());
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->cursorX, 208 + c.typedCells * 7);
    }
    EXPECT_EQ(asked, 1);
}

TEST_F(ManagerTest, MoreEndChordsThanTheTableHoldsAreRefused)
{
    ASSERT_EQ(RunSample("wait 10\n", [](WindowManager& m) {
        const keys::Chord c = keys::altX;
        EXPECT_FALSE(m.SetEndChords({c, c, c, c, c, c, c, c, c}));
        EXPECT_EQ(m.endChordCount, 1u) << "unchanged";
        EXPECT_TRUE(m.SetEndChords({c, c, c, c, c, c, c, c}));
    }), 0);
}

}  // namespace
}  // namespace manager_tests

}  // namespace kirra
