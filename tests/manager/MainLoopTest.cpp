#include <memory>

#include <nlohmann/json.hpp>

#include "controls/Button.h"
#include "controls/TextWindow.h"
#include "tests/manager/ManagerFixture.h"
#include "tests/support/RepaintOracle.h"
#include "tests/support/StateInvariants.h"

namespace kirra {

namespace manager_tests {
namespace {

// From the first item, two steps down is "Close" and five is "Switch".
constexpr const char* closeByMenu = "key f3\nkey down\nkey down\nkey enter\n";
constexpr const char* switchByMenu = "key f3\nkey down\nkey down\nkey down\nkey down\nkey down\nkey enter\n";

std::string Repeat(std::string_view lines, int times)
{
    std::string script;
    for (int i = 0; i < times; ++i) script += lines;
    return script;
}

void AddExtraWindow(WindowManager& m, std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2,
                    std::string_view title)
{
    m.Insert(std::unique_ptr<Window>(new Dialog(x1, y1, x2, y2, 3, title)));
}

TEST_F(ManagerTest, TheExitKeysEndTheProgramWithTheFarewellLine)
{
    struct Case {
        const char* script;
        bool ends;
    };
    for (const Case& c : {Case{"key alt+x\n", true}, Case{"type abc\nkey ctrl+n\n", true},
                          Case{"key shift+comma\n", true}, Case{"key comma\nkey x\n", false}}) {
        SCOPED_TRACE(c.script);
        testing::internal::CaptureStdout();
        OwnRun run(c.script);
        const std::string out = testing::internal::GetCapturedStdout();
        EXPECT_EQ(run.code, 0);
        EXPECT_EQ(out.find(" Thanks for using Kirra") != std::string::npos, c.ends) << out;
        if (!c.ends) {
            auto* text = dynamic_cast<TextWindow*>(run.manager->Top());
            ASSERT_NE(text, nullptr);
            EXPECT_EQ(text->cursorX, 208 + 2 * 7) << "unmodified, the same codes are typed";
        }
    }
}

TEST_F(ManagerTest, CtrlEscapeBeepsAndThenReachesTheTopWindow)
{
    ASSERT_EQ(RunSample("key ctrl+esc\nkey 4\n"), 0);
    EXPECT_EQ(Beeps(), 1u) << "the 4 key has the same code but no modifier";
    auto* text = dynamic_cast<TextWindow*>(manager->Top());
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->cursorX, 208 + 2 * 7) << "both keystrokes were echoed";
}

TEST_F(ManagerTest, TheSwitchingKeyAndTheMenusSwitchWalkTheStackBelowTheTop)
{
    struct Case {
        std::string script;
        std::string top;
    };
    const std::vector<Case> cases = {
        {"key shift+tab\n", dialogTitle},
        {Repeat("key shift+tab\n", 2), desktopTitle},
        {Repeat("key shift+tab\n", 3), dialogTitle},
        {Repeat("key shift+tab\n", 4), textTitle},
        {switchByMenu, dialogTitle},
        {Repeat(switchByMenu, 2), desktopTitle},
        {std::string("key shift+tab\n") + switchByMenu, desktopTitle},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        OwnRun run(c.script);
        ASSERT_EQ(run.code, 0);
        ASSERT_EQ(run.manager->windowCount, 3);
        EXPECT_EQ(run.manager->Top()->title.view(), c.top);
    }
}

TEST_F(ManagerTest, ShiftTabWithTheDesktopAloneOnlyReachesTheDesktop)
{
    ASSERT_EQ(RunProgram("key shift+tab\nkey shift+tab\n", [](WindowManager&) {}), 0);
    EXPECT_EQ(manager->windowCount, 1);
    EXPECT_EQ(manager->Top(), manager->desktop);
}

TEST_F(ManagerTest, ASwitchAfterClosesPicksAWindowThatIsInTheStack)
{
    // Five windows when the loop starts; three are closed, so the switching
    // cursor lies above the two that are left.
    const std::string script = Repeat(closeByMenu, 3) + "key shift+tab\n";
    ASSERT_EQ(RunSample(script,
                        [](WindowManager& m) {
                            AddExtraWindow(m, 300, 200, 450, 300, "extra 1");
                            AddExtraWindow(m, 350, 250, 500, 350, "extra 2");
                        }),
              0);
    EXPECT_EQ(Titles(), (std::vector<std::string>{dialogTitle, desktopTitle}));
    ExpectConsistentStack(*manager);
}

TEST_F(ManagerTest, ClosingThroughTheMenuRepaintsExactlyWhatTheWindowCovered)
{
    Screen before;
    ASSERT_EQ(RunSample(closeByMenu,
                        [&](WindowManager& m) {
                            before = Shot();
                            AddExtraWindow(m, 50, 20, 250, 150, "covering");
                        }),
              0);
    EXPECT_EQ(Titles(), (std::vector<std::string>{desktopTitle, dialogTitle, textTitle}));
    EXPECT_EQ(switchingAllowed, 1);
    EXPECT_EQ(Shot(), before);
}

TEST_F(ManagerTest, TheDesktopRefusesToClose)
{
    const std::vector<std::string> scripts = {
        // "Close" is greyed on the desktop, so Enter leaves the menu open and
        // Esc closes it.
        std::string("click 75 50\n") + closeByMenu + "key esc\n",
        // A press held on the greyed item while Esc closes the menu carries
        // the item out, and the main loop is asked to close the desktop.
        "click 75 50\nkey f3\npress 40 73\nkey esc\nrelease\n",
    };
    for (const std::string& script : scripts) {
        SCOPED_TRACE(script);
        OwnRun run(script);
        ASSERT_EQ(run.code, 0);
        EXPECT_EQ(run.manager->windowCount, 3);
        EXPECT_EQ(run.manager->Top(), run.manager->desktop);
        ExpectConsistentStack(*run.manager);
    }
}

TEST_F(ManagerTest, AClickRaisesALowerWindowAndTheWindowGetsThePress)
{
    ASSERT_EQ(RunSample("click 75 50\n"), 0);
    EXPECT_EQ(Titles(), (std::vector<std::string>{dialogTitle, textTitle, desktopTitle}));
    EXPECT_EQ(Beeps(), 0u);
    const Screen s = Shot();
    EXPECT_EQ(At(s, 75, 10), 4);
    EXPECT_EQ(At(s, 170, 110), 15) << "the dialog's title bar is inactive";
    EXPECT_EQ(At(s, 75, 150), 7) << "the raised desktop is drawn over the dialog";
}

TEST_F(ManagerTest, OnlyALeftPressRaisesALowerWindow)
{
    const std::vector<std::string> unchanged = {desktopTitle, dialogTitle, textTitle};
    struct Case {
        const char* script;
        std::vector<std::string> order;
    };
    const std::vector<Case> cases = {
        {"move 75 50\n", unchanged},
        {"rpress 75 50\nrrelease\n", unchanged},
        {"release 75 50\n", unchanged},
        {"press 75 50\nrelease\n", {dialogTitle, textTitle, desktopTitle}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        OwnRun run(c.script);
        ASSERT_EQ(run.code, 0);
        std::vector<std::string> order;
        for (std::uint16_t i = 1; i <= run.manager->windowCount; ++i)
            order.emplace_back(run.manager->windows[i]->title.view());
        EXPECT_EQ(order, c.order);
    }
}

TEST_F(ManagerTest, MovingAWindowLeavesNoTrace)
{
    ASSERT_EQ(RunSample("drag 250 115 450 215\n"), 0);
    ASSERT_EQ(manager->Top()->title.view(), textTitle);
    EXPECT_EQ(manager->Top()->bounds, (Rect{400, 200, 500, 400}));
    EXPECT_EQ(pc.machine.Dump()["mouse"]["cursor"], "move") << "a mouse move leaves the four-way arrow";
    const Screen s = Shot();
    for (int y = 100; y <= 300; ++y) {
        for (int x = 200; x <= 300; ++x) {
            const bool underNewPlace = x >= 400 && y >= 200;
            if (underNewPlace) continue;
            // The dialog's dark right edge shares column 200 and is drawn
            // again; the rest of the old place is cleared to black.
            ASSERT_EQ(At(s, x, y), x == 200 ? 8 : 0) << x << "," << y;
        }
    }
    ExpectConsistentStack(*manager);
}

TEST_F(ManagerTest, TheSamplesButtonsFollowTheDialog)
{
    struct Case {
        std::string script;
        Rect dialog;
    };
    const std::vector<Case> cases = {
        {"", {0, 100, 200, 300}},
        {"drag 100 115 150 165\n", {50, 150, 250, 350}},
        {"click 184 118\n", {0, 0, 639, 479}},                  // the zoom box maximizes
        {"click 184 118\nclick 623 18\n", {0, 100, 200, 300}},  // and restores
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        OwnRun run(c.script);
        ASSERT_EQ(run.code, 0);
        Dialog* dialog = nullptr;
        for (std::uint16_t i = 1; i <= run.manager->windowCount; ++i)
            if (run.manager->windows[i]->title.view() == dialogTitle)
                dialog = dynamic_cast<Dialog*>(run.manager->windows[i].get());
        ASSERT_NE(dialog, nullptr);
        ASSERT_EQ(dialog->bounds, c.dialog);
        const Rect& cl = dialog->client;
        const auto at = [&](int dx1, int dy1, int dx2, int dy2) {
            return Rect{static_cast<std::int16_t>(cl.x1 + dx1), static_cast<std::int16_t>(cl.y1 + dy1),
                        static_cast<std::int16_t>(cl.x1 + dx2), static_cast<std::int16_t>(cl.y1 + dy2)};
        };
        ASSERT_EQ(dialog->childCount, 2);
        EXPECT_EQ(dialog->children[1]->bounds, at(20, 20, 80, 60));
        EXPECT_EQ(dialog->children[2]->bounds, at(20, 100, 80, 150));
        // The buttons are drawn where they now lie: the raised bevel's light
        // left edge.
        const Screen s = run.Shot();
        EXPECT_EQ(At(s, cl.x1 + 21, cl.y1 + 30), 15);
        EXPECT_EQ(At(s, cl.x1 + 21, cl.y1 + 120), 15);
    }
}

TEST_F(ManagerTest, TabAndEnterReachTheRaisedDialogsButtons)
{
    // A click on the dialog's client area, away from the buttons, raises it.
    ASSERT_EQ(RunSample("click 150 250\nkey tab\n"), 0);
    auto* dialog = dynamic_cast<Dialog*>(manager->Top());
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->Last()->title.view(), "#1");
    EXPECT_EQ(dialog->focusIndex, 1);
}

TEST_F(ManagerTest, KeysTypedAtTheStartGoToTheTextWindow)
{
    ASSERT_EQ(RunSample("type Hi\n"), 0);
    auto* text = dynamic_cast<TextWindow*>(manager->Top());
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->cursorX, 222);
    EXPECT_EQ(text->cursorY, 128);
    const Screen s = Shot();
    int white = 0;
    for (int y = 128; y < 141; ++y)
        for (int x = 215; x < 229; ++x) white += At(s, x, y) == 15 ? 1 : 0;
    EXPECT_GT(white, 0);
}

TEST_F(ManagerTest, EveryScriptLeavesTheStackConsistent)
{
    const std::vector<std::string> scripts = {
        "drag 75 18 600 460\n",                                // the desktop dragged far to the bottom right
        "drag 75 18 -50 -50\n",                                // and to the top left
        "click 75 50\nclick 134 18\n",                         // the desktop maximized
        "drag 295 295 639 479\n",                              // the text window resized from its corner
        "key f3\nkey down\nkey down\nkey down\nkey enter\nkey left\nkey left\nkey up\nkey enter\n",  // keyboard move
        std::string(closeByMenu) + closeByMenu + closeByMenu,  // close all that may be closed
        "key f3\nkey esc\nkey f3\nclick 600 400\n",            // menus dismissed
        "press 100 115\nmove 300 300\nmove 639 479\nrelease\n",
    };
    for (const std::string& script : scripts) {
        SCOPED_TRACE(script);
        OwnRun run(script);
        ASSERT_EQ(run.code, 0);
        ExpectConsistentStack(*run.manager);
    }
}

// A drag that ends by Enter on a pointer report the driver made before the
// drag confined the pointer: the first script ends a keyboard move with a
// press on the text window's bottom edge and moves the pointer above the
// window in the poll that starts the resize; the second does the same to the
// desktop after a run of drags.
TEST_F(ManagerTest, AMouseResizeEndedByEnterHoldsTheMinimumAndTheScreen)
{
    struct Case {
        std::string script;
        std::string title;
        Rect bounds;
    };
    const std::string keyboardMove = "key f3\nkey down\nkey down\nkey down\nkey enter\n";
    const std::vector<Case> cases = {
        {keyboardMove + "press 250 296\nmove 250 20\nkey enter\n", textTitle, {200, 100, 300, 160}},
        {"drag 83 114 506 280 5\ndrag 138 197 496 115 1\npress 211 109\nrelease 16 251\ndrag 94 1 207 454 8\n"
         "drag 303 179 25541 31279\nmove 288 475\nkey f3\nkey down\nkey down\nkey down\nkey ctrl+o\npress\n"
         "move 534 87\nkey enter\n",
         desktopTitle, {143, 399, 639, 479}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        OwnRun run(c.script);
        ASSERT_EQ(run.code, 0);
        ASSERT_EQ(std::string(run.manager->Top()->title.view()), c.title);
        EXPECT_EQ(run.manager->Top()->bounds, c.bounds);
        ExpectConsistentStack(*run.manager);
        const auto oracle = testing_support::RepaintOracle::Check(*run.manager);
        EXPECT_EQ(oracle.differing, 0u);
        EXPECT_EQ(testing_support::StateInvariants::Check(run.machine.machine.Dump(), *run.manager),
                  std::vector<std::string>{});
    }
}

// One event can change a window twice: the press that chooses "Restore" in
// the menu of the maximized desktop also lands on the restored window, on its
// title bar (a move follows) or on its menu box (a second menu opens, whose
// "Switch" raises another window). The maximized picture must not survive.
TEST_F(ManagerTest, EveryRectangleAWindowLeavesInOneEventIsRepainted)
{
    struct Case {
        const char* what;
        std::string script;
        std::string top;
    };
    const std::vector<Case> cases = {
        {"restore, then a move", "click 75 50\ndrag 75 18 75 38\nclick 134 38\nkey f3\ndrag 50 40 300 300\n",
         desktopTitle},
        {"restore, then a second menu's switch",
         "click 75 50\ndrag 75 18 95 38\nclick 154 38\nkey f3\npress 35 40\nrelease\n"
         "key down\nkey down\nkey down\nkey down\nkey down\nkey enter\n",
         textTitle},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        OwnRun run(c.script);
        ASSERT_EQ(run.code, 0);
        EXPECT_EQ(std::string(run.manager->Top()->title.view()), c.top);
        EXPECT_FALSE(run.manager->desktop->maximized);
        const auto oracle = testing_support::RepaintOracle::Check(*run.manager);
        EXPECT_EQ(oracle.differing, 0u) << "first stale pixel at " << oracle.firstX << "," << oracle.firstY;
    }
}

// A window that counts how often it is drawn.
struct CountedWindow : Window {
    CountedWindow(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2, int& draws)
        : Window(x1, y1, x2, y2, 3, "counted"), draws_(draws)
    {
    }
    void Draw() override
    {
        ++draws_;
        Window::Draw();
    }
    int& draws_;
};

TEST_F(ManagerTest, ARepaintDrawsOnlyTheLowerWindowsThatReachItsRectangleAndChangesNoPixel)
{
    int lowDraws = 0;
    int middleDraws = 0;
    ASSERT_EQ(RunProgram("", [&](WindowManager& m) {
                  m.Insert(std::make_unique<CountedWindow>(50, 50, 250, 200, lowDraws));
                  m.Insert(std::make_unique<CountedWindow>(300, 250, 500, 400, middleDraws));
                  AddExtraWindow(m, 100, 300, 250, 450, "top");
              }),
              0);
    struct Case {
        const char* what;
        Rect r;
        int lowDrawn;
        int middleDrawn;
    };
    const Case cases[] = {
        {"a corner only the desktop reaches", {0, 0, 20, 20}, 0, 0},
        {"inside the low window", {60, 60, 80, 80}, 1, 0},
        {"the middle window's top-left pixel", {300, 250, 300, 250}, 0, 1},
        {"just right of the middle window", {501, 250, 520, 400}, 0, 0},
        {"just below the low window, beside the middle one", {50, 201, 290, 240}, 0, 0},
        {"across both", {200, 150, 350, 300}, 1, 1},
        {"the whole screen", {0, 0, 639, 479}, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Screen before = Shot();
        lowDraws = 0;
        middleDraws = 0;
        manager->Repaint(c.r);
        EXPECT_EQ(lowDraws, c.lowDrawn);
        EXPECT_EQ(middleDraws, c.middleDrawn);
        EXPECT_EQ(Shot(), before);
    }
}

}  // namespace
}  // namespace manager_tests

}  // namespace kirra
