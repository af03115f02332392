/*
 * Exercises Button on its own and inside a dialog, judging it by its fields, the pixels it leaves
 * on the screen and the time its press takes on the simulated clock. Drawing tests place the
 * button first, either by inserting it into a dialog that is already drawn or by giving it an
 * owner rectangle and calling Move. The looks are told apart by caption colour on the face colour
 * 7: 8 for active, 15 for inactive and 0 for sunken.
 */
#include <string>
#include <vector>

#include "tests/controls/ControlsFixture.h"

namespace kirra {

namespace controls_tests {
namespace {

using ButtonTest = ControlsTest;

// The top-left corner stays put and the far edges move out to reach 40 pixels: in the last case 30
// + 40 gives 70 and -4 + 40 gives 36. The offset comes from the given corner with negatives raised
// to 0, so it can differ from the corner kept in bounds.
TEST_F(ButtonTest, ConstructionKeepsTheMinimumSideAndAPositiveOffset)
{
    struct Case {
        Rect given;
        Rect bounds;
        std::int16_t offsetX, offsetY;
    };
    const std::vector<Case> cases = {
        {{20, 20, 80, 50}, {20, 20, 80, 60}, 20, 20},      // too low: the bottom moves down
        {{20, 100, 80, 150}, {20, 100, 80, 150}, 20, 100},  // big enough: kept
        {{-10, 5, 50, 60}, {-10, 5, 50, 60}, 0, 5},         // a negative offset is raised to 0
        {{30, -4, 35, 10}, {30, -4, 70, 36}, 30, 0},        // too narrow and too low
    };
    for (const Case& c : cases) {
        Button b(c.given.x1, c.given.y1, c.given.x2, c.given.y2, 2, "x", 7);
        EXPECT_EQ(b.bounds, c.bounds);
        EXPECT_EQ(b.offsetX, c.offsetX);
        EXPECT_EQ(b.offsetY, c.offsetY);
        EXPECT_EQ(b.minWidth, 40);
        EXPECT_EQ(b.minHeight, 40);
        EXPECT_EQ(b.captionColor, 8);
    }
}

// One ampersand goes and the character after it becomes the hotkey with its case kept. In "a&&b"
// that character is the second ampersand, which stays in the title; in "End&" nothing follows, so
// the hotkey is 0.
TEST_F(ButtonTest, TheFirstAmpersandMarksTheHotkeyAndIsRemoved)
{
    struct Case {
        std::string caption;
        std::string title;
        std::uint16_t hotkey;
    };
    const std::vector<Case> cases = {
        {"#1", "#1", 0},
        {"&Open", "Open", 'O'},
        {"Sa&ve & quit", "Save & quit", 'v'},
        {"a&&b", "a&b", '&'},
        {"End&", "End", 0},
        {"", "", 0},
    };
    for (const Case& c : cases) {
        Button b(0, 0, 40, 40, 2, c.caption, 7);
        EXPECT_EQ(b.title.view(), c.title) << c.caption;
        EXPECT_EQ(b.hotkey, c.hotkey) << c.caption;
    }
}

TEST_F(ButtonTest, LooksRaisedSunkenActiveAndInactive)
{
    auto dialog = ShownDialog();
    Button* b = AddButton(*dialog, 20, 20, 80, 60, "#1", 2);
    const Rect r = b->bounds;

    // Raised: white light edges at the top and left, dark grey at the bottom
    // and right, inside the black outline.
    b->Draw();
    // The edges are sampled 10 pixels along from a corner, clear of where the light and dark sides
    // meet.
    EXPECT_EQ(Pixel(r.x1, r.y1 + 10), 0);
    EXPECT_EQ(Pixel(r.x1 + 1, r.y1 + 10), 15);
    EXPECT_EQ(Pixel(r.x2 - 1, r.y1 + 10), 8);
    EXPECT_EQ(Pixel(r.x1 + 10, r.y2 - 1), 8);
    EXPECT_EQ(CaptionColours(*b), std::set<int>{8});

    b->DrawTitle(false);
    EXPECT_EQ(CaptionColours(*b), std::set<int>{15});
    EXPECT_EQ(b->captionColor, 8) << "the inactive look lasts one draw";

    // Sunken swaps the two edge colours, so the left side turns dark and the right side light.
    b->DrawPressed();
    EXPECT_EQ(Pixel(r.x1 + 1, r.y1 + 10), 8);
    EXPECT_EQ(Pixel(r.x2 - 1, r.y1 + 10), 15);
    EXPECT_EQ(CaptionColours(*b), std::set<int>{0});

    // Getting 8 alone shows that the black sunken caption was wiped before the new one was drawn.
    b->DrawTitle(true);
    EXPECT_EQ(CaptionColours(*b), std::set<int>{8});
}

TEST_F(ButtonTest, ACaptionIsCutToTheRoomOfItsButton)
{
    // 40 pixels hold 40 / 7 - 2 = 3 "M" widths of caption with a bevel of 2.
    auto dialog = ShownDialog();
    Button* longer = AddButton(*dialog, 0, 0, 40, 40, "ABCDEF", 2);
    Button* shorter = AddButton(*dialog, 50, 0, 90, 40, "ABC", 2);
    Button* none = AddButton(*dialog, 100, 0, 140, 40, "ABC", 5);  // 5 - 5 leaves no room
    // Inserting a later button leaves the earlier ones inactive; the plain draw gives all three
    // the active look.
    for (Button* b : {longer, shorter, none}) b->Draw();

    // The two buttons have equal sizes, so each pixel of the first must match the one dx = 50 to
    // its right.
    const int dx = shorter->bounds.x1 - longer->bounds.x1;
    for (int y = longer->bounds.y1; y <= longer->bounds.y2; ++y)
        for (int x = longer->bounds.x1; x <= longer->bounds.x2; ++x)
            ASSERT_EQ(Pixel(x, y), Pixel(x + dx, y)) << "at " << x << ", " << y;
    EXPECT_TRUE(CaptionColours(*none).empty());
    EXPECT_EQ(longer->title.view(), "ABCDEF") << "only the drawn copy is cut";
}

TEST_F(ButtonTest, TheCaptionSitsAboveTheMiddleLineAndSinksFivePixelsWhenPressed)
{
    // Where each look puts its caption, from the button's top-left corner:
    // x = w div 2 - (characters x 7) div 2, y = h div 2 - 10 ("M" is 7 by 10),
    // and 5 pixels further right and down in the sunken look.
    enum class Look { raised, inactive, sunken };
    struct Case {
        const char* what;
        Rect given;
        std::int16_t depth;
        const char* caption;
        Look look;
        const char* drawn;  // the caption as it fits the button
        int dx, dy, colour;
    };
    // The first case is given 30 high but grows to 40, so dy = 20 - 10 = 10 and dx = 30 - 7 = 23.
    // For the cut caption dx = 25 - 17 + 5 = 13 and dy = 22 - 10 + 5 = 17.
    const std::vector<Case> cases = {
        {"the sample's #1", {100, 100, 160, 130}, 2, "#1", Look::raised, "#1", 23, 10, 8},
        {"#1 inactive", {100, 100, 160, 130}, 2, "#1", Look::inactive, "#1", 23, 10, 15},
        {"#1 pressed", {100, 100, 160, 130}, 2, "#1", Look::sunken, "#1", 28, 15, 0},
        {"the sample's #2", {100, 100, 160, 150}, 4, "#2", Look::raised, "#2", 23, 15, 8},
        // Narrow letters are still reckoned as "M" widths.
        {"odd sizes", {100, 100, 145, 141}, 1, "il", Look::raised, "il", 15, 10, 8},
        // 50 pixels hold 50 div 7 - 2 = 5 characters; 35 div 2 truncates.
        {"a cut caption", {100, 100, 150, 144}, 2, "ABCDEFGH", Look::sunken, "ABCDE", 13, 17, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        graph::ClearDevice();
        Button b(c.given.x1, c.given.y1, c.given.x2, c.given.y2, c.depth, c.caption, 7);
        // An owner starting at 0, 0 makes the given coordinates screen coordinates once Move has
        // placed the button.
        b.SetOwnerRect(Rect{0, 0, 639, 479});
        Event ev;
        ClearEvent(ev);
        b.Move(ev);
        if (c.look == Look::raised) b.Draw();
        else if (c.look == Look::inactive) b.DrawTitle(false);
        else b.DrawPressed();
        const int x1 = b.bounds.x1 + b.borderWidth + 1;
        const int y1 = b.bounds.y1 + b.borderWidth + 1;
        const int x2 = b.bounds.x2 - b.borderWidth - 1;
        const int y2 = b.bounds.y2 - b.borderWidth - 1;
        // The face inside the bevel is saved row by row before the bar below paints over it; the
        // comparison must walk it in the same order.
        std::vector<std::uint8_t> face;
        for (int y = y1; y <= y2; ++y)
            for (int x = x1; x <= x2; ++x) face.push_back(Pixel(x, y));

        // The same text drawn by the library itself at the expected place.
        graph::SetFillStyle(graph::SOLID_FILL, 7);
        graph::Bar(x1, y1, x2, y2);
        graph::SetTextStyle(graph::SMALL_FONT, graph::HORIZ_DIR, 5);
        graph::SetColor(c.colour);
        graph::OutTextXY(b.bounds.x1 + c.dx, b.bounds.y1 + c.dy, c.drawn);
        std::size_t i = 0;
        for (int y = y1; y <= y2; ++y)
            for (int x = x1; x <= x2; ++x, ++i) ASSERT_EQ(face[i], Pixel(x, y)) << "at " << x << ", " << y;
        // Two blank faces would also match, so this makes sure that something was drawn.
        EXPECT_NE(std::set<std::uint8_t>(face.begin(), face.end()), std::set<std::uint8_t>{7}) << "a caption shows";
    }
}

TEST_F(ButtonTest, PressedByALeftPressInsideItOrByEnter)
{
    auto dialog = ShownDialog();
    Button* b = AddButton(*dialog, 20, 20, 80, 60, "#1");
    // The bottom-left corner pixel still counts as inside, while one pixel past the right edge
    // does not.
    const Point inside{static_cast<std::int16_t>(b->bounds.x1), static_cast<std::int16_t>(b->bounds.y2)};
    const Point outside{static_cast<std::int16_t>(b->bounds.x2 + 1), static_cast<std::int16_t>(b->bounds.y1)};

    struct Case {
        const char* what;
        Event ev;
        bool pressed;
    };
    const std::vector<Case> cases = {
        {"press on its corner", Press(inside), true},
        {"press just outside", Press(outside), false},
        {"Enter, wherever the mouse is", Key(28, 13, true), true},
        {"Tab", Key(15, 9, true), false},
    };
    for (const Case& c : cases) {
        // Starting from the inactive look makes a press visible: the caption turns from 15 to 8,
        // and stays 15 without one.
        b->DrawTitle(false);
        // HandleEvent takes a reference it could change, so it gets a copy and the original serves
        // to check that the codes are left alone.
        Event ev = c.ev;
        const std::uint64_t start = Clock();
        b->HandleEvent(ev);
        // The pause runs on the machine's clock, so the elapsed time can be compared exactly.
        EXPECT_EQ(Clock() - start, c.pressed ? Button::pressMilliseconds : 0u) << c.what;
        EXPECT_EQ(ev.keyCode, c.ev.keyCode) << c.what;
        EXPECT_EQ(ev.mouseCode, c.ev.mouseCode) << c.what;
        // A press ends with the plain draw, which is the active look.
        EXPECT_EQ(CaptionColours(*b), (std::set<int>{c.pressed ? 8 : 15})) << c.what;
    }
}

TEST_F(ButtonTest, AButtonBeyondItsOwnerIsNeverDrawn)
{
    // Owner corner 100, 100 plus offset 50, 10 puts the button at 150, 110; its right edge at 250
    // passes the owner's 200, and bounds are neither cut nor shifted.
    Button b(50, 10, 150, 60, 2, "far", 7);
    b.SetOwnerRect(Rect{100, 100, 200, 200});
    Event ev;
    ClearEvent(ev);
    b.Move(ev);
    ASSERT_EQ(b.bounds, (Rect{150, 110, 250, 160}));

    b.Draw();
    b.DrawPressed();
    b.DrawTitle(false);
    // The screen starts black and the area reaches 10 pixels past the button, so a face or light
    // edge drawn by one of the three calls would show.
    EXPECT_EQ(ColoursIn(140, 100, 260, 170), std::set<int>{0});

    const std::uint64_t start = Clock();
    Event enter = Key(28, 13, true);
    b.HandleEvent(enter);
    EXPECT_EQ(Clock() - start, Button::pressMilliseconds) << "pressing it still pauses";

    // Placed inside the owner, the same button shows.
    b.SetOwnerRect(Rect{100, 100, 300, 200});
    // No second Move is needed: the owner's corner is unchanged, and the right edge at 250 now
    // fits within 300.
    b.Draw();
    EXPECT_EQ(Pixel(150, 110), 0);
    EXPECT_EQ(Pixel(151, 120), 15);
}

}  // namespace
}  // namespace controls_tests

}  // namespace kirra
