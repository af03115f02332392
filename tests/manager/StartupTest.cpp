/*
 * Runs the program's start and end on scripted machines and checks exit code, printed output and
 * what is left behind. Cases that need only the fixture's machine go through one helper, which
 * registers the given images, constructs the manager and enters its loop. The cases that loop over
 * bad images or heap sizes build a new machine for each pass, so no state carries over. Whatever a
 * case changes, such as display, images or free memory, is set before the run begins.
 */
#include <array>

#include <nlohmann/json.hpp>

#include "platform/console/Console.h"
#include "manager/Desktop.h"
#include "platform/heap/Heap.h"
#include "tests/manager/ManagerFixture.h"

namespace kirra {

namespace manager_tests {
namespace {

struct Ending {
    int code;
    std::string out;
    std::string err;
};

class StartupTest : public ManagerTest {
protected:
    // Both captures open before the run, so text written while registering or constructing is
    // caught too. The manager lives in the fixture and can still be examined after the run; no
    // sample windows are added.
    Ending Start(const LinkedGraphics& images)
    {
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        const int code = pc.Run([&] {
            RegisterLinkedGraphics(images);
            manager.emplace();
            manager->Run();
        });
        Ending e{code, testing::internal::GetCapturedStdout(), testing::internal::GetCapturedStderr()};
        return e;
    }
};

TEST_F(StartupTest, WithoutADisplayTheProgramEndsWithTheLibrarysErrorAndCodeOne)
{
    pc.host.SetDisplay(false);
    const Ending e = Start(LinkedGraphics::Builtin());
    EXPECT_EQ(e.code, 1);
    EXPECT_EQ(e.err, "Graphics Device Error...  Graphics hardware not detected\n");
    EXPECT_EQ(e.out, "");
    // Construction did not complete, so the optional stays empty.
    EXPECT_FALSE(manager.has_value());
    EXPECT_EQ(pc.machine.Dump()["windows"], nlohmann::json::array());
}

TEST_F(StartupTest, AnImageTheLibraryRejectsEndsTheProgramWithCodeOne)
{
    // Not a driver or font image at all.
    static const std::array<unsigned char, 64> garbage{};
    // Pass 0 spoils the driver; passes 1 to 4 spoil fonts[0] to fonts[3], with the other images
    // left intact.
    for (int bad = 0; bad < 5; ++bad) {
        SCOPED_TRACE(bad);
        LinkedGraphics images = LinkedGraphics::Builtin();
        if (bad == 0) images.driver = garbage.data();
        else images.fonts[static_cast<std::size_t>(bad - 1)] = garbage.data();
        testing_support::ScriptedMachine machine;
        testing::internal::CaptureStderr();
        bool constructed = false;
        const int code = machine.Run([&] {
            RegisterLinkedGraphics(images);
            constructed = true;
        });
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "Error linking file\n");
        EXPECT_EQ(code, 1);
        EXPECT_FALSE(constructed) << "nothing runs after a failed registration";
    }
}

TEST_F(StartupTest, WithNoRoomForTheDesktopTheLoopRunsOnAnEmptyStack)
{
    // Too little for the desktop at all, and just enough for it but then
    // less than the stack asks to be left free.
    for (const std::size_t room : {std::size_t{64}, sizeof(Desktop) + 50}) {
        SCOPED_TRACE(room);
        testing_support::ScriptedMachine machine("click 10 10\nkey shift+tab\nkey f3\n");
        pc::Heap& heap = machine.machine.heap();
        // Size less available is what is already in use, so adding room leaves exactly that many
        // bytes free, 64 in the first pass.
        heap.SetSize(heap.Size() - heap.MemAvail() + room);
        // Declared outside the lambda to outlive the run, and after the machine so that it is
        // destroyed first.
        std::optional<WindowManager> local;
        const int code = machine.Run([&] {
            RegisterLinkedGraphics();
            local.emplace();
            local->Run();
        });
        EXPECT_EQ(code, 0);
        ASSERT_TRUE(local.has_value());
        EXPECT_EQ(local->windowCount, 0);
        EXPECT_EQ(local->desktop, nullptr) << "no reference to a window the stack refused";
        EXPECT_EQ(heap.MemAvail(), room) << "the refused desktop went back to the heap";
        // One tone for the whole run: the click and keys on the empty stack add none.
        EXPECT_EQ(machine.machine.console().ToneCount(), 1u);
    }
}

TEST_F(StartupTest, TheExitKeyClosesGraphicsAndSaysGoodbye)
{
    pc.Append("key alt+x\n");
    const Ending e = Start(LinkedGraphics::Builtin());
    EXPECT_EQ(e.code, 0);
    EXPECT_EQ(e.out, " Thanks for using Kirra\n");
    EXPECT_EQ(e.err, "");
    EXPECT_EQ(pc.machine.console().CurrentMode(), pc.machine.console().LastMode()) << "back in the text mode of the start";
}

TEST_F(StartupTest, StartGraphicsAutodetectsOrUsesTheGivenModeOrDoesNothing)
{
    EXPECT_EQ(pc.Run([] {
        EXPECT_EQ(WindowManager::StartGraphics(2, graph::VGA, graph::VGAHI), 0);
        RegisterLinkedGraphics();
        EXPECT_EQ(WindowManager::StartGraphics(1, graph::VGA, graph::VGAHI), 0);
        EXPECT_EQ(graph::GetMaxX(), 639);
        EXPECT_EQ(graph::GetMaxY(), 479);
        // Closing first makes the 639 below the result of the second start, not a leftover of this
        // one.
        graph::CloseGraph();
        EXPECT_EQ(WindowManager::StartGraphics(0, graph::CGA, 0), 0) << "autodetection ignores the driver";
        EXPECT_EQ(graph::GetMaxX(), 639);
    }),
              0);
}

}  // namespace
}  // namespace manager_tests

}  // namespace kirra
