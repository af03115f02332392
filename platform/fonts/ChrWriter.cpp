/*
 * Turns a stroked font into the bytes of a font file: a text header padded to 128 bytes, then the
 * font data, which is a 16-byte header, a table of stroke offsets, a table of widths and the
 * strokes. The strokes gather in a buffer of their own while the tables are filled and are
 * appended last, when the data size can go back into the text header. Input that does not fit
 * gives an empty vector, not part of a file.
 */
#include "platform/fonts/ChrWriter.h"

#include <string>

namespace kirra {

namespace fonts {

namespace {

// Low byte first, over bytes that must already exist: size the vector before the call.
void Put16(std::vector<std::uint8_t>& out, std::size_t at, unsigned value) {
    out[at] = static_cast<std::uint8_t>(value & 0xFF);
    out[at + 1] = static_cast<std::uint8_t>((value >> 8) & 0xFF);
}

// The range of 7-bit two's complement. Stroke only masks, so an unchecked 64 would come back as
// -64.
bool Fits(int v) {
    return v >= -64 && v <= 63;
}

// A stroke: the operation in the top bits, x and y in the low seven.
void Stroke(std::vector<std::uint8_t>& out, bool op1, bool op2, int x, int y) {
    out.push_back(static_cast<std::uint8_t>((op1 ? 0x80 : 0) | (x & 0x7F)));
    out.push_back(static_cast<std::uint8_t>((op2 ? 0x80 : 0) | (y & 0x7F)));
}

}  // namespace

std::vector<std::uint8_t> ChrWriter::Write(const StrokeFont& font, int first, int count, std::string_view name) {
    if (first < 0 || count < 1 || count > 255 || first + count > 256 || name.size() != 4) {
        return {};
    }
    // Heights here count up from the base line: a baseline of 21 and a height of 28 give 21 and
    // -7.
    const int capTop = font.baseline();
    const int descender = font.baseline() - font.height();
    if (!Fits(capTop) || !Fits(descender)) {
        return {};
    }
    // The text header: signature, description, Ctrl-Z, then the fields.
    const std::string text = "PK\b\bKirra stroked font, written from the Hershey glyphs\r\n\x1A";
    std::vector<std::uint8_t> out(text.begin(), text.end());
    const std::size_t fields = out.size();
    constexpr unsigned headerSize = 0x80;
    out.resize(headerSize, 0);
    Put16(out, fields, headerSize);
    for (std::size_t i = 0; i < 4; ++i) {
        out[fields + 2 + i] = static_cast<std::uint8_t>(name[i]);
    }
    out[fields + 8] = 1;  // version 1.0
    out[fields + 10] = 1;
    // The font header.
    const auto n = static_cast<std::size_t>(count);
    std::vector<std::uint8_t> data(16 + 3 * n, 0);
    data[0] = '+';
    Put16(data, 1, static_cast<unsigned>(count));
    data[4] = static_cast<std::uint8_t>(first);
    // Where the strokes start, past both tables: 301 for 95 glyphs. The table's offsets count from
    // there.
    Put16(data, 5, static_cast<unsigned>(16 + 3 * n));
    data[8] = static_cast<std::uint8_t>(static_cast<std::int8_t>(capTop));
    data[9] = 0;
    data[10] = static_cast<std::uint8_t>(static_cast<std::int8_t>(descender));
    std::vector<std::uint8_t> strokes;
    for (std::size_t g = 0; g < n; ++g) {
        const StrokeFont::Glyph glyph = font.GlyphFor(static_cast<unsigned char>(first + static_cast<int>(g)));
        if (strokes.size() > 0xFFFF) {
            return {};
        }
        Put16(data, 16 + 2 * g, static_cast<unsigned>(strokes.size()));
        data[16 + 2 * n + g] = static_cast<std::uint8_t>(glyph.advance);
        bool move = true;
        for (int i = 0; i < glyph.count; ++i) {
            const StrokeFont::Point p = glyph.points[i];
            if (StrokeFont::IsPenUp(p)) {
                move = true;
                continue;
            }
            const int y = capTop - p.y;
            if (!Fits(p.x) || !Fits(y)) {
                return {};
            }
            // The first point after a pen-up is a move, the later ones lines.
            Stroke(strokes, true, !move, p.x, y);
            // A stroke of one point is a dot: a line from it to itself.
            const bool alone = i + 1 == glyph.count || StrokeFont::IsPenUp(glyph.points[i + 1]);
            if (move && alone) {
                Stroke(strokes, true, true, p.x, y);
            }
            move = false;
        }
        // A wider advance goes without this move; the width table still holds it.
        if (Fits(glyph.advance)) {
            Stroke(strokes, true, false, glyph.advance, 0);
        }
        // Both operation bits clear end the glyph, even one without points.
        Stroke(strokes, false, false, 0, 0);
    }
    data.insert(data.end(), strokes.begin(), strokes.end());
    if (data.size() > 0xFFFF) {
        return {};
    }
    Put16(out, fields + 6, static_cast<unsigned>(data.size()));
    out.insert(out.end(), data.begin(), data.end());
    return out;
}

}  // namespace fonts

}  // namespace kirra
