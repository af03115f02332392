#pragma once

#include <array>
#include <cstdint>

#ifdef CursorShape
// X11's X.h defines CursorShape as the number of a size query, which would
// turn this type's name into a constant in any program that includes X11
// first. The toolkit's name wins from here on.
#undef CursorShape
#endif

namespace kirra {

// A graphics mouse cursor: 16 words of screen mask, then 16 words of cursor
// mask, one word per row from the top, the most significant bit leftmost.
// The driver ANDs the screen with the screen mask, then XORs the cursor mask.
struct CursorShape {
    std::array<std::uint16_t, 16> screenMask{};
    std::array<std::uint16_t, 16> cursorMask{};

    friend bool operator==(const CursorShape&, const CursorShape&) = default;
};

static_assert(sizeof(CursorShape) == 64, "a cursor shape is the driver's 64 bytes");

// The six shapes of the system. The arrow is always shown with hot spot
// (1, 1), the other five with (7, 7).
extern const CursorShape arrowCursor;
extern const CursorShape moveCursor;
extern const CursorShape sizeNWSECursor;
extern const CursorShape sizeNESWCursor;
extern const CursorShape sizeNSCursor;
extern const CursorShape sizeWECursor;

}  // namespace kirra
