#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "controls/Button.h"
#include "controls/TextWindow.h"
#include "tests/manager/ManagerFixture.h"
#include "tests/support/RepaintOracle.h"

// The user's actions on a window through the main loop: the system menu's
// choices, drags and clicks on the frame, and the zoom box's press, each
// checked against the screen a full repaint gives.

namespace kirra {

namespace manager_tests {
namespace {

constexpr std::uint16_t enterKey = 28;
constexpr const char* messageText = "Hello from a button of your own";

// A button of an application's own that acts on Enter: it opens a message
// box, as a "Message" button does.
class MessageButton : public Button {
public:
    MessageButton(WindowManager& manager, int& presses)
        : Button(20, 80, 130, 120, 2, "Message", 7), manager_(manager), presses_(presses)
    {
    }

    void HandleEvent(Event& event) override
    {
        if (event.keyCode != enterKey) return;
        ++presses_;
        manager_.MessageBox(messageText);
    }

private:
    WindowManager& manager_;
    int& presses_;
};

// The frame geometry that the layout derives from bounds.
struct FrameGeometry {
    Rect client, menuBox, zoomBox, titleBar;
    std::vector<Rect> zones;

    explicit FrameGeometry(const Window& w)
        : client(w.client), menuBox(w.menuBox), zoomBox(w.zoomBox), titleBar(w.titleBar)
    {
        for (std::size_t i = 1; i <= Window::borderZoneCount; ++i) zones.push_back(w.borderZones[i]);
        for (std::int16_t i = 1; i <= w.zoneCount; ++i) zones.push_back(w.zoneRects[static_cast<std::size_t>(i)]);
    }

    friend bool operator==(const FrameGeometry&, const FrameGeometry&) = default;
};

std::string RectText(const Rect& r)
{
    return std::string("(").append(std::to_string(r.x1)).append(", ").append(std::to_string(r.y1)).append(", ")
        .append(std::to_string(r.x2)).append(", ").append(std::to_string(r.y2)).append(")");
}

// A program of its own on a machine of its own: the manager, then whatever
// `build` adds, then the main loop until the script runs out. A "dump" line
// of the script keeps the screen of that moment.
struct ProgramRun {
    testing_support::ScriptedMachine machine;
    std::optional<WindowManager> manager;
    std::vector<Screen> kept;
    int code = -1;

    ProgramRun(std::string_view script, const std::function<void(WindowManager&)>& build)
    {
        machine.machine.AddStateProvider([this](nlohmann::json&) { kept.push_back(Shot()); });
        machine.Append(script);
        code = machine.Run([&] {
            RegisterLinkedGraphics();
            manager.emplace();
            build(*manager);
            manager->Run();
        });
    }

    Screen Shot()
    {
        Screen screen(640 * 480);
        machine.machine.ComposeScreen(screen, false);
        return screen;
    }

    Window* Find(std::string_view title)
    {
        for (std::uint16_t i = 1; i <= manager->windowCount; ++i)
            if (manager->windows[i]->title.view() == title) return manager->windows[i].get();
        return nullptr;
    }

    std::string TopTitle() { return std::string(manager->Top()->title.view()); }

