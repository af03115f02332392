#pragma once

#include <cstddef>

namespace kirra {

namespace graph {

// The EGA/VGA driver image linked into the program, so that registering it
// reads no file. The pointer stays valid for the life of the program and is
// meant for RegisterBGIdriver.
//
// The image, all words little-endian: the signature "pk" and the bytes 8, 8;
// the name "EGAVGA" padded with zeros to 8 bytes; the format version 3.0
// (two bytes); the driver number (a word, VGA = 9); the length of the mode
// table that follows (a word) and the table itself (per mode: mode number,
// last column, last row, highest colour, one word each); last, a word
// holding the sum of every byte before it.
const void* EgaVgaDriverImage();
// Its length in bytes.
std::size_t EgaVgaDriverImageSize();

// The driver number of a valid image, or grInvalidDriver (-4) for a null
// pointer or anything that is not a driver image of this format.
int CheckDriverImage(const void* image);

}  // namespace graph

}  // namespace kirra
