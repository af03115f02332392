#pragma once

#include <array>
#include <optional>

#include "platform/fonts/StrokeFont.h"

namespace kirra {

namespace fonts {

// The stroked fonts that a program has registered from images in memory, one
// per font number 1..4. Registering a font again replaces it.
class FontRegistry {
public:
    // Returns the image's font number 1..4, or grInvalidFont (-13) when the
    // image is not a valid font image; a refused image changes nothing.
    int Register(const void* image);
    // Whether font number `font` is registered.
    bool Has(int font) const;

    // The registered font, or nullptr.
    const StrokeFont* Font(int font) const;

private:
    std::array<std::optional<StrokeFont>, 4> fonts_;
};

}  // namespace fonts

}  // namespace kirra
