#include "hosts/sdl/ScreenScaler.h"

#include <cstddef>
#include <cstring>

#include "platform/Palette.h"

namespace kirra {

namespace hosts {

ScreenScaler::ScreenScaler(const std::array<std::uint32_t, 16>& colours)
{
    for (std::size_t i = 0; i < table_.size(); ++i) table_[i] = colours[i & 0x0F];
}

void ScreenScaler::Convert(std::span<const std::uint8_t> indices, const pc::DirtyRect& area, int scale,
                           std::uint8_t* out, int pitch) const
{
    if (area.Empty() || scale < 1) return;
    const int width = area.x2 - area.x1 + 1;
    const auto rowBytes = static_cast<std::size_t>(width) * static_cast<std::size_t>(scale) * sizeof(std::uint32_t);
    for (int y = area.y1; y <= area.y2; ++y) {
        const std::uint8_t* from =
            indices.data() + static_cast<std::size_t>(y) * pc::screenWidth + static_cast<std::size_t>(area.x1);
        std::uint8_t* first = out + static_cast<std::ptrdiff_t>(y - area.y1) * scale * pitch;
        auto* to = reinterpret_cast<std::uint32_t*>(first);
        if (scale == 1) {
            int x = 0;
            // Four at a time: the lookup is the whole cost, so the loop's own
            // counting is spread thin.
            for (; x + 4 <= width; x += 4) {
                to[x] = table_[from[x]];
                to[x + 1] = table_[from[x + 1]];
                to[x + 2] = table_[from[x + 2]];
                to[x + 3] = table_[from[x + 3]];
            }
            for (; x < width; ++x) to[x] = table_[from[x]];
        } else if (scale == 2) {
            for (int x = 0; x < width; ++x) {
                const std::uint32_t pixel = table_[from[x]];
                to[2 * x] = pixel;
                to[2 * x + 1] = pixel;
            }
        } else {
            for (int x = 0; x < width; ++x) {
                const std::uint32_t pixel = table_[from[x]];
                for (int i = 0; i < scale; ++i) to[x * scale + i] = pixel;
            }
        }
        for (int copy = 1; copy < scale; ++copy) std::memcpy(first + static_cast<std::ptrdiff_t>(copy) * pitch, first, rowBytes);
    }
}

}  // namespace hosts

}  // namespace kirra
