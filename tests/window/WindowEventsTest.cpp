/*
 * Sends hand-built events to windows and draws through a window's client-area calls, then checks
 * what each did to the event, the window and the screen. The event tests mostly use a recorder
 * whose operations only log their names, so the choice of operation is checked without running
 * one. The drawing tests read pixels back in screen coordinates. Both fixtures call CalcFrame
 * straight after construction, because the frame parts and the client rectangle must be laid out
 * before a press or a drawing call can be placed.
 */
#include <string>
#include <vector>

#include "tests/window/WindowFixture.h"

namespace kirra {

namespace window_tests {
namespace {

// Records which frame operation a press reached instead of running it.
class RecordingWindow : public TestWindow {
public:
    using TestWindow::TestWindow;
    // Names in the order HandleEvent called them; a test that sends several events clears the log
    // between them.
    std::vector<std::string> calls;
    // The overrides leave the event untouched, so an event found empty afterwards was emptied by
    // HandleEvent and not by the operation.
    void Move(Event&) override { calls.emplace_back("Move"); }
    void Resize(Event&) override { calls.emplace_back("Resize"); }
    void Maximize(Event&) override { calls.emplace_back("Maximize"); }
    void Restore(Event&) override { calls.emplace_back("Restore"); }
    void SystemMenu(Event&) override { calls.emplace_back("SystemMenu"); }
    void Idle() override { calls.emplace_back("Idle"); }
};

class WindowEventsTest : public WindowTest {
protected:
    void SetUp() override
    {
        // The machine has to be up before the recorder is made, since windows are allocated on its
        // emulated heap.
        WindowTest::SetUp();
        recorder = std::make_unique<RecordingWindow>(100, 50, 300, 250);
        recorder->CalcFrame();
    }
    // As a member of the derived fixture it is destroyed before the machine in the base, so its
    // memory goes back to a heap that still exists.
    std::unique_ptr<RecordingWindow> recorder;
};

// Compares with a freshly cleared event instead of fixed values, so it holds whatever ClearEvent
// stores. A field added to Event needs adding here too, or leftovers in it go unnoticed.
bool IsEmpty(const Event& ev)
{
    Event empty;
    ClearEvent(empty);
    return ev.command == empty.command && ev.keyCode == empty.keyCode && ev.charCode == empty.charCode &&
           ev.printable == empty.printable && ev.modified == empty.modified && ev.mouseCode == empty.mouseCode &&
           ev.where == empty.where;
}

struct PressCase {
    Point where;
    bool maximized;
    std::vector<std::string> calls;
};

TEST_F(WindowEventsTest, PressOnAFramePartStartsExactlyOneOperationAndIsUsedUp)
{
    const PressCase cases[] = {
        {{200, 60}, false, {"Move"}},
        {{124, 60}, false, {"Move"}},        // the title bar wins the line it shares with the menu box
        {{276, 60}, false, {"Move"}},        // and the one it shares with the zoom box
        {{110, 60}, false, {"SystemMenu"}},
        {{280, 60}, false, {"Maximize"}},
        {{280, 60}, true, {"Restore"}},
        {{200, 52}, false, {"Resize"}},      // top edge
        {{104, 150}, false, {"Resize"}},     // left edge
        {{296, 246}, false, {"Resize"}},     // bottom-right corner
        {{108, 78}, false, {"SystemMenu"}},  // the menu box's corner on the client's edge
    };
    for (const PressCase& c : cases) {
        recorder->calls.clear();
        // The flag is set directly and the bounds stay put, so (280, 60) hits the zoom box in both
        // cases and only the flag turns Maximize into Restore.
        recorder->maximized = c.maximized;
        Event ev = Pressed(c.where);
        recorder->HandleEvent(ev);
        EXPECT_EQ(recorder->calls, c.calls) << "at (" << c.where.x << ", " << c.where.y << ")";
        EXPECT_TRUE(IsEmpty(ev)) << "at (" << c.where.x << ", " << c.where.y << ")";
    }
}

TEST_F(WindowEventsTest, PressOutsideTheFramePartsIsLeftForTheDerivedType)
{
    // The first point lies inside the client area, the second left of the window, whose x1 is 100.
    for (const Point where : {Point{200, 150}, Point{50, 50}}) {
        recorder->calls.clear();
        Event ev = Pressed(where);
        recorder->HandleEvent(ev);
        EXPECT_TRUE(recorder->calls.empty());
        EXPECT_EQ(ev.mouseCode, mouseLeftPressed);
        EXPECT_EQ(ev.where, where);
    }
}

TEST_F(WindowEventsTest, SystemMenuKeyOpensTheMenuAndLeavesTheEventForTheRest)
{
    Event key = KeyEvent(61);
    recorder->HandleEvent(key);
    EXPECT_EQ(recorder->calls, std::vector<std::string>{"SystemMenu"});
    EXPECT_EQ(key.keyCode, 61);

    // A key and a press in one event: the key first, then the press.
    recorder->calls.clear();
    // (200, 60) is on the title bar. Because the key leaves the event standing, the press in it
    // still reaches Move.
    Event both = Pressed({200, 60});
    both.keyCode = 61;
    recorder->HandleEvent(both);
    EXPECT_EQ(recorder->calls, (std::vector<std::string>{"SystemMenu", "Move"}));
}

TEST_F(WindowEventsTest, EveryEventCopiesBoundsIntoOldBoundsAndNoDerivedIdleRuns)
{
    // Differs from the bounds, so the equality below can only come from HandleEvent, even for an
    // event with nothing in it.
    recorder->oldBounds = Rect{1, 2, 3, 4};
    Event ev;
    ClearEvent(ev);
    recorder->HandleEvent(ev);
    EXPECT_EQ(recorder->oldBounds, recorder->bounds);
    EXPECT_TRUE(recorder->calls.empty());
}

TEST_F(WindowEventsTest, RefusedOperationStillUsesUpThePress)
{
    // A plain TestWindow instead of the recorder, so the real refusal runs, and painted, so that a
    // stray redraw would show.
    TestWindow& w = Shown();
    w.SetCanMaximize(false);
    const Screen before = Capture();
    Event ev = Pressed({280, 60});
    w.HandleEvent(ev);
    EXPECT_TRUE(IsEmpty(ev));
    EXPECT_FALSE(w.maximized);
    EXPECT_EQ(managerRequest, requestNone);
    EXPECT_SAME_SCREEN(before, Capture());
}

// The window is laid out but not painted, so a nonzero pixel comes from the call under test.
class ClientDrawingTest : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        window.reset(new TestWindow(100, 50, 300, 250));
        window->CalcFrame();
        // The pixel positions below add client coordinates to (108, 78); a failure here keeps the
        // test body from running on a wrong layout.
        ASSERT_EQ(window->client, (Rect{108, 78, 292, 242}));
    }
};

TEST_F(ClientDrawingTest, PixelsOutsideTheClientAreaLandOnItsNearestEdge)
{
    // -5 maps to 103 and is raised to 108; 500 maps to 578 and is lowered to 242.
    window->PutPixel(-5, 500, 12);
    EXPECT_EQ(Pixel(108, 242), 12);
    EXPECT_EQ(window->GetPixel(-5, 500), 12);
    window->PutPixel(3, 4, 9);
    EXPECT_EQ(Pixel(111, 82), 9);
    EXPECT_EQ(window->GetPixel(3, 4), 9);
}

TEST_F(ClientDrawingTest, LinesAreClampedNotClipped)
{
    graph::SetColor(10);
    // The far end maps to (1108, 88) and is pulled to (292, 88), which changes the slope. A
    // clipped line would leave the client area near y = 80 instead.
    window->Line(0, 0, 1000, 10);
    EXPECT_EQ(Pixel(108, 78), 10);
    EXPECT_EQ(Pixel(292, 88), 10);
    EXPECT_EQ(Pixel(293, 88), 0);

    graph::SetColor(11);
    window->MoveTo(-50, 20);
    window->LineTo(10, 20);
    EXPECT_EQ(Pixel(108, 98), 11);
    EXPECT_EQ(Pixel(118, 98), 11);
    EXPECT_EQ(Pixel(107, 98), 0);
    // The library's position is in screen coordinates here: 108 + 10 and 78 + 20.
    EXPECT_EQ(graph::GetX(), 118);
    EXPECT_EQ(graph::GetY(), 98);

    graph::SetColor(13);
    window->Rectangle(10, 10, 500, 30);
    EXPECT_EQ(Pixel(118, 88), 13);
    EXPECT_EQ(Pixel(292, 108), 13);
    EXPECT_EQ(Pixel(293, 108), 0);
}

TEST_F(ClientDrawingTest, BarFillsInTheDrawingColourAndKeepsTheSettings)
{
    // Drawing colour 6 and fill colour 2 differ, so the pixels tell which one Bar used. The
    // corners clamp to (108, 78) and (110, 81), leaving column 111 and row 82 blank.
    graph::SetColor(6);
    graph::SetFillStyle(graph::SOLID_FILL, 2);
    window->Bar(-10, -10, 2, 3);
    EXPECT_EQ(ColoursIn(Capture(), 108, 78, 110, 81), std::set<int>{6});
    EXPECT_EQ(Pixel(111, 78), 0);
    EXPECT_EQ(Pixel(108, 82), 0);
    EXPECT_EQ(graph::GetColor(), 6);
    graph::FillSettingsType fill{};
    graph::GetFillSettings(fill);
    EXPECT_EQ(fill.color, 2);
}

// The curves, fills and text run over the client area's edge and are cut
// there: each draws exactly what the library draws at the mapped place under
// a viewport on the client area, and leaves the viewport, the position and
// the screen outside the client area as they were.
TEST_F(ClientDrawingTest, ShapesAndTextAreClippedToTheClientArea)
{
    const Rect c = window->client;
    // The client area spans 0 to 184 by 0 to 164, so the corners stick out on the left, top and
    // right; the first point is repeated to close the shape.
    const graph::PointType corner[] = {{-20, 30}, {60, -15}, {300, 120}, {-20, 30}};
    struct Case {
        const char* name;
        std::function<void(Window&)> viaWindow;
        std::function<void()> viaLibrary;  // In client coordinates, under a client viewport.
    };
    const Case cases[] = {
        {"arc", [](Window& w) { w.Arc(0, 0, 270, 90, 60); }, [] { graph::Arc(0, 0, 270, 90, 60); }},
        {"circle", [](Window& w) { w.Circle(180, 80, 40); }, [] { graph::Circle(180, 80, 40); }},
        {"ellipse", [](Window& w) { w.Ellipse(90, 160, 0, 360, 120, 30); }, [] { graph::Ellipse(90, 160, 0, 360, 120, 30); }},
        {"filled ellipse", [](Window& w) { w.FillEllipse(-10, 80, 50, 90); }, [] { graph::FillEllipse(-10, 80, 50, 90); }},
        {"pie slice", [](Window& w) { w.PieSlice(170, 10, 100, 350, 45); }, [] { graph::PieSlice(170, 10, 100, 350, 45); }},
        {"sector", [](Window& w) { w.Sector(90, -5, 180, 360, 100, 40); }, [] { graph::Sector(90, -5, 180, 360, 100, 40); }},
        {"3-D bar", [](Window& w) { w.Bar3D(150, 20, 250, 100, 25, true); },
         [] { graph::Bar3D(150, 20, 250, 100, 25, true); }},
        {"polyline", [&](Window& w) { w.DrawPoly(4, corner); }, [&] { graph::DrawPoly(4, corner); }},
        {"text", [](Window& w) { w.OutTextXY(150, 60, "clipped at the edge"); },
         [] { graph::OutTextXY(150, 60, "clipped at the edge"); }},
    };
    graph::SetColor(14);
    graph::SetFillStyle(graph::HATCH_FILL, 3);
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        graph::ClearDevice();
        graph::SetViewPort(c.x1, c.y1, c.x2, c.y2, true);
        k.viaLibrary();
        graph::SetViewPort(0, 0, 639, 479, true);
        const Screen expected = Capture();
        graph::ClearDevice();
        // An unclipped viewport that is neither the client area nor the full screen, with an odd
        // position, so a call that fails to put either back is caught.
        graph::SetViewPort(20, 10, 600, 400, false);
        graph::MoveTo(7, 9);
        k.viaWindow(*window);
        graph::ViewPortType view{};
        graph::GetViewSettings(view);
        EXPECT_EQ(view.left, 20);
        EXPECT_EQ(view.bottom, 400);
        EXPECT_FALSE(view.clip);
        EXPECT_EQ(graph::GetX(), 7);
        EXPECT_EQ(graph::GetY(), 9);
        graph::SetViewPort(0, 0, 639, 479, true);
        const Screen drawn = Capture();
        EXPECT_EQ(drawn, expected);
        // Four strips above, below, left and right of the client area must be blank. The last
        // check wants something inside it, so two empty pictures cannot pass as a match.
        EXPECT_FALSE(Differs(drawn, Screen(drawn.size(), 0), 0, 0, 639, c.y1 - 1));
        EXPECT_FALSE(Differs(drawn, Screen(drawn.size(), 0), 0, c.y2 + 1, 639, 479));
        EXPECT_FALSE(Differs(drawn, Screen(drawn.size(), 0), 0, 0, c.x1 - 1, 479));
        EXPECT_FALSE(Differs(drawn, Screen(drawn.size(), 0), c.x2 + 1, 0, 639, 479));
        EXPECT_TRUE(Differs(drawn, Screen(drawn.size(), 0), c.x1, c.y1, c.x2, c.y2));
    }
    // A flood fill inside the client stops at its edge.
    graph::ClearDevice();
    graph::SetFillStyle(graph::SOLID_FILL, 5);
    // The screen is blank, so no drawn outline can halt the fill before the client's edge.
    window->FloodFill(10, 10, 15);
    EXPECT_EQ(ColoursIn(Capture(), c.x1, c.y1, c.x2, c.y2), std::set<int>{5});
    EXPECT_EQ(Pixel(c.x1 - 1, c.y1), 0);
    EXPECT_EQ(Pixel(c.x2 + 1, c.y2), 0);
}

// A window dragged partly off the screen still draws the part of its
// client area that is on it, at the same place.
TEST_F(ClientDrawingTest, AClientAreaPartlyOffTheScreenStillClipsToItself)
{
    window.reset(new TestWindow(-100, 300, 100, 500));
    window->CalcFrame();
    // With margins of 8 and 28 the client area starts at (-92, 328), so the first circle is
    // centred at (8, 378) and its left part is off the screen.
    const Rect c = window->client;
    graph::SetColor(12);
    window->Circle(100, 50, 30);
    EXPECT_EQ(Pixel(c.x1 + 100, c.y1 + 20), 12);
    EXPECT_EQ(Pixel(c.x1 + 130, c.y1 + 50), 12);
    window->Circle(100, 140, 30);  // Its lower part is off the screen.
    EXPECT_EQ(Pixel(c.x1 + 100, c.y1 + 110), 12);
    // The second circle is centred at y = 468 and its lowest point would be at 498. A blank pixel
    // on the last row shows that point was cut off, not pushed up to the edge.
    EXPECT_EQ(Pixel(c.x1 + 100, 479), 0);
}

}  // namespace
}  // namespace window_tests

}  // namespace kirra
