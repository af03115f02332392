#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "input/CursorShape.h"
#include "tests/controls/ControlsFixture.h"

namespace kirra {

namespace controls_tests {
namespace {

constexpr std::uint16_t tabKey = 15;
constexpr std::uint16_t enterKey = 28;

using DialogTest = ControlsTest;

struct TabWalk {
    int children;
    std::string activated;  // the child made active by each Tab, by caption
};

void PrintTo(const TabWalk& walk, std::ostream* out)
{
    *out << walk.children << " children, expecting " << walk.activated;
}

class DialogTabWalk : public ControlsTest, public testing::WithParamInterface<TabWalk> {};

TEST_P(DialogTabWalk, WalksBackAndForthActivatingEachEndTwice)
{
    const TabWalk& walk = GetParam();
    auto dialog = ShownDialog();
    std::vector<Button*> buttons;
    for (int i = 0; i < walk.children; ++i) {
        const auto x = static_cast<std::int16_t>(i * 45);
        buttons.push_back(AddButton(*dialog, x, 0, static_cast<std::int16_t>(x + 40), 40,
                                    std::string(1, static_cast<char>('A' + i))));
    }

    std::string seen;
    for (std::size_t step = 0; step < walk.activated.size(); ++step) {
        Event tab = Key(tabKey, 9, true);
        dialog->HandleEvent(tab);
        Window* last = dialog->Last();
        ASSERT_NE(last, nullptr);
        seen += last->title.view();
        // The child just activated shows the active look (dark grey caption),
        // every other one the inactive look (white).
        for (Button* b : buttons) {
            EXPECT_EQ(CaptionColours(*b), (std::set<int>{b == last ? 8 : 15})) << "after Tab " << step + 1;
        }
    }
    EXPECT_EQ(seen, walk.activated);
}

INSTANTIATE_TEST_SUITE_P(Children, DialogTabWalk,
                         testing::Values(TabWalk{1, "AAAA"}, TabWalk{2, "AABBAABB"}, TabWalk{3, "BAABCCBAA"},
                                         TabWalk{4, "CBAABCDDC"}),
                         [](const testing::TestParamInfo<TabWalk>& walk) {
                             return std::to_string(walk.param.children);
                         });

TEST_F(DialogTest, InsertPlacesChildrenFromTheClientAreaAndActivatesTheLast)
{
    auto dialog = ShownDialog();
    const Rect c = dialog->client;
    Button* one = AddButton(*dialog, 20, 20, 80, 50, "#1", 2);
    Button* two = AddButton(*dialog, 20, 100, 80, 150, "#2", 4);
    Button* cut = AddButton(*dialog, -10, 0, 50, 40, "cut");

    EXPECT_EQ(one->bounds, (Rect{static_cast<std::int16_t>(c.x1 + 20), static_cast<std::int16_t>(c.y1 + 20),
                                 static_cast<std::int16_t>(c.x1 + 80), static_cast<std::int16_t>(c.y1 + 60)}));
    EXPECT_EQ(two->bounds, (Rect{static_cast<std::int16_t>(c.x1 + 20), static_cast<std::int16_t>(c.y1 + 100),
                                 static_cast<std::int16_t>(c.x1 + 80), static_cast<std::int16_t>(c.y1 + 150)}));
    // A child reaching left of the client area is cut at its edge, not moved.
    EXPECT_EQ(cut->bounds.x1, c.x1);
    EXPECT_EQ(cut->bounds.x2, c.x1 + 50);
    EXPECT_EQ(dialog->childCount, 3);
    EXPECT_EQ(dialog->focusIndex, 3);
    EXPECT_EQ(dialog->Last(), cut);
    EXPECT_EQ(CaptionColours(*two), std::set<int>{15});
    EXPECT_EQ(CaptionColours(*cut), std::set<int>{8});
}

TEST_F(DialogTest, MovingTheDialogCarriesItsChildrenAlong)
{
    auto dialog = ShownDialog();
    Button* one = AddButton(*dialog, 20, 20, 80, 50, "#1");
    const Rect before = one->bounds;

    // The keyboard mode of Move: five steps right and two down, then Enter.
    pc.Append("key right\nkey right\nkey right\nkey right\nkey right\nkey down\nkey down\nkey enter\n");
    pc.Run([&] {
        Event ev;
        ClearEvent(ev);
        ev.command = cmMove;
        dialog->Move(ev);
    });
    EXPECT_EQ(one->bounds, (Rect{static_cast<std::int16_t>(before.x1 + 5), static_cast<std::int16_t>(before.y1 + 2),
                                 static_cast<std::int16_t>(before.x2 + 5), static_cast<std::int16_t>(before.y2 + 2)}));
}

TEST_F(DialogTest, PressOnAChildRaisesItAndHandsItThePress)
{
    auto dialog = ShownDialog();
    Button* a = AddButton(*dialog, 0, 0, 60, 40, "A");
    Button* b = AddButton(*dialog, 30, 0, 90, 40, "B");
    Button* c = AddButton(*dialog, 100, 0, 140, 40, "C");

    // Where A and B overlap, B was inserted later and wins.
    const Point overlap{static_cast<std::int16_t>(b->bounds.x1 + 5), static_cast<std::int16_t>(b->bounds.y1 + 5)};
    EXPECT_EQ(dialog->ChildAt(overlap), 2);

    const std::uint64_t start = Clock();
    Event press = Press(overlap);
    dialog->HandleEvent(press);
    EXPECT_EQ(dialog->Last(), b);
    EXPECT_EQ(dialog->children[1].get(), a);
    EXPECT_EQ(dialog->children[2].get(), c);
    EXPECT_EQ(Clock() - start, Button::pressMilliseconds) << "the raised child was pressed once";
    EXPECT_EQ(dialog->focusIndex, 3) << "a press leaves the Tab cursor alone";

    // A press inside the dialog but on no child changes nothing.
    const Point empty{static_cast<std::int16_t>(dialog->client.x1 + 5), static_cast<std::int16_t>(dialog->client.y2 - 5)};
    Event miss = Press(empty);
    dialog->HandleEvent(miss);
    EXPECT_EQ(dialog->Last(), b);
    EXPECT_EQ(Clock() - start, Button::pressMilliseconds);
}

TEST_F(DialogTest, KeysGoToTheLastChildAndAPressWithAKeyReachesItTwice)
{
    auto dialog = ShownDialog();
    Button* a = AddButton(*dialog, 0, 0, 40, 40, "A");
    Button* b = AddButton(*dialog, 50, 0, 90, 40, "B");

    // A redraw of the dialog shows every child inactive, the last one too,
    // and the keys still go to the last one.
    dialog->Draw();
    EXPECT_EQ(CaptionColours(*a), std::set<int>{15});
    EXPECT_EQ(CaptionColours(*b), std::set<int>{15});
    std::uint64_t start = Clock();
    Event enter = Key(enterKey, 13, true);
    dialog->HandleEvent(enter);
    EXPECT_EQ(Clock() - start, Button::pressMilliseconds);
    EXPECT_EQ(CaptionColours(*a), std::set<int>{15});
    EXPECT_EQ(CaptionColours(*b), std::set<int>{8}) << "the press ends with the plain draw";

    start = Clock();
    Event both = Press(Point{static_cast<std::int16_t>(b->bounds.x1 + 3), static_cast<std::int16_t>(b->bounds.y1 + 3)});
    both.keyCode = enterKey;
    dialog->HandleEvent(both);
    EXPECT_EQ(Clock() - start, 2 * Button::pressMilliseconds);
}

TEST_F(DialogTest, AnEmptyDialogIgnoresTabPressesAndKeys)
{
    auto dialog = ShownDialog();
    for (Event ev : {Key(tabKey, 9, true), Key(enterKey, 13, true), Press(Point{50, 200})}) {
        dialog->HandleEvent(ev);
        EXPECT_EQ(dialog->childCount, 0);
        EXPECT_EQ(dialog->focusIndex, 0);
        EXPECT_EQ(dialog->Last(), nullptr);
    }
    EXPECT_EQ(dialog->ChildAt(Point{50, 200}), 0);
    dialog->RemoveLast();
    EXPECT_EQ(dialog->childCount, 0);
}

TEST_F(DialogTest, RefusesAChildBeyondItsCapacityAndReleasesIt)
{
    auto dialog = ShownDialog(0, 0, 600, 400);
    for (std::size_t i = 0; i < Dialog::childCapacity; ++i) AddButton(*dialog, 0, 0, 40, 40, "x");
    Window* last = dialog->Last();
    const unsigned beeps = Beeps();
    const std::size_t freeBefore = pc::MemAvail();

    dialog->Insert(std::unique_ptr<Window>(new Button(0, 0, 40, 40, 2, "extra", 7)));
    EXPECT_EQ(Beeps(), beeps + 1);
    EXPECT_EQ(dialog->childCount, Dialog::childCapacity);
    EXPECT_EQ(dialog->focusIndex, Dialog::childCapacity);
    EXPECT_EQ(dialog->Last(), last);
    EXPECT_EQ(pc::MemAvail(), freeBefore) << "the refused child went back to the heap";

    // No child at all (the heap was exhausted) is refused the same way.
    dialog->RemoveLast();
    dialog->Insert(nullptr);
    EXPECT_EQ(Beeps(), beeps + 2);
    EXPECT_EQ(dialog->childCount, Dialog::childCapacity - 1);
    EXPECT_EQ(dialog->focusIndex, Dialog::childCapacity - 1);
}

// Children of every kind: a plain window, and a dialog holding a button,
// each given by its rectangle relative to the client area of its owner.
struct NestedChildren {
    Window* plain = nullptr;
    Dialog* inner = nullptr;
    Button* innerButton = nullptr;

