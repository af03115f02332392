#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/fonts/FontImageFormat.h"
#include "platform/fonts/LinkedClassicFonts.h"
#include "platform/fonts/LinkedFonts.h"
#include "platform/fonts/StrokeFont.h"
#include "tests/fonts/FontImageBytes.h"

namespace kirra {

namespace {

using font_test::Copy;
using font_test::EntryOf;
using font_test::Mix;
using font_test::Reseal;

constexpr int kInvalidFont = -13;

// FNV-1a over each glyph's advance, point count and points, for the letters
// and signs of 128..175, the shades, blocks and box drawing of 176..223 and
// the Greek and mathematical signs of 224..254, as the fonts drew them when
// every one of these glyphs was stored whole in the font's image. The glyphs
// that are now made when the font is read, or shared with others, must draw
// exactly the same points.
struct Pinned {
    int number;
    const void* (*image)();
    std::uint32_t letters;
    std::uint32_t cells;
    std::uint32_t symbols;
};

const Pinned kPinned[] = {
    {1, fonts::TriplexFontImage, 0x77647a93u, 0xc24bf26bu, 0x7a3db169u},
    {2, fonts::SmallFontImage, 0x209c9425u, 0x818ddc37u, 0xc70c2e56u},
    {3, fonts::SansSerifFontImage, 0x0a0a937au, 0x0c2f9febu, 0x312a3f57u},
    {4, fonts::GothicFontImage, 0x87148c42u, 0x0c2f9febu, 0xd8bbce38u},
    {5, fonts::ScriptFontImage, 0x1aaa6a89u, 0x4622cebbu, 0x41dd19dcu},
    {6, fonts::SimplexFontImage, 0x37ac5e1cu, 0x0c2f9febu, 0x6d59223fu},
    {7, fonts::TriplexScriptFontImage, 0x62b7d4c7u, 0x6070c20du, 0xec94b8bcu},
    {8, fonts::ComplexFontImage, 0x68f25a1bu, 0x0c2f9febu, 0x8979e446u},
    {9, fonts::EuropeanFontImage, 0x0a0a937au, 0x0c2f9febu, 0x312a3f57u},
    {10, fonts::BoldFontImage, 0x7af491aau, 0x0c2f9febu, 0x86036bafu},
};

std::uint32_t HashOf(const fonts::StrokeFont& font, int from, int to) {
    std::uint32_t hash = 2166136261u;
    for (int code = from; code <= to; ++code) {
        const auto g = font.GlyphFor(static_cast<unsigned char>(code));
        Mix(hash, static_cast<std::uint8_t>(g.advance));
        Mix(hash, static_cast<std::uint8_t>(g.count));
        for (int i = 0; i < g.count; ++i) {
            Mix(hash, static_cast<std::uint8_t>(g.points[i].x));
            Mix(hash, static_cast<std::uint8_t>(g.points[i].y));
        }
    }
    return hash;
}

}  // namespace

TEST(UpperHalfGlyphs, EveryFontDrawsTheUpperHalfAsItsImageOnceHeldIt) {
    for (const Pinned& f : kPinned) {
        SCOPED_TRACE(f.number);
        const fonts::StrokeFont font(f.image());
        EXPECT_EQ(HashOf(font, 128, 175), f.letters);
        EXPECT_EQ(HashOf(font, 176, 223), f.cells);
        EXPECT_EQ(HashOf(font, 224, 254), f.symbols);
    }
}

// A glyph made from the cell is marked by naming itself as its base; the
// mark is refused where it could mislead the reader.
TEST(UpperHalfGlyphs, AnImageMarkingAGlyphAsMadeFromTheCellIsCheckedForIt) {
    const std::vector<std::uint8_t> good = Copy(fonts::SmallFontImage());
    {
        std::vector<std::uint8_t> image = good;
        ASSERT_EQ(EntryOf(image, 197)[5], 197) << "the linked font holds no strokes of its box drawing";
        ASSERT_EQ(EntryOf(image, 197)[2] | EntryOf(image, 197)[3], 0);
    }
    auto refused = [](std::vector<std::uint8_t> image) {
        Reseal(image);
        std::size_t size = 0;
        return fonts::StrokeFont::Check(image.data(), size) == kInvalidFont;
    };
    // The codes next to those made from the cell, and a letter, are not.
    for (const int code : {int{'A'}, 175, 224, 243, 246, 253}) {
        SCOPED_TRACE(code);
        std::vector<std::uint8_t> bad = good;
        EntryOf(bad, code)[2] = 0;
        EntryOf(bad, code)[3] = 0;
        EntryOf(bad, code)[5] = static_cast<std::uint8_t>(code);
        EXPECT_TRUE(refused(bad));
    }
    struct Case {
        const char* what;
        void (*spoil)(std::vector<std::uint8_t>&);
    };
    const Case cases[] = {
        {"a mark with points of its own", [](std::vector<std::uint8_t>& im) { EntryOf(im, 197)[2] = 1; }},
        {"a \"0\" too wide for a point's byte", [](std::vector<std::uint8_t>& im) { EntryOf(im, '0')[4] = 128; }},
        {"an origin below the cell",
         [](std::vector<std::uint8_t>& im) { im[fonts::image::kOffOrigin] = im[fonts::image::kOffHeight] + 1; }},
        {"a glyph whose base is made from the cell", [](std::vector<std::uint8_t>& im) { EntryOf(im, 130)[5] = 197; }},
        {"a flag of a later format", [](std::vector<std::uint8_t>& im) { im[fonts::image::kOffFlags] |= 2; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::uint8_t> bad = good;
        c.spoil(bad);
        EXPECT_TRUE(refused(bad));
    }
    EXPECT_FALSE(refused(good)) << "resealing alone changes nothing";
}

// A font image that is cut to the codes below "0" keeps no cell to make the
// glyphs from: it is refused rather than read past its table.
TEST(UpperHalfGlyphs, AnImageWithoutTheZeroCannotMarkAGlyphAsMadeFromTheCell) {
    std::vector<std::uint8_t> image = Copy(fonts::SmallFontImage());
    const int first = image[fonts::image::kOffFirstCode];
    ASSERT_EQ(first, 32);
    // The table ends before "0"; the first code moved to 176 takes the
    // entries of 32.. for 176.. and "0" falls outside.
    image[fonts::image::kOffFirstCode] = 176;
    image[fonts::image::kOffGlyphCount] = 16;
    std::vector<std::uint8_t> marked = image;
    EntryOf(marked, 180)[2] = 0;
    EntryOf(marked, 180)[3] = 0;
    EntryOf(marked, 180)[5] = 180;
    Reseal(image);
    Reseal(marked);
    std::size_t size = 0;
    EXPECT_EQ(fonts::StrokeFont::Check(image.data(), size), 2) << "the cut image alone is a font";
    EXPECT_EQ(fonts::StrokeFont::Check(marked.data(), size), kInvalidFont);
}

}  // namespace kirra
