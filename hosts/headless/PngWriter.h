#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace kirra {

namespace pc { class Machine; }

namespace hosts {

// Writes screens as indexed PNGs: 4 bits per pixel, the palette the 16 VGA
// colours in index order, so that a pixel's index is its colour number.
class PngWriter {
public:
    // `pixels` holds width * height colour indices 0..15, row by row. Returns
    // an empty string on success, else the reason it failed. The file is
    // written as OutputFile writes: a failure leaves the path as it was.
    static std::string Write(const std::string& path, std::span<const std::uint8_t> pixels, int width,
                             int height);

    // The machine's screen as the user sees it, with or without the mouse
    // cursor.
    static std::string WriteScreen(const std::string& path, pc::Machine& machine, bool withCursor);
};

}  // namespace hosts

}  // namespace kirra
