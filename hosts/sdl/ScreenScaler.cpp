/*
 * Expands a rectangle of colour indices into 32-bit pixels: each screen row is converted once, and
 * at scales above 1 the finished row is copied downwards to complete its squares.
 */
#include "hosts/sdl/ScreenScaler.h"

#include <cstddef>
#include <cstring>

#include "platform/Palette.h"

namespace kirra {

namespace hosts {

ScreenScaler::ScreenScaler(const std::array<std::uint32_t, 16>& colours, PixelConverter::Path path)
    : converter_(colours, path)
{
}

void ScreenScaler::Convert(std::span<const std::uint8_t> indices, const pc::DirtyRect& area, int scale,
                           std::uint8_t* out, int pitch) const
{
    if (area.Empty() || scale < 1) return;
    const auto width = static_cast<std::size_t>(area.x2 - area.x1 + 1);
    // Both corners belong to the area, so x1 = 8 and x2 = 23 make 16 pixels; at scale 3 one output
    // row is 16 * 3 * 4 = 192 bytes.
    const auto rowBytes = width * static_cast<std::size_t>(scale) * sizeof(std::uint32_t);
    if (scale == 1) {
        // Rows one pixel high need no copies: the whole area in one go.
        converter_.Rows(indices.data() + static_cast<std::size_t>(area.y1) * pc::screenWidth + static_cast<std::size_t>(area.x1),
                        pc::screenWidth, width, static_cast<std::size_t>(area.y2 - area.y1 + 1), 1,
                        reinterpret_cast<std::uint32_t*>(out), static_cast<std::size_t>(pitch) / sizeof(std::uint32_t));
        return;
    }
    for (int y = area.y1; y <= area.y2; ++y) {
        const std::uint8_t* from =
            indices.data() + static_cast<std::size_t>(y) * pc::screenWidth + static_cast<std::size_t>(area.x1);
        std::uint8_t* first = out + static_cast<std::ptrdiff_t>(y - area.y1) * scale * pitch;
        converter_.Row(from, width, scale, reinterpret_cast<std::uint32_t*>(first));
        // Copies rowBytes and not the whole pitch, so pixels to the right of the area keep what
        // they held.
        for (int copy = 1; copy < scale; ++copy) std::memcpy(first + static_cast<std::ptrdiff_t>(copy) * pitch, first, rowBytes);
    }
}

}  // namespace hosts

}  // namespace kirra
