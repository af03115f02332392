#include <set>
#include <string>
#include <vector>

#include "tests/window/WindowFixture.h"

namespace kirra {

namespace window_tests {
namespace {

class WindowPlacementTest : public WindowTest {
protected:
    // Runs a left press on the window through HandleEvent, with the rest of
    // the gesture in the script.
    void PressGesture(const std::string& script)
    {
        pc.Append(script);
        RunProgram([&] {
            Event ev = NextPress();
            window->HandleEvent(ev);
        });
    }

    // Runs an operation in its keyboard mode, as the system menu calls it.
    void KeyboardMode(void (Window::*operation)(Event&), std::uint16_t command, const std::string& script)
    {
        pc.Append(script);
        RunProgram([&] {
            Event ev;
            ClearEvent(ev);
            ev.command = command;
            (window.get()->*operation)(ev);
        });
    }

    void ExpectApplied(const Rect& from, const Rect& to)
    {
        EXPECT_EQ(window->oldBounds, from);
        EXPECT_EQ(window->bounds, to);
        EXPECT_EQ(managerRequest, requestRepaint);
        // The frame follows the new rectangle.
        EXPECT_EQ(window->titleBar.x1, to.x1 + 24);
        EXPECT_EQ(window->zoneRects[16].y2, to.y2 - 24);
    }
};

TEST_F(WindowPlacementTest, PressAndReleaseOnTheZoomBoxMaximizesAndRestores)
{
    TestWindow& w = Shown();
    PressGesture("press 280 60\nrelease");
    EXPECT_TRUE(w.maximized);
    EXPECT_EQ(w.restoreBounds, standardBounds);
    ExpectApplied(standardBounds, Rect{0, 0, 639, 479});
    EXPECT_EQ(w.zoomBox, (Rect{615, 8, 631, 28}));
    // The box springs up again after the press.
    EXPECT_EQ(Pixel(284, 59), 15);

    managerRequest = requestNone;
    PressGesture("press 620 15\nrelease");
    EXPECT_FALSE(w.maximized);
    ExpectApplied(Rect{0, 0, 639, 479}, standardBounds);
}

TEST_F(WindowPlacementTest, SlidingOffTheZoomBoxBeforeReleasingChangesNothing)
{
    TestWindow& w = Shown();
    const Screen before = Capture();
    PressGesture("press 280 60\nmove 200 150\nrelease");
    EXPECT_FALSE(w.maximized);
    EXPECT_EQ(w.bounds, standardBounds);
    EXPECT_EQ(managerRequest, requestNone);
    // Pressed and raised again: only the zoom box's right column, which
    // the frame had left dark grey, is black now.
    const Screen after = Capture();
    EXPECT_FALSE(Differs(before, after, 0, 0, 291, 479));
    EXPECT_FALSE(Differs(before, after, 293, 0, 639, 479));
}

// The raised box alone has a black right column where the window's drawing
// has the frame's inner dark line; a press that comes to nothing must not
// leave that notch in the frame.
TEST_F(WindowPlacementTest, APressThatSlidesOffTheZoomBoxLeavesTheScreenAsItWas)
{
    for (const char* gesture : {"press 280 60\nmove 200 150\nrelease", "press 280 60\nmove 280 40\nmove 280 60\nrelease"}) {
        SCOPED_TRACE(gesture);
        graph::ClearDevice();
        managerRequest = requestNone;
        Shown();
        const Screen before = Capture();
        PressGesture(gesture);
        EXPECT_EQ(managerRequest, requestNone);
        EXPECT_SAME_SCREEN(before, Capture());
    }
}

// A type that draws its own look, zoom box included: a press that comes
// to nothing shows the type's pressed box and then gives back exactly what
// the type drew, with none of the base window's look.
class PaintedWindow : public TestWindow {
public:
    using TestWindow::TestWindow;

    void Draw() override
    {
        CalcFrame();
        FillRect(bounds, 3);
        DrawZoomBox(true);
    }

