#include "platform/heap/Heap.h"
#include "tests/manager/ManagerFixture.h"

namespace kirra {

namespace manager_tests {
namespace {

constexpr const char* closeByMenu = "key f3\nkey down\nkey down\nkey enter\n";

int WhiteIn(const Screen& s, int x1, int y1, int x2, int y2)
{
    int white = 0;
    for (int y = y1; y <= y2; ++y)
        for (int x = x1; x <= x2; ++x) white += s[static_cast<std::size_t>(y) * 640 + x] == 15 ? 1 : 0;
    return white;
}

TEST_F(ManagerTest, AMessageBoxIsCentredTwiceAsWideAsItsText)
{
    ASSERT_EQ(RunSample(""), 0);
    graph::SetColor(3);
    graph::SetTextStyle(graph::GOTHIC_FONT, graph::HORIZ_DIR, 2);
    graph::SetTextJustify(graph::RIGHT_TEXT, graph::BOTTOM_TEXT);
    manager->MessageBox("Hello, world!");

    // 13 characters of 7 pixels: 91 pixels of text in a box of 182.
    ASSERT_EQ(manager->windowCount, 4);
    Window& box = *manager->Top();
    EXPECT_EQ(&box, manager->messageWindow);
    EXPECT_EQ(box.bounds, (Rect{228, 179, 410, 299}));
    EXPECT_EQ(box.title.view(), "Hello, world!");
    EXPECT_FALSE(box.canMove);
    EXPECT_FALSE(box.canResize);
    EXPECT_FALSE(box.canMaximize);
    EXPECT_TRUE(box.canClose);
    EXPECT_EQ(box.frameKind, -1);
    EXPECT_EQ(switchingAllowed, 0);

    // The text in white 30 pixels below the box's top, centred in it, on
    // the light grey client area; nothing white beside it.
    const Screen s = Shot();
    EXPECT_GT(WhiteIn(s, 274, 209, 365, 222), 20);
    EXPECT_EQ(WhiteIn(s, 237, 209, 270, 240), 0);
    EXPECT_EQ(WhiteIn(s, 370, 209, 400, 240), 0);

    graph::TextSettingsType after{};
    graph::GetTextSettings(after);
    EXPECT_EQ(graph::GetColor(), 3);
    EXPECT_EQ(after.font, graph::GOTHIC_FONT);
    EXPECT_EQ(after.charSize, 2);
    EXPECT_EQ(after.horiz, graph::RIGHT_TEXT);
    EXPECT_EQ(after.vert, graph::BOTTOM_TEXT);
}

TEST_F(ManagerTest, AMessageBoxKeepsTheMinimumWidthAndFitsALongTextToTheScreen)
{
    ASSERT_EQ(RunProgram("", [](WindowManager&) {}), 0);
    // Two characters: the box is widened to 100 at its right edge.
    manager->MessageBox("Hi");
    EXPECT_EQ(manager->Top()->bounds, (Rect{305, 179, 405, 299}));

    // Characters are cut from the end until the text fits the screen: 91
    // of 7 pixels; the box is then cut at both edges.
    manager->MessageBox(std::string(120, 'W') + "END");
    Window& box = *manager->Top();
    EXPECT_EQ(box.title.view(), std::string(91, 'W'));
    EXPECT_EQ(box.bounds, (Rect{0, 179, 639, 299}));
    ExpectConsistentStack(*manager);
}

TEST_F(ManagerTest, AMessageBoxThatCannotBeShownOnlyBeeps)
{
    ASSERT_EQ(RunSample(""), 0);
    const Screen before = Shot();
    pc::Heap& heap = pc.machine.heap();
    heap.SetSize(heap.Size() - heap.MemAvail());
    const unsigned beeps = Beeps();
    manager->MessageBox("Out of memory");
    EXPECT_EQ(Beeps(), beeps + 1);
    EXPECT_EQ(manager->windowCount, 3);
    EXPECT_EQ(manager->messageWindow, nullptr);
    EXPECT_EQ(switchingAllowed, 1) << "switching stays allowed";
    EXPECT_EQ(Shot(), before) << "no text is written";
}

TEST_F(ManagerTest, WhileAMessageBoxIsUpOnlyItsOwnMenuEndsIt)
{
    Screen before;
    const std::string script = std::string("click 75 50\nkey shift+tab\n") + closeByMenu;
    ASSERT_EQ(RunSample(script,
                        [&](WindowManager& m) {
                            before = Shot();
                            m.MessageBox("Hello, world!");
                        }),
              0);
    // The press is reported on every pass until its release, and each pass
    // that sees it beeps.
    EXPECT_GE(Beeps(), 1u) << "the click on the desktop beeps";
    EXPECT_EQ(Titles(), (std::vector<std::string>{desktopTitle, dialogTitle, textTitle}))
        << "neither the click nor the switching key raised a window";
    EXPECT_EQ(switchingAllowed, 1);
    EXPECT_EQ(Shot(), before) << "closing repainted what the box covered";
}

TEST_F(ManagerTest, AltXEndsTheProgramWhileAMessageBoxIsUp)
{
    testing::internal::CaptureStdout();
    const int code = RunSample("key alt+x\n", [](WindowManager& m) { m.MessageBox("Hello, world!"); });
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(code, 0);
    EXPECT_NE(out.find(" Thanks for using Kirra"), std::string::npos);
}

}  // namespace
}  // namespace manager_tests

}  // namespace kirra
