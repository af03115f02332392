/*
 * Converts rectangles of a patterned screen to 32-bit pixels at several scales and compares each
 * output pixel with one worked out directly from the pattern and the colours. The output buffer is
 * larger than the picture and filled beforehand with a marker, so a write outside the area shows
 * up as a mismatch. Each case runs on the scalar path and on the one chosen as best.
 */
#include "hosts/sdl/ScreenScaler.h"

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/Palette.h"

namespace kirra {

namespace {

using hosts::ScreenScaler;

// Cannot be mistaken for a converted pixel: the test colours all have 0xFF as their top byte.
constexpr std::uint32_t untouched = 0xDEADBEEF;

std::array<std::uint32_t, 16> TestColours()
{
    std::array<std::uint32_t, 16> colours{};
    for (std::uint32_t i = 0; i < 16; ++i) colours[i] = 0xFF000000u | (i * 0x111111u);
    return colours;
}

// A screen where every pixel's index follows from its place, with stray high
// bits set on some, as a framebuffer byte may carry.
std::vector<std::uint8_t> PatternScreen()
{
    // Neighbours in a row differ by 7 modulo 16, so a shifted read shows. At x = 5, y = 0 the byte
    // is 3 | 0x30 = 0x33, which must still select colour 3.
    std::vector<std::uint8_t> screen(static_cast<std::size_t>(pc::screenWidth) * pc::screenHeight);
    for (int y = 0; y < pc::screenHeight; ++y)
        for (int x = 0; x < pc::screenWidth; ++x)
            screen[static_cast<std::size_t>(y) * pc::screenWidth + x] =
                static_cast<std::uint8_t>((x * 7 + y * 3) % 16 | ((x + y) % 5 == 0 ? 0x30 : 0));
    return screen;
}

TEST(ScreenScaler, EachScreenPixelOfTheAreaBecomesASquareAndNothingAroundItIsWritten)
{
    struct Case {
        pc::DirtyRect area;
        int scale;
    };
    // Corners are inclusive: {5, 7, 5, 7} is a single pixel, and {1, 1, 17, 17} at scale 2 is 34
    // pixels wide.
    const Case cases[] = {
        {{0, 0, 639, 479}, 1},  {{5, 7, 5, 7}, 1},     {{3, 2, 20, 9}, 1},   {{621, 470, 639, 479}, 2},
        {{1, 1, 17, 17}, 2},    {{100, 50, 102, 60}, 3}, {{0, 0, 15, 15}, 4},
    };
    const std::vector<std::uint8_t> screen = PatternScreen();
    const auto colours = TestColours();
    for (const hosts::PixelConverter::Path path : {hosts::PixelConverter::Path::scalar, hosts::PixelConverter::Best()})
    for (const Case& c : cases) {
        const ScreenScaler scaler(colours, path);
        SCOPED_TRACE(std::to_string(c.area.x1) + "," + std::to_string(c.area.y1) + " scale " +
                     std::to_string(c.scale) + (path == hosts::PixelConverter::Path::scalar ? " scalar" : " best"));
        const int width = (c.area.x2 - c.area.x1 + 1) * c.scale;
        const int height = (c.area.y2 - c.area.y1 + 1) * c.scale;
        // Two spare pixels at the end of every row and a spare row below.
        const int stride = width + 2;
        std::vector<std::uint32_t> out(static_cast<std::size_t>(stride) * (height + 1), untouched);
        // The last argument is the row pitch in bytes, while stride counts pixels.
        scaler.Convert(screen, c.area, c.scale, reinterpret_cast<std::uint8_t*>(out.data()),
                       stride * static_cast<int>(sizeof(std::uint32_t)));
        int wrong = 0;
        // Runs one row past the picture and over the full stride, so the spare pixels are checked
        // too.
        for (int oy = 0; oy <= height; ++oy) {
            for (int ox = 0; ox < stride; ++ox) {
                std::uint32_t expected = untouched;
                if (ox < width && oy < height) {
                    // Integer division undoes the scaling: with x1 = 100 and scale 3, output
                    // columns 3 to 5 all come from screen column 101.
                    const int sx = c.area.x1 + ox / c.scale;
                    const int sy = c.area.y1 + oy / c.scale;
                    expected = colours[screen[static_cast<std::size_t>(sy) * pc::screenWidth + sx] & 0x0F];
                }
                if (out[static_cast<std::size_t>(oy) * stride + ox] != expected) ++wrong;
            }
        }
        EXPECT_EQ(wrong, 0);
    }
}

}  // namespace

}  // namespace kirra
