/*
 * Checks the golden compare tool from outside, as a separate process judged by its exit code and
 * its printed text. Each test writes its input files into a fresh TempDir, hands two paths to
 * Compare and examines the returned Outcome. The expected exit codes are 0 for equal screens, 1
 * for a difference and 2 for an input that is no PNG.
 */
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "hosts/headless/PngWriter.h"
#include "platform/Palette.h"
#include "tests/headless/TempDir.h"

namespace kirra {
namespace headless_tests {
namespace {

constexpr int width = 64;
constexpr int height = 48;

struct Outcome {
    // Stays -1 when the pipe cannot be opened; a normal exit gives 0 to 255, so the two cannot be
    // confused.
    int code = -1;
    std::string said;
};

// Runs the compare tool as a script test runs it, its standard error read.
Outcome Compare(const std::string& expected, const std::string& actual)
{
    // The single quotes keep spaces in a path from splitting it, but a path must not itself
    // contain a single quote.
    const std::string command =
        std::string("'") + KIRRA_GOLDEN_COMPARE + "' '" + expected + "' '" + actual + "' 2>&1";
    Outcome outcome;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return outcome;
    std::array<char, 256> buffer{};
    while (std::fgets(buffer.data(), buffer.size(), pipe) != nullptr) outcome.said += buffer.data();
    const int status = pclose(pipe);
    // A tool ended by a signal has no exit code and yields -1, which no case expects.
    outcome.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return outcome;
}

TEST(GoldenCompare, TellsTheScreensAndPalettesApartAndWhereThePixelsDiffer)
{
    struct Change {
        int x1, y1, x2, y2;  // pixels set to colour 4, edges included; x1 < 0 for none
        int paletteEntry;    // an entry given another colour, -1 for none
    };
    struct Case {
        const char* name;
        Change change;
        int code;
        const char* said;
    };
    for (const Case& c : {
             Case{"the same screen", {-1, 0, 0, 0, -1}, 0, ""},
             Case{"one pixel", {5, 7, 5, 7, -1}, 1, "1 pixels differ, all in (5, 7)-(5, 7)\n"},
             Case{"a block", {10, 20, 19, 29, -1}, 1, "100 pixels differ, all in (10, 20)-(19, 29)\n"},
             Case{"every pixel", {0, 0, width - 1, height - 1, -1}, 1,
                  "3072 pixels differ, all in (0, 0)-(63, 47)\n"},
             Case{"the same pixels in another palette", {-1, 0, 0, 0, 1}, 1,
                  "palette entry 1 is 1,2,3 against 0,0,170\n"},
         }) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        // All pixels are colour 1, so setting any to 4 is a difference.
        const std::vector<std::uint8_t> screen(width * height, 1);
        ASSERT_EQ(hosts::PngWriter::Write(dir.Path("expected.png"), screen, width, height), "");
        std::vector<std::uint8_t> changed = screen;
        if (c.change.x1 >= 0) {
            for (int y = c.change.y1; y <= c.change.y2; ++y)
                for (int x = c.change.x1; x <= c.change.x2; ++x) changed[y * width + x] = 4;
        }
        hosts::PngWriter::ScreenFacts facts;
        if (c.change.paletteEntry >= 0) facts.colors[c.change.paletteEntry] = pc::Rgb{1, 2, 3};
        ASSERT_EQ(hosts::PngWriter::Write(dir.Path("actual.png"), changed, width, height, facts), "");
        const Outcome outcome = Compare(dir.Path("expected.png"), dir.Path("actual.png"));
        EXPECT_EQ(outcome.code, c.code);
        EXPECT_EQ(outcome.said, c.said);
    }
}

TEST(GoldenCompare, AFileThatIsNoPngIsCode2)
{
    TempDir dir;
    const std::vector<std::uint8_t> screen(width * height, 1);
    ASSERT_EQ(hosts::PngWriter::Write(dir.Path("screen.png"), screen, width, height), "");
    // The name ends in .png, so only the contents make it unreadable as a picture.
    const std::string text = dir.Write("text.png", "not a picture\n");
    const Outcome outcome = Compare(dir.Path("screen.png"), text);
    EXPECT_EQ(outcome.code, 2);
    EXPECT_NE(outcome.said.find("text.png"), std::string::npos) << outcome.said;
}

}  // namespace
}  // namespace headless_tests
}  // namespace kirra
