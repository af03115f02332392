// Build-time tool: turns an 8 x 8 pixel font kept as TrueType outlines (the
// PC fonts package's IBM CGA face, one square of outline per dot) into the
// default font's table of 256 glyphs of 8 rows, written as a C++ source.
//
//   kirra-bitmap-font-compiler OUTPUT.cpp FONT.ttf
//
// Each of the PC's 256 character codes (code page 437) is looked up by its
// Unicode code point in the font's character map, and each dot is read by
// asking whether the centre of its square lies inside the outline (non-zero
// winding). Codes 00h, 20h and FFh are blank, as on the PC.

#include <array>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The Unicode code point of each code of code page 437; 0 is blank.
constexpr std::array<std::uint16_t, 256> kCodePage437 = {
    0x0000, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022, 0x25D8, 0x25CB, 0x25D9, 0x2642, 0x2640,
    0x266A, 0x266B, 0x263C, 0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7, 0x25AC, 0x21A8, 0x2191, 0x2193,
    0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC, 0x0000, 0x0021, 0x0022, 0x0023, 0x0024, 0x0025, 0x0026,
    0x0027, 0x0028, 0x0029, 0x002A, 0x002B, 0x002C, 0x002D, 0x002E, 0x002F, 0x0030, 0x0031, 0x0032, 0x0033,
    0x0034, 0x0035, 0x0036, 0x0037, 0x0038, 0x0039, 0x003A, 0x003B, 0x003C, 0x003D, 0x003E, 0x003F, 0x0040,
    0x0041, 0x0042, 0x0043, 0x0044, 0x0045, 0x0046, 0x0047, 0x0048, 0x0049, 0x004A, 0x004B, 0x004C, 0x004D,
    0x004E, 0x004F, 0x0050, 0x0051, 0x0052, 0x0053, 0x0054, 0x0055, 0x0056, 0x0057, 0x0058, 0x0059, 0x005A,
    0x005B, 0x005C, 0x005D, 0x005E, 0x005F, 0x0060, 0x0061, 0x0062, 0x0063, 0x0064, 0x0065, 0x0066, 0x0067,
    0x0068, 0x0069, 0x006A, 0x006B, 0x006C, 0x006D, 0x006E, 0x006F, 0x0070, 0x0071, 0x0072, 0x0073, 0x0074,
    0x0075, 0x0076, 0x0077, 0x0078, 0x0079, 0x007A, 0x007B, 0x007C, 0x007D, 0x007E, 0x2302, 0x00C7, 0x00FC,
    0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7, 0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4,
    0x00C5, 0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9, 0x00FF, 0x00D6, 0x00DC, 0x00A2,
    0x00A3, 0x00A5, 0x20A7, 0x0192, 0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA, 0x00BF,
    0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB, 0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561,
    0x2562, 0x2556, 0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510, 0x2514, 0x2534, 0x252C,
    0x251C, 0x2500, 0x253C, 0x255E, 0x255F, 0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,
    0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B, 0x256A, 0x2518, 0x250C, 0x2588, 0x2584,
    0x258C, 0x2590, 0x2580, 0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4, 0x03A6, 0x0398,
    0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229, 0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7,
    0x2248, 0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x0000,
};

struct Point {
    double x;
    double y;
};

class Font {
public:
    explicit Font(std::vector<std::uint8_t> data) : data_(std::move(data)) {}

    bool Open(std::string& error)
    {
        if (data_.size() < 12) return Failed(error, "not a TrueType font");
        const unsigned tables = U16(4);
        for (unsigned i = 0; i < tables; ++i) {
            const std::size_t at = 12 + 16 * static_cast<std::size_t>(i);
            if (at + 16 > data_.size()) return Failed(error, "table directory cut short");
            const std::string tag(reinterpret_cast<const char*>(data_.data() + at), 4);
            const std::size_t offset = U32(at + 8);
            const std::size_t length = U32(at + 12);
            if (offset + length > data_.size()) return Failed(error, "table " + tag + " cut short");
            if (tag == "head") head_ = offset;
            if (tag == "hhea") hhea_ = offset;
            if (tag == "maxp") maxp_ = offset;
            if (tag == "cmap") cmap_ = offset;
            if (tag == "loca") loca_ = offset;
            if (tag == "glyf") glyf_ = offset;
        }
        if (!head_ || !hhea_ || !maxp_ || !cmap_ || !loca_ || !glyf_) return Failed(error, "a table is missing");
        unitsPerEm_ = U16(head_ + 18);
        longOffsets_ = U16(head_ + 50) != 0;
        ascent_ = S16(hhea_ + 4);
        glyphCount_ = U16(maxp_ + 4);
        // The Windows Unicode map (platform 3, encoding 1), format 4.
        const unsigned maps = U16(cmap_ + 2);
        for (unsigned i = 0; i < maps; ++i) {
            const std::size_t at = cmap_ + 4 + 8 * static_cast<std::size_t>(i);
            if (U16(at) == 3 && U16(at + 2) == 1 && U16(cmap_ + U32(at + 4)) == 4) map_ = cmap_ + U32(at + 4);
        }
        if (!map_) return Failed(error, "no Unicode character map of format 4");
        if (unitsPerEm_ == 0 || unitsPerEm_ % 8 != 0) return Failed(error, "not an 8-dot em");
        return true;
    }

