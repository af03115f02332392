#include <vector>

#include "controls/TextWindow.h"
#include "tests/controls/ControlsFixture.h"

namespace kirra {

namespace controls_tests {
namespace {

class TextWindowTest : public ControlsTest {
protected:
    // The sample's text window, drawn: client (208, 128, 292, 292), cells
    // 7 pixels wide ("M" in the small font) on lines 13 pixels apart.
    void SetUp() override
    {
        ControlsTest::SetUp();
        window = std::unique_ptr<TextWindow>(new TextWindow(200, 100, 300, 300, 3, "Type in this Window when focused"));
        window->Draw();
    }

    void Type(char c) const
    {
        Event ev = Key(30, static_cast<std::uint8_t>(c), true);
        window->HandleEvent(ev);
    }

    std::unique_ptr<TextWindow> window;
};

TEST_F(TextWindowTest, StartsWhiteOnBlackAtTheClientCorner)
{
    ASSERT_EQ(window->client, (Rect{208, 128, 292, 292}));
    EXPECT_EQ(window->textColor, 15);
    EXPECT_EQ(window->backColor, 0);
    EXPECT_EQ(window->clientColor, 0);
    EXPECT_EQ(ColoursIn(209, 129, 291, 291), std::set<int>{0});
}

TEST_F(TextWindowTest, CharactersAdvanceWrapAndReturnToTheTopLeftCorner)
{
    struct Step {
        int typed;  // characters typed so far
        std::int16_t x, y;
    };
    // A line holds 11 characters from x = 215, then 12 from the left edge;
    // twelve lines fit above y = 292 - 13.
    const std::vector<Step> steps = {
        {1, 215, 128}, {11, 285, 128}, {12, 208, 141}, {13, 215, 141},
        {23, 285, 141}, {24, 208, 154}, {143, 285, 271}, {144, 208, 128}, {145, 215, 128},
    };
    int typed = 0;
    for (const Step& s : steps) {
        while (typed < s.typed) {
            Type('M');
            ++typed;
        }
        EXPECT_EQ(window->cursorX, s.x) << "after " << typed;
        EXPECT_EQ(window->cursorY, s.y) << "after " << typed;
    }
}

TEST_F(TextWindowTest, TheFirstCharacterIsDrawnOneCellInInItsOwnColours)
{
    window->SetTextColor(14);
    window->SetBackColor(1);
    Type('W');
    // The cell's background runs from 2 rows below the line top to the
    // line's bottom; the character lies in the cell right of the first one.
    EXPECT_EQ(ColoursIn(215, 130, 221, 141), (std::set<int>{1, 14}));
    EXPECT_EQ(ColoursIn(208, 128, 214, 141), std::set<int>{0});
    // Nothing of the background beyond the cell: not in the two rows at the
    // line's top, not below the line, not right of the cell.
    for (const auto& outside :
         {ColoursIn(215, 128, 221, 129), ColoursIn(215, 142, 221, 143), ColoursIn(222, 128, 228, 143)})
        EXPECT_EQ(outside.count(1), 0u);
    EXPECT_EQ(window->clientColor, 1) << "the next draw paints the client in the background colour";

    const int colour = graph::GetColor();
    graph::TextSettingsType text{};
    graph::GetTextSettings(text);
    Type('W');
    graph::TextSettingsType after{};
    graph::GetTextSettings(after);
    EXPECT_EQ(graph::GetColor(), colour);
    EXPECT_EQ(after.font, text.font);
    EXPECT_EQ(after.charSize, text.charSize);
}

TEST_F(TextWindowTest, KeysThatAreNotPrintableAndMouseEventsDrawNothing)
{
    Type('a');
    const Point cursor{window->cursorX, window->cursorY};
    for (Event ev : {Key(72, 224, false), Key(59, 0, false), Press(Point{250, 250})}) {
        window->HandleEvent(ev);
        EXPECT_EQ((Point{window->cursorX, window->cursorY}), cursor);
    }
    EXPECT_EQ(ColoursIn(222, 129, 291, 291), std::set<int>{0});
}

TEST_F(TextWindowTest, AfterAMoveTheCursorIsClampedIntoTheNewClientArea)
{
    for (int i = 0; i < 30; ++i) Type('x');  // now on the third line, near its middle
    window->SetBounds(Rect{400, 300, 500, 400});
    window->Draw();
    ASSERT_EQ(window->client, (Rect{408, 328, 492, 392}));
    Type('y');
    // Clamped to (408, 328), then one cell to the right.
    EXPECT_EQ(window->cursorX, 415);
    EXPECT_EQ(window->cursorY, 328);

    window->SetBounds(Rect{0, 0, 100, 60});
    window->Draw();
    Type('z');
    // Clamped to the client's bottom-right corner: the advance wraps, and
    // the line below does not fit, so writing starts at the top-left corner.
    EXPECT_EQ(window->cursorX, window->client.x1);
    EXPECT_EQ(window->cursorY, window->client.y1);
}

}  // namespace
}  // namespace controls_tests

}  // namespace kirra
