/*
 * Checks the glyphs of the ten linked fonts, above all the codes 128 to 254, through StrokeFont.
 * Two tests look at the shapes: points must stay in their cell, and accented letters must begin
 * with their base letter. Another compares hashes of 32 to 126 with pinned values, so a change to
 * one of those glyphs shows up. The last one alters a copied image, reseals it and expects Check
 * to refuse a bad base glyph.
 */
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

struct LinkedFont {
    int number;
    const void* (*image)();
    // FNV-1a over the advances of 32..126, and over their points.
    std::uint32_t widths;
    // Lifted-pen points are hashed too, so a moved break between strokes changes this value as
    // well.
    std::uint32_t strokes;
};

// The values of 32..126 as the fonts had them before they drew more codes:
// those glyphs must stay exactly as they were.
const LinkedFont kFonts[] = {
    {1, fonts::TriplexFontImage, 0x2b6d2c7eu, 0x9c49210bu},
    {2, fonts::SmallFontImage, 0x3175e5f3u, 0x647ee40cu},
    {3, fonts::SansSerifFontImage, 0x233f24bbu, 0x9d0281dbu},
    {4, fonts::GothicFontImage, 0xcc76b6efu, 0x992645bbu},
    {5, fonts::ScriptFontImage, 0x177e116fu, 0xd5d23ab1u},
    {6, fonts::SimplexFontImage, 0x2bffe4dbu, 0xb3bf8b10u},
    {7, fonts::TriplexScriptFontImage, 0x2cfab7dfu, 0xb11b5a7du},
    {8, fonts::ComplexFontImage, 0x8a70c159u, 0xbc77fbd5u},
    {9, fonts::EuropeanFontImage, 0x233f24bbu, 0x9d0281dbu},
    {10, fonts::BoldFontImage, 0x9bfcdf2du, 0x968d6fddu},
};

// Byte 5 of a glyph entry holds the code of its base glyph. The result is a reference into the
// image, so writing to it changes the image.
std::uint8_t& BaseOf(std::vector<std::uint8_t>& image, int code) {
    return font_test::EntryOf(image, code)[5];
}

}  // namespace

TEST(UpperHalf, EveryCodeFrom128To254DrawsInsideItsCell) {
    for (const LinkedFont& f : kFonts) {
        SCOPED_TRACE(f.number);
        const fonts::StrokeFont font(f.image());
        for (int code = 128; code <= 254; ++code) {
            SCOPED_TRACE(code);
            const auto g = font.GlyphFor(static_cast<unsigned char>(code));
            int drawn = 0;
            for (int i = 0; i < g.count; ++i) {
                const auto p = g.points[i];
                if (fonts::StrokeFont::IsPenUp(p)) {
                    // A lifted pen may not come first or last, nor be followed by another one. The
                    // first condition that fails stops the test before points[i + 1] could be read
                    // past the end.
                    EXPECT_TRUE(i > 0 && i + 1 < g.count && !fonts::StrokeFont::IsPenUp(g.points[i + 1]))
                        << "a lifted pen only between strokes";
                    continue;
                }
                ++drawn;
                EXPECT_GE(p.x, 0);
                // The right and lower edges belong to the cell, so a point may lie exactly on the
                // advance or the height.
                EXPECT_LE(p.x, g.advance);
                EXPECT_GE(p.y, 0);
                EXPECT_LE(p.y, font.height());
            }
            EXPECT_GT(drawn, 0);
            EXPECT_GT(g.advance, 0);
        }
        // DEL and 255 draw nothing, as before.
        EXPECT_EQ(font.GlyphFor(127).count, 0);
        EXPECT_EQ(font.GlyphFor(127).advance, 0);
        EXPECT_EQ(font.GlyphFor(255).count, 0);
        EXPECT_EQ(font.GlyphFor(255).advance, 0);
    }
}

TEST(UpperHalf, TheGlyphsOf32To126AreAsTheyWere) {
    for (const LinkedFont& f : kFonts) {
        SCOPED_TRACE(f.number);
        const fonts::StrokeFont font(f.image());
        // Both hashes start from the FNV-1a offset basis and run across all 95 glyphs. Keeping
        // them apart shows whether a width or a stroke has changed.
        std::uint32_t widths = 2166136261u;
        std::uint32_t strokes = 2166136261u;
        for (int code = 32; code <= 126; ++code) {
            const auto g = font.GlyphFor(static_cast<unsigned char>(code));
            Mix(widths, static_cast<std::uint8_t>(g.advance));
            for (int i = 0; i < g.count; ++i) {
                Mix(strokes, static_cast<std::uint8_t>(g.points[i].x));
                Mix(strokes, static_cast<std::uint8_t>(g.points[i].y));
            }
        }
        EXPECT_EQ(widths, f.widths);
        EXPECT_EQ(strokes, f.strokes);
    }
}

TEST(UpperHalf, AnAccentedLetterDrawsItsWholeBaseLetterFirst) {
    struct Case {
        unsigned char accented;
        unsigned char base;
    };
    const Case cases[] = {{130, 'e'}, {129, 'u'}, {135, 'c'}, {164, 'n'}, {128, 'C'}};
    for (const LinkedFont& f : kFonts) {
        SCOPED_TRACE(f.number);
        const fonts::StrokeFont font(f.image());
        for (const Case& c : cases) {
            SCOPED_TRACE(int(c.accented));
            const auto a = font.GlyphFor(c.accented);
            const auto b = font.GlyphFor(c.base);
            // Beyond the base letter there must be a lifted pen and at least one more point: a
            // base of 10 points needs 12 or more. As an ASSERT, it also keeps the reads below
            // within the accented glyph's points.
            ASSERT_GT(a.count, b.count + 1);
            for (int i = 0; i < b.count; ++i) {
                EXPECT_EQ(a.points[i].x, b.points[i].x);
                EXPECT_EQ(a.points[i].y, b.points[i].y);
            }
            EXPECT_TRUE(fonts::StrokeFont::IsPenUp(a.points[b.count]));
        }
    }
}

TEST(UpperHalf, AnImageWhoseBaseGlyphIsNotAPlainGlyphOfItIsRefused) {
    std::vector<std::uint8_t> good = Copy(fonts::SmallFontImage());
    ASSERT_EQ(BaseOf(good, 130), 'e') << "the image of \"e\" with an acute names its base letter";
    struct Case {
        const char* what;
        int base;
    };
    // Code 130 may not name itself, as that marks a glyph made from the cell, which 130 is not.
    // Code 129 is built on "u", so naming it would make a chain of two bases.
    const Case cases[] = {
        {"itself", 130}, {"a base with a base of its own", 129}, {"below the first code", 31}, {"past the last", 255}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh copy for each case keeps one bad base from causing the next refusal.
        std::vector<std::uint8_t> bad = good;
        BaseOf(bad, 130) = static_cast<std::uint8_t>(c.base);
        Reseal(bad);
        std::size_t size = 0;
        EXPECT_EQ(fonts::StrokeFont::Check(bad.data(), size), -13);
    }
    std::vector<std::uint8_t> resealed = good;
    Reseal(resealed);
    std::size_t size = 0;
    // Check returns the font's number, 2 for the small font. This shows that the refusals above
    // come from the changed base and not from resealing.
    EXPECT_EQ(fonts::StrokeFont::Check(resealed.data(), size), 2) << "resealing alone changes nothing";
}

}  // namespace kirra
