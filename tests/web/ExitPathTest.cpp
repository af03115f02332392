#include <gtest/gtest.h>

#include "platform/Machine.h"
#include "platform/console/Console.h"
#include "platform/mouse/MouseDriver.h"
#include "tests/support/TestHost.h"

namespace kirra {

namespace {

// The browser's exit path ends the whole page's program. Here the path
// leaves by throwing a type of the test's own, which Machine::Run does not
// catch, so a test sees what happened before the path was taken.
struct PathTaken {
    int code;
};

testing_support::TestHost* host = nullptr;
int endedBeforePath = -2;
bool shownBeforePath = true;

void RecordingPath(int code)
{
    endedBeforePath = host->endedCode;
    shownBeforePath = pc::Machine::Current().mouse().Shown();
    throw PathTaken{code};
}

TEST(ExitPath, HaltTellsTheHostWithdrawsTheHandlerThenTakesThePath)
{
    testing_support::TestHost testHost;
    host = &testHost;
    pc::Machine machine(testHost);
    machine.SetExitPath(&RecordingPath);
    int taken = -1;
    try {
        machine.Run([] { pc::Halt(7); });
    } catch (const PathTaken& path) {
        taken = path.code;
    }
    EXPECT_EQ(taken, 7);
    // The host learnt of the end, with its code, before the path was taken:
    // the page draws its last screen there.
    EXPECT_EQ(endedBeforePath, 7);
    EXPECT_FALSE(shownBeforePath);
}

TEST(ExitPath, WithoutOneHaltUnwindsToRunAsBefore)
{
    testing_support::TestHost testHost;
    pc::Machine machine(testHost);
    EXPECT_EQ(machine.Run([] { pc::Halt(5); }), 5);
    EXPECT_EQ(testHost.endedCode, 5);
}

}  // namespace

}  // namespace kirra
