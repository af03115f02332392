#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "platform/fonts/ChrFont.h"
#include "platform/fonts/ChrWriter.h"
#include "platform/fonts/FontRegistry.h"
#include "platform/fonts/LinkedFonts.h"
#include "platform/fonts/TextLayout.h"

namespace kirra {

namespace {

using Bytes = std::vector<std::uint8_t>;
using Segment = std::tuple<std::int64_t, std::int64_t, std::int64_t, std::int64_t>;

constexpr int kInvalidFont = -13;

// The segments of one glyph at one font unit a pixel.
std::vector<Segment> GlyphSegments(const fonts::StrokeFont& font, unsigned char code) {
    fonts::TextPlacement place;
    place.font = &font;
    std::vector<Segment> out;
    const fonts::StrokeFont::Glyph glyph = font.GlyphFor(code);
    fonts::GlyphStrokes(place, glyph, 0, [&](std::int64_t a, std::int64_t b, std::int64_t c, std::int64_t d) {
        out.emplace_back(a, b, c, d);
    });
    return out;
}

Bytes SmallFontFile(const char* name = "LITT") {
    const fonts::StrokeFont small(fonts::SmallFontImage());
    return fonts::ChrWriter::Write(small, 32, 95, name);
}

// The offset of the font header (the byte after the text header), found as
// the reader finds it.
std::size_t FontHeader(const Bytes& file) {
    std::size_t end = 4;
    while (file[end] != 0x1A) ++end;
    return static_cast<std::size_t>(file[end + 1] | file[end + 2] << 8);
}

// A font written as a file and read back draws every glyph exactly as the
// linked font does, with the same widths; a file may start at code 0, whose
// glyph names no base and is no glyph of the cell.
TEST(ChrFont, AFileWrittenFromAFontReadsBackAsTheSameGlyphs) {
    for (const int first : {32, 0})
    for (const void* image :
         {fonts::TriplexFontImage(), fonts::SmallFontImage(), fonts::SansSerifFontImage(), fonts::GothicFontImage()}) {
        const fonts::StrokeFont original(image);
        SCOPED_TRACE(testing::Message() << original.number() << " from code " << first);
        // Every code the font draws, code page 437's upper half with them.
        const Bytes file = fonts::ChrWriter::Write(original, first, 254 - first + 1, "MINE");
        ASSERT_FALSE(file.empty());
        EXPECT_EQ(fonts::ChrFont::DeclaredSize(file.data()), file.size());
        Bytes converted;
        ASSERT_EQ(fonts::ChrFont::ToImage(file.data(), file.size(), 12, converted), 12);
        std::size_t size = 0;
        ASSERT_EQ(fonts::StrokeFont::Check(converted.data(), size), 12);
        const fonts::StrokeFont read(converted.data());
        EXPECT_EQ(read.height(), original.height());
        EXPECT_EQ(read.baseline(), original.baseline());
        for (int code = 0; code < 256; ++code) {
            const auto c = static_cast<unsigned char>(code);
            EXPECT_EQ(GlyphSegments(read, c), GlyphSegments(original, c)) << code;
            EXPECT_EQ(read.GlyphFor(c).advance, original.GlyphFor(c).advance) << code;
        }
    }
}

TEST(ChrFont, TheFileNameStandsForItsFontNumber) {
    const char* names[] = {"TRIP", "LITT", "SANS", "GOTH", "SCRI", "SIMP", "TSCR", "LCOM", "EURO", "BOLD"};
    for (int n = 1; n <= 10; ++n) {
        const Bytes file = SmallFontFile(names[n - 1]);
        EXPECT_EQ(fonts::ChrFont::NamedNumber(file.data(), file.size()), n) << names[n - 1];
    }
    const Bytes mine = SmallFontFile("MINE");
    EXPECT_EQ(fonts::ChrFont::NamedNumber(mine.data(), mine.size()), 0);
    const Bytes text = {'h', 'e', 'l', 'l', 'o'};
    EXPECT_EQ(fonts::ChrFont::NamedNumber(text.data(), text.size()), kInvalidFont);
    EXPECT_EQ(fonts::ChrFont::DeclaredSize(text.data()), 0u);
}

// Whatever is wrong with a file, it is refused, never read past its end.
TEST(ChrFont, ADamagedFileIsRefused) {
    const Bytes good = SmallFontFile();
    const std::size_t h = FontHeader(good);
    const std::size_t strokes = static_cast<std::size_t>(good[h + 5] | good[h + 6] << 8);
    struct Case {
        const char* what;
        std::function<void(Bytes&)> damage;
    };
    const Case cases[] = {
        {"another signature", [](Bytes& f) { f[2] = 'Z'; }},
        {"no end to the description", [](Bytes& f) { std::fill(f.begin() + 4, f.begin() + 256, 'x'); }},
        {"a header that ends inside its own fields", [](Bytes& f) {
             std::size_t end = 4;
             while (f[end] != 0x1A) ++end;
             f[end + 1] = static_cast<std::uint8_t>(end + 3);
             f[end + 2] = 0;
         }},
        {"no '+' before the font", [&](Bytes& f) { f[h] = '-'; }},
        {"no glyphs", [&](Bytes& f) { f[h + 1] = f[h + 2] = 0; }},
        {"more codes than 256", [&](Bytes& f) { f[h + 4] = 200; }},
        {"more glyphs than an image holds", [&](Bytes& f) { f[h + 1] = 0, f[h + 2] = 1, f[h + 4] = 0; }},
        {"strokes beyond the file", [&](Bytes& f) { f[h + 5] = f[h + 6] = 0xFF; }},
        {"a glyph's strokes beyond the file",
         [&](Bytes& f) { f[h + 16] = 0xFF, f[h + 17] = 0xFF; }},
        {"the last glyph without its end", [&](Bytes& f) {
             f.resize(f.size() - 2);
             const std::size_t data = f.size() - h;
             std::size_t end = 4;
             while (f[end] != 0x1A) ++end;
             f[end + 7] = static_cast<std::uint8_t>(data & 0xFF);
             f[end + 8] = static_cast<std::uint8_t>(data >> 8);
         }},
        {"capitals too high for a point", [&](Bytes& f) {
             f[h + 8] = 127;
             f[h + strokes + 1] = 0x80 | 0x40;  // the first point at y -64
         }},
        {"no height", [&](Bytes& f) { f[h + 10] = f[h + 8]; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Bytes bad = good;
        c.damage(bad);
        Bytes image;
        EXPECT_EQ(fonts::ChrFont::ToImage(bad.data(), bad.size(), 2, image), kInvalidFont);
    }
    // Cut anywhere short of its end, it is refused.
    for (std::size_t cut = 0; cut < good.size(); cut += 7) {
        const Bytes part(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(cut));
        Bytes image;
        EXPECT_EQ(fonts::ChrFont::ToImage(part.data(), part.size(), 2, image), kInvalidFont) << cut;
    }
    Bytes image;
    EXPECT_EQ(fonts::ChrFont::ToImage(good.data(), good.size(), 31, image), kInvalidFont) << "no font 31";
    EXPECT_EQ(fonts::ChrFont::ToImage(good.data(), good.size(), 2, image), 2);
}

}  // namespace

}  // namespace kirra
