#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>

#include "platform/Palette.h"

namespace kirra {

namespace pc { class Machine; }

namespace hosts {

// Writes screens as indexed PNGs: 4 bits per pixel, a pixel's index its
// colour number, and a palette of 16 entries holding the colours those
// numbers show (the standard VGA colours unless the program changed them).
class PngWriter {
public:
    // What a screenshot records beside its pixels.
    struct ScreenFacts {
        std::array<pc::Rgb, 16> colors = pc::vgaPalette;  // What each index shows.
        std::string mode;                                 // The graphics mode shown ("Mode" text), if any.
        int page = 0;                                     // The page shown ("Page" text, with a mode).
    };

    // `pixels` holds width * height colour indices 0..15, row by row. Returns
    // an empty string on success, else the reason it failed. The file is
    // written as OutputFile writes: a failure leaves the path as it was.
    static std::string Write(const std::string& path, std::span<const std::uint8_t> pixels, int width,
                             int height, const ScreenFacts& facts);
    // The same in the standard colours, naming no mode.
    static std::string Write(const std::string& path, std::span<const std::uint8_t> pixels, int width,
                             int height);

    // The machine's colours, mode and visual page now.
    static ScreenFacts FactsOf(pc::Machine& machine);

    // The machine's screen as the user sees it, with or without the mouse
    // cursor.
    static std::string WriteScreen(const std::string& path, pc::Machine& machine, bool withCursor);
};

}  // namespace hosts

}  // namespace kirra