    void InsertInto(Dialog& outer)
    {
        auto window = std::unique_ptr<Window>(new Window(10, 10, 150, 100, 3, "plain"));
        plain = window.get();
        outer.Insert(std::move(window));
        auto dialog = std::unique_ptr<Dialog>(new Dialog(10, 120, 300, 330, 3, "inner"));
        inner = dialog.get();
        auto button = std::unique_ptr<Button>(new Button(20, 20, 80, 60, 2, "in", 7));
        innerButton = button.get();
        // Into the inner dialog before it is placed: it places the button
        // once it is drawn.
        inner->Insert(std::move(button));
        outer.Insert(std::move(dialog));
    }
};

Rect Offset(const Rect& r, int dx, int dy)
{
    return Rect{static_cast<std::int16_t>(r.x1 + dx), static_cast<std::int16_t>(r.y1 + dy),
                static_cast<std::int16_t>(r.x2 + dx), static_cast<std::int16_t>(r.y2 + dy)};
}

// The outer dialog's client area is (8, 28, 392, 392).
void ExpectPlacedInTheClientArea(const Dialog& outer, const NestedChildren& c)
{
    const Rect& cl = outer.client;
    EXPECT_EQ(c.plain->bounds, Offset(Rect{10, 10, 150, 100}, cl.x1, cl.y1));
    EXPECT_EQ(c.inner->bounds, Offset(Rect{10, 120, 300, 330}, cl.x1, cl.y1));
    // Their frames are laid out where they lie, the inner dialog's client
    // area holding its button.
    EXPECT_EQ(c.plain->client.x1, c.plain->bounds.x1 + 8);
    EXPECT_EQ(c.inner->client.x1, c.inner->bounds.x1 + 8);
    EXPECT_EQ(c.innerButton->bounds, Offset(Rect{20, 20, 80, 60}, c.inner->client.x1, c.inner->client.y1));
}

// A child's Move is the user's drag unless the child places itself, as a
// button does: the dialog places the other kinds without reading the event,
// even when the last thing the mouse did was to move.
TEST_F(DialogTest, AnyKindOfChildIsPlacedInTheClientAreaWithoutADrag)
{
    auto outer = ShownDialog(0, 0, 400, 400);
    NestedChildren children;
    pc.Append("move 300 300\nmove 310 310\n");
    ASSERT_EQ(pc.Run([&] {
        InitGraphicsMouse(arrowCursor, 1, 1);
        children.InsertInto(*outer);
    }),
              0);
    ASSERT_EQ(outer->childCount, 2);
    ExpectPlacedInTheClientArea(*outer, children);
    // Drawn where they lie: the plain window's title bar (inactive once the
    // dialog came after it) and the button's light edge.
    EXPECT_EQ(Pixel(children.plain->titleBar.x1 + 2, children.plain->titleBar.y1 + 2), 15);
    EXPECT_EQ(Pixel(children.innerButton->bounds.x1 + 1, children.innerButton->bounds.y1 + 10), 15);
}

TEST_F(DialogTest, ChildrenInsertedBeforeTheDialogIsDrawnArePlacedWhenItIs)
{
    auto outer = std::unique_ptr<Dialog>(new Dialog(0, 0, 400, 400, 3, "outer"));
    NestedChildren children;
    Button* button = AddButton(*outer, 20, 250, 80, 300, "#1");
    children.InsertInto(*outer);
    // Nothing is drawn before the dialog is.
    EXPECT_EQ(ColoursIn(0, 0, 639, 479), std::set<int>{0});
    EXPECT_EQ(children.plain->bounds, (Rect{10, 10, 150, 100}));

    outer->Draw();
    ExpectPlacedInTheClientArea(*outer, children);
    EXPECT_EQ(button->bounds, Offset(Rect{20, 250, 80, 300}, outer->client.x1, outer->client.y1));
    EXPECT_EQ(outer->Last(), children.inner);
    EXPECT_EQ(Pixel(children.innerButton->bounds.x1 + 1, children.innerButton->bounds.y1 + 10), 15);
}

TEST_F(DialogTest, MovingOrMaximizingTheDialogCarriesEveryKindOfChildAlong)
{
    struct Case {
        const char* what;
        std::uint16_t command;
        void (Dialog::*operation)(Event&);
        std::string script;
    };
    const Case cases[] = {
        {"keyboard move", cmMove, &Dialog::Move, "key right\nkey right\nkey right\nkey down\nkey enter\n"},
        {"mouse move", 0, &Dialog::Move, "press 150 10\nmove 170 50\nrelease\n"},
        {"maximize", cmMaximize, &Dialog::Maximize, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        graph::ClearDevice();
        auto outer = ShownDialog(0, 0, 400, 400);
        NestedChildren children;
        children.InsertInto(*outer);
        const Rect clientBefore = outer->client;
        pc.Append(c.script);
        ASSERT_EQ(pc.Run([&] {
            InitGraphicsMouse(arrowCursor, 1, 1);
            // The mouse move starts from the press as the script makes it.
            Event ev = Press(Point{150, 10});
            if (c.command == 0) {
                do {
                    PollEvent(ev);
                } while (ev.mouseCode != mouseLeftPressed);
            }
            ev.command = c.command;
            ((*outer).*c.operation)(ev);
        }),
                  0);
        ASSERT_NE(outer->client, clientBefore);
        ExpectPlacedInTheClientArea(*outer, children);
    }
}

}  // namespace
}  // namespace controls_tests

}  // namespace kirra
