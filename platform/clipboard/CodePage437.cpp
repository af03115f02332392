/*
 * Converts text between code page 437 and UTF-8. Values below 80h are the same in both; the rest
 * go through one table, indexed by byte on the way out and searched by code point on the way back.
 * Writing out cannot fail, while reading back gives nothing at all as soon as one character is
 * malformed or missing from the table.
 */
#include "platform/clipboard/CodePage437.h"

#include <array>
#include <cstdint>

namespace kirra {

namespace pc {

namespace {

// The Unicode code points of bytes 128..255, in byte order.
constexpr std::array<char32_t, 128> upperHalf = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7,
    0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,
    0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192,
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,
    0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556,
    0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,
    0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4,
    0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229,
    0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0,
};

// Writes at most three bytes, which is enough because the highest code point in the table is
// 25A0h. E9h becomes C3h A9h, and 2500h becomes E2h 94h 80h.
void AppendUtf8(std::string& out, char32_t c)
{
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// The code point starting at `at`, moving `at` past it; nothing for bytes
// that are not UTF-8 (a stray continuation, an overlong or cut sequence).
std::optional<char32_t> NextCodePoint(std::string_view text, std::size_t& at)
{
    const auto lead = static_cast<unsigned char>(text[at]);
    int more = 0;
    char32_t c = 0;
    if (lead < 0x80) {
        ++at;
        return lead;
    }
    // The high bits of the lead byte tell how many continuation bytes follow; its low bits are the
    // top of the code point.
    if ((lead & 0xE0) == 0xC0) {
        more = 1;
        c = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        more = 2;
        c = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        more = 3;
        c = lead & 0x07;
    } else {
        return std::nullopt;
    }
    // The lead byte counts too: a lead that wants two more bytes needs three left, so with only
    // two left the sequence is cut. `at` stays where it was on every failure.
    if (text.size() - at <= static_cast<std::size_t>(more)) return std::nullopt;
    for (int k = 1; k <= more; ++k) {
        const auto next = static_cast<unsigned char>(text[at + static_cast<std::size_t>(k)]);
        if ((next & 0xC0) != 0x80) return std::nullopt;
        c = (c << 6) | (next & 0x3F);
    }
    // The smallest value that needs each length, indexed by the number of continuation bytes. C1h
    // 81h would decode to 41h, which is below 80h, so it is refused as overlong.
    constexpr char32_t least[] = {0, 0x80, 0x800, 0x10000};
    if (c < least[more]) return std::nullopt;
    at += static_cast<std::size_t>(more) + 1;
    return c;
}

}  // namespace

std::string CodePage437::ToUtf8(std::string_view pc)
{
    std::string out;
    out.reserve(pc.size());
    for (const char ch : pc) {
        // char may be signed; without this cast a byte from 80h up could turn negative and miss
        // the table.
        const auto byte = static_cast<unsigned char>(ch);
        AppendUtf8(out, byte < 0x80 ? char32_t{byte} : upperHalf[byte - 0x80u]);
    }
    return out;
}

std::optional<std::string> CodePage437::FromUtf8(std::string_view utf8)
{
    std::string out;
    // Enough for the whole result, since each code point takes at least one byte coming in and
    // gives exactly one going out.
    out.reserve(utf8.size());
    std::size_t at = 0;
    while (at < utf8.size()) {
        const std::optional<char32_t> c = NextCodePoint(utf8, at);
        if (!c) return std::nullopt;
        if (*c < 0x80) {
            out += static_cast<char>(*c);
            continue;
        }
        // The table's size stands for "not found", as no index reaches it.
        std::size_t found = upperHalf.size();
        for (std::size_t i = 0; i < upperHalf.size(); ++i) {
            if (upperHalf[i] == *c) found = i;
        }
        if (found == upperHalf.size()) return std::nullopt;
        // The reverse of the lookup in ToUtf8: E9h is found at index 2 and gives byte 82h.
        out += static_cast<char>(0x80 + found);
    }
    return out;
}

}  // namespace pc

}  // namespace kirra
