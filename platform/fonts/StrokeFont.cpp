#include "platform/fonts/StrokeFont.h"

#include <algorithm>
#include <cstring>

#include "platform/fonts/FontImageFormat.h"

namespace kirra {

namespace fonts {

namespace {

constexpr int kInvalidFont = -13;

unsigned Read16(const std::uint8_t* p) {
    return static_cast<unsigned>(p[0]) | (static_cast<unsigned>(p[1]) << 8);
}

std::uint32_t Read32(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(Read16(p)) | (static_cast<std::uint32_t>(Read16(p + 2)) << 16);
}

bool ValidRatio(const std::uint8_t* p) {
    return Read16(p) > 0 && Read16(p + 2) > 0;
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
    if (first + count > 256 || height == 0 || bytes[image::kOffBaseline] > height ||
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
        const std::size_t points = Read16(entry + 2);
        if (points > 0 && (offset < tableEnd || offset + 2 * points > declared)) {
            return kInvalidFont;
        }
        // A base is another glyph of the image that has none itself, so a
        // glyph's strokes never lead round in a circle.
        const unsigned base = entry[5];
        if (base != 0) {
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
    glyphs_.reserve(count);
    for (unsigned g = 0; g < count; ++g) {
        const std::uint8_t* entry = b + image::kHeaderSize + image::kGlyphEntrySize * g;
        Entry e{static_cast<int>(points_.size()), 0, entry[4], 0, -1};
        bool inked = false;
        auto take = [&](const std::uint8_t* strokes) {
            const std::uint8_t* p = b + Read16(strokes);
            const int points = static_cast<int>(Read16(strokes + 2));
            if (points > 0 && e.count > 0) {
                points_.push_back({image::kPenUp, image::kPenUp});
                ++e.count;
            }
            for (int i = 0; i < points; ++i, p += 2) {
                const Point point{static_cast<std::int8_t>(p[0]), static_cast<std::int8_t>(p[1])};
                points_.push_back(point);
                if (!IsPenUp(point)) {
                    e.inkLeft = inked ? std::min(e.inkLeft, int{point.x}) : point.x;
                    e.inkRight = inked ? std::max(e.inkRight, int{point.x}) : point.x;
                    inked = true;
                }
            }
            e.count += points;
        };
        // The base's strokes first, then the glyph's own.
        if (entry[5] != 0) {
            take(b + image::kHeaderSize + image::kGlyphEntrySize * (entry[5] - firstCode_));
        }
        take(entry);
        glyphs_.push_back(e);
    }
}

StrokeFont::Glyph StrokeFont::GlyphFor(unsigned char code) const {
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
    glyph.points = entry.count > 0 ? points_.data() + entry.start : nullptr;
    return glyph;
}

}  // namespace fonts

}  // namespace kirra
