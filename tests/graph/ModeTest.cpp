/*
 * Checks the graphics library's video modes, pages and palette by comparing what its getters
 * report with what the machine's screen shows. The fixture starts these tests with graphics on in
 * VGAHI. Library calls then change the state, and the tests look at getters, pixels and displayed
 * colours in turn. Steps within a test build on the state left by earlier ones, so their order
 * matters. Reading GraphResult also resets it, so an expected error is read before the next one is
 * provoked.
 */
#include <string>

#include "tests/graph/GraphFixture.h"

namespace kirra {

namespace graph_test {
namespace {

using namespace graph;

using ModeTest = GraphTest;

bool SameRgb(const pc::Rgb& a, const pc::Rgb& b)
{
    return a.r == b.r && a.g == b.g && a.b == b.b;
}

TEST_F(ModeTest, DriversModesAndTheirNames)
{
    EXPECT_EQ(GetDriverName(), "EGAVGA");
    EXPECT_EQ(GetGraphMode(), VGAHI);
    EXPECT_EQ(GetMaxMode(), 2);
    EXPECT_EQ(GetPaletteSize(), 16);
    EXPECT_EQ(GetModeName(VGAHI), "640 x 480 VGA");
    EXPECT_EQ(GetModeName(VGALO), "640 x 200 VGA");
    EXPECT_EQ(GraphResult(), grOk);
    // VGA has modes 0 to 2, so 5 gives an empty name and leaves an error for the next read.
    EXPECT_EQ(GetModeName(5), "");
    EXPECT_EQ(GraphResult(), grInvalidMode);
    struct Range {
        int driver;
        int lo;
        int hi;
    };
    // Driver -1 gives the same range as VGA, the driver in use. Numbers with no mode range, here
    // 99 and 0, give -1 for both ends.
    for (const Range r : {Range{-1, 0, 2}, Range{VGA, 0, 2}, Range{EGA, 0, 1}, Range{CGA, 0, 4}, Range{EGAMONO, 3, 3},
                          Range{99, -1, -1}, Range{0, -1, -1}}) {
        // No expected range contains 7, so a call that left either output unwritten would fail.
        int lo = 7;
        int hi = 7;
        GetModeRange(r.driver, lo, hi);
        EXPECT_EQ(lo, r.lo) << r.driver;
        EXPECT_EQ(hi, r.hi) << r.driver;
    }
    int driver = 0;
    int mode = 0;
    DetectGraph(driver, mode);
    EXPECT_EQ(driver, VGA);
    EXPECT_EQ(mode, VGAHI);
    // The graph functions take no machine argument. Once `other` exists they act on it, so
    // detection fails and the driver name is empty although the fixture's machine is still in
    // VGAHI.
    testing_support::TestHost blind;
    blind.display = false;
    pc::Machine other(blind);
    DetectGraph(driver, mode);
    EXPECT_EQ(driver, grNotDetected);
    EXPECT_EQ(GraphResult(), grNotDetected);
    EXPECT_EQ(GetDriverName(), "") << "before InitGraph";
}

// Each mode: its rows, pages and aspect ratio; drawing stays in its rows.
TEST_F(ModeTest, SetGraphModeSwitchesModesAndResetsEverything)
{
    // `xAspect` is the pixel's width for a height of 10000. The values fit a 4:3 picture: for 640
    // x 200, (4/640) / (3/200) = 0.4167, hence 4167; for 640 x 480 the pixel is square.
    struct Case {
        int mode;
        int maxY;
        int pages;
        int xAspect;
    };
    for (const Case c : {Case{VGALO, 199, 4, 4167}, Case{VGAMED, 349, 2, 7292}, Case{VGAHI, 479, 1, 10000}}) {
        SCOPED_TRACE(c.mode);
        // Colour, aspect ratio, position and pixels are all moved off their defaults first,
        // otherwise the checks after the switch could pass without any reset.
        SetColor(RED);
        SetAspectRatio(3, 4);
        MoveTo(5, 5);
        Bar(0, 0, 639, 479);
        SetGraphMode(c.mode);
        EXPECT_EQ(GraphResult(), grOk);
        EXPECT_EQ(GetGraphMode(), c.mode);
        EXPECT_EQ(GetMaxY(), c.maxY);
        EXPECT_EQ(GetColor(), WHITE);
        EXPECT_EQ(GetX(), 0);
        int xAsp = 0;
        int yAsp = 0;
        GetAspectRatio(xAsp, yAsp);
        EXPECT_EQ(xAsp, c.xAspect);
        EXPECT_EQ(yAsp, 10000);
        // ASSERT ends the test at the first wrong pixel instead of reporting thousands.
        for (const std::uint8_t p : Screen()) ASSERT_EQ(p, 0);
        ViewPortType view{};
        GetViewSettings(view);
        EXPECT_EQ(view.bottom, c.maxY);
        // Both shapes reach below the last row in all three modes, so they test the clipping at
        // the bottom edge.
        Bar(0, 0, 639, 479);
        Circle(320, 400, 300);
        EXPECT_EQ(At(320, c.maxY), WHITE);
        if (c.maxY < 479) {
            for (int x = 0; x < 640; ++x) ASSERT_EQ(At(x, c.maxY + 1), 0) << "below the mode's rows";
        }
        // A page number that is too high selects the last page: with the two pages of VGAMED, 2
        // and 3 both give 1.
        for (int page = 1; page < 4; ++page) {
            SetActivePage(page);
            EXPECT_EQ(GetActivePage(), page < c.pages ? page : c.pages - 1);
        }
        SetActivePage(0);
    }
    // A mode the driver lacks changes nothing.
    SetColor(RED);
    SetGraphMode(7);
    EXPECT_EQ(GraphResult(), grInvalidMode);
    EXPECT_EQ(GetColor(), RED);
    EXPECT_EQ(GetGraphMode(), VGAHI);
}

// Drawing goes to the active page, the hosts show the visual one; a flip
// shows what was drawn off screen, and each page keeps its pixels.
TEST_F(ModeTest, PagesDrawOffScreenAndFlip)
{
    // VGAHI has one page: the call is ignored.
    SetActivePage(1);
    EXPECT_EQ(GetActivePage(), 0);
    Line(0, 0, 10, 0);
    EXPECT_EQ(At(5, 0), WHITE);

    int driver = EGA;
    int mode = EGALO;
    InitGraph(driver, mode, "");
    ASSERT_EQ(GraphResult(), grOk);
    EXPECT_EQ(GetMaxY(), 199);
    // Colour and column both identify the page: page 3 gets colour 4 in columns 30 to 39. The loop
    // leaves page 3 active while page 0 stays visible, which the reads below rely on.
    for (int page = 0; page < 4; ++page) {
        SetActivePage(page);
        SetFillStyle(SOLID_FILL, page + 1);
        Bar(page * 10, 0, page * 10 + 9, 9);
    }
    EXPECT_EQ(GetVisualPage(), 0);
    EXPECT_EQ(At(5, 5), 1) << "page 0 shown, the others drawn off screen";
    EXPECT_EQ(At(15, 5), 0);
    EXPECT_EQ(GetPixel(35, 5), 4) << "GetPixel reads the active page";
    EXPECT_EQ(GetPixel(5, 5), 0);
    for (int page = 0; page < 4; ++page) {
        SetVisualPage(page);
        EXPECT_EQ(At(page * 10 + 5, 5), page + 1);
        // Looks where the next page has its bar, wrapping from page 3 to column 5, to show that
        // pages don't share pixels.
        EXPECT_EQ(At((page + 1) % 4 * 10 + 5, 5), 0);
    }
    SetVisualPage(4);
    EXPECT_EQ(GetVisualPage(), 3);
    // ClearDevice clears the active page only; setting the mode clears all.
    SetActivePage(3);
    ClearDevice();
    EXPECT_EQ(At(35, 5), 0);
    SetVisualPage(1);
    EXPECT_EQ(At(15, 5), 2);
    SetGraphMode(EGAHI);
    EXPECT_EQ(GetActivePage(), 0);
    EXPECT_EQ(GetVisualPage(), 0);
    for (int page = 0; page < 2; ++page) {
        SetVisualPage(page);
        for (const std::uint8_t p : Screen()) ASSERT_EQ(p, 0);
    }
}

TEST_F(ModeTest, RestoreCrtModeBlanksTheScreenUntilSetGraphMode)
{
    Bar(0, 0, 100, 100);
    RestoreCrtMode();
    for (const std::uint8_t p : Screen()) ASSERT_EQ(p, 0);
    Bar(0, 0, 639, 479);
    EXPECT_EQ(GraphResult(), grOk) << "drawing in text mode is ignored, with no error";
    // GetGraphMode still returns the graphics mode while text mode is on, so this pair of calls
    // resumes it. Neither earlier bar comes back.
    SetGraphMode(GetGraphMode());
    EXPECT_EQ(At(50, 50), 0);
    Bar(0, 0, 10, 10);
    EXPECT_EQ(At(5, 5), WHITE);
}

TEST_F(ModeTest, PaletteEntriesChangeWhatPixelsShowNotThePixels)
{
    const PaletteType* defaults = GetDefaultPalette();
    ASSERT_EQ(defaults->size, 16);
    // A pixel reaches its colour in two steps: the palette entry names a DAC register, and that
    // register holds the RGB value. Pixel 6 thus goes through register 20.
    const int egaDefaults[16] = {0, 1, 2, 3, 4, 5, 20, 7, 56, 57, 58, 59, 60, 61, 62, 63};
    for (int i = 0; i < 16; ++i) EXPECT_EQ(defaults->colors[i], egaDefaults[i]);
    for (int i = 0; i < 16; ++i) EXPECT_TRUE(SameRgb(machine.graphics().Colors()[i], pc::vgaPalette[i])) << i;

    SetFillStyle(SOLID_FILL, BLUE);
    Bar(0, 0, 9, 9);
    const auto pixels = Screen();
    SetPalette(BLUE, EGA_LIGHTRED);
    PaletteType now{};
    GetPalette(now);
    EXPECT_EQ(now.colors[1], 60);
    // 60 is binary 111100: the three low-intensity bits give 0x55 per channel, and the strong red
    // bit raises red to 0xFF.
    EXPECT_TRUE(SameRgb(machine.graphics().Colors()[1], pc::Rgb{0xFF, 0x55, 0x55}));
    EXPECT_EQ(Screen(), pixels);

    // Bad entries change nothing at all.
    SetPalette(16, 1);
    EXPECT_EQ(GraphResult(), grError);
    SetPalette(1, 64);
    EXPECT_EQ(GraphResult(), grError);
    PaletteType all = now;
    // The good entry 2 comes before the bad entry 5, so this also catches a palette that is
    // written entry by entry before all of it is checked.
    all.colors[2] = EGA_YELLOW;
    all.colors[5] = 64;
    SetAllPalette(all);
    EXPECT_EQ(GraphResult(), grError);
    GetPalette(now);
    EXPECT_EQ(now.colors[2], 2);
    // -1 leaves an entry.
    for (signed char& c : all.colors) c = -1;
    all.colors[3] = EGA_WHITE;
    SetAllPalette(all);
    GetPalette(now);
    EXPECT_EQ(now.colors[3], 63);
    EXPECT_EQ(now.colors[1], 60);

    // The DAC: with the default palette, brown (pixel 6) shows register 20.
    SetRGBPalette(20, 0xFF, 0x00, 0x103);
    EXPECT_TRUE(SameRgb(machine.graphics().Colors()[BROWN], pc::Rgb{0xFF, 0, 0}));
    SetRGBPalette(256, 0, 0, 0);
    EXPECT_EQ(GraphResult(), grError);

    // The background is entry 0.
    SetBkColor(LIGHTRED);
    EXPECT_TRUE(SameRgb(machine.graphics().Colors()[0], pc::Rgb{0xFF, 0x55, 0x55}));
    SetBkColor(BLACK);
    EXPECT_TRUE(SameRgb(machine.graphics().Colors()[0], pc::Rgb{0, 0, 0}));

    // GraphDefaults gives the default palette back; a mode gives the DAC's too.
    GraphDefaults();
    GetPalette(now);
    for (int i = 0; i < 16; ++i) EXPECT_EQ(now.colors[i], egaDefaults[i]);
    EXPECT_TRUE(SameRgb(machine.graphics().Colors()[BROWN], pc::Rgb{0xFF, 0, 0}));
    SetGraphMode(VGAHI);
    EXPECT_TRUE(SameRgb(machine.graphics().Colors()[BROWN], pc::vgaPalette[BROWN]));
}

TEST_F(ModeTest, UserFontsDriversAndTheBufferSize)
{
    // User fonts are numbered after the ten built-in ones.
    EXPECT_EQ(InstallUserFont("MINE.CHR"), 11);
    EXPECT_EQ(InstallUserFont("OTHER"), 12);
    // Installing a known name again returns its number and uses up no new one.
    EXPECT_EQ(InstallUserFont("MINE.CHR"), 11);
    SetTextStyle(11, HORIZ_DIR, 4);
    EXPECT_EQ(GraphResult(), grFontNotFound) << "there is no such file";
    // 13 has not been handed out yet, so the number itself is refused; 11 was valid and failed
    // only for want of a file.
    SetTextStyle(13, HORIZ_DIR, 4);
    EXPECT_EQ(GraphResult(), grInvalidFontNum);
    // Takes numbers 13 to 30, which with 11 and 12 makes twenty user fonts, the limit the next
    // call runs into.
    for (int i = 2; i < 20; ++i) EXPECT_EQ(InstallUserFont(std::string("F").append(std::to_string(i))), 11 + i);
    EXPECT_EQ(InstallUserFont("ONE.TOO.MANY"), grError);
    EXPECT_EQ(GraphResult(), grError);
    EXPECT_EQ(InstallUserDriver("EGA", nullptr), grError);
    EXPECT_EQ(SetGraphBufSize(1000), 4096u) << "ignored while graphics are on";
    EXPECT_EQ(SetGraphBufSize(1000), 4096u);
    CloseGraph();
    // The call returns the previous size, so a change shows up one call later: this one stores
    // 1000 and the next one returns it.
    EXPECT_EQ(SetGraphBufSize(1000), 4096u);
    EXPECT_EQ(SetGraphBufSize(2000), 1000u);
}

}  // namespace

}  // namespace graph_test

}  // namespace kirra
