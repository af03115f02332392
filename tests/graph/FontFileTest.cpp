#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/fonts/ChrFont.h"
#include "platform/fonts/ChrWriter.h"
#include "tests/graph/GraphFixture.h"
#include "tests/headless/TempDir.h"

namespace kirra {

namespace graph_test {
namespace {

using namespace graph;
using headless_tests::TempDir;
using Bytes = std::vector<std::uint8_t>;

// Font files written from the linked fonts: the gothic glyphs under another
// font's name show plainly which font a text was drawn in.
Bytes FileOf(const void* image, const char* name)
{
    return fonts::ChrWriter::Write(fonts::StrokeFont(image), 32, 95, name);
}

void Save(const std::string& path, const Bytes& bytes)
{
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                static_cast<std::streamsize>(bytes.size()));
}

class FontFileTest : public GraphTest {
protected:
    // The screen after drawing `text` in `font` at size 4 on a clear one.
    std::vector<std::uint8_t> Drawn(int font, const std::string& text = "Font")
    {
        ClearDevice();
        SetTextStyle(font, HORIZ_DIR, 4);
        OutTextXY(10, 10, text);
        return Screen();
    }

    void StartIn(const std::string& folder)
    {
        int driver = DETECT;
        int mode = 0;
        InitGraph(driver, mode, folder);
        ASSERT_EQ(GraphResult(), grOk);
    }
};

TEST_F(FontFileTest, AFontFileInMemoryRegistersUnderItsNameOrANumberOfItsOwn)
{
    const Bytes sans = FileOf(fonts::GothicFontImage(), "SANS");
    EXPECT_EQ(RegisterBGIfont(sans.data()), SANS_SERIF_FONT);
    EXPECT_EQ(Drawn(SANS_SERIF_FONT), Drawn(GOTHIC_FONT)) << "the file's glyphs replace the linked ones";
    const Bytes mine = FileOf(fonts::SmallFontImage(), "MINE");
    const Bytes other = FileOf(fonts::TriplexFontImage(), "OTHR");
    EXPECT_EQ(RegisterBGIfont(mine.data()), 11);
    EXPECT_EQ(RegisterBGIfont(other.data()), 12);
    EXPECT_NE(Drawn(11), Drawn(12));
    EXPECT_EQ(GraphResult(), grOk);
    Bytes damaged = mine;
    damaged[0x80] = '-';
    EXPECT_EQ(RegisterBGIfont(damaged.data()), grInvalidFont);
    EXPECT_EQ(GraphResult(), grInvalidFont);
    // A font image made for a number of the program's own selects by it.
    Bytes image;
    ASSERT_EQ(fonts::ChrFont::ToImage(other.data(), other.size(), 20, image), 20);
    EXPECT_EQ(RegisterBGIfont(image.data()), 20);
    EXPECT_EQ(Drawn(20), Drawn(12));
    EXPECT_EQ(GraphResult(), grOk);
}

// InstallUserFont takes the path as the program gives it; SetTextStyle reads
// the file, and says through GraphResult what was wrong with it.
TEST_F(FontFileTest, InstalledFontsAreReadWhenSelected)
{
    TempDir dir;
    Save(dir.Path("mine.chr"), FileOf(fonts::GothicFontImage(), "MINE"));
    Bytes damaged = FileOf(fonts::GothicFontImage(), "MINE");
    damaged.resize(damaged.size() / 2);
    Save(dir.Path("cut.chr"), damaged);
    std::filesystem::create_directory(dir.Path("folder.chr"));
    struct Case {
        std::string path;
        int result;
    };
    const Case cases[] = {
        {dir.Path("mine.chr"), grOk},
        {dir.Path("missing.chr"), grFontNotFound},
        {dir.Path("cut.chr"), grInvalidFont},
        {dir.Path("folder.chr"), grFontNotFound},
    };
    const auto gothic = Drawn(GOTHIC_FONT);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        const int number = InstallUserFont(c.path);
        ASSERT_GE(number, 11);
        SetTextStyle(SMALL_FONT, VERT_DIR, 5);
        SetTextStyle(number, HORIZ_DIR, 4);
        EXPECT_EQ(GraphResult(), c.result);
        TextSettingsType now{};
        GetTextSettings(now);
        if (c.result == grOk) {
            EXPECT_EQ(now.font, number);
            EXPECT_EQ(Drawn(number), gothic);
        } else {
            EXPECT_EQ(now.font, SMALL_FONT) << "a font that cannot be read changes nothing";
            EXPECT_EQ(now.direction, VERT_DIR);
        }
    }
}

// A stand-in font gives way to the font's own file in the folder InitGraph
// names, read under its upper- or lower-case name; one the program
// registered itself does not.
TEST_F(FontFileTest, TheFoldersFontFilesReplaceTheStandIns)
{
    TempDir dir;
    Save(dir.Path("SCRI.CHR"), FileOf(fonts::GothicFontImage(), "SCRI"));
    Save(dir.Path("bold.chr"), FileOf(fonts::GothicFontImage(), "BOLD"));
    Save(dir.Path("TRIP.CHR"), FileOf(fonts::GothicFontImage(), "TRIP"));
    Save(dir.Path("SANS.CHR"), FileOf(fonts::GothicFontImage(), "SANS"));
    Bytes damaged = FileOf(fonts::GothicFontImage(), "EURO");
    damaged[3] = 0;
    Save(dir.Path("EURO.CHR"), damaged);
    // Stand-ins for the later fonts, made from the small font's glyphs.
    const fonts::StrokeFont small(fonts::SmallFontImage());
    for (const auto& [font, name] : {std::pair{SCRIPT_FONT, "SCRI"}, {COMPLEX_FONT, "LCOM"},
                                     {EUROPEAN_FONT, "EURO"}, {BOLD_FONT, "BOLD"}}) {
        const Bytes file = fonts::ChrWriter::Write(small, 32, 95, name);
        Bytes image;
        ASSERT_EQ(fonts::ChrFont::ToImage(file.data(), file.size(), font, image), font);
        ASSERT_EQ(RegisterStandInFont(image.data()), font);
    }
    ASSERT_EQ(RegisterStandInFont(fonts::TriplexFontImage()), TRIPLEX_FONT);
    StartIn(dir.Path(""));
    const auto gothic = Drawn(GOTHIC_FONT);
    struct Case {
        int font;
        int result;
        bool fromFile;
    };
    const Case cases[] = {
        {SCRIPT_FONT, grOk, true},
        {BOLD_FONT, grOk, true},
        {TRIPLEX_FONT, grOk, true},
        {COMPLEX_FONT, grOk, false},      // no file: the stand-in
        {SANS_SERIF_FONT, grOk, false},   // registered by the program
        {EUROPEAN_FONT, grInvalidFont, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.font);
        SetTextStyle(DEFAULT_FONT, HORIZ_DIR, 1);
        SetTextStyle(c.font, HORIZ_DIR, 4);
        EXPECT_EQ(GraphResult(), c.result);
        if (c.result != grOk) {
            TextSettingsType now{};
            GetTextSettings(now);
            EXPECT_EQ(now.font, DEFAULT_FONT);
            // Asked again, it gives the same answer.
            SetTextStyle(c.font, HORIZ_DIR, 4);
            EXPECT_EQ(GraphResult(), c.result);
            continue;
        }
        EXPECT_EQ(Drawn(c.font) == gothic, c.fromFile);
    }
}

}  // namespace
}  // namespace graph_test

}  // namespace kirra