    void DrawZoomBox(bool raised) override { FillRect(zoomBox, raised ? 12 : 14); }
};

TEST_F(WindowPlacementTest, AZoomBoxPressThatComesToNothingLeavesAWindowsOwnLookAsItDrewIt)
{
    window.reset(new PaintedWindow(100, 50, 300, 250));
    window->Draw();
    const Screen before = Capture();
    PressGesture("press 280 60\n" + SnapLine() + "\nmove 200 150\nrelease");
    EXPECT_FALSE(window->maximized);
    EXPECT_EQ(managerRequest, requestNone);
    ASSERT_EQ(snapshots.size(), 1u);
    // While held, the box has the type's pressed look and nothing else changed.
    const Rect& box = window->zoomBox;
    EXPECT_EQ(ColoursIn(snapshots[0].screen, box.x1, box.y1, box.x2, box.y2), std::set<int>{14});
    EXPECT_FALSE(Differs(before, snapshots[0].screen, 0, 0, 639, box.y1 - 1));
    EXPECT_FALSE(Differs(before, snapshots[0].screen, 0, box.y2 + 1, 639, 479));
    EXPECT_SAME_SCREEN(before, Capture());
}

// The main loop repaints oldBounds once, after the event. A second change in
// the same event (a repaint still asked for) keeps what the first one left;
// a change in a new event (the request cleared) starts afresh.
TEST_F(WindowPlacementTest, ASecondChangeInOneEventKeepsTheRectangleTheFirstLeft)
{
    struct Case {
        const char* what;
        bool sameEvent;
        Rect oldBounds;
    };
    const Rect screen{0, 0, 639, 479};
    for (const Case& c : {Case{"restore, then a move, in one event", true, screen},
                          Case{"restore, then a move, in two events", false, standardBounds}}) {
        SCOPED_TRACE(c.what);
        managerRequest = requestNone;
        TestWindow& w = Shown();
        RunProgram([&] {
            Event ev;
            ClearEvent(ev);
            ev.command = cmMaximize;
            w.Maximize(ev);
            managerRequest = requestNone;
            ev.command = cmRestore;
            w.Restore(ev);
        });
        ASSERT_EQ(w.oldBounds, screen);
        if (!c.sameEvent) managerRequest = requestNone;
        KeyboardMode(&Window::Move, cmMove, "key right\nkey enter");
        EXPECT_EQ(w.bounds, (Rect{101, 50, 301, 250}));
        EXPECT_EQ(w.oldBounds, c.oldBounds);
        EXPECT_EQ(managerRequest, requestRepaint);
    }
}

TEST_F(WindowPlacementTest, FromTheSystemMenuMaximizeAndRestoreActAtOnce)
{
    TestWindow& w = Shown();
    // No script: a poll would end the run before the window changed.
    RunProgram([&] {
        Event ev = Pressed({280, 60});
        ev.command = cmMaximize;
        w.Maximize(ev);
    });
    EXPECT_TRUE(w.maximized);
    EXPECT_EQ(w.bounds, (Rect{0, 0, 639, 479}));

    RunProgram([&] {
        Event ev;
        ClearEvent(ev);
        ev.command = cmRestore;
        w.Restore(ev);
    });
    EXPECT_FALSE(w.maximized);
    EXPECT_EQ(w.bounds, standardBounds);
    EXPECT_EQ(w.oldBounds, (Rect{0, 0, 639, 479}));
}

struct RefusalCase {
    const char* what;
    bool maximized;
    bool canMaximize;
    bool canMove;
    bool canResize;
    void (Window::*operation)(Event&);
};

TEST_F(WindowPlacementTest, RefusedOperationsDrawNothingAndTouchNothing)
{
    const RefusalCase cases[] = {
        {"second Maximize", true, true, true, true, &Window::Maximize},
        {"Maximize not allowed", false, false, true, true, &Window::Maximize},
        {"Restore when not maximized", false, true, true, true, &Window::Restore},
        {"Restore not allowed", true, false, true, true, &Window::Restore},
        {"Move when maximized", true, true, true, true, &Window::Move},
        {"Move not allowed", false, true, false, true, &Window::Move},
        {"Resize when maximized", true, true, true, true, &Window::Resize},
        {"Resize not allowed", false, true, true, false, &Window::Resize},
    };
    TestWindow& w = Shown();
    const Screen before = Capture();
    for (const RefusalCase& c : cases) {
        w.maximized = c.maximized;
        w.canMaximize = c.canMaximize;
        w.canMove = c.canMove;
        w.canResize = c.canResize;
        w.oldBounds = Rect{1, 1, 2, 2};
        const std::string cursorBefore(CurrentCursorName());
        Event ev = Pressed({280, 60});
        RunProgram([&] { (w.*c.operation)(ev); });
        EXPECT_EQ(w.bounds, standardBounds) << c.what;
        EXPECT_EQ(w.oldBounds, (Rect{1, 1, 2, 2})) << c.what;
        EXPECT_EQ(w.maximized, c.maximized) << c.what;
        EXPECT_EQ(managerRequest, requestNone) << c.what;
        EXPECT_EQ(ev.mouseCode, mouseLeftPressed) << c.what;
        EXPECT_EQ(ev.where, (Point{280, 60})) << c.what;
        EXPECT_SAME_SCREEN(before, Capture());
    }
}

struct MouseMoveCase {
    const char* script;
    Rect expected;
};

TEST_F(WindowPlacementTest, MouseMoveKeepsTheGrabPointAndTheWholeWindowOnTheScreen)
{
    const MouseMoveCase cases[] = {
        {"press 150 60\nmove 200 100\nrelease", {150, 90, 350, 290}},
        {"press 150 60\nmove 0 0\nrelease", {0, 0, 200, 200}},
        {"press 150 60\nmove 639 479\nrelease", {439, 279, 639, 479}},
        {"press 150 60\nrelease", standardBounds},  // no movement: applied all the same
    };
    for (const MouseMoveCase& c : cases) {
        graph::ClearDevice();
        managerRequest = requestNone;
        Shown();
        const Screen before = Capture();
        PressGesture(c.script);
        ExpectApplied(standardBounds, c.expected);
        // The rubber band is gone, and the title bar's own shape stays.
        EXPECT_SAME_SCREEN(before, Capture());
        EXPECT_EQ(CurrentCursorName(), "move") << c.script;
    }
}

TEST_F(WindowPlacementTest, MouseDragGivesTheWholeScreenBackToThePointer)
{
    Shown();
    Point after{};
    pc.Append("press 150 60\nmove 200 100\nrelease\nmove 5 5");
    RunProgram([&] {
        Event ev = NextPress();
        window->HandleEvent(ev);
        do {
            PollEvent(ev);
        } while (ev.mouseCode != mouseMoved);
        after = ev.where;
    });
    EXPECT_EQ(after, (Point{5, 5}));
}

TEST_F(WindowPlacementTest, RubberBandFollowsThePointerDuringAMouseMove)
{
    Shown();
    const Screen before = Capture();
    PressGesture("press 150 60\nmove 200 100\n" + SnapLine() + "\nrelease");
    ASSERT_EQ(snapshots.size(), 1u);
    const Screen& during = snapshots[0].screen;
    // The band at the new rectangle (150, 90, 350, 290), and none at the old one.
    EXPECT_TRUE(Differs(before, during, 148, 88, 152, 92));
    EXPECT_TRUE(Differs(before, during, 348, 288, 352, 292));
    EXPECT_FALSE(Differs(before, during, 98, 48, 102, 52));
    EXPECT_EQ(snapshots[0].cursor, "move");
}

struct ResizeCase {
    const char* zone;
    Point press;
    Point to;
    Rect expected;
    const char* cursor;
    Point pointer;  // where the range held the pointer
};

TEST_F(WindowPlacementTest, MouseResizeMovesTheEdgesOfThePressedZoneWithinTheLimits)
{
    // The standard window, minimum size 100 by 60.
    const ResizeCase cases[] = {
        {"top-left", {104, 60}, {0, 0}, {0, 0, 300, 250}, "sizeNWSE", {0, 0}},
        {"top-left at the minimum", {104, 60}, {290, 240}, {200, 190, 300, 250}, "sizeNWSE", {200, 190}},
        {"top edge", {200, 52}, {0, 10}, {100, 10, 300, 250}, "sizeNS", {124, 10}},
        {"top edge at the minimum", {200, 52}, {639, 300}, {100, 190, 300, 250}, "sizeNS", {276, 190}},
        {"top-right", {296, 52}, {639, 0}, {100, 0, 639, 250}, "sizeNESW", {639, 0}},
        {"right edge", {296, 150}, {400, 10}, {100, 50, 400, 250}, "sizeWE", {400, 74}},
        {"right edge at the minimum", {296, 150}, {0, 400}, {100, 50, 200, 250}, "sizeWE", {200, 226}},
        {"bottom-right at the minimum", {296, 246}, {0, 0}, {100, 50, 200, 110}, "sizeNWSE", {200, 110}},
        {"bottom-right to the screen's corner", {296, 246}, {639, 479}, {100, 50, 639, 479}, "sizeNWSE", {639, 479}},
        {"bottom edge", {200, 246}, {0, 400}, {100, 50, 300, 400}, "sizeNS", {124, 400}},
        {"bottom-left", {104, 246}, {0, 479}, {0, 50, 300, 479}, "sizeNESW", {0, 479}},
        {"left edge", {104, 150}, {50, 150}, {50, 50, 300, 250}, "sizeWE", {50, 150}},
        // On the pixels a corner leg shares with an edge zone, the later zone decides.
        {"corner leg and top edge", {124, 52}, {0, 10}, {100, 10, 300, 250}, "sizeNS", {124, 10}},
        {"corner leg and right edge", {296, 74}, {400, 20}, {100, 50, 400, 250}, "sizeWE", {400, 74}},
    };
    for (const ResizeCase& c : cases) {
        graph::ClearDevice();
        managerRequest = requestNone;
        snapshots.clear();
        Shown();
        const Screen before = Capture();
        PressGesture("press " + std::to_string(c.press.x) + " " + std::to_string(c.press.y) + "\nmove " +
                     std::to_string(c.to.x) + " " + std::to_string(c.to.y) + "\n" + SnapLine() + "\nrelease");
        EXPECT_EQ(window->bounds, c.expected) << c.zone;
        EXPECT_EQ(window->oldBounds, standardBounds) << c.zone;
        EXPECT_EQ(managerRequest, requestRepaint) << c.zone;
        ASSERT_EQ(snapshots.size(), 1u) << c.zone;
        EXPECT_EQ(snapshots[0].cursor, c.cursor) << c.zone;
        EXPECT_EQ(snapshots[0].pointer, c.pointer) << c.zone;
        EXPECT_EQ(CurrentCursorName(), "arrow") << c.zone;
        EXPECT_SAME_SCREEN(before, Capture());
    }
}

// A pointer report that the driver made after the press but before the drag
// confined the pointer still carries the old position: the main loop polled
// the press, and the step that followed it reached the driver in the same
// poll. The drag must hold its limits all the same.
TEST_F(WindowPlacementTest, APointerReportFromBeforeTheRangeWasSetStaysWithinTheLimits)
{
    struct Case {
        const char* gesture;
        std::string script;
        Rect band;  // the rubber band after the stale report
        Rect applied;
    };
    const Case cases[] = {
        // Enter ends a resize on the stale report itself.
        {"bottom edge, reported above the top", "press 200 246\nmove 200 20\n" + SnapLine() + "\nkey enter",
         {100, 50, 300, 110}, {100, 50, 300, 110}},
        {"top-left corner, reported past the opposite corner", "press 104 60\nmove 639 479\n" + SnapLine() + "\nkey enter",
         {200, 190, 300, 250}, {200, 190, 300, 250}},
        {"right edge, reported left of the window", "press 296 150\nmove 0 150\n" + SnapLine() + "\nkey enter",
         {100, 50, 200, 250}, {100, 50, 200, 250}},
        // A move ends on a fresh report, but the band must not show a place
        // the window cannot go.
        {"title bar, reported past the bottom-right corner", "press 150 60\nmove 639 479\n" + SnapLine() + "\nrelease",
         {439, 279, 639, 479}, {439, 279, 639, 479}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gesture);
        graph::ClearDevice();
        managerRequest = requestNone;
        snapshots.clear();
        Shown();
        const Screen before = Capture();
        // The button goes up first: the case before may have ended a drag
        // by key with the button still down.
        pc.Append("release\n" + c.script);
        RunProgram([&] {
            Event ev = NextPress();
            // One more poll reads the press again and hands the next step,
            // the movement, to the driver while the range is still the screen.
            PollEvent(ev);
            ASSERT_EQ(ev.mouseCode, mouseLeftPressed);
            window->HandleEvent(ev);
        });
        EXPECT_EQ(window->bounds, c.applied);
        ASSERT_EQ(snapshots.size(), 1u);
        const Screen& during = snapshots[0].screen;
        const Rect& b = c.band;
        EXPECT_TRUE(Differs(before, during, b.x1 - 1, b.y1 - 1, b.x1 + 1, b.y1 + 1)) << "the band's top-left corner";
        EXPECT_TRUE(Differs(before, during, b.x2 - 1, b.y2 - 1, b.x2, b.y2)) << "the band's bottom-right corner";
        // Nothing drawn below or right of the band: the rest of the screen is as it was.
        if (b.y2 + 2 <= 479) {
            EXPECT_FALSE(Differs(before, during, 0, b.y2 + 2, 639, 479));
        }
        if (b.x2 + 2 <= 639) {
            EXPECT_FALSE(Differs(before, during, b.x2 + 2, 0, 639, 479));
        }
        EXPECT_SAME_SCREEN(before, Capture());
    }
}

// At its minimum width a window's corner zones reach past the range the
// resize gives the pointer, which brings the pointer in from the press. A
// press held still shows the band on the window's own edges, and its release
// leaves the window as it was.
TEST_F(WindowPlacementTest, APressHeldStillOnACornerShowsTheBandOnTheWindowsEdges)
{
    const Rect narrow{100, 50, 200, 250};
    for (const Point press : {Point{104, 65}, Point{196, 65}, Point{104, 235}, Point{196, 235}}) {
        SCOPED_TRACE(std::to_string(press.x) + "," + std::to_string(press.y));
        graph::ClearDevice();
        managerRequest = requestNone;
        snapshots.clear();
        Shown(narrow);
        const Screen before = Capture();
        // The wait lets the drag poll the pointer that the range brought in.
        const std::string at = std::to_string(press.x) + " " + std::to_string(press.y);
        PressGesture("release\npress " + at + "\nwait 1\n" + SnapLine() + "\nrelease");
        ASSERT_EQ(snapshots.size(), 1u);
        ExpectApplied(narrow, narrow);
        EXPECT_SAME_SCREEN(before, Capture());
        window->DrawDragFrame(narrow);
        const Screen band = Capture();
        window->DrawDragFrame(narrow);
        EXPECT_SAME_SCREEN(band, snapshots[0].screen);
    }
}

TEST_F(WindowPlacementTest, ResizeWithoutMovingStillAsksForARepaint)
{
    TestWindow& w = Shown();
    PressGesture("press 296 150\nrelease");
    ExpectApplied(standardBounds, standardBounds);
    EXPECT_EQ(w.oldBounds, w.bounds);
}

struct KeyboardCase {
    Rect start;
    const char* keys;
    Rect expected;
};

std::string KeyLines(const char* keys)
{
    std::string lines;
    std::string key;
    for (const char* p = keys;; ++p) {
        if (*p == ' ' || *p == '\0') {
            if (!key.empty()) lines += "key " + key + "\n";
            key.clear();
            if (*p == '\0') break;
        } else {
            key += *p;
        }
    }
    return lines;
}

TEST_F(WindowPlacementTest, KeyboardMoveGoesAPixelAKeyAndStopsAtRowAndColumnOne)
{
    const KeyboardCase cases[] = {
        {standardBounds, "right right down enter", {102, 51, 302, 251}},
        {standardBounds, "up a left enter", {99, 49, 299, 249}},          // other keys change nothing
        {standardBounds, "shift+left enter", {101, 50, 301, 250}},        // the same code as Right
        {{2, 2, 202, 202}, "left left left up up up enter", {1, 1, 201, 201}},
        {{439, 279, 639, 479}, "right down enter", {439, 279, 639, 479}},
        {standardBounds, "right", {101, 50, 301, 250}},                    // the press below ends it
    };
    for (const KeyboardCase& c : cases) {
        graph::ClearDevice();
        managerRequest = requestNone;
        Shown(c.start);
        const Screen before = Capture();
        std::string script = KeyLines(c.keys);
        if (std::string(c.keys).find("enter") == std::string::npos) script += "press 10 10\n";
        std::string cursorAfter;
        pc.Append(script);
        RunProgram([&] {
            SetMouseCursor(sizeWECursor, 7, 7);
            Event ev;
            ClearEvent(ev);
            ev.command = cmMove;
            window->Move(ev);
            cursorAfter = CurrentCursorName();
        });
        ExpectApplied(c.start, c.expected);
        EXPECT_SAME_SCREEN(before, Capture());
        EXPECT_EQ(cursorAfter, "sizeWE") << c.keys;
        pc.Append("release");
    }
}

TEST_F(WindowPlacementTest, KeyboardResizeMovesTheBottomRightCornerWithinTheLimits)
{
    const KeyboardCase cases[] = {
        {standardBounds, "left left left up up enter", {100, 50, 297, 248}},
        {standardBounds, "right down enter", {100, 50, 301, 251}},
        {{100, 50, 201, 111}, "left left up up enter", {100, 50, 200, 110}},
        {{539, 419, 639, 479}, "right down enter", {539, 419, 639, 479}},
    };
    for (const KeyboardCase& c : cases) {
        graph::ClearDevice();
        managerRequest = requestNone;
        Shown(c.start);
        const Screen before = Capture();
        KeyboardMode(&Window::Resize, cmResize, KeyLines(c.keys));
        ExpectApplied(c.start, c.expected);
        EXPECT_SAME_SCREEN(before, Capture());
        EXPECT_EQ(CurrentCursorName(), "arrow") << c.keys;
    }
}

TEST_F(WindowPlacementTest, KeyboardModeEnteredWhileAPressIsTheLastConditionEndsAtOnce)
{
    Shown();
    // Were the mode to go on after its first poll, the keys would move the window.
    pc.Append("press 10 10\nwait 1\nkey right\nkey enter");
    RunProgram([&] {
        NextPress();
        Event ev;
        ClearEvent(ev);
        ev.command = cmMove;
        window->Move(ev);
    });
    ExpectApplied(standardBounds, standardBounds);
}

TEST_F(WindowPlacementTest, DragFrameIsUndoneByDrawingItAgainAndLeavesCopyMode)
{
    TestWindow& w = Shown();
    const Screen before = Capture();
    graph::SetColor(3);
    graph::SetWriteMode(graph::XOR_PUT);
    w.DrawDragFrame(Rect{50, 40, 400, 300});
    EXPECT_TRUE(Differs(before, Capture(), 48, 38, 52, 42));
    w.DrawDragFrame(Rect{50, 40, 400, 300});
    EXPECT_SAME_SCREEN(before, Capture());
    EXPECT_EQ(graph::GetColor(), 3);
    graph::LineSettingsType line{};
    graph::GetLineSettings(line);
    EXPECT_EQ(line.lineStyle, graph::SOLID_LINE);
    // Copy mode: a line drawn twice stays.
    graph::Line(10, 5, 30, 5);
    graph::Line(10, 5, 30, 5);
    EXPECT_EQ(Pixel(20, 5), 3);
}

}  // namespace
}  // namespace window_tests

}  // namespace kirra
