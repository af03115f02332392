#include "manager/Desktop.h"
#include "tests/manager/ManagerFixture.h"
#include "tests/support/RepaintOracle.h"

namespace kirra {

namespace manager_tests {
namespace {

struct Extent {
    int x1 = 10000, y1 = 10000, x2 = -1, y2 = -1;
    [[nodiscard]] int Width() const { return x2 - x1 + 1; }
    [[nodiscard]] int Height() const { return y2 - y1 + 1; }
};

class DesktopTest : public ManagerTest {
protected:
    // Where the logo's white strokes lie: the client area is light grey and
    // only the logo puts white into it.
    Extent Logo()
    {
        const Rect c = manager->desktop->client;
        const Screen s = Shot();
        Extent e;
        for (int y = c.y1 + 1; y < c.y2; ++y) {
            for (int x = c.x1 + 1; x < c.x2; ++x) {
                if (At(s, x, y) != 15) continue;
                e.x1 = std::min(e.x1, x);
                e.y1 = std::min(e.y1, y);
                e.x2 = std::max(e.x2, x);
                e.y2 = std::max(e.y2, y);
            }
        }
        return e;
    }

    void Redraw(Rect bounds)
    {
        manager->desktop->SetBounds(bounds);
        manager->desktop->Draw();
    }

