#pragma once

#include <array>
#include <cstdint>

#include "platform/Palette.h"

namespace kirra {

namespace graph {

// The colour hardware of the VGA in its 16-colour modes: a palette register
// per pixel value naming one of 256 DAC registers, each holding 6-bit red,
// green and blue. At start the palette registers hold the default EGA colour
// numbers and DAC registers 0..63 the 64 EGA colours.
class ColorRegisters {
public:
    // The registers as a mode starts them.
    ColorRegisters();

    // The default palette registers (and, when `dac`, the default DAC).
    void Reset(bool dac);
    // The DAC register pixel value `index` (0..15) shows.
    int Entry(int index) const { return entries_[static_cast<std::size_t>(index)]; }
    // Points pixel value `index` (0..15) at DAC register `dacIndex` (0..63).
    void SetEntry(int index, int dacIndex);
    // Loads DAC register `dacIndex` (0..255) with 6-bit components.
    void SetDac(int dacIndex, int red, int green, int blue);
    // The 8-bit colours the 16 pixel values show, kept up to date, so that
    // a host may look at every present.
    const std::array<pc::Rgb, 16>& Colors() const { return colors_; }

    // The EGA colour number of default entry `index`.
    static int DefaultEntry(int index);

private:
    void Update();

    std::array<std::uint8_t, 16> entries_{};
    std::array<pc::Rgb, 16> colors_{};
    std::array<std::array<std::uint8_t, 3>, 256> dac_{};
};

}  // namespace graph

}  // namespace kirra
