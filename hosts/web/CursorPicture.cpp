#include "hosts/web/CursorPicture.h"

namespace kirra {

namespace hosts {

namespace {

// The colours the driver's masks can give a pixel: cleared to black, then
// flipped to white.
constexpr std::size_t black = 0;
constexpr std::size_t white = 15;

}  // namespace

std::optional<CursorPicture> CursorPicture::Of(const std::array<std::uint16_t, 32>& masks,
                                               const std::array<std::uint32_t, 16>& colours)
{
    CursorPicture picture;
    for (int row = 0; row < size; ++row) {
        const std::uint16_t screenMask = masks[static_cast<std::size_t>(row)];
        const std::uint16_t cursorMask = masks[static_cast<std::size_t>(row + size)];
        // Kept and flipped: the screen's own colour inverted.
        if ((screenMask & cursorMask) != 0) return std::nullopt;
        for (int column = 0; column < size; ++column) {
            const auto bit = static_cast<std::uint16_t>(0x8000u >> column);
            std::uint32_t& pixel = picture.pixels_[static_cast<std::size_t>(row * size + column)];
            if ((cursorMask & bit) != 0) pixel = colours[white];
            else if ((screenMask & bit) == 0) pixel = colours[black];
        }
    }
    return picture;
}

}  // namespace hosts

}  // namespace kirra
