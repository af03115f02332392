/*
 * Checks the mouse cursor's picture pixel by pixel against the masks of the shape that was set.
 * The fixture paints a known pattern around the pointer, so the expected colour of a pixel can be
 * worked out from Background and the two masks. Screen gives the composed picture with or without
 * the cursor, and graph::GetPixel gives the framebuffer beneath it, which has to keep the pattern.
 */
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "input/Input.h"
#include "platform/Palette.h"
#include "platform/graph/Graph.h"
#include "tests/input/InputFixture.h"

namespace kirra {

namespace input_tests {
namespace {

// Holds the shape by reference, so an entry must name an object that lives as long as the table,
// as the shared shapes do.
struct ShapeCase {
    std::string_view name;
    const CursorShape& shape;
    std::int16_t hotX;
    std::int16_t hotY;
};

const ShapeCase shapeCases[] = {
    {"arrow", arrowCursor, 1, 1},        {"move", moveCursor, 7, 7},     {"sizeNWSE", sizeNWSECursor, 7, 7},
    {"sizeNESW", sizeNESWCursor, 7, 7},  {"sizeNS", sizeNSCursor, 7, 7}, {"sizeWE", sizeWECursor, 7, 7},
    // A hot spot off the diagonal tells the two hot-spot registers apart.
    {"arrow", arrowCursor, 3, 9},
};

constexpr int pointerX = 200;
constexpr int pointerY = 150;
constexpr int margin = 4;

// Every colour index next to every other, so that keeping, blackening,
// whitening and inverting a pixel all give different results.
int Background(int x, int y) { return (x * 3 + y * 5) % 16; }

class CursorShapeTest : public InputTest {
protected:
    void SetUp() override
    {
        StartGraphics();
        // A fatal assertion inside StartGraphics returns from that function alone, so SetUp has to
        // stop by itself before it draws without a graphics mode.
        if (HasFatalFailure()) return;
        // Covers 20 pixels on each side of the pointer, 41 x 41 in all: 16 for the farthest reach
        // of the box and 4 more to catch drawing outside it.
        for (int y = pointerY - 16 - margin; y <= pointerY + 16 + margin; ++y)
            for (int x = pointerX - 16 - margin; x <= pointerX + 16 + margin; ++x)
                graph::PutPixel(x, y, Background(x, y));
        InitGraphicsMouse(arrowCursor, 1, 1);
        SetMousePos(pointerX, pointerY);
    }

    std::vector<std::uint8_t> Screen(bool withCursor)
    {
        std::vector<std::uint8_t> out(static_cast<std::size_t>(pc::screenWidth) * pc::screenHeight);
        Pc().ComposeScreen(out, withCursor);
        return out;
    }

    static std::uint8_t At(const std::vector<std::uint8_t>& screen, int x, int y)
    {
        return screen[static_cast<std::size_t>(y) * pc::screenWidth + static_cast<std::size_t>(x)];
    }
};

// The driver ANDs the screen with the screen mask and XORs the cursor mask,
// with the hot spot on the pointer; nothing outside the 16 x 16 box changes.
TEST_F(CursorShapeTest, EachShapeIsDrawnFromItsMasksAtItsHotSpot)
{
    for (const ShapeCase& c : shapeCases) {
        SCOPED_TRACE(std::string(c.name) + " with hot spot " + std::to_string(c.hotX) + ", " + std::to_string(c.hotY));
        SetMouseCursor(c.shape, c.hotX, c.hotY);
        EXPECT_EQ(CurrentCursorName(), c.name);
        ShowMouse();
        const auto screen = Screen(true);
        // For the arrow with hot spot 3, 9 the box starts at 197, 141. Mixing up the two values
        // would start it at 191, 147.
        const int left = pointerX - c.hotX;
        const int top = pointerY - c.hotY;
        int mismatches = 0;
        for (int y = pointerY - 16 - margin; y <= pointerY + 16 + margin; ++y) {
            for (int x = pointerX - 16 - margin; x <= pointerX + 16 + margin; ++x) {
                int expected = Background(x, y);
                const int col = x - left;
                const int row = y - top;
                if (col >= 0 && col < 16 && row >= 0 && row < 16) {
                    // The top bit is the leftmost column, so column 0 tests 0x8000 and column 15
                    // tests 1.
                    const unsigned bit = 0x8000u >> col;
                    const auto r = static_cast<std::size_t>(row);
                    // The order matters: the AND clears first, then the XOR inverts. A background
                    // of 6 stays 6 with mask bits 1 and 0, turns 0 with 0 and 0, 15 with 0 and 1,
                    // and 9 with 1 and 1.
                    if ((c.shape.screenMask[r] & bit) == 0) expected = 0;
                    if ((c.shape.cursorMask[r] & bit) != 0) expected ^= 15;
                }
                // Details are printed for the first five wrong pixels only, but the counter goes
                // on, so the check after the loops reports the full number.
                if (At(screen, x, y) != expected && ++mismatches <= 5)
                    ADD_FAILURE() << "pixel (" << x << ", " << y << ") is " << int{At(screen, x, y)}
                                  << ", the masks give " << expected;
            }
        }
        EXPECT_EQ(mismatches, 0);
        // Pairs with ShowMouse above, so that each pass begins with the cursor hidden.
        HideMouse();
    }
}

TEST_F(CursorShapeTest, TheCursorNeverReachesTheFramebuffer)
{
    SetMouseCursor(moveCursor, 7, 7);
    ShowMouse();
    const auto without = Screen(false);
    for (int y = pointerY - 16; y <= pointerY + 16; ++y) {
        for (int x = pointerX - 16; x <= pointerX + 16; ++x) {
            // GetPixel reads the framebuffer while the cursor is shown, and the composed picture
            // without the cursor must agree with it.
            ASSERT_EQ(graph::GetPixel(x, y), Background(x, y)) << x << ", " << y;
            ASSERT_EQ(At(without, x, y), Background(x, y)) << x << ", " << y;
        }
    }
}

TEST_F(CursorShapeTest, ShapesThatAreNotTheSixAreNamedOther)
{
    CursorShape changed = sizeWECursor;
    // Flips a single bit of one row, the smallest change that makes it a different shape. The
    // untouched copy below keeps its name, so shapes are told apart by content and not by address.
    changed.cursorMask[5] ^= 1;
    SetMouseCursor(changed, 7, 7);
    EXPECT_EQ(CurrentCursorName(), "other");
    const CursorShape copy = sizeNSCursor;
    SetMouseCursor(copy, 7, 7);
    EXPECT_EQ(CurrentCursorName(), "sizeNS") << "a copy of a shape is still that shape";
    InitGraphicsMouse(sizeNESWCursor, 7, 7);
    EXPECT_EQ(CurrentCursorName(), "sizeNESW");
}

}  // namespace
}  // namespace input_tests

}  // namespace kirra
