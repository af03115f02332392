#pragma once

#include <array>

namespace kirra {

// The graphics driver and the four stroked fonts are linked into the
// program, so starting graphics reads no file.
struct LinkedGraphics {
    const void* driver = nullptr;  // the graphics driver's image
    // Registered in this order: gothic, sans-serif, small, triplex.
    std::array<const void*, 4> fonts{};

    // The images compiled into the program.
    static LinkedGraphics Builtin();
};

// Registers the driver, then each font, testing each result as it comes:
// a rejected image ends the program with "Error linking file".
void RegisterLinkedGraphics(const LinkedGraphics& images = LinkedGraphics::Builtin());

}  // namespace kirra
