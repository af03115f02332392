/*
 * Checks which font images the registry accepts and what it keeps of them. The linked images serve
 * as good input; damaged ones are made by copying one, editing bytes and, where the edit itself is
 * to be judged, sealing the copy with a new checksum. Register gets a pointer without a length, so
 * the image has to describe its own extent, and a refusal must leave the fonts already registered
 * in place.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "platform/fonts/FontImageFormat.h"
#include "platform/fonts/FontRegistry.h"
#include "platform/fonts/LinkedFonts.h"

namespace kirra {

namespace {

// What Register returns for a refused image, where success gives the font's positive number.
constexpr int kInvalidFont = -13;

struct Linked {
    const char* name;
    const void* (*image)();
    int number;
};

const Linked kLinked[] = {
    {"TRIP", fonts::TriplexFontImage, 1},
    {"LITT", fonts::SmallFontImage, 2},
    {"SANS", fonts::SansSerifFontImage, 3},
    {"GOTH", fonts::GothicFontImage, 4},
};

// Reads the size field as little-endian, starting with the highest byte: 58 02 00 00 in hex gives
// 0x258, which is 600.
std::uint32_t DeclaredSize(const void* image) {
    std::uint32_t size = 0;
    const auto* b = static_cast<const std::uint8_t*>(image) + fonts::image::kOffSize;
    for (int i = 3; i >= 0; --i) {
        size = (size << 8) | b[i];
    }
    return size;
}

// Relies on the size field to know how much to copy, so it may only be given a whole image.
std::vector<std::uint8_t> CopyOf(const void* image) {
    const auto* b = static_cast<const std::uint8_t*>(image);
    return {b, b + DeclaredSize(image)};
}

// Writes the lowest byte first, matching DeclaredSize. at() throws if the field would lie outside
// the buffer.
void Store32(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) {
        bytes.at(at + static_cast<std::size_t>(i)) = static_cast<std::uint8_t>(value >> (8 * i));
    }
}

// Re-seals an edited image, so that only the edit itself can make it fail.
void Reseal(std::vector<std::uint8_t>& bytes) {
    // Must come after the other edits, because the checksum is computed from the bytes as they are
    // now.
    Store32(bytes, fonts::image::kOffChecksum, fonts::image::Checksum(bytes.data(), bytes.size()));
}

TEST(FontRegistry, EachLinkedImageRegistersAsItsOwnNumber) {
    fonts::FontRegistry registry;
    for (const Linked& font : kLinked) {
        SCOPED_TRACE(font.name);
        EXPECT_FALSE(registry.Has(font.number));
        EXPECT_EQ(registry.Register(font.image()), font.number);
        EXPECT_TRUE(registry.Has(font.number));
        const auto* bytes = static_cast<const char*>(font.image());
        EXPECT_EQ(std::string(bytes + fonts::image::kOffName, 4), font.name);
        // Registering again is harmless and keeps the number.
        EXPECT_EQ(registry.Register(font.image()), font.number);
    }
    EXPECT_FALSE(registry.Has(0));
    EXPECT_FALSE(registry.Has(5));
    EXPECT_FALSE(registry.Has(-1));
}

TEST(FontRegistry, RegisteredFontKeepsItsGlyphsAfterTheImageIsGone) {
    fonts::FontRegistry registry;
    auto copy = CopyOf(fonts::SmallFontImage());
    ASSERT_EQ(registry.Register(copy.data()), 2);
    // Overwritten before it is freed, since freed memory may keep its old bytes and let a registry
    // that still points into it pass.
    std::fill(copy.begin(), copy.end(), std::uint8_t{0});
    copy.clear();
    copy.shrink_to_fit();
    const fonts::StrokeFont::Glyph m = registry.Font(2)->GlyphFor('M');
    EXPECT_GT(m.count, 0);
    EXPECT_GT(m.advance, 0);
}

TEST(FontRegistry, RefusesAnythingThatIsNotAWholeFontImage) {
    namespace fi = fonts::image;
    const auto good = CopyOf(fonts::TriplexFontImage());
    // The cuts at 400 and 600 bytes below only lose data if the image is longer than that.
    ASSERT_GT(good.size(), 1000u);
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
    };
    std::vector<Case> cases;

    const std::string text = "This is certainly not a font image, only some text without a zero";
    cases.push_back({"garbage text", {text.begin(), text.end()}});
    cases.back().bytes.push_back(0);

    {
        // A copy cut after its glyph table, the rest of the buffer lost.
        auto cut = good;
        cut.resize(400);
        // The size field still names the full length, so the buffer is filled up to it and a
        // reader that follows the field stays inside.
        cut.resize(good.size(), 0);
        cases.push_back({"cut short, rest zero", cut});
    }
    {
        // Cut in the header, right after the signature.
        std::vector<std::uint8_t> cut(good.begin(), good.begin() + 4);
        cut.resize(fi::kHeaderSize, 0);
        cases.push_back({"only the signature", cut});
    }
    {
        // Cut short with its size field and checksum made to agree, so only
        // the glyph offsets give it away.
        std::vector<std::uint8_t> cut(good.begin(), good.begin() + 600);
        Store32(cut, fi::kOffSize, 600);
        Reseal(cut);
        cases.push_back({"cut short, sealed again", cut});
    }
    {
        auto bad = good;
        // Not sealed again: header and offsets are intact, and only the checksum can tell.
        bad.at(bad.size() - 7) ^= 0x10;
        cases.push_back({"one stroke byte changed", bad});
    }
    {
        auto bad = good;
        bad.at(fi::kOffChecksum) ^= 1;
        cases.push_back({"checksum changed", bad});
    }
    {
        auto bad = good;
        bad.at(fi::kOffNumber) = 9;
        Reseal(bad);
        cases.push_back({"font number out of range", bad});
    }
    {
        auto bad = good;
        // Number 2 belongs to LITT, so each field is valid alone and only the comparison of the
        // two fails.
        bad.at(fi::kOffNumber) = 2;  // the name still says TRIP
        Reseal(bad);
        cases.push_back({"number and name disagree", bad});
    }
    {
        auto bad = good;
        // The buffer is far smaller than this, so the size must be refused before the checksum is
        // taken over it.
        Store32(bad, fi::kOffSize, 0x7FFFFFFF);
        cases.push_back({"absurd size", bad});
    }
    {
        auto bad = good;
        // These two bytes hold the divisor of the horizontal scale; the multiplier in front of
        // them stays valid.
        bad.at(fi::kOffScaleX + 2) = 0;
        bad.at(fi::kOffScaleX + 3) = 0;
        Reseal(bad);
        cases.push_back({"zero scale divisor", bad});
    }
    {
        auto bad = good;
        // The glyph table follows the header and begins with the space, so skipping one entry
        // leads to the exclamation mark.
        bad.at(fi::kHeaderSize + fi::kGlyphEntrySize + 1) = 0xFF;  // "!" strokes far past the end
        Reseal(bad);
        cases.push_back({"glyph offset out of range", bad});
    }

    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fonts::FontRegistry registry;
        // Puts one good font in first, so there is something a refused image could damage.
        ASSERT_EQ(registry.Register(fonts::SmallFontImage()), 2);
        EXPECT_EQ(registry.Register(c.bytes.data()), kInvalidFont);
        EXPECT_FALSE(registry.Has(1));
        EXPECT_TRUE(registry.Has(2)) << "a refused image must not disturb the fonts already there";
    }
    fonts::FontRegistry registry;
    EXPECT_EQ(registry.Register(nullptr), kInvalidFont);
}

}  // namespace

}  // namespace kirra
