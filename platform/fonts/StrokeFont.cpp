#include "platform/fonts/StrokeFont.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/fonts/CellGlyphs.h"
#include "platform/fonts/FontImageFormat.h"

namespace kirra {

namespace fonts {

namespace {

constexpr int kInvalidFont = -13;

// Assembled from single bytes, so neither the host's byte order nor the image's alignment matters:
// bytes 2C 01 give 300.
unsigned Read16(const std::uint8_t* p) {
    return static_cast<unsigned>(p[0]) | (static_cast<unsigned>(p[1]) << 8);
}

std::uint32_t Read32(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(Read16(p)) | (static_cast<std::uint32_t>(Read16(p + 2)) << 16);
}

bool ValidRatio(const std::uint8_t* p) {
    return Read16(p) > 0 && Read16(p + 2) > 0;
}

const std::uint8_t* EntryOf(const std::uint8_t* image, unsigned code) {
    return image + image::kHeaderSize + image::kGlyphEntrySize * (code - image[image::kOffFirstCode]);
}

bool HasCode(const std::uint8_t* image, unsigned code) {
    return code >= image[image::kOffFirstCode] &&
           code < static_cast<unsigned>(image[image::kOffFirstCode]) + image[image::kOffGlyphCount];
}

// Font units that make a pixel at the native size, rounded up.
int UnitsAPixel(const std::uint8_t* ratio) {
    const int num = static_cast<int>(Read16(ratio));
    const int den = static_cast<int>(Read16(ratio + 2));
    return std::max(1, (den + num - 1) / num);
}

// The cell of a checked image, in its design units, for the glyphs made
// from it: the advance of "0", and the middle of the minus sign's strokes
// (font units below the top line).
CellGlyphs::Cell CellOf(const std::uint8_t* b, StrokeFont::Rows minus) {
    const int origin = b[image::kOffOrigin];
    CellGlyphs::Cell cell;
    cell.top = -origin;
    cell.bottom = b[image::kOffHeight] - origin;
    cell.width = HasCode(b, '0') ? EntryOf(b, '0')[4] : 0;
    cell.axis = static_cast<int>(std::lround((minus.top + minus.bottom) / 2.0 - origin));
    cell.pixelX = UnitsAPixel(b + image::kOffScaleX);
    cell.pixelY = UnitsAPixel(b + image::kOffScaleY);
    return cell;
}

}  // namespace

int StrokeFont::Check(const void* image, std::size_t& size) {
    if (image == nullptr) {
        return kInvalidFont;
    }
    const auto* bytes = static_cast<const std::uint8_t*>(image);
    // The signature is compared byte by byte, so a short buffer that is not
    // an image is never read beyond its first differing byte.
    for (std::size_t i = 0; i < sizeof image::kSignature; ++i) {
        if (bytes[i] != static_cast<std::uint8_t>(image::kSignature[i])) {
            return kInvalidFont;
        }
    }
    // The size comes next, before any field that it might not cover.
    const std::uint32_t declared = Read32(bytes + image::kOffSize);
    if (declared < image::kHeaderSize || declared > image::kMaxImageSize ||
        bytes[image::kOffVersion] != image::kVersion) {
        return kInvalidFont;
    }
    if (image::Checksum(bytes, declared) != Read32(bytes + image::kOffChecksum)) {
        return kInvalidFont;
    }
    const int number = bytes[image::kOffNumber];
    if (number < 1 || number > image::kMaxFont ||
        (number <= image::kNamedFonts && std::memcmp(bytes + image::kOffName, image::kNames[number - 1], 4) != 0)) {
        return kInvalidFont;
    }
    const unsigned first = bytes[image::kOffFirstCode];
    const unsigned count = bytes[image::kOffGlyphCount];
    const unsigned height = bytes[image::kOffHeight];
    // A flag this reader does not know would have it misread the points.
    if (first + count > 256 || height == 0 || bytes[image::kOffBaseline] > height ||
        (bytes[image::kOffFlags] & ~image::kFlagSteps) != 0 ||
        !ValidRatio(bytes + image::kOffScaleX) || !ValidRatio(bytes + image::kOffScaleY)) {
        return kInvalidFont;
    }
    const std::size_t tableEnd = image::kHeaderSize + image::kGlyphEntrySize * count;
    if (tableEnd > declared) {
        return kInvalidFont;
    }
    for (unsigned g = 0; g < count; ++g) {
        const std::uint8_t* entry = bytes + image::kHeaderSize + image::kGlyphEntrySize * g;
        const std::size_t offset = Read16(entry);
        const std::size_t points = Read16(entry + 2) & image::kPointCount;
        if (points > 0 && (offset < tableEnd || offset + 2 * points > declared)) {
            return kInvalidFont;
        }
        // Only a base can be drawn shortened.
        if ((Read16(entry + 2) & image::kShortenedBase) != 0 && (entry[5] == 0 || entry[5] == first + g)) {
            return kInvalidFont;
        }
        // A base is another glyph of the image that has none itself, so a
        // glyph's strokes never lead round in a circle; a glyph named its
        // own base is made from the cell, which only some codes are, from
        // a cell whose strokes fit the points' bytes.
        // (0 names no base, so code 0, which no cell makes, keeps its own
        // strokes.)
        const unsigned base = entry[5];
        if (base != 0 && base == first + g) {
            if (!CellGlyphs::Has(static_cast<int>(base)) || points != 0 || !HasCode(bytes, '0') ||
                EntryOf(bytes, '0')[4] > 127 || height > 127 || bytes[image::kOffOrigin] > height) {
                return kInvalidFont;
            }
        } else if (base != 0) {
            if (base < first || base >= first + count || base == first + g ||
                bytes[image::kHeaderSize + image::kGlyphEntrySize * (base - first) + 5] != 0) {
                return kInvalidFont;
            }
        }
    }
    size = declared;
    return number;
}

StrokeFont::StrokeFont(const void* image) {
    const auto* b = static_cast<const std::uint8_t*>(image);
    number_ = b[image::kOffNumber];
    height_ = b[image::kOffHeight];
    baseline_ = b[image::kOffBaseline];
    firstCode_ = b[image::kOffFirstCode];
    scaleX_ = {static_cast<int>(Read16(b + image::kOffScaleX)), static_cast<int>(Read16(b + image::kOffScaleX + 2))};
    scaleY_ = {static_cast<int>(Read16(b + image::kOffScaleY)), static_cast<int>(Read16(b + image::kOffScaleY + 2))};
    const unsigned count = b[image::kOffGlyphCount];
    const bool steps = (b[image::kOffFlags] & image::kFlagSteps) != 0;
    glyphs_.reserve(count);
    // Only an image with glyphs made from the cell is sure to have a "0".
    CellGlyphs::Cell cell;
    bool cellKnown = false;
    for (unsigned g = 0; g < count; ++g) {
        const std::uint8_t* entry = b + image::kHeaderSize + image::kGlyphEntrySize * g;
        Entry e{static_cast<int>(points_.size()), 0, entry[4], 0, -1};
        // A list of points, after a lifted pen when another came before.
        auto take = [&](const std::uint8_t* strokes) {
            const std::uint8_t* p = b + Read16(strokes);
            const unsigned points = Read16(strokes + 2) & image::kPointCount;
            if (points > 0 && points_.size() > static_cast<std::size_t>(e.start)) {
                points_.push_back({image::kPenUp, image::kPenUp});
            }
            // Points stored as steps start from (0, 0), each list its own.
            int x = 0;
            int y = 0;
            for (unsigned i = 0; i < points; ++i, p += 2) {
                Point point{static_cast<std::int8_t>(p[0]), static_cast<std::int8_t>(p[1])};
                if (steps && !IsPenUp(point)) {
                    x += point.x;
                    y += point.y;
                    point = {static_cast<std::int8_t>(x), static_cast<std::int8_t>(y)};
                }
                points_.push_back(point);
            }
        };
        const unsigned base = entry[5];
        if (base != 0 && base == firstCode_ + g) {
            if (!cellKnown) {
                cell = CellOf(b, InkRows('-'));
                cellKnown = true;
            }
            CellGlyphs::Make(static_cast<int>(base), cell, points_);
        } else if (base != 0) {
            // The base's strokes first, then the glyph's own.
            take(b + image::kHeaderSize + image::kGlyphEntrySize * (base - firstCode_));
            if ((Read16(entry + 2) & image::kShortenedBase) != 0) {
                const int origin = b[image::kOffOrigin];
                Shorten(static_cast<std::size_t>(e.start), InkRows('M').top - origin, -origin,
                        UnitsAPixel(b + image::kOffScaleY));
            }
        }
        take(entry);
        e.count = static_cast<int>(points_.size()) - e.start;
        bool inked = false;
        for (std::size_t i = static_cast<std::size_t>(e.start); i < points_.size(); ++i) {
            if (!IsPenUp(points_[i])) {
                e.inkLeft = inked ? std::min(e.inkLeft, int{points_[i].x}) : points_[i].x;
                e.inkRight = inked ? std::max(e.inkRight, int{points_[i].x}) : points_[i].x;
                inked = true;
            }
        }
        glyphs_.push_back(e);
    }
}

StrokeFont::Rows StrokeFont::InkRows(unsigned char code) const {
    Rows rows{127, -128};
    const Glyph glyph = GlyphFor(code);
    for (int i = 0; i < glyph.count; ++i) {
        if (!IsPenUp(glyph.points[i])) {
            rows.top = std::min(rows.top, int{glyph.points[i].y});
            rows.bottom = std::max(rows.bottom, int{glyph.points[i].y});
        }
    }
    return rows.top > rows.bottom ? Rows{0, 0} : rows;
}

// A capital under an accent that would not fit above it is drawn shorter,
// from the base line up, below an accent at the top of the cell: the same
// squeeze, rounded about the design's zero line, that the font compiler gave
// it when it composed the glyph.
void StrokeFont::Shorten(std::size_t from, int capTop, int top, int pixelY) {
    const int origin = -top;
    const double baseline = baseline_ - origin;
    const double accentHeight = std::max(3.0, (baseline - capTop) / 4.0);
    const double newTop = top + accentHeight + std::max(2, pixelY);
    int inkTop = 127;
    for (std::size_t i = from; i < points_.size(); ++i) {
        inkTop = IsPenUp(points_[i]) ? inkTop : std::min(inkTop, points_[i].y - origin);
    }
    const double k = (baseline - newTop) / std::max(1.0, baseline - inkTop);
    // Points that round onto the one before add nothing to a stroke.
    std::size_t to = from;
    for (std::size_t i = from; i < points_.size(); ++i) {
        Point p = points_[i];
        if (!IsPenUp(p)) {
            p.y = static_cast<std::int8_t>(std::lround(baseline - (baseline - (p.y - origin)) * k) + origin);
            if (to > from && !IsPenUp(points_[to - 1]) && points_[to - 1].x == p.x && points_[to - 1].y == p.y) {
                continue;
            }
        }
        points_[to++] = p;
    }
    points_.resize(to);
}

StrokeFont::Glyph StrokeFont::GlyphFor(unsigned char code) const {
    // With first code 32, 'A' (65) gives index 33, while a line feed (10) gives -22 and so an
    // empty glyph.
    const int index = static_cast<int>(code) - firstCode_;
    if (index < 0 || index >= static_cast<int>(glyphs_.size())) {
        return {};
    }
    const Entry& entry = glyphs_[static_cast<std::size_t>(index)];
    Glyph glyph;
    glyph.count = entry.count;
    glyph.advance = entry.advance;
    glyph.inkLeft = entry.inkLeft;
    glyph.inkRight = entry.inkRight;
    // Points into this font's own list, so the glyph must not outlive the font or its replacement
    // in a registry.
    glyph.points = entry.count > 0 ? points_.data() + entry.start : nullptr;
    return glyph;
}

}  // namespace fonts

}  // namespace kirra
