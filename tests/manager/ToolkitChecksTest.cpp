/*
 * Tests the two checking helpers themselves by planting a known fault and expecting a precise
 * report. The first test draws one foreign pixel over the sample's screen and has the repaint
 * oracle find it. The second damages the live windows through the manager's public fields, one
 * fault at a time, and compares the first line of the invariants' report with a word that names
 * the fault. Both begin from a sample run that has to pass clean, so a later report can come from
 * nothing but the planted fault.
 */
#include <nlohmann/json.hpp>

#include "tests/manager/ManagerFixture.h"
#include "tests/support/RepaintOracle.h"
#include "tests/support/StateInvariants.h"

namespace kirra {

namespace manager_tests {
namespace {

// The soak trusts these two checks to fail when something is wrong, and to
// pass over what a redraw rightly changes.
TEST_F(ManagerTest, TheRepaintOracleSeesAStrayPixelButNotTypedTextOrTheActiveButton)
{
    // Typed text in the text window, and "#2" drawn in the active look.
    ASSERT_EQ(RunSample("type Hello\n"), 0);
    EXPECT_EQ(testing_support::RepaintOracle::Check(*manager).differing, 0u);

    graph::PutPixel(400, 400, 14);
    // The result is kept because the check repaints as it compares: a second call already finds
    // the pixel gone, as the last expectation shows.
    const auto stray = testing_support::RepaintOracle::Check(*manager);
    EXPECT_EQ(stray.differing, 1u);
    EXPECT_EQ(stray.firstX, 400);
    EXPECT_EQ(stray.firstY, 400);
    EXPECT_EQ(stray.shown, 14);
    EXPECT_EQ(stray.redrawn, 0);
    EXPECT_EQ(testing_support::RepaintOracle::Check(*manager).differing, 0u) << "the repaint mended it";
}

TEST_F(ManagerTest, TheStateInvariantsNameWhatIsBroken)
{
    ASSERT_EQ(RunSample(""), 0);
    EXPECT_EQ(testing_support::StateInvariants::Check(pc.machine.Dump(), *manager), std::vector<std::string>{});

    struct Case {
        const char* what;  // also a word of the report
        std::function<void(WindowManager&)> breakIt;
        std::function<void(WindowManager&)> mendIt;
    };
    // Slot 3 is the text window and slot 2 the dialog. Each fault breaks one rule: 300 to 100
    // turns the vertical edges round, and 700 lies past the last column, 639.
    const Case cases[] = {
        {"inverted", [](WindowManager& m) { m.windows[3]->bounds = Rect{200, 300, 300, 100}; },
         [](WindowManager& m) { m.windows[3]->bounds = Rect{200, 100, 300, 300}; }},
        {"leave the screen", [](WindowManager& m) { m.windows[3]->bounds = Rect{600, 100, 700, 300}; },
         [](WindowManager& m) { m.windows[3]->bounds = Rect{200, 100, 300, 300}; }},
        {"below the minimum", [](WindowManager& m) { m.windows[3]->bounds = Rect{200, 100, 250, 300}; },
         [](WindowManager& m) { m.windows[3]->bounds = Rect{200, 100, 300, 300}; }},
        {"maximized", [](WindowManager& m) { m.windows[3]->maximized = true; },
         [](WindowManager& m) { m.windows[3]->maximized = false; }},
        {"offset",
         [](WindowManager& m) { dynamic_cast<Dialog&>(*m.windows[2]).children[1]->bounds.x1 += 1; },
         [](WindowManager& m) { dynamic_cast<Dialog&>(*m.windows[2]).children[1]->bounds.x1 -= 1; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.breakIt(*manager);
        const std::vector<std::string> broken = testing_support::StateInvariants::Check(pc.machine.Dump(), *manager);
        ASSERT_FALSE(broken.empty());
        EXPECT_NE(broken.front().find(c.what), std::string::npos) << broken.front();
        // The cases share one manager, so each has to be undone exactly; a fault left behind could
        // come first in the next report and hide the expected word.
        c.mendIt(*manager);
        EXPECT_EQ(testing_support::StateInvariants::Check(pc.machine.Dump(), *manager), std::vector<std::string>{});
    }
}

}  // namespace
}  // namespace manager_tests

}  // namespace kirra
