#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace kirra {

namespace fonts {

// The stroked font files of the classic library (.CHR), turned into the font
// images that FontRegistry takes. A file is a text header beginning "PK",
// two backspaces and a description ended by Ctrl-Z (1Ah); after the 1Ah come
// the header's size, a four-letter name, the size of the font data, then at
// the header's size the font header: '+', the glyph count, the first code,
// where the strokes start, the heights of the capitals, base line and
// descenders, a table of stroke offsets and one of widths, and the strokes,
// two bytes each (an operation in the top bits, 7-bit signed x and y, y
// upward from the base line).
//
// Every read is checked against the file's size, and a file that is cut
// short, contradicts itself or makes an image too large is refused.
class ChrFont {
public:
    // The font number that the file's four-letter name stands for (1..10:
    // TRIP, LITT, SANS, GOTH, SCRI, SIMP, TSCR, LCOM, EURO, BOLD), 0 for
    // another name, or grInvalidFont (-13) when `bytes` is no font file.
    static int NamedNumber(const std::uint8_t* bytes, std::size_t size);

    // The file's size as its header gives it (header plus font data), or 0
    // when its first bytes are not a font file's. Reads at most the 256
    // bytes in which the description must end, stopping at the first byte
    // that does not fit, so a buffer of unknown length that is no font file
    // is not read past its first wrong byte.
    static std::size_t DeclaredSize(const std::uint8_t* bytes);

    // Makes the font image of the file `bytes` (of `size` bytes) under font
    // number `number` (1..30). Returns the number, or grInvalidFont (-13);
    // a file of more than 255 glyphs, which no image holds, is refused too.
    static int ToImage(const std::uint8_t* bytes, std::size_t size, int number, std::vector<std::uint8_t>& image);
};

}  // namespace fonts

}  // namespace kirra
