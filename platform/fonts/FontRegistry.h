#pragma once

#include <array>
#include <optional>

#include "platform/fonts/StrokeFont.h"

namespace kirra {

namespace fonts {

// The stroked fonts that a program has registered from images in memory, one
// per font number 1..30. Registering a font again replaces it. A font may be
// registered as a stand-in: a linked look-alike that the font's own file,
// when there is one, takes the place of.
class FontRegistry {
public:
    // Returns the image's font number 1..30, or grInvalidFont (-13) when the
    // image is not a valid font image; a refused image changes nothing.
    int Register(const void* image, bool standIn = false);
    // Whether font number `font` is registered as a stand-in only.
    bool IsStandIn(int font) const;
    // Whether font number `font` is registered.
    bool Has(int font) const;

    // The registered font, or nullptr.
    const StrokeFont* Font(int font) const;

private:
    struct Slot {
        std::optional<StrokeFont> font;
        bool standIn = false;
    };
    std::array<Slot, 30> fonts_;
};

}  // namespace fonts

}  // namespace kirra
