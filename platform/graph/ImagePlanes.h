#pragma once

#include <cstddef>
#include <cstdint>

namespace kirra {

namespace graph {

// Rows of an image between the screen's pixels (a colour index a byte) and
// the image's four bit planes (plane 3 first, then 2, 1 and 0, each
// `rowBytes` long, pixel 0 of a byte in its most significant bit), done with
// the processor's vector instructions: a whole vector of pixels becomes a
// few bytes of each plane, and back. Each returns false, doing nothing,
// where the processor has no vector instructions to offer; the caller's own
// word by word packing does the rows then.

// Whether the rows below are done with vector instructions here.
bool VectorPlanes();

// The shape of a block of image rows: `rows` rows of `count` pixels each,
// one under the other.
struct ImagePlanes {
    std::size_t rows = 0;         // the rows of the block
    std::size_t count = 0;        // the pixels of each row
    std::size_t pixelStride = 0;  // from a row's first pixel to the next row's
    std::size_t rowBytes = 0;     // the bytes of one plane of a row
    std::size_t planeStride = 0;  // from a row's plane 3 to the next row's
};

// Packs the block whose first pixel is `pixels` into the planes of its rows
// at `out`, writing every byte of each plane's first (count + 7) / 8, the
// bits past the last pixel 0. `readable` bytes from `pixels` may be read.
// The pixels are colour numbers below 16, as the screen's are.
bool PackPlanes(const ImagePlanes& block, const std::uint8_t* pixels, std::size_t readable, std::uint8_t* out);

// Puts the block onto `frame` (its first pixel), combined with the screen by
// the PutImage operator `op`: `planes` is the first row's plane 3 byte that
// holds the first pixel in its most significant bit, the other planes
// `rowBytes` further on each. `readable` bytes from `planes` may be read,
// and `writable` bytes from `frame` read and written; only the block's
// pixels change.
bool UnpackPlanes(const ImagePlanes& block, const std::uint8_t* planes, std::size_t readable, std::uint8_t* frame,
                  std::size_t writable, int op);

}  // namespace graph

}  // namespace kirra
