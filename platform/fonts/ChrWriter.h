#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/fonts/StrokeFont.h"

namespace kirra {

namespace fonts {

// Writes a stroked font as a classic font file (.CHR, the layout ChrFont
// reads), for fonts of one's own made from the linked ones and for testing
// the reader. The font's top line becomes the file's capital line, so that
// reading the file back gives the same glyphs, point for point; a glyph ends,
// as in the classic files, with a move to its width on the base line.
class ChrWriter {
public:
    // The file of `font`'s codes first..first+count-1 (at most 255 of
    // them), named `name` (four letters). Empty when a point does not fit the file's 7-bit coordinates
    // or the font does not fit a file.
    static std::vector<std::uint8_t> Write(const StrokeFont& font, int first, int count, std::string_view name);
};

}  // namespace fonts

}  // namespace kirra
