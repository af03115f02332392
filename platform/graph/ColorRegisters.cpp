#include "platform/graph/ColorRegisters.h"

namespace kirra {

namespace graph {

namespace {

// The EGA colour numbers of the default palette, in pixel-value order.
constexpr std::array<std::uint8_t, 16> defaultEntries = {0, 1, 2, 3, 4, 5, 20, 7, 56, 57, 58, 59, 60, 61, 62, 63};

// An EGA colour number rgbRGB as 6-bit levels: each primary is 2/3 from its
// high bit plus 1/3 from its low bit.
std::array<std::uint8_t, 3> EgaLevels(int n)
{
    const auto level = [n](int high, int low) {
        return static_cast<std::uint8_t>(((n >> high) & 1) * 42 + ((n >> low) & 1) * 21);
    };
    return {level(2, 5), level(1, 4), level(0, 3)};
}

// A 6-bit level as 8 bits, 0..63 onto 0..255, so that 21 and 42 give 0x55
// and 0xAA.
std::uint8_t Eight(std::uint8_t six)
{
    return static_cast<std::uint8_t>((six * 255 + 31) / 63);
}

}  // namespace

ColorRegisters::ColorRegisters()
{
    Reset(true);
}

void ColorRegisters::Reset(bool dac)
{
    entries_ = defaultEntries;
    if (dac) {
        for (std::size_t n = 0; n < dac_.size(); ++n) {
            // Registers beyond the 64 EGA colours start black.
            dac_[n] = n < 64 ? EgaLevels(static_cast<int>(n)) : std::array<std::uint8_t, 3>{};
        }
    }
    Update();
}

void ColorRegisters::SetEntry(int index, int dacIndex)
{
    entries_[static_cast<std::size_t>(index)] = static_cast<std::uint8_t>(dacIndex);
    Update();
}

void ColorRegisters::SetDac(int dacIndex, int red, int green, int blue)
{
    dac_[static_cast<std::size_t>(dacIndex)] = {static_cast<std::uint8_t>(red & 63), static_cast<std::uint8_t>(green & 63),
                                                static_cast<std::uint8_t>(blue & 63)};
    Update();
}

void ColorRegisters::Update()
{
    for (std::size_t i = 0; i < colors_.size(); ++i) {
        const auto& d = dac_[entries_[i]];
        colors_[i] = {Eight(d[0]), Eight(d[1]), Eight(d[2])};
    }
}

int ColorRegisters::DefaultEntry(int index)
{
    return defaultEntries[static_cast<std::size_t>(index)];
}

}  // namespace graph

}  // namespace kirra
