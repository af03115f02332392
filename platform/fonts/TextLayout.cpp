/*
 * Works out where a string lands and how big it is, without drawing it. MeasureText picks the font
 * and the scale, Width adds up the advances at that scale, and JustifyText turns the length and
 * the anchor point into the box's corner. PlaceText runs them in that order, which matters: the
 * length depends on the scale, and the corner on the height that MeasureText has set. TextWidth
 * and TextHeight take the measuring steps alone and narrow the result to an int.
 */
#include "platform/fonts/TextLayout.h"

#include <climits>


namespace kirra {

namespace fonts {

namespace {

struct Factor {
    int mult;
    int div;
};

// Sizes 1..10 of a stroked font; size 4 is the font's native size.
constexpr Factor kSizeFactors[10] = {{3, 5}, {2, 3}, {3, 4}, {1, 1}, {4, 3},
                                     {5, 3}, {2, 1}, {5, 2}, {3, 1}, {4, 1}};

int ClampSize(int size) {
    return size < 1 ? 1 : (size > 10 ? 10 : size);
}

Factor UserFactor(int mult, int div) {
    if (mult <= 0 || div <= 0) {
        return {1, 1};
    }
    return {mult, div};
}

}  // namespace

TextPlacement MeasureText(const FontRegistry& registry, const TextStyle& style) {
    TextPlacement place;
    place.vertical = style.direction == 1;
    const StrokeFont* stroked = style.font == 0 ? nullptr : registry.Font(style.font);
    if (stroked == nullptr) {
        const int n = ClampSize(style.charSize);
        place.cell = 8 * n;
        place.height = 8 * n;
        return place;
    }
    Factor fx;
    Factor fy;
    // Size 0 is tested here because ClampSize would turn it into 1; the default font above has no
    // such case, so there size 0 gives an 8-pixel cell.
    if (style.charSize == 0) {
        fx = UserFactor(style.multX, style.divX);
        fy = UserFactor(style.multY, style.divY);
    } else {
        fx = fy = kSizeFactors[ClampSize(style.charSize) - 1];
    }
    place.font = stroked;
    // Widened before multiplying, so a product beyond an int stays exact.
    place.numX = static_cast<std::int64_t>(stroked->scaleX().num) * fx.mult;
    place.denX = static_cast<std::int64_t>(stroked->scaleX().den) * fx.div;
    place.numY = static_cast<std::int64_t>(stroked->scaleY().num) * fy.mult;
    place.denY = static_cast<std::int64_t>(stroked->scaleY().den) * fy.div;
    // A font 31 units high with a 1/1 scale at size 1 (3/5) gives 18.6, rounded to 19.
    place.height = TextPlacement::Round(stroked->height(), place.numY, place.denY);
    return place;
}

namespace {

// Each advance is held to TextPlacement::reach, so a string up to 2^31
// characters long sums without overflow.
std::int64_t Width(const TextPlacement& place, std::string_view text) {
    if (place.font == nullptr) {
        return place.cell * static_cast<std::int64_t>(text.size());
    }
    std::int64_t width = 0;
    for (const char ch : text) {
        width += place.Advance(place.font->GlyphFor(static_cast<unsigned char>(ch)));
    }
    return width;
}

}  // namespace

int Saturate(std::int64_t v) {
    return v > INT_MAX ? INT_MAX : (v < INT_MIN ? INT_MIN : static_cast<int>(v));
}

void JustifyText(TextPlacement& place, const TextStyle& style, std::int64_t width, int x, int y) {
    place.width = width;
    const std::int64_t boxW = place.vertical ? place.height : place.width;
    const std::int64_t boxH = place.vertical ? place.width : place.height;
    // Halving an odd box drops the half: 15 pixels centred at x = 100 start at 93.
    place.left = x - (style.horiz == 1 ? boxW / 2 : (style.horiz == 2 ? boxW : 0));
    place.top = y - (style.vert == 1 ? boxH / 2 : (style.vert == 0 ? boxH : 0));
}

TextPlacement PlaceText(const FontRegistry& registry, const TextStyle& style, std::string_view text, int x,
                        int y) {
    TextPlacement place = MeasureText(registry, style);
    JustifyText(place, style, Width(place, text), x, y);
    return place;
}

int TextWidth(const FontRegistry& registry, const TextStyle& style, std::string_view text) {
    return Saturate(Width(MeasureText(registry, style), text));
}

int TextHeight(const FontRegistry& registry, const TextStyle& style, std::string_view) {
    return Saturate(MeasureText(registry, style).height);
}

}  // namespace fonts

}  // namespace kirra
