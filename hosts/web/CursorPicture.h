#pragma once

#include <array>
#include <cstdint>
#include <optional>

namespace kirra {

namespace hosts {

// The mouse driver's graphics cursor as a picture that a browser can show as
// its own pointer: 16 x 16 pixels in the canvas's colours, transparent where
// the screen shows through. A browser's pointer cannot invert what lies
// under it, so a cursor whose masks invert some pixel has no such picture.
class CursorPicture {
public:
    // The cursor's width and height in screen pixels.
    static constexpr int size = 16;

    // The picture of the cursor made by `masks` (16 rows of screen mask, then
    // 16 of cursor mask, as the driver keeps them) with `colours` (a canvas
    // pixel for each colour number); none when some pixel inverts the screen.
    [[nodiscard]] static std::optional<CursorPicture> Of(const std::array<std::uint16_t, 32>& masks,
                                                         const std::array<std::uint32_t, 16>& colours);

    // The pixels row after row, 0 where the screen shows through (a canvas
    // colour is never 0: its alpha is opaque).
    [[nodiscard]] const std::array<std::uint32_t, size * size>& Pixels() const { return pixels_; }

private:
    std::array<std::uint32_t, size * size> pixels_{};
};

}  // namespace hosts

}  // namespace kirra
