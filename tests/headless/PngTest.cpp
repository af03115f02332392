/*
 * Writes PNG files through hosts::PngWriter and reads them back with PngImage, so the writer is
 * checked against libpng's view of the file. The first two tests hand Write a plain pixel buffer.
 * The screenshot tests draw on a ScriptedMachine inside Run, call WriteScreen there while the
 * graphics state is live, and compare the files after Run has returned.
 */
#include <cstdint>
#include <filesystem>
#include <vector>

#include <gtest/gtest.h>
#include <png.h>

#include "hosts/headless/PngWriter.h"
#include "platform/Interrupts.h"
#include "platform/Palette.h"
#include "platform/graph/Graph.h"
#include "tests/headless/PngReader.h"
#include "tests/headless/TempDir.h"
#include "tests/support/ScriptedMachine.h"

namespace kirra {

namespace headless_tests {
namespace {

TEST(Png, RoundTripKeepsSizePaletteAndEveryIndex)
{
    TempDir dir;
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(pc::screenWidth) * pc::screenHeight);
    // Each step right adds 7 and each new row adds 1 more: pixel 0 is 0, pixel 1 is 7, and pixel
    // 640, the first of row 1, is (4480 + 1) % 16 = 1. A row written at the wrong place therefore
    // shows as well.
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        // Neighbouring pixels differ, so a swapped nibble order shows.
        pixels[i] = static_cast<std::uint8_t>((i * 7 + i / pc::screenWidth) % 16);
    }
    const std::string path = dir.Path("pattern.png");
    ASSERT_EQ(hosts::PngWriter::Write(path, pixels, pc::screenWidth, pc::screenHeight), "");

