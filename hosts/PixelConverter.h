#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace kirra {

namespace hosts {

// Turns a row of the screen's colour indices into 32-bit pixels of one
// format. With 16 colours, each byte of a pixel is a lookup in a table of 16
// bytes, which one vector byte shuffle does for 16 pixels at once; a plain
// table lookup serves processors without such instructions. The two give the
// same bytes.
class PixelConverter {
public:
    // How the rows are converted.
    enum class Path { scalar, vector };

    // The best path of this processor, found once at run time.
    static Path Best();

    // `colours` holds the pixel value of each of the 16 colours.
    explicit PixelConverter(const std::array<std::uint32_t, 16>& colours, Path path = Best());

    // The path this converter takes.
    [[nodiscard]] Path path() const { return path_; }

    // Writes `count` pixels of `indices` (only their low 4 bits count) into
    // `out`, each repeated `repeat` times side by side (repeat >= 1).
    void Row(const std::uint8_t* indices, std::size_t count, int repeat, std::uint32_t* out) const;

    // The same for `rows` rows, the next row's indices `indexStride` bytes
    // and its pixels `outStride` pixels further on.
    void Rows(const std::uint8_t* indices, std::size_t indexStride, std::size_t count, std::size_t rows, int repeat,
              std::uint32_t* out, std::size_t outStride) const;

private:
    // Byte k of colour i at bytes_[16 * k + i], the shuffles' tables.
    alignas(16) std::array<std::uint8_t, 64> bytes_{};
    std::array<std::uint32_t, 16> colours_{};
    Path path_;
};

}  // namespace hosts

}  // namespace kirra