    void SetUp() override { ASSERT_EQ(RunProgram("", [](WindowManager&) {}), 0); }
};

TEST_F(DesktopTest, IsASmallResizableWindowThatCannotBeClosed)
{
    const Window& d = *manager->desktop;
    EXPECT_EQ(d.bounds, (Rect{0, 0, 150, 200}));
    EXPECT_EQ(d.minWidth, 150);
    EXPECT_EQ(d.minHeight, 80);
    EXPECT_FALSE(d.canClose);
    EXPECT_TRUE(d.canResize);
    EXPECT_TRUE(d.canMove);
    EXPECT_TRUE(d.canMaximize);
    EXPECT_EQ(d.frameKind, 0);
}

TEST_F(DesktopTest, TheLogoIsScaledToTheClientAreaWithAShadow)
{
    const Extent normal = Logo();
    const Rect c = manager->desktop->client;
    ASSERT_GT(normal.Width(), 0) << "the logo is drawn";
    EXPECT_GE(normal.x1, c.x1 + 20);
    EXPECT_GE(normal.y1, c.y1);
    // Scale 1 across: about the 90 pixels the font gives "Kirra".
    EXPECT_GT(normal.Width(), 60);
    EXPECT_LT(normal.Width(), 110);

    const Screen s = Shot();
    int shadow = 0;
    for (int y = c.y1 + 1; y < c.y2; ++y)
        for (int x = c.x1 + 1; x < c.x2; ++x) shadow += At(s, x, y) == 8 ? 1 : 0;
    EXPECT_GT(shadow, 0);

    // Maximized, the client area is 623 by 443: 6 times across instead of
    // once, and 14 times down instead of 5.
    Event ev;
    ClearEvent(ev);
    ev.command = cmMaximize;
    manager->desktop->Maximize(ev);
    manager->desktop->Draw();
    const Extent big = Logo();
    const double across = static_cast<double>(big.Width()) / normal.Width();
    const double down = static_cast<double>(big.Height()) / normal.Height();
    EXPECT_NEAR(across, 6.0, 0.5);
    EXPECT_NEAR(down, 14.0 / 5.0, 0.3);
}

TEST_F(DesktopTest, TheLogoGrowsInStepsOfNinetyPixelsAcross)
{
    // The client is 16 pixels narrower than the window.
    Redraw(Rect{0, 0, 195, 200});
    const Extent below = Logo();
    Redraw(Rect{0, 0, 196, 200});
    const Extent at = Logo();
    Redraw(Rect{0, 0, 150, 200});
    const Extent start = Logo();
    EXPECT_EQ(below.Width(), start.Width());
    EXPECT_NEAR(static_cast<double>(at.Width()) / below.Width(), 2.0, 0.25);
    EXPECT_EQ(at.Height(), below.Height());
}

TEST_F(DesktopTest, TheLogoIsWhiteUnderThreeShadowCopiesAtTheClientsWholeSteps)
{
    // The scale is the client's width div 90 across and its height div 30
    // down; the client lies 8 pixels in from the sides and bottom and 28
    // below the top.
    struct Case {
        Rect bounds;
        int across, down;
    };
    const std::vector<Case> cases = {
        {{0, 0, 150, 200}, 1, 5},
        {{0, 0, 196, 200}, 2, 5},
        {{0, 0, 195, 139}, 1, 3},
        {{0, 0, 639, 479}, 6, 14},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.bounds.x2 << " by " << c.bounds.y2);
        Redraw(c.bounds);
        const Rect cl = manager->desktop->client;
        const Screen drawn = Shot();

        // The logo as the library draws it: white, then the three dark grey
        // copies one pixel further right and down each, over it.
        graph::SetFillStyle(graph::SOLID_FILL, 7);
        graph::Bar(cl.x1 + 1, cl.y1 + 1, cl.x2 - 1, cl.y2 - 1);
        graph::SetTextStyle(graph::TRIPLEX_FONT, graph::HORIZ_DIR, 1);
        graph::SetUserCharSize(c.across, 1, c.down, 1);
        graph::SetColor(15);
        graph::OutTextXY(cl.x1 + 20, cl.y1, "Kirra");
        graph::SetColor(8);
        for (int k = 1; k <= 3; ++k) graph::OutTextXY(cl.x1 + 20 + k, cl.y1 + k, "Kirra");
        graph::SetTextStyle(graph::DEFAULT_FONT, graph::HORIZ_DIR, 1);
        const Screen expected = Shot();

        int white = 0;
        for (int y = cl.y1 + 1; y < cl.y2; ++y) {
            for (int x = cl.x1 + 1; x < cl.x2; ++x) {
                ASSERT_EQ(At(drawn, x, y), At(expected, x, y)) << "at " << x << ", " << y;
                white += At(drawn, x, y) == 15 ? 1 : 0;
            }
        }
        EXPECT_GT(white, 0);
    }
}

// The scale goes in whole steps, so a client just wider than a step gets a
// logo that is wider than the client: it is cut at the client area.
TEST_F(DesktopTest, TheLogoStaysInsideTheClientArea)
{
    // The desktop widened by its right edge to (0, 0, 200, 200): a client
    // 184 pixels wide, a logo twice as wide as at the start.
    const std::string widen = "click 75 50\ndrag 146 60 200 60\n";
    struct Case {
        const char* what;
        std::string script;
    };
    const std::vector<Case> cases = {
        {"widened", widen},
        {"widened, then moved away", widen + "drag 100 18 300 218\n"},
        {"widened, then repainted beneath a moved dialog", widen + "click 100 250\ndrag 100 215 400 400\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        OwnRun run(c.script);
        ASSERT_EQ(run.code, 0);
        Window& desktop = *run.manager->desktop;
        const Screen s = run.Shot();
        const auto oracle = testing_support::RepaintOracle::Check(*run.manager);
        EXPECT_EQ(oracle.differing, 0u) << "first stale pixel at " << oracle.firstX << "," << oracle.firstY;
        if (desktop.bounds == Rect{0, 0, 200, 200}) {
            // Nothing right of the desktop above the text window.
            for (int y = 0; y < 100; ++y)
                for (int x = 201; x < 640; ++x) ASSERT_EQ(At(s, x, y), 0) << x << "," << y;
            // The frame is the frame of a dialog of the same rectangle: the
            // logo is not drawn over the client's last column and row, where
            // the frame's inner dark line lies.
            if (run.manager->Top() == &desktop) {
                Dialog plain(0, 0, 200, 200, 0, "KIRRA-Manager");
                plain.Draw();
                const Screen frame = run.Shot();
                const Rect cl = desktop.client;
                for (int y = 0; y <= 200; ++y) {
                    for (int x = 0; x <= 200; ++x) {
                        if (x >= cl.x1 && x < cl.x2 && y >= cl.y1 && y < cl.y2) continue;
                        ASSERT_EQ(At(s, x, y), At(frame, x, y)) << x << "," << y;
                    }
                }
            }
        }
    }
}

TEST_F(DesktopTest, DrawingTheLogoLeavesTheSettingsAsTheyWere)
{
    // A viewport of its own and a current position, as in a repaint.
    graph::SetViewPort(10, 10, 400, 300, true);
    graph::MoveTo(5, 7);
    graph::SetColor(3);
    graph::SetTextStyle(graph::SANS_SERIF_FONT, graph::VERT_DIR, 4);
    graph::SetTextJustify(graph::CENTER_TEXT, graph::CENTER_TEXT);
    graph::TextSettingsType before{};
    graph::GetTextSettings(before);
    manager->desktop->DrawContents();
    graph::TextSettingsType after{};
    graph::GetTextSettings(after);
    EXPECT_EQ(graph::GetColor(), 3);
    EXPECT_EQ(after.font, before.font);
    EXPECT_EQ(after.direction, before.direction);
    EXPECT_EQ(after.charSize, before.charSize);
    EXPECT_EQ(after.horiz, before.horiz);
    EXPECT_EQ(after.vert, before.vert);
    graph::ViewPortType view{};
    graph::GetViewSettings(view);
    EXPECT_EQ(view.left, 10);
    EXPECT_EQ(view.top, 10);
    EXPECT_EQ(view.right, 400);
    EXPECT_EQ(view.bottom, 300);
    EXPECT_TRUE(view.clip);
    EXPECT_EQ(graph::GetX(), 5);
    EXPECT_EQ(graph::GetY(), 7);
    graph::SetViewPort(0, 0, 639, 479, true);
}

}  // namespace
}  // namespace manager_tests

}  // namespace kirra
