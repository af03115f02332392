#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace kirra {

namespace headless_tests {

// A PNG read back with libpng's low-level interface, so that the test sees
// the file as stored: its header, its palette and its indices unpacked to a
// byte each.
struct PngImage {
    bool ok = false;
    std::string error;
    unsigned width = 0;
    unsigned height = 0;
    int bitDepth = 0;
    int colorType = -1;
    std::vector<std::uint8_t> palette;  // r, g, b per entry
    std::vector<std::uint8_t> pixels;   // one index per pixel, row by row
    std::vector<std::pair<std::string, std::string>> texts;  // keyword, text, in file order

    static PngImage Read(const std::string& path);
};

}  // namespace headless_tests

}  // namespace kirra