    const PngImage image = PngImage::Read(path);
    ASSERT_TRUE(image.ok) << image.error;
    EXPECT_EQ(image.width, 640U);
    EXPECT_EQ(image.height, 480U);
    EXPECT_EQ(image.colorType, PNG_COLOR_TYPE_PALETTE);
    // Either depth will do, because the reader unpacks indices to a byte each before they are
    // compared.
    EXPECT_TRUE(image.bitDepth == 4 || image.bitDepth == 8) << image.bitDepth;
    std::vector<std::uint8_t> palette;
    for (const auto& c : pc::vgaPalette) palette.insert(palette.end(), {c.r, c.g, c.b});
    EXPECT_EQ(image.palette, palette);
    EXPECT_EQ(image.pixels, pixels);
}

TEST(Png, AFailedWriteSaysWhyAndLeavesNoFile)
{
    TempDir dir;
    // Sixteen pixels fit 4 x 4 exactly, so the first write can fail only on its missing folder.
    // The last one asks for 5 x 4, which needs 20 pixels, and has to be refused for its size.
    const std::vector<std::uint8_t> pixels(16, 1);
    const std::string path = dir.Path("no-such-folder/x.png");
    EXPECT_NE(hosts::PngWriter::Write(path, pixels, 4, 4), "");
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_NE(hosts::PngWriter::Write(dir.Path("short.png"), pixels, 5, 4), "");
}

TEST(Png, ScreenshotShowsTheCursorOnlyWhenAskedAndNeverTouchesTheFramebuffer)
{
    TempDir dir;
    testing_support::ScriptedMachine pc;
    std::vector<int> frame;
    pc.Run([&] {
        pc.BootGraphics();
        graph::SetFillStyle(graph::SOLID_FILL, graph::BLUE);
        graph::Bar(0, 0, 639, 479);
        pc::Registers regs;
        // These are calls to the mouse driver on interrupt 33h: function 0 resets it, 4 moves the
        // pointer to cx, dx, and 1 shows the cursor. The reset comes first because it also hides
        // the cursor and recentres the pointer.
        regs.ax = 0;
        pc::Intr(0x33, regs);
        regs = {};
        regs.ax = 4;
        regs.cx = 100;
        regs.dx = 100;
        pc::Intr(0x33, regs);
        regs = {};
        regs.ax = 1;
        pc::Intr(0x33, regs);
        // Read while the cursor is shown, so a cursor drawn into the framebuffer would make this
        // copy differ from the plain blue the bar left.
        for (int y = 0; y < 480; ++y) {
            for (int x = 0; x < 640; ++x) frame.push_back(graph::GetPixel(x, y));
        }
        // Inside the run: its end resets the driver, which hides the cursor.
        EXPECT_EQ(hosts::PngWriter::WriteScreen(dir.Path("with.png"), pc.machine, true), "");
        EXPECT_EQ(hosts::PngWriter::WriteScreen(dir.Path("without.png"), pc.machine, false), "");
    });
    const PngImage with = PngImage::Read(dir.Path("with.png"));
    const PngImage without = PngImage::Read(dir.Path("without.png"));
    ASSERT_TRUE(with.ok && without.ok);
    EXPECT_EQ(std::vector<int>(without.pixels.begin(), without.pixels.end()), frame);
    int differing = 0;
    for (std::size_t i = 0; i < with.pixels.size(); ++i) {
        if (with.pixels[i] != without.pixels[i]) {
            ++differing;
            // The cursor lies within 16 pixels of the pointer.
            const auto x = static_cast<int>(i % 640);
            // Index 54500, for example, is row 85, column 100. The bounds 84 and 116 are 100 - 16
            // and 100 + 16, the upper one excluded.
            const auto y = static_cast<int>(i / 640);
            EXPECT_TRUE(x >= 84 && x < 116 && y >= 84 && y < 116) << x << "," << y;
        }
    }
    // Without this, a cursor that was never drawn would pass the loop above.
    EXPECT_GT(differing, 0);
}

// A screenshot keeps the pixel values and carries the colours they show
// now, and names the mode and the page shown.
TEST(Png, ScreenshotCarriesThePaletteInForceTheModeAndThePage)
{
    TempDir dir;
    testing_support::ScriptedMachine pc;
    std::vector<int> frame;
    pc.Run([&] {
        pc.BootGraphics();
        graph::SetGraphMode(graph::VGAMED);
        graph::SetFillStyle(graph::SOLID_FILL, graph::BROWN);
        graph::Bar(0, 0, 99, 99);
        // Drawing moves to page 1 while page 0 stays on show, so the first screenshot must follow
        // the visual page and not the active one.
        graph::SetActivePage(1);
        graph::SetFillStyle(graph::SOLID_FILL, graph::BLUE);
        graph::Bar(0, 0, 639, 349);
        // Both colour changes come before either screenshot, so the two files must carry the same
        // palette although they show different pages.
        graph::SetPalette(graph::BLUE, graph::EGA_YELLOW);
        graph::SetRGBPalette(graph::EGA_BROWN, 0, 0x80, 0xFF);
        EXPECT_EQ(hosts::PngWriter::WriteScreen(dir.Path("page0.png"), pc.machine, false), "");
        graph::SetVisualPage(1);
        EXPECT_EQ(hosts::PngWriter::WriteScreen(dir.Path("page1.png"), pc.machine, false), "");
    });
    const PngImage page0 = PngImage::Read(dir.Path("page0.png"));
    const PngImage page1 = PngImage::Read(dir.Path("page1.png"));
    ASSERT_TRUE(page0.ok && page1.ok);
    std::vector<std::uint8_t> palette;
    for (const auto& c : pc::vgaPalette) palette.insert(palette.end(), {c.r, c.g, c.b});
    // Starts from the default colours and replaces two entries, three bytes each. Blue now shows
    // bright yellow, FF FF 55, and brown shows the RGB value set above.
    palette[3 * graph::BLUE] = 0xFF;
    palette[3 * graph::BLUE + 1] = 0xFF;
    palette[3 * graph::BLUE + 2] = 0x55;
    palette[3 * graph::BROWN] = 0;
    palette[3 * graph::BROWN + 1] = 0x82;  // 0x80 keeps 6 bits, 32 of 63.
    palette[3 * graph::BROWN + 2] = 0xFF;
    EXPECT_EQ(page0.palette, palette);
    EXPECT_EQ(page1.palette, palette);
    // Column 50 lies inside the brown box on page 0 and column 150 outside it, where the page is
    // still 0. The same point on page 1 is blue, which tells the pages apart.
    EXPECT_EQ(page0.pixels[50 * 640 + 50], graph::BROWN);
    EXPECT_EQ(page0.pixels[50 * 640 + 150], 0);
    EXPECT_EQ(page1.pixels[50 * 640 + 50], graph::BLUE);
    EXPECT_EQ(page1.pixels[349 * 640], graph::BLUE);
    // The bar ends at row 349, the last of the mode. The image goes on below it, and those rows
    // hold index 0.
    EXPECT_EQ(page1.pixels[350 * 640], 0) << "below the mode's rows";
    using Texts = std::vector<std::pair<std::string, std::string>>;
    EXPECT_EQ(page0.texts, (Texts{{"Mode", "640 x 350 VGA"}, {"Page", "0"}}));
    EXPECT_EQ(page1.texts, (Texts{{"Mode", "640 x 350 VGA"}, {"Page", "1"}}));
}

}  // namespace
}  // namespace headless_tests

}  // namespace kirra
