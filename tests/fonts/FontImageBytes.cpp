/*
 * Helpers with which font tests copy a valid font image, change its bytes and hash glyph data;
 * Reseal has to come after the last change.
 */
#include "tests/fonts/FontImageBytes.h"

#include <gtest/gtest.h>

#include "platform/fonts/FontImageFormat.h"
#include "platform/fonts/StrokeFont.h"

namespace kirra {

namespace font_test {

void Mix(std::uint32_t& hash, std::uint8_t byte)
{
    hash ^= byte;
    hash *= 16777619u;
}

std::vector<std::uint8_t> Copy(const void* image)
{
    std::size_t size = 0;
    EXPECT_GT(fonts::StrokeFont::Check(image, size), 0);
    const auto* bytes = static_cast<const std::uint8_t*>(image);
    return {bytes, bytes + size};
}

void Reseal(std::vector<std::uint8_t>& image)
{
    const std::uint32_t sum = fonts::image::Checksum(image.data(), image.size());
    for (int i = 0; i < 4; ++i) {
        // The sum is stored low byte first: 0x11223344 leaves 0x44 at kOffChecksum and 0x11 three
        // bytes on.
        image[fonts::image::kOffChecksum + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(sum >> (8 * i));
    }
}

std::uint8_t* EntryOf(std::vector<std::uint8_t>& image, int code)
{
    const int first = image.at(fonts::image::kOffFirstCode);
    // With a first code of 32, code 130 is entry 98 after the header.
    return &image.at(fonts::image::kHeaderSize + fonts::image::kGlyphEntrySize * static_cast<std::size_t>(code - first));
}

}  // namespace font_test

}  // namespace kirra
