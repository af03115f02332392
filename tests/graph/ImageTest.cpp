#include <algorithm>
#include <climits>
#include <memory>
#include <string>
#include <vector>

#include <hwy/targets.h>

#include "tests/graph/GraphFixture.h"

namespace kirra {

namespace graph_test {
namespace {

using namespace graph;

class ImageTest : public GraphTest {
protected:
    // A buffer of ImageSize bytes followed by guard bytes that must survive.
    struct Block {
        std::vector<std::uint8_t> bytes;
        std::size_t size;
    };
    static constexpr std::uint8_t guard = 0xA5;

    static Block Take(int x1, int y1, int x2, int y2)
    {
        Block b;
        b.size = ImageSize(x1, y1, x2, y2);
        b.bytes.assign(b.size + 16, guard);
        GetImage(x1, y1, x2, y2, b.bytes.data());
        return b;
    }

    static void ExpectGuardIntact(const Block& b)
    {
        for (std::size_t i = b.size; i < b.bytes.size(); ++i) EXPECT_EQ(b.bytes[i], guard) << "byte " << i;
    }
};

TEST_F(ImageTest, SizesFollowTheFourPlaneLayout)
{
    struct Case {
        int x1, y1, x2, y2;
        unsigned size;
    };
    const Case cases[] = {
        {0, 0, 0, 0, 10},          {0, 0, 7, 0, 10},      {0, 0, 8, 0, 14},         {7, 0, 0, 0, 10},
        {0, 0, 9, 2, 30},          {5, 5, 4, 4, 14},      {0, 0, 639, 203, 65286},  {0, 0, 639, 204, 0xFFFF},
        {0, 0, 639, 479, 0xFFFF},  {-5, -5, 2, -5, 10},   {-32768, -32768, 32767, 32767, 0xFFFF},
        // Sides whose product passes any integer: still "too large".
        {INT_MIN, INT_MIN, INT_MAX, INT_MAX, 0xFFFF}, {INT_MAX, INT_MAX, INT_MIN, INT_MIN, 0xFFFF},
        {INT_MIN, 0, INT_MAX, 0, 0xFFFF},             {0, INT_MIN, 0, INT_MAX, 0xFFFF},
        {INT_MIN, INT_MIN, INT_MIN, INT_MIN, 10},     {INT_MAX, 0, INT_MAX - 7, 0, 10},
        // Few bytes, but wider or higher than the header's words hold.
        {0, 0, 65535, 0, 32774},                      {0, 0, 65536, 0, 0xFFFF},
        {0, 0, 0, 65536, 0xFFFF},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ImageSize(c.x1, c.y1, c.x2, c.y2), c.size) << c.x1 << "," << c.y1 << " - " << c.x2 << "," << c.y2;
    }
}

TEST_F(ImageTest, GetImageWritesItsSizeExactlyWithTheHeaderFirst)
{
    Scribble();
    for (const auto& [w, h] : {std::pair{10, 3}, {1, 1}, {8, 2}, {9, 7}, {640, 203}, {17, 479}}) {
        SCOPED_TRACE(testing::Message() << w << " x " << h);
        const Block b = Take(0, 0, w - 1, h - 1);
        EXPECT_EQ(b.bytes[0] | (b.bytes[1] << 8), w - 1);
        EXPECT_EQ(b.bytes[2] | (b.bytes[3] << 8), h - 1);
        ExpectGuardIntact(b);
        EXPECT_EQ(b.bytes[b.size - 2], 0);  // The reserved word closes the block.
        EXPECT_EQ(b.bytes[b.size - 1], 0);
    }
    // The planes of a row, intensity first, leftmost pixel in the top bit.
    ClearDevice();
    PutPixel(0, 0, 0x9);  // Intensity and blue.
    PutPixel(9, 0, 0x6);  // Red and green.
    const Block b = Take(0, 0, 9, 0);
    const std::vector<std::uint8_t> expected = {9, 0, 0, 0, 0x80, 0x00, 0x00, 0x40, 0x00, 0x40,
                                                0x80, 0x00, 0, 0};
    EXPECT_EQ(std::vector<std::uint8_t>(b.bytes.begin(), b.bytes.begin() + 14), expected);
}

// Each operator combines the block with the screen pixel by pixel; putting
// a block back where it came from with COPY_PUT restores it exactly.
TEST_F(ImageTest, PutImageOperators)
{
    Scribble();
    const Block source = Take(3, 7, 44, 28);  // 42 x 22, not a multiple of 8.
    const auto original = Screen();
    struct Case {
        int op;
        int (*combine)(int screen, int image);
    };
    const Case cases[] = {
        {COPY_PUT, [](int, int i) { return i; }},
        {XOR_PUT, [](int s, int i) { return s ^ i; }},
        {OR_PUT, [](int s, int i) { return s | i; }},
        {AND_PUT, [](int s, int i) { return s & i; }},
        {NOT_PUT, [](int, int i) { return ~i & 15; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.op);
        Scribble();
        for (int y = 300; y < 330; ++y) {
            for (int x = 200; x < 260; ++x) PutPixel(x, y, (x ^ y) & 15);
        }
        const auto before = Screen();
        PutImage(201, 303, source.bytes.data(), c.op);
        const auto after = Screen();
        for (int y = 0; y < pc::screenHeight; ++y) {
            for (int x = 0; x < pc::screenWidth; ++x) {
                const std::size_t i = static_cast<std::size_t>(y) * 640 + static_cast<std::size_t>(x);
                const bool inside = x >= 201 && x < 201 + 42 && y >= 303 && y < 303 + 22;
                const int image = inside ? original[static_cast<std::size_t>(y - 303 + 7) * 640 +
                                                    static_cast<std::size_t>(x - 201 + 3)]
                                         : 0;
                ASSERT_EQ(after[i], inside ? c.combine(before[i], image) : before[i]) << x << "," << y;
            }
        }
    }
    Scribble();
    const auto screen = Screen();
    const Block whole = Take(100, 100, 200, 150);
    SetFillStyle(SOLID_FILL, RED);
    Bar(100, 100, 200, 150);
    PutImage(100, 100, whole.bytes.data(), COPY_PUT);
    EXPECT_EQ(Screen(), screen);
    PutImage(100, 100, whole.bytes.data(), 5);
    EXPECT_EQ(GraphResult(), grError);
    EXPECT_EQ(Screen(), screen);
}

// GetImage reads the screen regardless of the viewport's clipping and reads
// 0 off the screen; PutImage clips each pixel to the viewport (when clipping
// is on) and the screen.
TEST_F(ImageTest, PartlyOffScreenOrOutsideTheViewport)
{
    Scribble();
    const auto original = Screen();
    SetViewPort(100, 100, 199, 199, true);
    const Block b = Take(-110, -105, 9, 4);  // Absolute -10..109 x -5..104.
    ExpectGuardIntact(b);

    ClearDevice();
    SetViewPort(0, 0, 639, 479, true);
    PutImage(-10, -5, b.bytes.data(), COPY_PUT);  // Back where it came from.
    const auto back = Screen();
    for (int y = 0; y < pc::screenHeight; ++y) {
        for (int x = 0; x < pc::screenWidth; ++x) {
            const std::size_t i = static_cast<std::size_t>(y) * 640 + static_cast<std::size_t>(x);
            const bool inside = x <= 109 && y <= 104;
            ASSERT_EQ(back[i], inside ? original[i] : 0) << x << "," << y;
        }
    }
    // The off-screen part was read as 0: put to the right, those pixels are 0.
    ClearDevice();
    Scribble();
    PutImage(300, 300, b.bytes.data(), COPY_PUT);
    EXPECT_EQ(At(300, 300), 0);
    EXPECT_EQ(At(309, 304), 0);
    EXPECT_EQ(At(310, 305), original[0]);

    // Clipped to a viewport, and to the screen at the bottom-right.
    Scribble();
    const auto before = Screen();
    SetViewPort(320, 400, 629, 469, true);
    PutImage(-50, 20, b.bytes.data(), XOR_PUT);
    PutImage(300, 50, b.bytes.data(), COPY_PUT);
    SetViewPort(0, 0, 639, 479, false);
    PutImage(600, 450, b.bytes.data(), COPY_PUT);
    const auto after = Screen();
    for (int y = 0; y < pc::screenHeight; ++y) {
        for (int x = 0; x < pc::screenWidth; ++x) {
            const std::size_t i = static_cast<std::size_t>(y) * 640 + static_cast<std::size_t>(x);
            const bool viewport = x >= 320 && x <= 629 && y >= 400 && y <= 469;
            const bool last = x >= 600 && y >= 450;
            if (!viewport && !last) {
                ASSERT_EQ(after[i], before[i]) << x << "," << y;
            }
        }
    }
    // The block's pixel (39, 29) came from the screen's (29, 24).
    EXPECT_EQ(At(639, 479), original[24 * 640 + 29]);
}

TEST_F(ImageTest, BlocksTooLargeForTheirSizeAreRefused)
{
    struct Corners {
        int x1, y1, x2, y2;
    };
    for (const Corners& c : {Corners{0, 0, 639, 479}, {INT_MIN, INT_MIN, INT_MAX, INT_MAX},
                             {INT_MAX, INT_MIN, INT_MIN, INT_MAX}, {0, 0, 65536, 0}, {-40000, 7, 40000, 7},
                             {3, 0, 3, 65536}}) {
        SCOPED_TRACE(testing::Message() << c.x1 << "," << c.y1 << " - " << c.x2 << "," << c.y2);
        std::vector<std::uint8_t> buffer(16, guard);
        GetImage(c.x1, c.y1, c.x2, c.y2, buffer.data());
        EXPECT_EQ(GraphResult(), grError);
        for (const std::uint8_t byte : buffer) EXPECT_EQ(byte, guard);
    }
    GetImage(0, 0, 5, 5, nullptr);
    EXPECT_EQ(GraphResult(), grError);
}

// The vector paths read and write blocks of rows a whole vector at a time;
// near the end of the image and of the screen they read and write only the
// image's bytes and the block's pixels. Each image here lives in a heap
// block of exactly its size, so that the sanitizers see any byte past it,
// and the round trip must give back the screen and the same bytes.
TEST_F(ImageTest, BlocksAtTheEndsOfTheImageAndTheScreenTouchOnlyTheirOwnBytes)
{
    for (const std::int64_t target : hwy::SupportedAndGeneratedTargets()) {
        SCOPED_TRACE(hwy::TargetName(target));
        hwy::SetSupportedTargetsForTest(target);
        for (const int w : {1, 8, 9, 16, 17, 31, 33, 57, 64, 81, 96, 127, 129, 200, 640}) {
            for (const int h : {1, 2, 3, 4, 5, 111}) {
                // The screen's top-left and bottom-right corners.
                for (const auto& [x, y] : {std::pair{0, 0}, {640 - w, 480 - h}}) {
                    SCOPED_TRACE(std::to_string(w) + " x " + std::to_string(h) + " at " + std::to_string(x) + "," +
                                 std::to_string(y));
                    Scribble();
                    const auto screen = Screen();
                    const unsigned size = ImageSize(x, y, x + w - 1, y + h - 1);
                    const auto image = std::make_unique<std::uint8_t[]>(size);
                    GetImage(x, y, x + w - 1, y + h - 1, image.get());
                    for (const int op : {XOR_PUT, XOR_PUT, COPY_PUT}) PutImage(x, y, image.get(), op);
                    ASSERT_EQ(Screen(), screen);
                    const auto again = std::make_unique<std::uint8_t[]>(size);
                    GetImage(x, y, x + w - 1, y + h - 1, again.get());
                    ASSERT_TRUE(std::equal(image.get(), image.get() + size, again.get()));
                }
            }
        }
    }
    hwy::SetSupportedTargetsForTest(0);
}

}  // namespace
}  // namespace graph_test

}  // namespace kirra
