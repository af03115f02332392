#pragma once

#include <cstdint>
#include <vector>

namespace kirra {

namespace font_test {

// Steps a 32-bit FNV-1a hash over one byte.
void Mix(std::uint32_t& hash, std::uint8_t byte);

// The bytes of a font image that checks, for a test to change.
std::vector<std::uint8_t> Copy(const void* image);

// Writes the image's checksum again after a change, so that the check
// judges the change itself.
void Reseal(std::vector<std::uint8_t>& image);

// The glyph entry of `code` in the image.
std::uint8_t* EntryOf(std::vector<std::uint8_t>& image, int code);

}  // namespace font_test

}  // namespace kirra