    // The glyph index of code point `u`, 0 when the font lacks it.
    unsigned GlyphOf(unsigned u) const
    {
        const unsigned segments = U16(map_ + 6) / 2;
        const std::size_t ends = map_ + 14;
        const std::size_t starts = ends + 2 * segments + 2;
        const std::size_t deltas = starts + 2 * segments;
        const std::size_t ranges = deltas + 2 * segments;
        for (unsigned s = 0; s < segments; ++s) {
            if (u > U16(ends + 2 * s)) continue;
            const unsigned start = U16(starts + 2 * s);
            if (u < start) return 0;
            const unsigned delta = U16(deltas + 2 * s);
            const unsigned range = U16(ranges + 2 * s);
            if (range == 0) return (u + delta) & 0xFFFF;
            const unsigned g = U16(ranges + 2 * s + range + 2 * (u - start));
            return g == 0 ? 0 : (g + delta) & 0xFFFF;
        }
        return 0;
    }

    // The outline of glyph `g` as closed polygons, quadratic arcs flattened.
    bool Outline(unsigned g, std::vector<std::vector<Point>>& contours, std::string& error) const
    {
        contours.clear();
        if (g >= glyphCount_) return Failed(error, "glyph index out of range");
        const std::size_t from = longOffsets_ ? U32(loca_ + 4 * g) : 2 * std::size_t{U16(loca_ + 2 * g)};
        const std::size_t to = longOffsets_ ? U32(loca_ + 4 * g + 4) : 2 * std::size_t{U16(loca_ + 2 * g + 2)};
        if (to <= from) return true;  // a blank glyph
        std::size_t at = glyf_ + from;
        const int count = S16(at);
        if (count < 0) return Failed(error, "composite glyphs are not read");
        std::vector<unsigned> ends(static_cast<std::size_t>(count));
        for (int c = 0; c < count; ++c) ends[static_cast<std::size_t>(c)] = U16(at + 10 + 2 * static_cast<std::size_t>(c));
        const std::size_t points = count == 0 ? 0 : ends.back() + 1;
        at += 10 + 2 * static_cast<std::size_t>(count);
        at += 2 + U16(at);  // the instructions
        std::vector<std::uint8_t> flags;
        while (flags.size() < points) {
            const std::uint8_t f = Byte(at++);
            flags.push_back(f);
            if (f & 8) {
                for (unsigned r = Byte(at++); r > 0 && flags.size() < points; --r) flags.push_back(f);
            }
        }
        std::vector<int> xs(points);
        std::vector<int> ys(points);
        for (int pass = 0; pass < 2; ++pass) {
            const std::uint8_t shortBit = pass == 0 ? 2 : 4;
            const std::uint8_t sameBit = pass == 0 ? 16 : 32;
            std::vector<int>& out = pass == 0 ? xs : ys;
            int v = 0;
            for (std::size_t i = 0; i < points; ++i) {
                if (flags[i] & shortBit) {
                    const int d = Byte(at++);
                    v += (flags[i] & sameBit) ? d : -d;
                } else if (!(flags[i] & sameBit)) {
                    v += S16(at);
                    at += 2;
                }
                out[i] = v;
            }
        }
        std::size_t first = 0;
        for (const unsigned end : ends) {
            std::vector<Point> polygon;
            const std::size_t n = end + 1 - first;
            auto on = [&](std::size_t k) { return (flags[first + k % n] & 1) != 0; };
            auto pt = [&](std::size_t k) {
                return Point{static_cast<double>(xs[first + k % n]), static_cast<double>(ys[first + k % n])};
            };
            auto mid = [](Point a, Point b) { return Point{(a.x + b.x) / 2, (a.y + b.y) / 2}; };
            // Start on a point on the curve, or between two off it.
            std::size_t s = 0;
            while (s < n && !on(s)) ++s;
            Point start = s < n ? pt(s) : mid(pt(0), pt(1));
            if (s == n) s = 0;
            polygon.push_back(start);
            Point last = start;
            for (std::size_t k = 1; k <= n; ++k) {
                const std::size_t i = s + k;
                if (on(i)) {
                    last = pt(i);
                    polygon.push_back(last);
                    continue;
                }
                const Point control = pt(i);
                const Point next = on(i + 1) ? pt(i + 1) : mid(control, pt(i + 1));
                for (int step = 1; step <= 8; ++step) {
                    const double t = step / 8.0;
                    const double a = (1 - t) * (1 - t);
                    const double b = 2 * (1 - t) * t;
                    const double c = t * t;
                    polygon.push_back({a * last.x + b * control.x + c * next.x, a * last.y + b * control.y + c * next.y});
                }
                last = next;
                if (on(i + 1)) ++k;
            }
            contours.push_back(std::move(polygon));
            first = end + 1;
        }
        return true;
    }

