/*
 * Exercises the window stack by its visible effects: order of titles, bounds, single pixels,
 * beeps, free heap and the JSON dump. A test first runs a program through `RunProgram` or
 * `RunSample` and checks that it returned 0, then goes on working with the `manager` that the run
 * left behind. Stack positions count from 1 at the bottom, and 0 stands for no window. Steps
 * within a test build on each other, so a case often starts from the stack the previous one left.
 */
#include <memory>

#include <nlohmann/json.hpp>

#include "controls/Button.h"
#include "controls/TextWindow.h"
#include "manager/Desktop.h"
#include "platform/heap/Heap.h"
#include "tests/manager/ManagerFixture.h"

namespace kirra {

namespace manager_tests {
namespace {

// Ownership goes to the caller and from there into `Insert`. On an exhausted heap the
// new-expression gives null, and this returns an empty pointer, which the refusal test relies on.
std::unique_ptr<Window> NewDialog(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2,
                                  std::string_view title)
{
    return std::unique_ptr<Window>(new Dialog(x1, y1, x2, y2, 3, title));
}

TEST_F(ManagerTest, StartsWithTheDesktopAloneAndActive)
{
    ASSERT_EQ(RunProgram("", [](WindowManager&) {}), 0);
    ASSERT_EQ(manager->windowCount, 1);
    EXPECT_EQ(manager->screenRect, (Rect{0, 0, 639, 479}));
    Window& desktop = At(1);
    EXPECT_EQ(&desktop, manager->desktop);
    EXPECT_NE(dynamic_cast<Desktop*>(&desktop), nullptr);
    EXPECT_EQ(desktop.bounds, (Rect{0, 0, 150, 200}));
    EXPECT_EQ(desktop.title.view(), desktopTitle);
    EXPECT_EQ(switchingAllowed, 1);
    const Screen s = Shot();
    EXPECT_EQ(At(s, 75, 10), 4) << "the active title bar is red";
    // Bounds include their right edge: the desktop ends at column 150, so 151 is the first column
    // outside it.
    EXPECT_EQ(At(s, 151, 100), 0) << "nothing right of the desktop";
    EXPECT_EQ(pc::Machine::Current().Dump()["mouse"]["cursor"], "arrow");
}

TEST_F(ManagerTest, InsertTurnsTheOldTopInactiveAndCutsTheNewWindowAtTheScreenEdge)
{
    ASSERT_EQ(RunProgram("", [](WindowManager& m) { m.Insert(NewDialog(500, 300, 700, 470, "wide")); }), 0);
    ASSERT_EQ(manager->windowCount, 2);
    // The right edge 700 is cut to the last screen column, 639. The left edge stays at 500, so the
    // window gets narrower and is not shifted.
    EXPECT_EQ(At(2).bounds, (Rect{500, 300, 639, 470}));
    const Screen s = Shot();
    EXPECT_EQ(At(s, 75, 10), 15) << "the desktop's title bar is inactive";
    EXPECT_EQ(At(s, 570, 310), 4) << "the new window's title bar is active";
    ExpectConsistentStack(*manager);
}

TEST_F(ManagerTest, InsertRefusesWhatTheStackCannotTakeAndReleasesIt)
{
    ASSERT_EQ(RunProgram("", [](WindowManager&) {}), 0);
    pc::Heap& heap = pc.machine.heap();
    const std::size_t fullSize = heap.Size();

    // The window exists; 100 bytes left free is enough, 99 is not.
    for (const std::size_t left : {std::size_t{99}, std::size_t{100}}) {
        SCOPED_TRACE(left);
        // The previous pass shrank the heap, so it gets its full size back before the next dialog
        // is allocated.
        heap.SetSize(fullSize);
        auto limit = NewDialog(200, 200, 300, 300, "limit");
        // Size minus free is what is in use; adding `left` makes exactly that many bytes free.
        // With 5000 bytes in use and `left` at 99, the heap becomes 5099 bytes.
        heap.SetSize(heap.Size() - heap.MemAvail() + left);
        ASSERT_EQ(heap.MemAvail(), left);
        const unsigned before = Beeps();
        manager->Insert(std::move(limit));
        EXPECT_EQ(Beeps(), before + (left < 100 ? 1 : 0));
        EXPECT_EQ(manager->windowCount, left < 100 ? 1 : 2);
    }
    // Takes away the dialog accepted in the pass with 100, so that the desktop is alone again for
    // the counts below.
    manager->RemoveTop();
    heap.SetSize(fullSize);

    // Short of heap: the window exists but fewer than 100 bytes are left.
    auto window = NewDialog(200, 200, 300, 300, "short");
    const std::size_t withWindow = heap.MemAvail();
    // The same sum in another order: the dialog already exists, and the heap shrinks around it
    // until 50 bytes are free.
    heap.SetSize(heap.Size() - withWindow + 50);
    unsigned beeps = Beeps();
    manager->Insert(std::move(window));
    EXPECT_EQ(Beeps(), beeps + 1);
    EXPECT_EQ(manager->windowCount, 1);
    EXPECT_GT(heap.MemAvail(), 50u) << "the refused window went back to the heap";

    // Exhausted: the new-expression yields no window.
    heap.SetSize(heap.Size() - heap.MemAvail());
    // With nothing free the allocation fails before there is a dialog, so `Insert` is handed null.
    // It answers as for any refusal, with one beep and the stack unchanged.
    auto none = NewDialog(200, 200, 300, 300, "none");
    EXPECT_EQ(none, nullptr);
    manager->Insert(std::move(none));
    EXPECT_EQ(Beeps(), beeps + 2);
    EXPECT_EQ(manager->windowCount, 1);
    EXPECT_EQ(manager->Top(), manager->desktop);
}

TEST_F(ManagerTest, AFullStackRefusesTheNextWindow)
{
    ASSERT_EQ(RunProgram("",
                         [](WindowManager& m) {
                             // The loop ends by the count alone, so it needs each `Insert` to add
                             // its window.
                             while (m.windowCount < WindowManager::windowCapacity)
                                 m.Insert(NewDialog(10, 10, 110, 70, "w"));
                         }),
              0);
    ASSERT_EQ(manager->windowCount, WindowManager::windowCapacity);
    Window* top = manager->Top();
    const unsigned beeps = Beeps();
    // Measured before the dialog is allocated, so equal figures afterwards show that the refused
    // window gave back all it took.
    const std::size_t freeBefore = pc::MemAvail();
    manager->Insert(NewDialog(20, 20, 120, 80, "one too many"));
    EXPECT_EQ(Beeps(), beeps + 1);
    EXPECT_EQ(manager->windowCount, WindowManager::windowCapacity);
    EXPECT_EQ(manager->Top(), top);
    EXPECT_EQ(pc::MemAvail(), freeBefore);
}

TEST_F(ManagerTest, BringToTopKeepsTheOrderOfTheOthers)
{
    ASSERT_EQ(RunProgram("",
                         [](WindowManager& m) {
                             m.Insert(NewDialog(200, 0, 300, 100, "A"));
                             m.Insert(NewDialog(300, 0, 400, 100, "B"));
                             m.Insert(NewDialog(400, 0, 500, 100, "C"));
                         }),
              0);
    struct Case {
        std::int16_t index;
        std::vector<std::string> order;
    };
    // The cases run on one stack, each starting from the order above it. Index 4 is already the
    // top and changes nothing; index 2 then lifts A over B and C; index 1 lifts the desktop from
    // the bottom; index 3 is A again by that time.
    const std::vector<Case> cases = {
        {4, {desktopTitle, "A", "B", "C"}},
        {2, {desktopTitle, "B", "C", "A"}},
        {1, {"B", "C", "A", desktopTitle}},
        {3, {"B", "C", desktopTitle, "A"}},
    };
    for (const Case& c : cases) {
        manager->BringToTop(c.index);
        EXPECT_EQ(Titles(), c.order) << "index " << c.index;
    }
}

TEST_F(ManagerTest, SelectAtFindsTheTopmostWindowUnderThePoint)
{
    ASSERT_EQ(RunSample(""), 0);
    struct Case {
        Point where;
        std::int16_t hit;
        std::vector<std::string> order;
    };
    // `hit` is the position before the window is raised, `order` the stack after it. In the last
    // case the stack is text, dialog, desktop: the desktop ends at column 150 and misses the
    // point, so the search goes down to the dialog at 2 and never reaches the text window at 1.
    const std::vector<Case> cases = {
        {{250, 200}, 3, {desktopTitle, dialogTitle, textTitle}},  // the top window: nothing changes
        {{500, 400}, 0, {desktopTitle, dialogTitle, textTitle}},  // no window
        {{100, 150}, 2, {desktopTitle, textTitle, dialogTitle}},  // the dialog covers the desktop here
        {{0, 0}, 1, {textTitle, dialogTitle, desktopTitle}},      // the desktop's corner pixel
        {{200, 150}, 2, {textTitle, desktopTitle, dialogTitle}},  // the column shared by dialog and text window
    };
    for (const Case& c : cases) {
        EXPECT_EQ(manager->SelectAt(c.where), c.hit) << c.where.x << "," << c.where.y;
        EXPECT_EQ(Titles(), c.order) << c.where.x << "," << c.where.y;
    }
    const Screen s = Shot();
    EXPECT_EQ(At(s, 100, 110), 4) << "the raised dialog is drawn active over the others";
    EXPECT_EQ(At(s, 75, 10), 15);
}

TEST_F(ManagerTest, RemoveTopDestroysTheTopWindowAndDrawsNothing)
{
    ASSERT_EQ(RunProgram("", [](WindowManager& m) { m.Insert(NewDialog(300, 300, 400, 400, "gone")); }), 0);
    const Screen before = Shot();
    const std::size_t freeBefore = pc::MemAvail();
    manager->RemoveTop();
    EXPECT_EQ(manager->windowCount, 1);
    EXPECT_GT(pc::MemAvail(), freeBefore);
    // The removed dialog's pixels stay on the screen: repainting what it covered is left to a
    // separate call.
    EXPECT_EQ(Shot(), before);
    // Even the desktop can be removed this way. On the empty stack that follows, `SelectAt` finds
    // nothing and a further `RemoveTop` does nothing.
    manager->RemoveTop();
    EXPECT_EQ(manager->windowCount, 0);
    EXPECT_EQ(manager->Top(), nullptr);
    EXPECT_EQ(manager->desktop, nullptr) << "no reference outlives its window";
    EXPECT_EQ(manager->SelectAt(Point{10, 10}), 0);
    manager->RemoveTop();
    EXPECT_EQ(manager->windowCount, 0);
}

TEST_F(ManagerTest, RedrawAllPaintsWhatARepaintOfTheWholeScreenPaints)
{
    ASSERT_EQ(RunSample(""), 0);
    manager->RedrawAll();
    const Screen redrawn = Shot();
    // Without clearing, pixels left by `RedrawAll` would hide anything that `Repaint` fails to
    // draw.
    graph::ClearDevice();
    manager->Repaint(manager->screenRect);
    EXPECT_EQ(Shot(), redrawn);
    graph::ViewPortType view{};
    graph::GetViewSettings(view);
    EXPECT_EQ(view.right, 639) << "the repaint leaves the whole screen as the viewport";
    EXPECT_TRUE(view.clip);
}

TEST_F(ManagerTest, FillRectFillsInTheColourAndOutlinesInTheCurrentOne)
{
    ASSERT_EQ(RunProgram("", [](WindowManager&) {}), 0);
    // Three different colours tell the sources apart: 5, the argument, must fill the inside, and
    // 2, the current colour, must draw the outline. The hatch in 9 must show nowhere and still be
    // set afterwards.
    graph::SetColor(2);
    graph::SetFillStyle(graph::HATCH_FILL, 9);
    manager->FillRect(Rect{300, 300, 320, 310}, 5);
    const Screen s = Shot();
    EXPECT_EQ(At(s, 310, 305), 5);
    EXPECT_EQ(At(s, 300, 300), 2);
    EXPECT_EQ(At(s, 320, 310), 2);
    // The right edge 320 belongs to the rectangle, so 321 is the first column left untouched.
    EXPECT_EQ(At(s, 321, 305), 0);
    graph::FillSettingsType fill{};
    graph::GetFillSettings(fill);
    EXPECT_EQ(fill.pattern, graph::HATCH_FILL);
    EXPECT_EQ(fill.color, 9);
    EXPECT_EQ(graph::GetColor(), 2);
}

TEST_F(ManagerTest, TheStateDumpDescribesTheStackFromTheBottom)
{
    ASSERT_EQ(RunSample(""), 0);
    // Shared by both dumps below. A failed ASSERT inside it returns from the lambda alone, so the
    // second dump is checked even then.
    const auto check = [](const nlohmann::json& state) {
        const auto& windows = state["windows"];
        ASSERT_EQ(windows.size(), 3u);
        EXPECT_EQ(windows[0]["type"], "Desktop");
        EXPECT_EQ(windows[0]["bounds"], nlohmann::json::array({0, 0, 150, 200}));
        // The frame takes 8 pixels at the left, right and bottom and 28 at the top: 150 - 8 = 142
        // and 200 - 8 = 192.
        EXPECT_EQ(windows[0]["client"], nlohmann::json::array({8, 28, 142, 192}));
        EXPECT_EQ(windows[0]["canClose"], false);
        EXPECT_EQ(windows[0]["canResize"], true);
        EXPECT_EQ(windows[1]["type"], "Dialog");
        EXPECT_EQ(windows[1]["title"], dialogTitle);
        EXPECT_EQ(windows[1]["canResize"], false);
        // The focus counts from 1, unlike the JSON array: 2 is the second button, `children[1]`,
        // and a window without children reports 0.
        EXPECT_EQ(windows[1]["focusIndex"], 2);
        ASSERT_EQ(windows[1]["children"].size(), 2u);
        EXPECT_EQ(windows[1]["children"][0]["type"], "Button");
        EXPECT_EQ(windows[1]["children"][0]["title"], "#1");
        EXPECT_EQ(windows[1]["children"][0]["bounds"], nlohmann::json::array({28, 148, 88, 188}));
        EXPECT_EQ(windows[1]["children"][1]["title"], "#2");
        EXPECT_EQ(windows[2]["type"], "TextWindow");
        EXPECT_EQ(windows[2]["maximized"], false);
        EXPECT_EQ(windows[2]["children"], nlohmann::json::array());
        EXPECT_EQ(windows[2]["focusIndex"], 0);
        EXPECT_EQ(state["switchingAllowed"], true);
        EXPECT_EQ(state["managerRequest"], 0);
        EXPECT_EQ(state["mouse"]["cursor"], "arrow");
        // The sample's windows hold nothing beyond their record, so their
        // entries are the record's fields alone.
        for (const auto& window : windows) {
            EXPECT_FALSE(window.contains("state")) << window["type"];
            for (const auto& child : window["children"]) EXPECT_FALSE(child.contains("state")) << child["type"];
        }
    };
    check(pc.machine.Dump());
    // Once the program and its manager are gone, the dump still tells what
    // the screen showed at the end.
    manager.reset();
    check(pc.machine.Dump());
}

}  // namespace
}  // namespace manager_tests

}  // namespace kirra
