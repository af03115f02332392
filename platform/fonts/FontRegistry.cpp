/*
 * Each accepted image is decoded into the slot at its number minus 1, so font 4 sits in slot 3,
 * and lookups test the range and the slot before they dereference it.
 */
#include "platform/fonts/FontRegistry.h"

namespace kirra {

namespace fonts {

int FontRegistry::Register(const void* image) {
    std::size_t size = 0;
    const int number = StrokeFont::Check(image, size);
    if (number < 0) {
        return number;
    }
    fonts_[static_cast<std::size_t>(number - 1)].emplace(image);
    return number;
}

bool FontRegistry::Has(int font) const {
    return Font(font) != nullptr;
}

const StrokeFont* FontRegistry::Font(int font) const {
    if (font < 1 || font > 4 || !fonts_[static_cast<std::size_t>(font - 1)]) {
        return nullptr;
    }
    return &*fonts_[static_cast<std::size_t>(font - 1)];
}

}  // namespace fonts

}  // namespace kirra
