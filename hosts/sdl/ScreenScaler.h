#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "hosts/PixelConverter.h"
#include "platform/DirtyRect.h"

namespace kirra {

namespace hosts {

// Turns the screen's colour indices into 32-bit pixels of one format, every
// screen pixel a square of scale x scale pixels: the one conversion a window
// needs, done for a rectangle at a time so that a small change costs little.
class ScreenScaler {
public:
    // `colours` holds the pixel value of each of the 16 colours; the rows are
    // converted the processor's best way unless `path` says otherwise.
    explicit ScreenScaler(const std::array<std::uint32_t, 16>& colours,
                          PixelConverter::Path path = PixelConverter::Best());

    // Writes `area` (screen pixels, both corners inside the screen) of
    // `indices` (screenWidth * screenHeight, row by row) into `out`, where
    // the area's top left pixel lands; `out` is aligned for 32-bit pixels and
    // `pitch`, the bytes from one output row to the next, is a multiple of 4.
    void Convert(std::span<const std::uint8_t> indices, const pc::DirtyRect& area, int scale, std::uint8_t* out,
                 int pitch) const;

private:
    PixelConverter converter_;
};

}  // namespace hosts

}  // namespace kirra
