#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "platform/DirtyRect.h"

namespace kirra {

namespace pc { class Machine; }

namespace hosts {

// What a host's display shows of the machine's screen, and what of it is out
// of date: the screen as the user should see it (framebuffer with the cursor
// over it) is composed only where the machine reports a change, and compared
// there with what the display was last sent, so that a moving pointer costs
// about its 16 x 16 cursor and not a whole frame.
class ScreenChanges {
public:
    // Nothing shown yet: the first Compose is to be asked for `all`.
    ScreenChanges();

    // Whether the mouse cursor is part of the picture, or shown by the
    // display itself (a browser's own pointer).
    enum class Cursor { drawn, left };

    // Composes `area` (clipped to the screen) afresh and returns the part of
    // it that differs from what was shown; with `all`, the whole screen is
    // composed and returned, as for a display that lost its picture.
    pc::DirtyRect Compose(pc::Machine& machine, const pc::DirtyRect& area, bool all, Cursor cursor = Cursor::drawn);

    // The screen as last composed, one colour index a pixel, row by row.
    [[nodiscard]] std::span<const std::uint8_t> Composed() const { return composed_; }

    // The display now shows the composed `box`.
    void Shown(const pc::DirtyRect& box);

private:
    [[nodiscard]] pc::DirtyRect Differing(const pc::DirtyRect& area) const;

    std::vector<std::uint8_t> composed_;  // colour indices, as the user should see them
    std::vector<std::uint8_t> shown_;     // colour indices, as the display shows them
};

}  // namespace hosts

}  // namespace kirra
