#pragma once

namespace kirra {

// The default font's glyphs: the PC's 8 x 8 character set, all 256 codes of
// code page 437, compiled into the program from the PC fonts package's IBM
// CGA face. Eight bytes a code, the top row first, the most significant bit
// the leftmost dot.

namespace fonts {

const unsigned char* DefaultFontRows();  // 256 x 8 rows, valid for the life of the program

}  // namespace fonts

}  // namespace kirra
