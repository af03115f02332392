/*
 * Keeps each font in the slot at its number minus one, filled only once its image passes the
 * check.
 */
#include "platform/fonts/FontRegistry.h"

#include "platform/fonts/FontImageFormat.h"

namespace kirra {

namespace fonts {

int FontRegistry::Register(const void* image, bool standIn) {
    std::size_t size = 0;
    const int number = StrokeFont::Check(image, size);
    if (number < 0) {
        return number;
    }
    Slot& slot = fonts_[static_cast<std::size_t>(number - 1)];
    // Destroys the slot's earlier font, so glyph point pointers taken from it dangle.
    slot.font.emplace(image);
    slot.standIn = standIn;
    return number;
}

bool FontRegistry::Has(int font) const {
    return Font(font) != nullptr;
}

bool FontRegistry::IsStandIn(int font) const {
    // Has goes first because font 0 would wrap to a huge index.
    return Has(font) && fonts_[static_cast<std::size_t>(font - 1)].standIn;
}

const StrokeFont* FontRegistry::Font(int font) const {
    // The range test must precede the slot access.
    if (font < 1 || font > image::kMaxFont || !fonts_[static_cast<std::size_t>(font - 1)].font) {
        return nullptr;
    }
    return &*fonts_[static_cast<std::size_t>(font - 1)].font;
}

}  // namespace fonts

}  // namespace kirra
