#pragma once

#include <vector>

#include "platform/fonts/CellGlyphs.h"
#include "platform/fonts/HersheyGlyph.h"

namespace kirra {

namespace fonts {

// Makes the glyphs of code page 437's upper half for a stroked font out of
// its own glyphs of 32..126, at build time: accented letters from the base
// letter and an accent drawn with the font's own strokes, fractions and
// guillemets from its digits and angle brackets, Greek letters and the
// mathematical signs from Hershey's Greek and mathematical sets scaled to the
// font, and the box drawing, shades and blocks from the font's cell
// (CellGlyphs, which the font's reader makes again rather than the image
// holding them). Every glyph stays inside the cell (top..bottom) of the
// font's own glyphs.
class UpperHalfComposer {
public:
    // `ascii` holds the font's glyphs of 32..126, `greek` and `math` those of
    // a Hershey Greek and mathematical set (at least 96 records each).
    // `top` and `bottom` are the font's cell; `pixelX` and `pixelY` the font
    // units that make one pixel at the native size, which keeps double lines
    // and hatching apart.
    UpperHalfComposer(const std::vector<HersheyGlyph>& ascii, const std::vector<HersheyGlyph>& greek,
                      const std::vector<HersheyGlyph>& math, int top, int bottom, int pixelX, int pixelY);

    // The glyph of code 128..254; no points for a code given no glyph, or
    // made from the cell alone (CellGlyphs).
    HersheyGlyph Compose(int code) const;

    // The font's cell, for the glyphs made from it alone.
    CellGlyphs::Cell Cell() const;

private:
    using Strokes = std::vector<HersheyGlyph::Point>;

    // How an accent sits on its letter.
    enum class Accent { kAcute, kGrave, kCircumflex, kDiaeresis, kRing, kTilde, kCedilla };

    const HersheyGlyph& Ascii(char c) const;
    HersheyGlyph Accented(char base, Accent accent) const;
    Strokes AccentStrokes(Accent accent, double centre, double zoneTop, double zoneBottom, double letterWidth) const;
    HersheyGlyph Letter(char c) const;
    HersheyGlyph Pair(char first, char second, double narrow, double overlap) const;
    HersheyGlyph FromSet(const std::vector<HersheyGlyph>& set, int index) const;
    HersheyGlyph Fraction(char numerator, char denominator) const;
    HersheyGlyph Guillemet(char bracket) const;
    HersheyGlyph Turned(char c) const;
    HersheyGlyph Raised(char c, bool underline) const;
    HersheyGlyph Symbol(int code) const;
    void KeepInCell(HersheyGlyph& glyph) const;

    const std::vector<HersheyGlyph>& ascii_;
    const std::vector<HersheyGlyph>& greek_;
    const std::vector<HersheyGlyph>& math_;
    int top_;
    int bottom_;
    int pixelX_;
    int pixelY_;
    int baseline_ = 0;  // the foot of "M"
    int capTop_ = 0;  // the top of "M"
    int xTop_ = 0;  // the top of "x"
    int axis_ = 0;  // the height of the minus sign
    int cellWidth_ = 0;  // the width of the box drawing, that of "0"
};

}  // namespace fonts

}  // namespace kirra
