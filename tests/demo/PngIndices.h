#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kirra {

namespace demo_tests {

// An indexed PNG read back as one colour index per pixel, row by row.
struct PngIndices {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;

    // Nothing when the file cannot be read or is not a palette image.
    static std::optional<PngIndices> Read(const std::string& path);
};

}  // namespace demo_tests

}  // namespace kirra
