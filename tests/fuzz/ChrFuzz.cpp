// Any bytes as a stroked font file (.CHR): refused with grInvalidFont, or
// turned into a font image that checks, registers and lays out text at every
// size without reading past the file or the image. Oracles: an accepted file
// gives an image that the image check takes under the number asked for, and
// that font written out as a file again reads back to the same glyphs.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/fonts/ChrFont.h"
#include "platform/fonts/ChrWriter.h"
#include "platform/fonts/FontRegistry.h"
#include "platform/fonts/TextLayout.h"

using namespace kirra;

namespace {

constexpr int kInvalidFont = -13;

void Require(bool ok, const char* what)
{
    if (!ok) {
        std::fprintf(stderr, "chr_fuzz: oracle failed: %s\n", what);
        std::abort();
    }
}

std::vector<std::int64_t> Strokes(const fonts::StrokeFont& font, unsigned char code)
{
    fonts::TextPlacement place;
    place.font = &font;
    std::vector<std::int64_t> out;
    fonts::GlyphStrokes(place, font.GlyphFor(code), 0, [&](std::int64_t a, std::int64_t b, std::int64_t c, std::int64_t d) {
        out.insert(out.end(), {a, b, c, d});
    });
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // An exact copy, so that a read past the file's end is a read past the
    // allocation.
    const std::vector<std::uint8_t> file(data, data + size);
    const int named = fonts::ChrFont::NamedNumber(file.data(), file.size());
    Require(named == kInvalidFont || (named >= 0 && named <= 10), "a named number in 0..10");
    const int number = named > 0 ? named : 11 + static_cast<int>(size % 20);
    std::vector<std::uint8_t> image;
    const int result = fonts::ChrFont::ToImage(file.data(), file.size(), number, image);
    if (result == kInvalidFont) return 0;
    Require(result == number, "an accepted file has the number asked for");
    std::size_t imageSize = 0;
    Require(fonts::StrokeFont::Check(image.data(), imageSize) == number, "its image checks");
    Require(imageSize == image.size(), "the image is as long as it says");

    fonts::FontRegistry registry;
    Require(registry.Register(image.data()) == number, "its image registers");
    std::string all;
    for (int c = 1; c < 256; ++c) all += static_cast<char>(c);
    for (const int charSize : {0, 1, 4, 10}) {
        fonts::TextStyle style;
        style.font = number;
        style.charSize = charSize;
        style.multX = 7;
        style.divX = 3;
        style.direction = charSize == 10 ? 1 : 0;
        (void)fonts::TextWidth(registry, style, all);
        (void)fonts::TextHeight(registry, style, all);
        std::size_t segments = 0;
        fonts::StrokeText(registry, style, -5, 300, all, [&](std::int64_t, std::int64_t, std::int64_t, std::int64_t) {
            ++segments;
        });
    }

    // Written out again and read back, the font keeps its glyphs.
    const fonts::StrokeFont& font = *registry.Font(number);
    const std::vector<std::uint8_t> again = fonts::ChrWriter::Write(font, 0, 255, "FUZZ");
    if (again.empty()) return 0;  // points the file's 7-bit coordinates cannot hold
    std::vector<std::uint8_t> reread;
    Require(fonts::ChrFont::ToImage(again.data(), again.size(), number, reread) == number, "a written file reads");
    const fonts::StrokeFont back(reread.data());
    for (int c = 0; c < 255; ++c) {
        const auto code = static_cast<unsigned char>(c);
        Require(Strokes(back, code) == Strokes(font, code), "a written file draws the same strokes");
        Require(back.GlyphFor(code).advance == font.GlyphFor(code).advance, "a written file keeps the widths");
    }
    return 0;
}
