#include "platform/fonts/ChrFont.h"

#include <cstring>

#include "platform/fonts/FontImageFormat.h"

namespace kirra {

namespace fonts {

namespace {

constexpr int kInvalidFont = -13;
constexpr std::uint8_t kSignature[4] = {'P', 'K', 0x08, 0x08};
// The description must end within the first 256 bytes.
constexpr std::size_t kDescriptionReach = 256;

unsigned Read16(const std::uint8_t* p) {
    return static_cast<unsigned>(p[0]) | (static_cast<unsigned>(p[1]) << 8);
}

void Put16(std::vector<std::uint8_t>& out, std::size_t at, unsigned value) {
    out[at] = static_cast<std::uint8_t>(value & 0xFF);
    out[at + 1] = static_cast<std::uint8_t>((value >> 8) & 0xFF);
}

void Put32(std::vector<std::uint8_t>& out, std::size_t at, std::uint32_t value) {
    Put16(out, at, value & 0xFFFF);
    Put16(out, at + 2, value >> 16);
}

// A 7-bit two's complement coordinate.
int Coordinate(std::uint8_t b) {
    const int v = b & 0x7F;
    return v >= 64 ? v - 128 : v;
}

// Where the description's 1Ah lies, or 0 when the bytes are no font file;
// `size` bounds the reads.
std::size_t FindEnd(const std::uint8_t* bytes, std::size_t size) {
    if (bytes == nullptr) {
        return 0;
    }
    for (std::size_t i = 0; i < sizeof kSignature; ++i) {
        if (i >= size || bytes[i] != kSignature[i]) {
            return 0;
        }
    }
    for (std::size_t i = sizeof kSignature; i < kDescriptionReach && i < size; ++i) {
        if (bytes[i] == 0x1A) {
            return i;
        }
    }
    return 0;
}

// The fields after the 1Ah: header size (2), name (4), data size (2).
constexpr std::size_t kAfterEnd = 1 + 2 + 4 + 2;

}  // namespace

std::size_t ChrFont::DeclaredSize(const std::uint8_t* bytes) {
    const std::size_t end = FindEnd(bytes, kDescriptionReach);
    if (end == 0) {
        return 0;
    }
    return static_cast<std::size_t>(Read16(bytes + end + 1)) + Read16(bytes + end + 7);
}

int ChrFont::NamedNumber(const std::uint8_t* bytes, std::size_t size) {
    const std::size_t end = FindEnd(bytes, size);
    if (end == 0 || end + kAfterEnd > size) {
        return kInvalidFont;
    }
    for (int n = 0; n < image::kNamedFonts; ++n) {
        if (std::memcmp(bytes + end + 3, image::kNames[n], 4) == 0) {
            return n + 1;
        }
    }
    return 0;
}

int ChrFont::ToImage(const std::uint8_t* bytes, std::size_t size, int number, std::vector<std::uint8_t>& out) {
    namespace fi = image;
    if (number < 1 || number > fi::kMaxFont) {
        return kInvalidFont;
    }
    const std::size_t end = FindEnd(bytes, size);
    if (end == 0 || end + kAfterEnd > size) {
        return kInvalidFont;
    }
    const std::size_t headerSize = Read16(bytes + end + 1);
    const std::size_t total = headerSize + Read16(bytes + end + 7);
    // The header's fields lie inside it, and the font inside the file.
    if (headerSize < end + kAfterEnd || total > size) {
        return kInvalidFont;
    }
    const std::uint8_t* font = bytes + headerSize;
    constexpr std::size_t kFontHeader = 16;
    if (headerSize + kFontHeader > total || font[0] != '+') {
        return kInvalidFont;
    }
    const std::size_t count = Read16(font + 1);
    const std::size_t first = font[4];
    const std::size_t strokes = Read16(font + 5);
    const int capTop = static_cast<std::int8_t>(font[8]);
    const int base = static_cast<std::int8_t>(font[9]);
    const int descender = static_cast<std::int8_t>(font[10]);
    const std::size_t fontSize = total - headerSize;
    // An image holds at most 255 glyphs.
    if (count == 0 || count > 255 || first + count > 256 || kFontHeader + 3 * count > fontSize || strokes > fontSize) {
        return kInvalidFont;
    }
    // Font units down from the capitals' top, as the image counts them.
    const int height = capTop - descender;
    const int baseline = capTop - base;
    if (height <= 0 || height > 255 || baseline < 0 || baseline > height) {
        return kInvalidFont;
    }
    const std::uint8_t* offsets = font + kFontHeader;
    const std::uint8_t* widths = offsets + 2 * count;

    out.assign(fi::kHeaderSize + fi::kGlyphEntrySize * count, 0);
    std::memcpy(out.data() + fi::kOffSignature, fi::kSignature, 4);
    if (number <= fi::kNamedFonts) {
        std::memcpy(out.data() + fi::kOffName, fi::kNames[number - 1], 4);
    } else {
        std::memcpy(out.data() + fi::kOffName, bytes + end + 3, 4);
    }
    out[fi::kOffVersion] = fi::kVersion;
    out[fi::kOffNumber] = static_cast<std::uint8_t>(number);
    out[fi::kOffFirstCode] = static_cast<std::uint8_t>(first);
    out[fi::kOffGlyphCount] = static_cast<std::uint8_t>(count);
    out[fi::kOffHeight] = static_cast<std::uint8_t>(height);
    out[fi::kOffBaseline] = static_cast<std::uint8_t>(baseline);
    // The classic files are drawn one pixel a unit at size 4.
    for (const std::size_t at : {fi::kOffScaleX, fi::kOffScaleY}) {
        Put16(out, at, 1);
        Put16(out, at + 2, 1);
    }
    for (std::size_t g = 0; g < count; ++g) {
        std::size_t at = strokes + Read16(offsets + 2 * g);
        const std::size_t start = out.size();
        std::size_t points = 0;
        // A move places the pen; it becomes a point only when a line starts
        // there, so the move to the next glyph's origin draws no dot.
        int penX = 0;
        int penY = 0;
        bool moved = true;
        auto put = [&](int x, int y) {
            out.push_back(static_cast<std::uint8_t>(static_cast<std::int8_t>(x)));
            out.push_back(static_cast<std::uint8_t>(static_cast<std::int8_t>(y)));
            ++points;
        };
        while (true) {
            if (at + 2 > fontSize) {
                return kInvalidFont;  // the strokes run past the file
            }
            const std::uint8_t a = font[at];
            const std::uint8_t b = font[at + 1];
            at += 2;
            const bool op1 = (a & 0x80) != 0;
            const bool op2 = (b & 0x80) != 0;
            if (!op1) {
                break;  // the end of the glyph (or a scan mark, which ends it too)
            }
            const int x = Coordinate(a);
            const int y = capTop - Coordinate(b);
            // -128 is the image's pen-up mark.
            if (y < -127 || y > 127) {
                return kInvalidFont;
            }
            if (!op2) {
                penX = x;
                penY = y;
                moved = true;
                continue;
            }
            if (moved) {
                if (points > 0) {
                    put(fi::kPenUp, fi::kPenUp);
                }
                put(penX, penY);
                moved = false;
            }
            put(x, y);
            penX = x;
            penY = y;
            // The image's point count has 15 bits (its top one marks a
            // shortened base letter).
            if (out.size() > fi::kMaxImageSize || points > fi::kPointCount) {
                return kInvalidFont;
            }
        }
        if (points == 0) {
            out.resize(start);
        }
        const std::size_t entry = fi::kHeaderSize + fi::kGlyphEntrySize * g;
        Put16(out, entry, points > 0 ? static_cast<unsigned>(start) : 0);
        Put16(out, entry + 2, static_cast<unsigned>(points));
        out[entry + 4] = widths[g];
    }
    if (out.size() > fi::kMaxImageSize) {
        return kInvalidFont;
    }
    Put32(out, fi::kOffSize, static_cast<std::uint32_t>(out.size()));
    Put32(out, fi::kOffChecksum, fi::Checksum(out.data(), out.size()));
    return number;
}

}  // namespace fonts

}  // namespace kirra
