/*
 * Checks how graphics start, stop and start again, and what the library refuses on the way: bad
 * drivers and modes, damaged driver or font images, drawing without graphics and invalid settings.
 * StartupTest cases begin with graphics off and register what they need; GraphTest cases begin
 * with graphics on. A driver image has to be registered before InitGraph can succeed here, and
 * that registration outlives CloseGraph. Failures are checked twice, through GraphResult, which
 * resets when read, and through the state that must stay unchanged.
 */
#include <array>
#include <cstring>
#include <string>
#include <vector>

#include "tests/graph/GraphFixture.h"

namespace kirra {

namespace graph_test {
namespace {

using namespace graph;

// A machine that has not started graphics yet.
class StartupTest : public ::testing::Test {
protected:
    // Must stay above `machine`: members are built in declaration order and destroyed in reverse,
    // so the host exists for the machine's whole life.
    testing_support::TestHost host;
    pc::Machine machine{host};
};

// One InitGraph call and its expected outcome. `registered` tells whether the driver image is
// handed over first, and `display` whether the host has a screen.
struct InitCase {
    const char* name;
    bool display;
    bool registered;
    int driver;
    int mode;
    int result;
    // InitGraph writes back through its driver argument: the driver in use on success, the error
    // code on failure.
    int driverAfter;
    int maxY = 479;  // Once started.
};

TEST_F(StartupTest, InitGraphOutcomes)
{
    // CGA and EGA64 are known driver numbers that can't run here, so they give grNotDetected,
    // while 42 and -7 name no driver and give grInvalidDriver. VGAHI is 2, which is valid for VGA
    // but beyond EGA's modes 0 and 1.
    const InitCase cases[] = {
        {"detect", true, true, DETECT, 0, grOk, VGA},
        {"explicit VGAHI", true, true, VGA, VGAHI, grOk, VGA},
        {"no display", false, true, DETECT, 0, grNotDetected, grNotDetected},
        {"explicit VGA without display", false, true, VGA, VGAHI, grNotDetected, grNotDetected},
        {"detect without driver", true, false, DETECT, 0, grFileNotFound, grFileNotFound},
        {"explicit without driver", true, false, VGA, VGAHI, grFileNotFound, grFileNotFound},
        {"VGALO", true, true, VGA, VGALO, grOk, VGA, 199},
        {"VGAMED", true, true, VGA, VGAMED, grOk, VGA, 349},
        {"EGALO", true, true, EGA, EGALO, grOk, EGA, 199},
        {"EGAHI", true, true, EGA, EGAHI, grOk, EGA, 349},
        {"EGA mode out of range", true, true, EGA, VGAHI, grInvalidMode, grInvalidMode},
        {"EGA without display", false, true, EGA, EGAHI, grNotDetected, grNotDetected},
        {"mode out of range", true, true, VGA, 7, grInvalidMode, grInvalidMode},
        {"CGA", true, true, CGA, 0, grNotDetected, grNotDetected},
        {"EGA64", true, true, EGA64, 0, grNotDetected, grNotDetected},
        {"unknown driver", true, true, 42, 0, grInvalidDriver, grInvalidDriver},
        {"negative driver", true, true, -7, 0, grInvalidDriver, grInvalidDriver},
    };
    for (const InitCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new host and machine for each case keep registrations apart; otherwise the cases
        // without a driver would find the one registered by an earlier case. `display` is set
        // before the machine is built on the host.
        testing_support::TestHost caseHost;
        caseHost.display = c.display;
        pc::Machine m(caseHost);
        if (c.registered) {
            // The same image serves both the EGA and the VGA cases.
            ASSERT_GE(RegisterBGIdriver(EgaVgaDriverImage()), 0);
        }
        int driver = c.driver;
        int mode = c.mode;
        InitGraph(driver, mode, "C:\\BGI");
        EXPECT_EQ(GraphResult(), c.result);
        EXPECT_EQ(GraphResult(), grOk) << "GraphResult resets after it is read";
        EXPECT_EQ(driver, c.driverAfter);
        EXPECT_EQ(m.graphics().Active(), c.result == grOk);
        if (c.result == grOk) {
            // Detection replaces the mode with VGAHI, while an explicit driver keeps the mode it
            // was given.
            EXPECT_EQ(mode, c.driver == DETECT ? VGAHI : c.mode);
            EXPECT_EQ(GetMaxX(), 639);
            EXPECT_EQ(GetMaxY(), c.maxY);
            EXPECT_EQ(GetMaxColor(), 15);
        } else {
            // Unlike the driver, the mode variable is left alone on failure.
            EXPECT_EQ(mode, c.mode);
        }
    }
}

TEST_F(StartupTest, DriverImagesAreChecked)
{
    // Success returns the number of the registered driver, not grOk; errors are negative.
    EXPECT_EQ(RegisterBGIdriver(EgaVgaDriverImage()), VGA);
    EXPECT_EQ(GraphResult(), grOk);

    // Copies with room behind them, so that a wrong length field reads zeros.
    using Image = std::array<std::uint8_t, 256>;
    Image image{};
    std::memcpy(image.data(), EgaVgaDriverImage(), EgaVgaDriverImageSize());
    // The undamaged copy must pass first, so that the refusals below can be put down to the
    // damaged byte.
    EXPECT_EQ(RegisterBGIdriver(image.data()), VGA);
    // A single byte to overwrite: `at` is its offset in the image and `value` its new content.
    struct Damage {
        const char* what;
        std::size_t at;
        std::uint8_t value;
    };
    // The last two entries derive the new byte from the old one, so that it is sure to differ:
    // adding 1 wraps 255 to 0, and XOR with 1 flips the lowest bit.
    const Damage damages[] = {
        {"signature", 0, 'P'},
        {"name", 4, 'X'},
        {"version", 12, 2},
        {"absurd table length", 16, 0xF0},
        {"a table byte, so the checksum fails", 20, static_cast<std::uint8_t>(image[20] + 1)},
        {"the checksum", EgaVgaDriverImageSize() - 1, static_cast<std::uint8_t>(image[EgaVgaDriverImageSize() - 1] ^ 1)},
    };
    for (const Damage& d : damages) {
        SCOPED_TRACE(d.what);
        // Starts from the good image each time, so that damage doesn't add up and hide which check
        // refused it.
        Image copy = image;
        copy[d.at] = d.value;
        EXPECT_EQ(RegisterBGIdriver(copy.data()), grInvalidDriver);
        EXPECT_EQ(GraphResult(), grInvalidDriver);
    }
    const Image zeros{};
    EXPECT_EQ(RegisterBGIdriver(zeros.data()), grInvalidDriver);
    EXPECT_EQ(RegisterBGIdriver(nullptr), grInvalidDriver);
    EXPECT_EQ(GraphResult(), grInvalidDriver);
}

TEST_F(StartupTest, FontImagesAreChecked)
{
    // As with drivers, success returns the number under which the font can be selected.
    EXPECT_EQ(RegisterBGIfont(fonts::TriplexFontImage()), TRIPLEX_FONT);
    EXPECT_EQ(RegisterBGIfont(fonts::GothicFontImage()), GOTHIC_FONT);
    EXPECT_EQ(GraphResult(), grOk);
    const std::vector<std::uint8_t> junk(256, 0x5A);
    // Only the sign is checked, so the library is free to choose which error it reports for junk.
    EXPECT_LT(RegisterBGIfont(junk.data()), 0);
    EXPECT_LT(GraphResult(), 0);
    EXPECT_EQ(RegisterBGIfont(nullptr), grInvalidFont);
    EXPECT_EQ(GraphResult(), grInvalidFont);
}

TEST_F(StartupTest, ErrorMessages)
{
    const std::pair<int, const char*> known[] = {
        {grOk, "No error"},
        {grNoInitGraph, "(BGI) graphics not installed (use initgraph)"},
        {grNotDetected, "Graphics hardware not detected"},
        {grFileNotFound, "Device driver file not found"},
        {grInvalidDriver, "Invalid device driver file"},
        {grNoLoadMem, "Not enough memory to load driver"},
        {grNoScanMem, "Out of memory in scan fill"},
        {grNoFloodMem, "Out of memory in flood fill"},
        {grFontNotFound, "Font file not found"},
        {grNoFontMem, "Not enough memory to load font"},
        {grInvalidMode, "Invalid graphics mode for selected driver"},
        {grError, "Graphics error"},
        {grIOerror, "Graphics I/O error"},
        {grInvalidFont, "Invalid font file"},
        {grInvalidFontNum, "Invalid font number"},
        {grInvalidDeviceNum, "Invalid device number"},
        {grInvalidVersion, "Invalid version number"},
    };
    for (const auto& [code, text] : known) EXPECT_EQ(GraphErrorMsg(code), text) << code;
    // These codes have no text of their own. The message must still contain the number, but its
    // wording is left open.
    for (const int code : {-16, -17, -19, 1, 1000}) {
        const std::string text = GraphErrorMsg(code);
        EXPECT_NE(text.find(std::to_string(code)), std::string::npos) << text;
    }
}

TEST_F(StartupTest, DrawingBeforeInitGraphIsRefused)
{
    Bar(0, 0, 639, 479);
    // Reading the result here resets it, so the second check can only see an error raised by Line
    // itself.
    EXPECT_EQ(GraphResult(), grNoInitGraph);
    Line(0, 0, 100, 100);
    EXPECT_EQ(GraphResult(), grNoInitGraph);
    for (const std::uint8_t p : machine.graphics().Framebuffer()) ASSERT_EQ(p, 0);
    EXPECT_FALSE(machine.graphics().Active());
}

TEST_F(GraphTest, CloseGraphLeavesGraphicsModeAndInitGraphRestoresDefaults)
{
    // Every setting checked after the restart and set here gets a value other than its default, so
    // a missed reset can't go unnoticed.
    SetColor(RED);
    SetLineStyle(DOTTED_LINE, 0, THICK_WIDTH);
    SetFillStyle(SOLID_FILL, BLUE);
    SetTextStyle(SMALL_FONT, VERT_DIR, 5);
    SetTextJustify(CENTER_TEXT, BOTTOM_TEXT);
    SetViewPort(10, 10, 100, 100, false);
    SetWriteMode(XOR_PUT);
    MoveTo(5, 6);
    // Coordinates are relative to the viewport at 10,10, so the bar covers 0 to 30 on the screen.
    // It reaches 5,5 only because the viewport was set without clipping.
    Bar(-10, -10, 20, 20);

    CloseGraph();
    EXPECT_FALSE(machine.graphics().Active());
    Line(0, 0, 50, 50);
    EXPECT_EQ(GraphResult(), grNoInitGraph);
    // The bar covers this spot, yet GetPixel gives 0 while graphics are off; the next check reads
    // the page directly.
    EXPECT_EQ(GetPixel(0, 0), 0);
    EXPECT_EQ(At(5, 5), BLUE) << "the page keeps its pixels";

    int driver = DETECT;
    int mode = 0;
    InitGraph(driver, mode, "");
    ASSERT_EQ(GraphResult(), grOk) << "registrations survive CloseGraph";
    EXPECT_TRUE(machine.graphics().Active());
    // Starting again clears the page that CloseGraph had left as it was.
    for (const std::uint8_t p : machine.graphics().Framebuffer()) ASSERT_EQ(p, 0);

    EXPECT_EQ(GetColor(), WHITE);
    EXPECT_EQ(GetBkColor(), BLACK);
    LineSettingsType line{};
    GetLineSettings(line);
    EXPECT_EQ(line.lineStyle, SOLID_LINE);
    EXPECT_EQ(line.upattern, 0xFFFFu);
    EXPECT_EQ(line.thickness, NORM_WIDTH);
    FillSettingsType fill{};
    GetFillSettings(fill);
    EXPECT_EQ(fill.pattern, SOLID_FILL);
    EXPECT_EQ(fill.color, WHITE);
    TextSettingsType text{};
    GetTextSettings(text);
    EXPECT_EQ(text.font, DEFAULT_FONT);
    EXPECT_EQ(text.direction, HORIZ_DIR);
    EXPECT_EQ(text.charSize, 1);
    EXPECT_EQ(text.horiz, LEFT_TEXT);
    EXPECT_EQ(text.vert, TOP_TEXT);
    ViewPortType view{};
    GetViewSettings(view);
    EXPECT_EQ(view.left, 0);
    EXPECT_EQ(view.top, 0);
    EXPECT_EQ(view.right, 639);
    EXPECT_EQ(view.bottom, 479);
    EXPECT_TRUE(view.clip);
    EXPECT_EQ(GetX(), 0);
    EXPECT_EQ(GetY(), 0);
    // Copy mode: a line drawn twice stays.
    Line(0, 0, 10, 0);
    // Had XOR_PUT survived the restart, this second line would erase the first.
    Line(0, 0, 10, 0);
    EXPECT_EQ(At(5, 0), WHITE);
}

TEST_F(GraphTest, SettingsRoundTrip)
{
    SetColor(LIGHTRED);
    EXPECT_EQ(GetColor(), LIGHTRED);
    SetBkColor(BLUE);
    EXPECT_EQ(GetBkColor(), BLUE);
    // The pattern has unequal halves, so swapped bytes would show.
    SetLineStyle(USERBIT_LINE, 0x1234, THICK_WIDTH);
    LineSettingsType line{};
    GetLineSettings(line);
    EXPECT_EQ(line.lineStyle, USERBIT_LINE);
    EXPECT_EQ(line.upattern, 0x1234u);
    EXPECT_EQ(line.thickness, THICK_WIDTH);
    SetFillStyle(XHATCH_FILL, GREEN);
    FillSettingsType fill{};
    GetFillSettings(fill);
    EXPECT_EQ(fill.pattern, XHATCH_FILL);
    EXPECT_EQ(fill.color, GREEN);
    // Eight different bytes, so that rows stored in the wrong order or lost would be noticed.
    const std::uint8_t pattern[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    // Setting a pattern also selects USER_FILL, a style that SetFillStyle itself refuses.
    SetFillPattern(pattern, CYAN);
    GetFillSettings(fill);
    EXPECT_EQ(fill.pattern, USER_FILL);
    EXPECT_EQ(fill.color, CYAN);
    std::uint8_t back[8] = {};
    GetFillPattern(back);
    EXPECT_EQ(std::memcmp(pattern, back, 8), 0);
    SetTextStyle(TRIPLEX_FONT, VERT_DIR, 7);
    SetTextJustify(RIGHT_TEXT, CENTER_TEXT);
    TextSettingsType text{};
    GetTextSettings(text);
    EXPECT_EQ(text.font, TRIPLEX_FONT);
    EXPECT_EQ(text.direction, VERT_DIR);
    EXPECT_EQ(text.charSize, 7);
    EXPECT_EQ(text.horiz, RIGHT_TEXT);
    EXPECT_EQ(text.vert, CENTER_TEXT);
    // The arguments are two fractions, 2/1 for the width and 3/1 for the height. They replace the
    // size 7 set above.
    SetUserCharSize(2, 1, 3, 1);
    GetTextSettings(text);
    EXPECT_EQ(text.charSize, USER_CHAR_SIZE) << "takes effect at once for a stroked font";
    SetViewPort(5, 6, 7, 8, false);
    ViewPortType view{};
    GetViewSettings(view);
    EXPECT_EQ(view.left, 5);
    EXPECT_EQ(view.top, 6);
    EXPECT_EQ(view.right, 7);
    EXPECT_EQ(view.bottom, 8);
    EXPECT_FALSE(view.clip);
    EXPECT_EQ(GraphResult(), grOk);
}

// Every refused setting reports its code and leaves all settings as they were.
TEST_F(GraphTest, BadSettingsAreRefusedAndChangeNothing)
{
    // `call` is a plain function pointer, so the lambdas in the table can't capture anything and
    // carry their arguments as constants.
    struct Case {
        const char* name;
        void (*call)();
        int result;
    };
    // Many values lie just outside the valid range: column 640 and row 480 are one past the
    // screen. Font 11 is an invalid number until a user font is installed, whereas SCRIPT_FONT is
    // a valid number whose data can't be found, hence the different codes.
    const Case cases[] = {
        {"line style 5", [] { SetLineStyle(5, 0, NORM_WIDTH); }, grError},
        {"line style -1", [] { SetLineStyle(-1, 0, NORM_WIDTH); }, grError},
        {"thickness 2", [] { SetLineStyle(DOTTED_LINE, 0, 2); }, grError},
        {"fill 13", [] { SetFillStyle(13, RED); }, grError},
        {"fill USER_FILL", [] { SetFillStyle(USER_FILL, RED); }, grError},
        {"fill -1", [] { SetFillStyle(-1, RED); }, grError},
        {"null fill pattern", [] { SetFillPattern(nullptr, RED); }, grError},
        {"justify 3", [] { SetTextJustify(3, TOP_TEXT); }, grError},
        {"justify -1", [] { SetTextJustify(LEFT_TEXT, -1); }, grError},
        {"font 11, none installed", [] { SetTextStyle(11, HORIZ_DIR, 1); }, grInvalidFontNum},
        {"font 31", [] { SetTextStyle(31, HORIZ_DIR, 1); }, grInvalidFontNum},
        {"font 5, neither registered nor in a file", [] { SetTextStyle(SCRIPT_FONT, HORIZ_DIR, 1); }, grFontNotFound},
        {"direction 2", [] { SetTextStyle(SMALL_FONT, 2, 1); }, grError},
        {"size 11", [] { SetTextStyle(SMALL_FONT, HORIZ_DIR, 11); }, grError},
        {"divisor 0", [] { SetUserCharSize(1, 0, 1, 1); }, grError},
        {"negative factor", [] { SetUserCharSize(1, 1, -2, 1); }, grError},
        {"write mode 2", [] { SetWriteMode(OR_PUT); }, grError},
        {"viewport swapped", [] { SetViewPort(100, 10, 50, 20, true); }, grError},
        {"viewport off screen", [] { SetViewPort(0, 0, 640, 479, true); }, grError},
        {"viewport negative", [] { SetViewPort(-1, 0, 10, 10, true); }, grError},
        {"viewport too low", [] { SetViewPort(0, 0, 10, 480, true); }, grError},
    };
    // None of these are defaults, so a refused call that fell back to the defaults would be caught
    // too.
    SetColor(YELLOW);
    // The pattern is stored even though DASHED_LINE is not the user-defined style, so it can be
    // checked as well.
    SetLineStyle(DASHED_LINE, 0x00FF, THICK_WIDTH);
    SetFillStyle(LINE_FILL, MAGENTA);
    SetTextStyle(SMALL_FONT, VERT_DIR, 3);
    SetTextJustify(CENTER_TEXT, BOTTOM_TEXT);
    SetViewPort(20, 30, 200, 300, true);
    // Has to follow SetViewPort, because setting a viewport moves the current position back to
    // 0,0.
    MoveTo(7, 9);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The settings are not renewed between cases. If one case changes something, the cases
        // after it fail too, so look at the first name reported.
        c.call();
        EXPECT_EQ(GraphResult(), c.result);
        LineSettingsType line{};
        GetLineSettings(line);
        EXPECT_EQ(line.lineStyle, DASHED_LINE);
        EXPECT_EQ(line.upattern, 0x00FFu);
        EXPECT_EQ(line.thickness, THICK_WIDTH);
        FillSettingsType fill{};
        GetFillSettings(fill);
        EXPECT_EQ(fill.pattern, LINE_FILL);
        EXPECT_EQ(fill.color, MAGENTA);
        TextSettingsType text{};
        GetTextSettings(text);
        EXPECT_EQ(text.font, SMALL_FONT);
        EXPECT_EQ(text.direction, VERT_DIR);
        EXPECT_EQ(text.charSize, 3);
        EXPECT_EQ(text.horiz, CENTER_TEXT);
        EXPECT_EQ(text.vert, BOTTOM_TEXT);
        ViewPortType view{};
        GetViewSettings(view);
        EXPECT_EQ(view.left, 20);
        EXPECT_EQ(view.bottom, 300);
        EXPECT_EQ(GetX(), 7);
        EXPECT_EQ(GetY(), 9);
    }
    // The write mode stayed copy: a line drawn twice stays.
    SetLineStyle(SOLID_LINE, 0, NORM_WIDTH);
    // The viewport starts at 20,30, so the line covers columns 20 to 30 of row 30, and 25,30 lies
    // on it. The solid style rules out a gap there.
    Line(0, 0, 10, 0);
    Line(0, 0, 10, 0);
    EXPECT_EQ(At(25, 30), YELLOW);
}

}  // namespace
}  // namespace graph_test

}  // namespace kirra
