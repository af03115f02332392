/*
 * Builds stroke glyphs for character codes from 128 to 253 out of the strokes of an ASCII, a Greek
 * and a mathematical set. The constructor measures a few ASCII glyphs once, and the builders place
 * strokes by those measures, with y growing downward. Compose looks a code up in its tables and
 * hands it to a builder, which reshapes borrowed strokes with Map, Fit or FitKeepingShape and
 * joins them with Add. Several builders end with KeepInCell, which pulls the result back between
 * the cell's top and bottom. A code without a recipe gives a default-constructed glyph.
 */
#include "platform/fonts/UpperHalfComposer.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace kirra {

namespace fonts {

namespace {

using Point = HersheyGlyph::Point;
using Strokes = std::vector<Point>;

// Halves go away from zero: 2.5 becomes 3 and -2.5 becomes -3.
int Round(double v) {
    return static_cast<int>(std::lround(v));
}

struct Ink {
    double x0 = 0;
    double y0 = 0;
    double x1 = 0;
    double y1 = 0;
    // Tells strokes without a point from a single point at the origin; the bounds alone are zeros
    // in both cases.
    bool any = false;
};

Ink InkOf(const Strokes& s) {
    Ink ink;
    for (const Point& p : s) {
        if (p.penUp) {
            continue;
        }
        // The first point seeds all four bounds, so that the zero defaults do not stretch the box:
        // points at x 5 to 9 give 5..9, not 0..9.
        if (!ink.any) {
            ink = {double(p.x), double(p.y), double(p.x), double(p.y), true};
        }
        ink.x0 = std::min(ink.x0, double(p.x));
        ink.x1 = std::max(ink.x1, double(p.x));
        ink.y0 = std::min(ink.y0, double(p.y));
        ink.y1 = std::max(ink.y1, double(p.y));
    }
    return ink;
}

// Pen-ups are copied as they stand; the other points go through f and are rounded. Merged points
// can make the result shorter than s, so an index into the old strokes does not hold for the new
// ones.
Strokes Map(const Strokes& s, const std::function<void(double&, double&)>& f) {
    Strokes out;
    out.reserve(s.size());
    for (const Point& p : s) {
        if (p.penUp) {
            out.push_back(p);
            continue;
        }
        double x = p.x;
        double y = p.y;
        f(x, y);
        const Point q{Round(x), Round(y), false};
        // Points that round onto the one before add nothing to a stroke.
        if (!out.empty() && !out.back().penUp && out.back().x == q.x && out.back().y == q.y) {
            continue;
        }
        out.push_back(q);
    }
    return out;
}

// The strokes stretched so that their ink fills the box (x0, y0)-(x1, y1);
// an ink without width (or height) is centred in it.
Strokes Fit(const Strokes& s, double x0, double y0, double x1, double y1) {
    const Ink ink = InkOf(s);
    const double w = ink.x1 - ink.x0;
    const double h = ink.y1 - ink.y0;
    // With ink from x = 2 to 6 and a box from 10 to 18, a point at 4 lands at 10 + 2 * 8 / 4 = 14.
    // The tests on w and h also keep a straight bar or a dot from dividing by zero.
    return Map(s, [&](double& x, double& y) {
        x = w > 0 ? x0 + (x - ink.x0) * (x1 - x0) / w : (x0 + x1) / 2;
        y = h > 0 ? y0 + (y - ink.y0) * (y1 - y0) / h : (y0 + y1) / 2;
    });
}

// The strokes scaled alike along both axes to the largest size that the box
// holds, centred in it.
Strokes FitKeepingShape(const Strokes& s, double x0, double y0, double x1, double y1) {
    const Ink ink = InkOf(s);
    const double w = ink.x1 - ink.x0;
    const double h = ink.y1 - ink.y0;
    // 1e9 marks an axis that sets no limit. Ink 4 wide and 8 high in an 8 x 8 box gets min(2, 1) =
    // 1; a single point has no limit on either axis and keeps scale 1.
    const double sx = w > 0 ? (x1 - x0) / w : 1e9;
    const double sy = h > 0 ? (y1 - y0) / h : 1e9;
    double k = std::min(sx, sy);
    k = k >= 1e9 ? 1 : k;
    const double cx = (ink.x0 + ink.x1) / 2;
    const double cy = (ink.y0 + ink.y1) / 2;
    return Map(s, [&](double& x, double& y) {
        x = (x0 + x1) / 2 + (x - cx) * k;
        y = (y0 + y1) / 2 + (y - cy) * k;
    });
}

void Add(Strokes& to, const Strokes& from) {
    if (from.empty()) {
        return;
    }
    if (!to.empty()) {
        // Without this pen-up the last point already there would be joined to the first new one by
        // a stray line. It takes one place in the list, which the ownFrom values below count in.
        to.push_back({0, 0, true});
    }
    to.insert(to.end(), from.begin(), from.end());
}

}  // namespace

UpperHalfComposer::UpperHalfComposer(const std::vector<HersheyGlyph>& ascii, const std::vector<HersheyGlyph>& greek,
                                     const std::vector<HersheyGlyph>& math, int top, int bottom, int pixelX,
                                     int pixelY)
    : ascii_(ascii), greek_(greek), math_(math), top_(top), bottom_(bottom), pixelX_(std::max(1, pixelX)),
      pixelY_(std::max(1, pixelY)) {
    // "M" gives the top of the capitals and the base line, "x" the top of the small letters, the
    // middle of "-" the axis for operators, and the advance of "0" the cell width. Letter and the
    // other builders rely on these, so they must be set before a glyph is composed.
    const Ink m = InkOf(Ascii('M').points);
    capTop_ = Round(m.y0);
    baseline_ = Round(m.y1);
    xTop_ = Round(InkOf(Ascii('x').points).y0);
    const Ink minus = InkOf(Ascii('-').points);
    axis_ = Round((minus.y0 + minus.y1) / 2);
    cellWidth_ = Ascii('0').right - Ascii('0').left;
}

CellGlyphs::Cell UpperHalfComposer::Cell() const {
    return {top_, bottom_, cellWidth_, axis_, pixelX_, pixelY_};
}

const HersheyGlyph& UpperHalfComposer::Ascii(char c) const {
    static const HersheyGlyph none;
    // A character below the space gives a negative difference, which wraps to a huge index and so
    // falls to the empty glyph too. That glyph is static, so the returned reference stays valid.
    const auto index = static_cast<std::size_t>(c - 32);
    return index < ascii_.size() ? ascii_[index] : none;
}

// A letter as the base of an accented one: "i" loses its dot.
HersheyGlyph UpperHalfComposer::Letter(char c) const {
    HersheyGlyph g = Ascii(c);
    if (c != 'i') {
        return g;
    }
    Strokes kept;
    Strokes stroke;
    auto flush = [&] {
        // A stroke stays if its lowest point reaches down to the x-height. With xTop_ at 10, a dot
        // from y 3 to 5 is dropped and a stem from 10 to 24 is kept.
        if (!stroke.empty() && InkOf(stroke).y1 >= xTop_) {
            Add(kept, stroke);
        }
        stroke.clear();
    };
    for (const Point& p : g.points) {
        if (p.penUp) {
            flush();
        } else {
            stroke.push_back(p);
        }
    }
    // The last stroke need not be followed by a pen-up, so it is flushed by hand.
    flush();
    g.points = kept;
    return g;
}

// The accent is drawn between zoneTop and zoneBottom around the x position `centre`. Its strokes
// are borrowed from ASCII glyphs, so it matches the font's style; letterWidth widens the accents
// that should span more of a broad letter.
UpperHalfComposer::Strokes UpperHalfComposer::AccentStrokes(Accent accent, double centre, double zoneTop,
                                                            double zoneBottom, double letterWidth) const {
    const double h = zoneBottom - zoneTop;
    Strokes s;
    switch (accent) {
    case Accent::kAcute:
        s = Fit(Ascii('/').points, centre - h * 0.4, zoneTop, centre + h * 0.4, zoneBottom);
        break;
    case Accent::kGrave:
        s = Fit(Ascii('\\').points, centre - h * 0.4, zoneTop, centre + h * 0.4, zoneBottom);
        break;
    case Accent::kCircumflex: {
        // The font's "v" turned upside down.
        Strokes v = Map(Ascii('v').points, [](double&, double& y) { y = -y; });
        const double w = std::max(h * 1.2, letterWidth * 0.5);
        s = Fit(v, centre - w / 2, zoneTop, centre + w / 2, zoneBottom);
        break;
    }
    case Accent::kDiaeresis: {
        const Ink dot = InkOf(Ascii('.').points);
        const double size = std::min(std::max(dot.y1 - dot.y0, 1.0), h);
        // Half the distance between the dots' centres. With size 4, a letter 20 wide and pixelX_ 1
        // it is max(6, 4.4, 1.5) = 6, so the centres lie 12 apart.
        const double apart = std::max({size * 1.5, letterWidth * 0.22, double(pixelX_) * 1.5});
        for (const double x : {centre - apart, centre + apart}) {
            Add(s, FitKeepingShape(Ascii('.').points, x - size / 2, zoneBottom - size, x + size / 2, zoneBottom));
        }
        break;
    }
    case Accent::kRing:
        s = FitKeepingShape(Ascii('o').points, centre - h / 2, zoneTop, centre + h / 2, zoneBottom);
        break;
    case Accent::kTilde: {
        const double w = std::max(h * 1.4, letterWidth * 0.7);
        const double mid = (zoneTop + zoneBottom) / 2;
        // The wave keeps a height of at least 2 units, so a low zone does not flatten it to a
        // line.
        const double half = std::max(h * 0.3, 1.0);
        s = Fit(Ascii('~').points, centre - w / 2, mid - half, centre + w / 2, mid + half);
        break;
    }
    case Accent::kCedilla: {
        const Ink comma = InkOf(Ascii(',').points);
        // The comma is cut down to the room below the letter and its width shrinks in step: 6 high
        // and 3 wide in a zone of 4 becomes 4 high and 2 wide. The divisor is at least 1 for a
        // comma without height.
        const double ch = std::min(comma.y1 - comma.y0, zoneBottom - zoneTop);
        const double cw = (comma.x1 - comma.x0) * ch / std::max(comma.y1 - comma.y0, 1.0);
        s = Fit(Ascii(',').points, centre - cw / 2, zoneTop, centre + cw / 2, zoneTop + ch);
        break;
    }
    }
    return s;
}

HersheyGlyph UpperHalfComposer::Accented(char base, Accent accent) const {
    HersheyGlyph g = Letter(base);
    const Ink ink = InkOf(g.points);
    // Without ink there is nothing to centre an accent on, so the result is an empty glyph.
    if (!ink.any) {
        return {};
    }
    const double centre = (ink.x0 + ink.x1) / 2;
    const double width = ink.x1 - ink.x0;
    const int gap = std::max(2, pixelY_);
    // The letter's own strokes come first, unchanged unless shortened or
    // without the dot, so an image may keep them once.
    auto shared = [&] {
        // "i" is left out because Letter has removed its dot, so its strokes are no longer those
        // of the ASCII glyph. The + 1 skips the pen-up that Add puts in: after a letter of 12
        // points, index 12 is the pen-up and the accent starts at 13.
        if (base != 'i' && !g.points.empty()) {
            g.base = base;
            g.ownFrom = g.points.size() + 1;
        }
    };
    if (accent == Accent::kCedilla) {
        // This must run before Add, while the point count is still that of the letter alone.
        shared();
        Add(g.points, AccentStrokes(accent, centre, baseline_ + 1, bottom_, width));
        KeepInCell(g);
        return g;
    }
    const double accentHeight = std::max(3.0, (baseline_ - capTop_) / 4.0);
    // With top_ 0, capTop_ 4, baseline_ 24 and a gap of 2 the accent is 5 high. An "e" whose ink
    // starts at 10 gets the zone 3..8; an "E" starting at 4 would get only 0..2 and takes the
    // branch below.
    double zoneBottom = ink.y0 - gap;
    double zoneTop = std::max(double(top_), zoneBottom - accentHeight);
    if (zoneBottom - zoneTop < accentHeight) {
        // A capital leaves too little room above it: it is drawn shorter,
        // from the base line up, under an accent at the top of the cell.
        zoneTop = top_;
        zoneBottom = top_ + accentHeight;
        const double newTop = zoneBottom + gap;
        // In the same example the accent takes 0..5 and the letter starts at 7, so k = (24 - 7) /
        // (24 - 4) = 0.85. Scaling from the base line leaves the letter's foot where it was.
        const double k = (baseline_ - newTop) / std::max(1.0, baseline_ - ink.y0);
        g.points = Map(g.points, [&](double&, double& y) { y = baseline_ - (baseline_ - y) * k; });
        // The image's reader shortens the base letter as here.
        g.base = base;
        // Counted after Map, which may have merged points of the shortened letter.
        g.ownFrom = g.points.size() + 1;
        g.shortened = true;
    } else {
        shared();
    }
    Add(g.points, AccentStrokes(accent, centre, zoneTop, zoneBottom, width));
    KeepInCell(g);
    return g;
}

// Two letters pressed together into one, as "ae" into its ligature.
HersheyGlyph UpperHalfComposer::Pair(char first, char second, double narrow, double overlap) const {
    const HersheyGlyph& a = Ascii(first);
    const HersheyGlyph& b = Ascii(second);
    HersheyGlyph g;
    g.left = a.left;
    g.points = Map(a.points, [&](double& x, double&) { x = a.left + (x - a.left) * narrow; });
    const double aRight = InkOf(g.points).x1;
    const Ink bInk = InkOf(b.points);
    // Moves the second letter so that its narrowed ink starts `overlap` units left of the first
    // one's right edge. If the first ends at 12, the overlap is 1 and the second's narrowed ink
    // starts at 1.4, the shift is 9.6 and that ink starts at 11.
    const double shift = aRight - overlap - (b.left + (bInk.x0 - b.left) * narrow);
    Add(g.points, Map(b.points, [&](double& x, double&) { x = b.left + (x - b.left) * narrow + shift; }));
    // The second letter's right side gets the same narrowing and shift as its strokes, so its side
    // bearing is kept in proportion.
    g.right = Round(b.left + (b.right - b.left) * narrow + shift);
    return g;
}

// A glyph of a Greek or mathematical set, scaled so that its digits are
// those of the font, on the font's base line.
HersheyGlyph UpperHalfComposer::FromSet(const std::vector<HersheyGlyph>& set, int index) const {
    // The size test covers record 16, which is read below for the scale whatever the index asked
    // for.
    if (index < 0 || static_cast<std::size_t>(index) >= set.size() || set.size() <= 16) {
        return {};
    }
    const Ink zero = InkOf(set[16].points);  // "0"
    const Ink ownZero = InkOf(Ascii('0').points);
    // Comparing the two zeros brings sets of different sizes to one scale: 14 units here against
    // 21 in the set gives 2/3, so a glyph 18 wide becomes 12 wide.
    const double k = (ownZero.y1 - ownZero.y0) / std::max(1.0, zero.y1 - zero.y0);
    const HersheyGlyph& src = set[static_cast<std::size_t>(index)];
    HersheyGlyph g;
    g.left = 0;
    g.right = Round((src.right - src.left) * k);
    g.points = Map(src.points, [&](double& x, double& y) {
        x = (x - src.left) * k;
        y = ownZero.y1 + (y - zero.y1) * k;
    });
    KeepInCell(g);
    return g;
}

HersheyGlyph UpperHalfComposer::Fraction(char numerator, char denominator) const {
    const double w = cellWidth_ * 1.4;
    const double mid = (capTop_ + baseline_) / 2.0;
    HersheyGlyph g;
    g.right = Round(w);
    // The digits keep their shape in opposite corners, the numerator above the middle and the
    // denominator below it. The slash is stretched over the full height of the capitals and shares
    // some columns with both.
    Add(g.points, FitKeepingShape(Ascii(numerator).points, w * 0.04, capTop_, w * 0.44, mid - 1));
    Add(g.points, Fit(Ascii('/').points, w * 0.3, capTop_, w * 0.7, baseline_));
    Add(g.points, FitKeepingShape(Ascii(denominator).points, w * 0.56, mid + 1, w * 0.96, baseline_));
    return g;
}

HersheyGlyph UpperHalfComposer::Guillemet(char bracket) const {
    const HersheyGlyph& b = Ascii(bracket);
    const Ink ink = InkOf(b.points);
    const double h = baseline_ - xTop_;
    const double w = std::min(ink.x1 - ink.x0, h * 0.7);
    // The second bracket starts 0.6 of a bracket's width after the first, so the two interlock,
    // but never less than two pixelX_ units, which keeps them apart in coarse fonts.
    const double step = std::max(w * 0.6, 2.0 * pixelX_);
    HersheyGlyph g;
    g.left = 0;
    const double x0 = std::max(1.0, double(pixelX_));
    for (int i = 0; i < 2; ++i) {
        Add(g.points, Fit(b.points, x0 + i * step, xTop_ + h * 0.1, x0 + i * step + w, baseline_ - h * 0.1));
    }
    // Leaves the margin x0 on both sides. With w 6 and pixelX_ 1 the step is 3.6, the second
    // bracket spans 4.6 to 10.6, and the right side is 11.6, rounded to 12.
    g.right = Round(x0 * 2 + step + w);
    return g;
}

// "?" and "!" turned half a turn, hanging below the base line as far as they
// stood above the x-height's middle.
HersheyGlyph UpperHalfComposer::Turned(char c) const {
    HersheyGlyph g = Ascii(c);
    const Ink ink = InkOf(g.points);
    // Half the space under the base line, held to what is left below the ink. With the base line
    // and the ink's foot at 24 and the bottom at 32 the drop is min(4, 8) = 4.
    const double drop = std::min((bottom_ - baseline_) * 0.5, bottom_ - ink.y1);
    g.points = Map(g.points, [&](double& x, double& y) {
        // Mirroring both axes about the middle of the ink is a half turn, which leaves the ink's
        // box in place before the drop is added.
        x = ink.x0 + ink.x1 - x;
        y = ink.y0 + ink.y1 - y + drop;
    });
    KeepInCell(g);
    return g;
}

// A letter or digit made small and lifted to the top of the capitals, the
// feminine and masculine ordinals with a bar under them.
HersheyGlyph UpperHalfComposer::Raised(char c, bool underline) const {
    HersheyGlyph g = Ascii(c);
    const Ink ink = InkOf(g.points);
    const double h = (baseline_ - capTop_) * 0.45;
    const double w = (ink.x1 - ink.x0) * 0.6;
    const double x0 = g.left + std::max(1.0, double(pixelX_));
    // The box is 0.45 of the capitals' height and 0.6 of the glyph's ink width; the tighter of the
    // two sets the scale, so the character keeps its shape and may not fill the box.
    g.points = FitKeepingShape(g.points, x0, capTop_, x0 + w, capTop_ + h);
    g.right = Round(x0 + w + std::max(2.0, 2.0 * pixelX_));
    if (underline) {
        const Ink minus = InkOf(Ascii('-').points);
        const double y = capTop_ + h + std::max(2.0, 1.5 * pixelY_);
        // Keeps the thickness of the font's own "-". For a "-" that is a single flat line this is
        // 0, and Fit then centres the line on y.
        const double half = (minus.y1 - minus.y0) / 2;
        Add(g.points, Fit(Ascii('-').points, x0, y - half, x0 + w, y + half));
    }
    return g;
}

// Handles the signs that need a recipe of their own. Compose comes here last, so a code unknown to
// it ends in the default case as an empty glyph.
HersheyGlyph UpperHalfComposer::Symbol(int code) const {
    const Ink zero = InkOf(Ascii('0').points);
    const double w = cellWidth_;
    switch (code) {
    case 155: {  // cent: a "c" with a bar through it
        HersheyGlyph g = Ascii('c');
        const Ink ink = InkOf(g.points);
        const double x = (ink.x0 + ink.x1) / 2;
        // A box without width turns the "|" into a plain upright line, standing out 2 units above
        // and below the "c".
        Add(g.points, Fit(Ascii('|').points, x, ink.y0 - 2, x, ink.y1 + 2));
        KeepInCell(g);
        return g;
    }
    case 156: {  // pound: an "L" with a bar across its stem
        HersheyGlyph g = Ascii('L');
        const Ink ink = InkOf(g.points);
        const Ink minus = InkOf(Ascii('-').points);
        const double y = (ink.y0 + ink.y1) / 2;
        const double half = (minus.y1 - minus.y0) / 2;
        Add(g.points, Fit(Ascii('-').points, ink.x0 - 2, y - half, ink.x0 + (ink.x1 - ink.x0) * 0.6, y + half));
        KeepInCell(g);
        return g;
    }
    case 157: {  // yen: a "Y" with two bars across its stem
        HersheyGlyph g = Ascii('Y');
        const Ink ink = InkOf(g.points);
        const double y = (ink.y0 + ink.y1) / 2;
        const double cx = (ink.x0 + ink.x1) / 2;
        const double half = (ink.x1 - ink.x0) * 0.3;
        Add(g.points, Fit(Ascii('=').points, cx - half, y, cx + half, y + (ink.y1 - ink.y0) * 0.25));
        return g;
    }
    case 158:  // peseta: "Pt" pressed together
        return Pair('P', 't', 0.65, 0);
    case 159: {  // florin: the integral sign with a bar at the x-height
        HersheyGlyph g;
        g.right = Round(w * 0.8);
        // A set too short to hold record 80 gives no strokes; Fit and Add pass that through, and
        // the bar alone is drawn.
        Add(g.points, Fit(math_.size() > 80 ? math_[80].points : Strokes{}, w * 0.05, capTop_, w * 0.75,
                          (baseline_ + bottom_) / 2.0));
        const Ink minus = InkOf(Ascii('-').points);
        const double half = (minus.y1 - minus.y0) / 2;
        Add(g.points, Fit(Ascii('-').points, w * 0.2, xTop_ - half, w * 0.6, xTop_ + half));
        KeepInCell(g);
        return g;
    }
    case 169:  // reversed not
    case 170: {  // not
        HersheyGlyph g = Ascii('-');
        const Ink bar = InkOf(g.points);
        // The hook hangs from the right end of the bar for 170 and from the left end for 169.
        const double x = code == 170 ? bar.x1 : bar.x0;
        const double drop = std::max(2.0 * pixelY_, (baseline_ - xTop_) * 0.4);
        Add(g.points, Fit(Ascii('|').points, x, bar.y1, x, bar.y1 + drop));
        return g;
    }
    case 247: {  // almost equal: two tildes
        HersheyGlyph g = Ascii('~');
        const Ink ink = InkOf(g.points);
        const double half = std::max(1.5, (zero.y1 - zero.y0) * 0.08);
        const double apart = std::max(2.0 * pixelY_, half * 2.5);
        Strokes s;
        for (const double y : {axis_ - apart / 2, axis_ + apart / 2}) {
            // Both waves are made from the untouched "~" in g, which is why they gather in s and
            // replace g.points after the loop.
            Add(s, Fit(g.points, ink.x0, y - half, ink.x1, y + half));
        }
        g.points = s;
        return g;
    }
    case 249:  // bullet operator and middle dot: the full stop raised
    case 250: {
        HersheyGlyph g = Ascii('.');
        const Ink ink = InkOf(g.points);
        const double k = code == 249 ? 1.0 : 0.7;
        // The half sizes are at least 0.5, so a dot without extent still gets a box around its
        // centre. Code 250 takes 0.7 of the full stop's size, code 249 all of it.
        const double hw = std::max((ink.x1 - ink.x0) * k / 2, 0.5);
        const double hh = std::max((ink.y1 - ink.y0) * k / 2, 0.5);
        const double cx = (ink.x0 + ink.x1) / 2;
        g.points = FitKeepingShape(g.points, cx - hw, axis_ - hh, cx + hw, axis_ + hh);
        return g;
    }
    default:
        return {};
    }
}

// A glyph that reaches past the cell is squeezed into it from the base line.
void UpperHalfComposer::KeepInCell(HersheyGlyph& glyph) const {
    const Ink ink = InkOf(glyph.points);
    if (!ink.any || (ink.y0 >= top_ && ink.y1 <= bottom_)) {
        return;
    }
    // Just the side that sticks out is moved in, and the ink is stretched evenly between the new
    // limits. In a cell from 0 to 32, ink from -4 to 28 becomes 0 to 28, and a point at 12 goes to
    // 16 * 28 / 32 = 14.
    glyph.points = Fit(glyph.points, ink.x0, std::max(ink.y0, double(top_)), ink.x1, std::min(ink.y1, double(bottom_)));
    // After the squeeze the points no longer match the base letter, whole or shortened, so the
    // marks that let a reader reuse that letter are cleared.
    glyph.base = 0;
    glyph.ownFrom = 0;
    glyph.shortened = false;
}

// The order of the lookups decides: accented letters, Greek and mathematical signs come from the
// tables even if CellGlyphs has the code too, while the recipes in the switch are reached only for
// codes that it does not have.
HersheyGlyph UpperHalfComposer::Compose(int code) const {
    struct Letter {
        int code;
        char base;
        Accent accent;
    };
    static constexpr Letter kLetters[] = {
        {128, 'C', Accent::kCedilla},    {129, 'u', Accent::kDiaeresis}, {130, 'e', Accent::kAcute},
        {131, 'a', Accent::kCircumflex}, {132, 'a', Accent::kDiaeresis}, {133, 'a', Accent::kGrave},
        {134, 'a', Accent::kRing},       {135, 'c', Accent::kCedilla},   {136, 'e', Accent::kCircumflex},
        {137, 'e', Accent::kDiaeresis},  {138, 'e', Accent::kGrave},     {139, 'i', Accent::kDiaeresis},
        {140, 'i', Accent::kCircumflex}, {141, 'i', Accent::kGrave},     {142, 'A', Accent::kDiaeresis},
        {143, 'A', Accent::kRing},       {144, 'E', Accent::kAcute},     {147, 'o', Accent::kCircumflex},
        {148, 'o', Accent::kDiaeresis},  {149, 'o', Accent::kGrave},     {150, 'u', Accent::kCircumflex},
        {151, 'u', Accent::kGrave},      {152, 'y', Accent::kDiaeresis}, {153, 'O', Accent::kDiaeresis},
        {154, 'U', Accent::kDiaeresis},  {160, 'a', Accent::kAcute},     {161, 'i', Accent::kAcute},
        {162, 'o', Accent::kAcute},      {163, 'u', Accent::kAcute},     {164, 'n', Accent::kTilde},
        {165, 'N', Accent::kTilde},
    };
    for (const Letter& l : kLetters) {
        if (l.code == code) {
            return Accented(l.base, l.accent);
        }
    }
    // Greek letters by the Latin letter that the Hershey sets put them on.
    struct Greek {
        int code;
        char latin;
    };
    static constexpr Greek kGreek[] = {{224, 'a'}, {225, 'b'}, {226, 'C'}, {227, 'p'}, {228, 'R'},
                                       {229, 'r'}, {230, 'l'}, {231, 's'}, {232, 'U'}, {233, 'H'},
                                       {234, 'X'}, {235, 'd'}, {237, 'u'}, {238, 'e'}};
    for (const Greek& gr : kGreek) {
        if (gr.code == code) {
            // The Greek set is indexed like the ASCII one, from the space: 'a' is 97, so code 224
            // takes record 65.
            return FromSet(greek_, gr.latin - 32);
        }
    }
    // The mathematical set's records, counted from its first.
    struct Math {
        int code;
        int record;
    };
    static constexpr Math kMath[] = {{236, 63}, {239, 71}, {240, 32}, {241, 1},  {242, 7},
                                     {243, 6},  {246, 88}, {248, 64}, {251, 66}};
    for (const Math& m : kMath) {
        if (m.code == code) {
            // These numbers are record indices already, so nothing is subtracted from them.
            return FromSet(math_, m.record);
        }
    }
    if (CellGlyphs::Has(code)) {
        return {};
    }
    switch (code) {
    case 145:
        return Pair('a', 'e', 0.7, 1);
    case 146:
        // The overlap is taken from the advance of "A", so it grows with the font; a fixed number
        // would suit one size of font units.
        return Pair('A', 'E', 0.75, (Ascii('A').right - Ascii('A').left) * 0.3);
    case 166:
        return Raised('a', true);
    case 167:
        return Raised('o', true);
    case 168:
        return Turned('?');
    case 171:
        return Fraction('1', '2');
    case 172:
        return Fraction('1', '4');
    case 173:
        return Turned('!');
    case 174:
        return Guillemet('<');
    case 175:
        return Guillemet('>');
    case 252:
        return Raised('n', false);
    case 253:
        return Raised('2', false);
    default:
        return Symbol(code);
    }
}

}  // namespace fonts

}  // namespace kirra