    void ExpectScreenOfAFullRepaint()
    {
        const auto oracle = testing_support::RepaintOracle::Check(*manager);
        EXPECT_EQ(oracle.differing, 0u) << "first stale pixel at " << oracle.firstX << "," << oracle.firstY;
    }
};

std::string DumpLine() { return "dump " + testing::TempDir() + "kirra-actions-dump.json\n"; }

// The sample's windows with an "Actions" dialog on top whose active child
// acts on Enter. Choosing from the dialog's system menu by Enter acts on the
// dialog alone: the Enter presses no button.
TEST(WindowActionsTest, AMenuChoiceByEnterActsOnTheMenusWindowAndOnNothingElse)
{
    struct Case {
        const char* what;
        std::string script;
        std::optional<Rect> actions;  // none: closed
        std::string top;
        int presses;
    };
    const std::string menu = "key f3\n";
    const Rect placed{20, 260, 280, 440};
    const std::vector<Case> cases = {
        {"Enter alone presses the active button", "key enter\n", placed, messageText, 1},
        {"Maximize", menu + "key down\nkey enter\n", Rect{0, 0, 639, 479}, "Actions", 0},
        {"Close", menu + "key down\nkey down\nkey enter\n", std::nullopt, textTitle, 0},
        {"Move, ended by Enter",
         menu + "key down\nkey down\nkey down\nkey enter\nkey right\nkey right\nkey up\nkey enter\n",
         Rect{22, 259, 282, 439}, "Actions", 0},
        {"Resize, ended by Enter",
         menu + "key down\nkey down\nkey down\nkey down\nkey enter\nkey right\nkey down\nkey enter\n",
         Rect{20, 260, 281, 441}, "Actions", 0},
        {"Switch", menu + "key down\nkey down\nkey down\nkey down\nkey down\nkey enter\n", placed, textTitle, 0},
        {"Esc", menu + "key esc\n", placed, "Actions", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        int presses = 0;
        ProgramRun run(c.script, [&](WindowManager& m) {
            BuildSampleDesktop(m);
            auto dialog = std::unique_ptr<Dialog>(new Dialog(20, 260, 280, 440, 3, "Actions"));
            Dialog* link = dialog.get();
            m.Insert(std::move(dialog));
            link->SetCanResize(true);
            link->Insert(std::unique_ptr<Window>(new MessageButton(m, presses)));
        });
        ASSERT_EQ(run.code, 0);
        EXPECT_EQ(presses, c.presses);
        EXPECT_EQ(run.TopTitle(), c.top);
        const Window* actions = run.Find("Actions");
        ASSERT_EQ(actions != nullptr, c.actions.has_value());
        if (actions != nullptr) {
            EXPECT_EQ(RectText(actions->bounds), RectText(*c.actions));
        }
        // The message box writes its text after its drawing, so only the
        // cases without one are held to a full repaint's screen.
        if (c.presses == 0) run.ExpectScreenOfAFullRepaint();
    }
}

// A repaint draws each window below the top one shifted into the damaged
// rectangle; afterwards every window's frame is laid out for its own
// bounds again, so drawing into a window that is not on top lands on it.
TEST(WindowActionsTest, AfterARepaintEveryWindowKeepsTheFrameOfItsOwnBounds)
{
    const std::vector<std::string> scripts = {
        "drag 250 115 400 115\n",                         // the text window moves over the others
        "drag 250 115 400 115\ndrag 400 115 60 300 3\n",  // and again, across the dialog
        "click 184 118\nclick 623 18\n",                  // the dialog maximized and restored
    };
    for (const std::string& script : scripts) {
        SCOPED_TRACE(script);
        struct Kept {
            const Window* window;
            Rect bounds;
            FrameGeometry frame;
        };
        std::vector<Kept> laidOut;
        ProgramRun run(script, [&](WindowManager& m) {
            BuildSampleDesktop(m);
            for (std::uint16_t i = 1; i <= m.windowCount; ++i) {
                laidOut.push_back({m.windows[i].get(), m.windows[i]->bounds, FrameGeometry(*m.windows[i])});
                if (auto* dialog = dynamic_cast<Dialog*>(m.windows[i].get())) {
                    for (std::uint16_t k = 1; k <= dialog->childCount; ++k)
                        laidOut.push_back({dialog->children[k].get(), dialog->children[k]->bounds,
                                           FrameGeometry(*dialog->children[k])});
                }
            }
        });
        ASSERT_EQ(run.code, 0);
        int compared = 0;
        for (const Kept& k : laidOut) {
            // Only windows still at their first place are compared: one the
            // script moved has a new frame, drawn at its new place.
            if (k.window->bounds != k.bounds) continue;
            ++compared;
            EXPECT_TRUE(FrameGeometry(*k.window) == k.frame) << k.window->title.view() << ": client "
                                                            << RectText(k.window->client) << ", was "
                                                            << RectText(k.frame.client);
        }
        // The desktop and the sample dialog's buttons, at least, stay put.
        EXPECT_GE(compared, 3);
    }
}

// A window made past the screen's edge is cut by Insert below its minimum
// size; no drag of its frame takes an edge off the screen.
TEST(WindowActionsTest, DragsOfAWindowCutBelowItsMinimumKeepEveryEdgeOnTheScreen)
{
    struct Case {
        const char* what;
        Rect made;
        std::string script;
        Rect expected;
    };
    const std::vector<Case> cases = {
        {"right edge, cut at the right", {560, 10, 700, 200}, "drag 635 100 700 100 4\n", {560, 10, 639, 200}},
        {"right edge pulled in", {560, 10, 700, 200}, "drag 635 100 600 100 4\n", {560, 10, 639, 200}},
        {"left edge, cut at the left", {-40, 10, 60, 200}, "drag 3 100 30 100 4\n", {0, 10, 60, 200}},
        {"bottom edge, cut at the bottom", {10, 440, 300, 560}, "drag 150 477 150 470 4\n", {10, 440, 300, 479}},
        {"bottom-right corner", {560, 440, 700, 560}, "drag 637 477 600 450 4\n", {560, 440, 639, 479}},
        {"top-right corner", {560, 10, 700, 200}, "drag 637 12 700 0 4\n", {560, 0, 639, 200}},
        {"title bar, to the right", {560, 10, 700, 200}, "drag 600 20 700 20 4\n", {560, 10, 639, 200}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ProgramRun run(c.script, [&](WindowManager& m) {
            m.Insert(std::unique_ptr<Window>(new Window(c.made.x1, c.made.y1, c.made.x2, c.made.y2, 3, "cut")));
        });
        ASSERT_EQ(run.code, 0);
        ASSERT_EQ(run.TopTitle(), "cut");
        EXPECT_EQ(RectText(run.manager->Top()->bounds), RectText(c.expected));
        run.ExpectScreenOfAFullRepaint();
    }
}

// A press on a border zone and its release, with no movement between them,
// leave the window where it was, even where the zone reaches past the range
// that the window's minimum size gives the pointer.
TEST(WindowActionsTest, AClickOnTheBorderWithoutMovingLeavesTheWindowAsItWas)
{
    const Rect text{200, 100, 300, 300};  // at its minimum width
    for (const char* script : {"press 205 115\nrelease\n", "press 295 115\nrelease\n", "press 205 285\nrelease\n",
                               "press 295 285\nrelease\n", "press 205 200\nrelease\n", "press 205 115\nkey enter\n"}) {
        SCOPED_TRACE(script);
        ProgramRun run(script, [](WindowManager& m) { BuildSampleDesktop(m); });
        ASSERT_EQ(run.code, 0);
        ASSERT_EQ(run.TopTitle(), textTitle);
        EXPECT_EQ(RectText(run.manager->Top()->bounds), RectText(text));
        run.ExpectScreenOfAFullRepaint();
    }
}

// The text window made just tall enough for typed text to reach the last
// row of its client area, which the frame's inner line shares: a press on
// the zoom box that slides off leaves every pixel as it was.
TEST(WindowActionsTest, AZoomBoxPressThatComesToNothingLeavesTheTypedTextAsItWas)
{
    const std::string script = "drag 250 296 250 162 4\ntype abcdefghijkl\n" + DumpLine() +
                               "press 284 118\nmove 100 50\nrelease\n" + DumpLine();
    ProgramRun run(script, [](WindowManager& m) { BuildSampleDesktop(m); });
    ASSERT_EQ(run.code, 0);
    ASSERT_EQ(run.TopTitle(), textTitle);
    const Window& text = *run.manager->Top();
    ASSERT_EQ(text.bounds, (Rect{200, 100, 300, 162}));
    ASSERT_FALSE(text.maximized);
    ASSERT_EQ(run.kept.size(), 2u);
    // The twelfth letter starts the second line, whose cell reaches the
    // client's last row: its background covers the frame's line there.
    const Screen& typed = run.kept[0];
    const auto pixel = [&](int x, int y) { return typed[static_cast<std::size_t>(y) * 640 + x]; };
    ASSERT_EQ(pixel(210, text.client.y2), 0);
    std::size_t differing = 0;
    for (std::size_t i = 0; i < typed.size(); ++i) differing += typed[i] != run.kept[1][i] ? 1 : 0;
    EXPECT_EQ(differing, 0u);
}

}  // namespace
}  // namespace manager_tests

}  // namespace kirra