    int DotSize() const { return static_cast<int>(unitsPerEm_ / 8); }
    int Ascent() const { return ascent_; }

private:
    static bool Failed(std::string& error, const std::string& what)
    {
        error = what;
        return false;
    }
    // Reads past the end give 0, so a damaged font draws blank instead of
    // stopping the build halfway through a glyph.
    std::uint8_t Byte(std::size_t at) const { return at < data_.size() ? data_[at] : 0; }
    unsigned U16(std::size_t at) const { return static_cast<unsigned>(Byte(at) << 8 | Byte(at + 1)); }
    int S16(std::size_t at) const { return static_cast<std::int16_t>(U16(at)); }
    std::size_t U32(std::size_t at) const { return std::size_t{U16(at)} << 16 | U16(at + 2); }

    std::vector<std::uint8_t> data_;
    std::size_t head_ = 0, hhea_ = 0, maxp_ = 0, cmap_ = 0, loca_ = 0, glyf_ = 0, map_ = 0;
    unsigned unitsPerEm_ = 0;
    unsigned glyphCount_ = 0;
    bool longOffsets_ = false;
    int ascent_ = 0;
};

// Whether p lies inside the outline by the non-zero winding rule.
bool Inside(const std::vector<std::vector<Point>>& contours, Point p)
{
    int winding = 0;
    for (const std::vector<Point>& polygon : contours) {
        for (std::size_t i = 0; i < polygon.size(); ++i) {
            const Point a = polygon[i];
            const Point b = polygon[(i + 1) % polygon.size()];
            const double cross = (b.x - a.x) * (p.y - a.y) - (p.x - a.x) * (b.y - a.y);
            if (a.y <= p.y && b.y > p.y && cross > 0) ++winding;
            if (a.y > p.y && b.y <= p.y && cross < 0) --winding;
        }
    }
    return winding != 0;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::cerr << "usage: kirra-bitmap-font-compiler OUTPUT.cpp FONT.ttf\n";
        return 2;
    }
    std::ifstream in(argv[2], std::ios::binary);
    if (!in) {
        std::cerr << "kirra-bitmap-font-compiler: cannot read " << argv[2] << "\n";
        return 1;
    }
    Font font(std::vector<std::uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()));
    std::string error;
    if (!font.Open(error)) {
        std::cerr << "kirra-bitmap-font-compiler: " << argv[2] << ": " << error << "\n";
        return 1;
    }
    std::array<std::uint8_t, 256 * 8> rows{};
    std::vector<std::vector<Point>> contours;
    const double dot = font.DotSize();
    for (unsigned code = 0; code < 256; ++code) {
        const unsigned u = kCodePage437[code];
        if (u == 0) continue;
        const unsigned g = font.GlyphOf(u);
        if (g == 0) {
            std::cerr << "kirra-bitmap-font-compiler: " << argv[2] << " has no glyph for code " << code << "\n";
            return 1;
        }
        if (!font.Outline(g, contours, error)) {
            std::cerr << "kirra-bitmap-font-compiler: " << argv[2] << ": code " << code << ": " << error << "\n";
            return 1;
        }
        for (int r = 0; r < 8; ++r) {
            std::uint8_t bits = 0;
            for (int c = 0; c < 8; ++c) {
                const Point centre{(c + 0.5) * dot, font.Ascent() - (r + 0.5) * dot};
                if (Inside(contours, centre)) bits = static_cast<std::uint8_t>(bits | (0x80 >> c));
            }
            rows[8 * code + static_cast<unsigned>(r)] = bits;
        }
    }
    std::ostringstream src;
    src << "// Generated by kirra-bitmap-font-compiler from " << argv[2] << "; do not edit.\n\n"
        << "#include \"platform/fonts/BitmapFont.h\"\n\n"
        << "namespace kirra::fonts {\n\nnamespace {\n\n"
        << "// Eight rows a code, top first, the most significant bit leftmost.\n"
        << "const unsigned char kRows[" << rows.size() << "] = {";
    for (std::size_t i = 0; i < rows.size(); ++i) {
        src << (i % 16 == 0 ? "\n    " : " ") << static_cast<unsigned>(rows[i]) << ",";
    }
    src << "\n};\n\n}  // namespace\n\n"
        << "const unsigned char* DefaultFontRows() { return kRows; }\n\n"
        << "}  // namespace kirra::fonts\n";
    // Written whole or not at all, so a failed run leaves no half file that a
    // later build would take for finished.
    const std::string output = argv[1];
    const std::string temp = output + ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out << src.str();
        if (!out) {
            std::cerr << "kirra-bitmap-font-compiler: cannot write " << temp << "\n";
            return 1;
        }
    }
    if (std::rename(temp.c_str(), output.c_str()) != 0) {
        std::cerr << "kirra-bitmap-font-compiler: cannot write " << output << "\n";
        return 1;
    }
    return 0;
}
