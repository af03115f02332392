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
    std::array<std::uint16_t, 16> screenMask{};  // ANDed with the screen, one word a row
    std::array<std::uint16_t, 16> cursorMask{};  // then XORed onto it, one word a row

    // Two shapes are equal when both masks are.
    friend bool operator==(const CursorShape&, const CursorShape&) = default;
};

static_assert(sizeof(CursorShape) == 64, "a cursor shape is the driver's 64 bytes");

// The six shapes of the system. The arrow is always shown with hot spot
// (1, 1), the other five with (7, 7).

extern const CursorShape arrowCursor;     // the pointer over everything but a frame's zones
extern const CursorShape moveCursor;      // over a title bar: the window moves
extern const CursorShape sizeNWSECursor;  // over the top-left and bottom-right corners
extern const CursorShape sizeNESWCursor;  // over the top-right and bottom-left corners
extern const CursorShape sizeNSCursor;    // over the top and bottom edges
extern const CursorShape sizeWECursor;    // over the left and right edges

}  // namespace kirra
