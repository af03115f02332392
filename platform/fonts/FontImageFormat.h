#pragma once

// Layout of a stroked font image, shared by the build-time font compiler that
// writes the images and by the reader that checks them. All multi-byte fields
// are little-endian, so an image means the same on every host.
//
//   offset  size  field
//        0     4  signature "KFNT"
//        4     1  format version (1)
//        5     1  font number (1 triplex, 2 small, 3 sans-serif, 4 gothic,
//                 5 script, 6 simplex, 7 triplex script, 8 complex,
//                 9 european, 10 bold; 11..30 a font of the program's own)
//        6     4  name ("TRIP", "LITT", "SANS", "GOTH", "SCRI", "SIMP",
//                 "TSCR", "LCOM", "EURO", "BOLD"; any for 11..30)
//       10     4  total size of the image in bytes, header included
//       14     4  checksum: FNV-1a over the whole image with this field as zeros
//       18     1  first character code
//       19     1  glyph count
//       20     1  height: font units from the top line to the lowest descender
//       21     1  base line: font units from the top line to the base line
//       22     1  origin: font units from the top line down to the zero line
//                 of the font's design, about which the glyphs made from the
//                 cell round their halves (16 for a Hershey font)
//       23     1  flags: bit 0 set when each point is stored as its step
//                 from the one before (from (0, 0) for a glyph's first, from
//                 the last before a lifted pen for the one after it), which
//                 compresses better; the other bits 0
//       24     2  horizontal native scale numerator   (pixels per font unit at
//       26     2  horizontal native scale denominator  the 1:1 size)
//       28     2  vertical native scale numerator
//       30     2  vertical native scale denominator
//       32  6*n   glyph table: offset of the strokes (2), point count (2:
//                 15 bits, the top one set when the base is drawn shorter,
//                 from the base line up, as a capital under an accent that
//                 sits at the top of the cell), advance width in font units
//                 (1), base (1): 0, or the code
//                 of a glyph of this image, itself without a base, whose
//                 strokes the glyph draws first and then, after a lifted
//                 pen, its own (an accented letter keeps only its accent);
//                 or its own code, with no points, for a glyph that the
//                 reader makes from the font's cell alone (CellGlyphs: the
//                 shades, blocks and box drawing), a cell as wide as the
//                 advance of "0", its axis the middle of the minus sign
//        ...      strokes: two signed bytes (x, y) per point, x measured from
//                 the glyph's left side and y from the font's top line (or
//                 steps, see the flags); the pair (-128, -128) lifts the pen
//                 before the next point.

#include <cstddef>
#include <cstdint>

namespace kirra {

namespace fonts::image {

inline constexpr char kSignature[4] = {'K', 'F', 'N', 'T'};
inline constexpr std::uint8_t kVersion = 1;
inline constexpr std::size_t kHeaderSize = 32;
inline constexpr std::size_t kGlyphEntrySize = 6;
inline constexpr std::size_t kMaxImageSize = 65535;
inline constexpr std::int8_t kPenUp = -128;

inline constexpr std::size_t kOffSignature = 0;
inline constexpr std::size_t kOffVersion = 4;
inline constexpr std::size_t kOffNumber = 5;
inline constexpr std::size_t kOffName = 6;
inline constexpr std::size_t kOffSize = 10;
inline constexpr std::size_t kOffChecksum = 14;
inline constexpr std::size_t kOffFirstCode = 18;
inline constexpr std::size_t kOffGlyphCount = 19;
inline constexpr std::size_t kOffHeight = 20;
inline constexpr std::size_t kOffBaseline = 21;
inline constexpr std::size_t kOffOrigin = 22;
inline constexpr std::size_t kOffFlags = 23;
inline constexpr std::uint8_t kFlagSteps = 1;
// The parts of a glyph entry's point count.
inline constexpr unsigned kPointCount = 0x7FFF;
inline constexpr unsigned kShortenedBase = 0x8000;
inline constexpr std::size_t kOffScaleX = 24;
inline constexpr std::size_t kOffScaleY = 28;

// The name that belongs to each font number, index = number - 1.
inline constexpr int kNamedFonts = 10;
inline constexpr char kNames[kNamedFonts][5] = {"TRIP", "LITT", "SANS", "GOTH", "SCRI",
                                                "SIMP", "TSCR", "LCOM", "EURO", "BOLD"};
// The highest font number: ten named fonts and twenty of a program's own.
inline constexpr int kMaxFont = 30;

// FNV-1a, skipping the checksum field so that the stored value can be
// compared with a fresh computation over the same bytes.
inline std::uint32_t Checksum(const std::uint8_t* bytes, std::size_t size) {
    std::uint32_t hash = 2166136261u;
    for (std::size_t i = 0; i < size; ++i) {
        const bool inField = i >= kOffChecksum && i < kOffChecksum + 4;
        hash ^= inField ? 0u : bytes[i];
        hash *= 16777619u;
    }
    return hash;
}

}  // namespace fonts::image

}  // namespace kirra
