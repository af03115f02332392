// Build-time tool: turns Hershey fonts (.jhf) into the font images that are
// compiled into the program, written as a C++ source of byte arrays, one
// function a font giving its image.
//
//   kirra-font-compiler OUTPUT.cpp HEADER GREEK.jhf GREEK-COMPLEX.jhf MATH.jhf
//                       NUMBER FONT.jhf [NUMBER FONT.jhf ...]
//
// NUMBER is the font number (1..10) that the image is for, HEADER the header
// that declares the functions. Each font gets code page 437's upper half too
// (UpperHalfComposer), its Greek letters from the plain Greek set or, for the
// fonts drawn with several strokes a line, the complex one, and its
// mathematical signs from MATH.
//
// A .jhf file lists one glyph per record for ASCII 32 onward: a 5-character
// number, a 3-character vertex count, then that many pairs of characters,
// each coordinate being the character minus 'R'. The first pair is the left
// and right side of the glyph, " R" lifts the pen, and a long record may go
// on over the following lines.

#include <algorithm>
#include <cstdlib>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/fonts/CellGlyphs.h"
#include "platform/fonts/FontImageFormat.h"
#include "platform/fonts/HersheyGlyph.h"
#include "platform/fonts/StrokeFont.h"
#include "platform/fonts/UpperHalfComposer.h"

using namespace kirra;

namespace {

using Glyph = fonts::HersheyGlyph;
using Point = Glyph::Point;

struct FontSource {
    int number;
    const char* symbol;
    const char* function;
    // Pixels per font unit at the native size. For the four fonts that the
    // window layouts are drawn with they give those layouts their cell: the
    // small font's "M" is 7 x 10 pixels at size 5, the triplex "Kirra" about
    // 90 x 30 at the native size. The later fonts get the height at size 4
    // that their classic files had (script 37, simplex 35, triplex script
    // 31, complex 35, european 55, bold 60), the european one narrow for it.
    int scaleXNum, scaleXDen, scaleYNum, scaleYDen;
    // Whether its Greek letters come from the complex set, as for the fonts
    // that draw a line with several strokes.
    bool complexGreek;
};

constexpr FontSource kFonts[10] = {
    {1, "kTriplex", "TriplexFontImage", 1, 1, 15, 16, true},
    {2, "kSmall", "SmallFontImage", 7, 32, 15, 64, false},
    {3, "kSansSerif", "SansSerifFontImage", 1, 1, 1, 1, false},
    {4, "kGothic", "GothicFontImage", 1, 1, 1, 1, true},
    {5, "kScript", "ScriptFontImage", 1, 1, 1, 1, false},
    {6, "kSimplex", "SimplexFontImage", 35, 32, 35, 32, false},
    {7, "kTriplexScript", "TriplexScriptFontImage", 31, 32, 31, 32, true},
    {8, "kComplex", "ComplexFontImage", 35, 32, 35, 32, true},
    {9, "kEuropean", "EuropeanFontImage", 1, 1, 55, 32, false},
    {10, "kBold", "BoldFontImage", 15, 8, 15, 8, false},
};

bool Fail(const std::string& message) {
    std::cerr << "kirra-font-compiler: " << message << "\n";
    return false;
}

bool ReadGlyphs(const std::string& path, std::vector<Glyph>& glyphs) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return Fail("cannot read " + path);
    }
    std::ostringstream all;
    all << in.rdbuf();
    const std::string text = all.str();
    std::size_t pos = 0;
    // Carriage returns and line ends inside a record only wrap it.
    auto next = [&](char& c) {
        while (pos < text.size() && (text[pos] == '\n' || text[pos] == '\r')) {
            ++pos;
        }
        if (pos >= text.size()) {
            return false;
        }
        c = text[pos++];
        return true;
    };
    while (true) {
        while (pos < text.size() && (text[pos] == '\n' || text[pos] == '\r')) {
            ++pos;
        }
        if (pos >= text.size()) {
            break;
        }
        std::string head;
        char c = 0;
        for (int i = 0; i < 8; ++i) {
            if (!next(c)) {
                return Fail(path + ": record cut short");
            }
            head += c;
        }
        int count = 0;
        try {
            count = std::stoi(head.substr(5, 3));
        } catch (...) {
            return Fail(path + ": bad vertex count in \"" + head + "\"");
        }
        if (count < 1) {
            return Fail(path + ": record without sides");
        }
        Glyph glyph;
        for (int i = 0; i < count; ++i) {
            char a = 0;
            char b = 0;
            if (!next(a) || !next(b)) {
                return Fail(path + ": record cut short");
            }
            if (i == 0) {
                glyph.left = a - 'R';
                glyph.right = b - 'R';
            } else if (a == ' ' && b == 'R') {
                glyph.points.push_back({0, 0, true});
            } else {
                glyph.points.push_back({a - 'R', b - 'R', false});
            }
        }
        glyphs.push_back(std::move(glyph));
        // Whatever follows on the record's last line is not part of it.
        while (pos < text.size() && text[pos] != '\n') {
            ++pos;
        }
    }
    if (glyphs.empty()) {
        return Fail(path + ": no glyphs");
    }
    return true;
}

// The small font's ">" and "<" are drawn at half width: the zoom box stacks
// them 4 pixels apart in vertical text, and at full width they would touch.
void NarrowZoomArrows(std::vector<Glyph>& glyphs) {
    for (const char code : {'<', '>'}) {
        const std::size_t index = static_cast<std::size_t>(code - 32);
        if (index >= glyphs.size()) {
            continue;
        }
        Glyph& g = glyphs[index];
        g.left /= 2;
        g.right /= 2;
        for (Point& p : g.points) {
            p.x /= 2;
        }
    }
}

// A few records give a right side left of the glyph's own strokes (the
// triplex "J" has a width of 0), which would make the next glyph overprint
// it. Such a glyph gets on its right the margin that it has on its left.
void RepairSides(std::vector<Glyph>& glyphs) {
    for (Glyph& g : glyphs) {
        bool any = false;
        int minX = 0;
        int maxX = 0;
        for (const Point& p : g.points) {
            if (!p.penUp) {
                minX = any ? std::min(minX, p.x) : p.x;
                maxX = any ? std::max(maxX, p.x) : p.x;
                any = true;
            }
        }
        if (any && g.right < maxX) {
            g.right = maxX + std::max(0, minX - g.left);
        }
        if (any && g.left > minX) {
            g.left = minX;
        }
    }
}

// At title size the dots of the small font's "i" and "j" round onto the row
// just above the stem and the letters read as "l"; two units higher they keep
// a row of space at every size.
void RaiseDots(std::vector<Glyph>& glyphs) {
    for (const char code : {'i', 'j'}) {
        const std::size_t index = static_cast<std::size_t>(code - 32);
        if (index >= glyphs.size()) {
            continue;
        }
        std::vector<Point>& points = glyphs[index].points;
        std::size_t start = 0;
        while (start < points.size()) {
            std::size_t end = start;
            bool high = true;
            while (end < points.size() && !points[end].penUp) {
                high = high && points[end].y <= -10;
                ++end;
            }
            for (std::size_t i = start; high && i < end; ++i) {
                points[i].y -= 2;
            }
            start = end + 1;
        }
    }
}

// The same for the dots under "!" and "?": their stems end two units higher.
void ShortenStems(std::vector<Glyph>& glyphs) {
    for (const char code : {'!', '?'}) {
        const std::size_t index = static_cast<std::size_t>(code - 32);
        if (index >= glyphs.size()) {
            continue;
        }
        for (Point& p : glyphs[index].points) {
            if (!p.penUp && p.y == 2) {
                p.y = 0;
            }
        }
    }
}

void Put16(std::vector<std::uint8_t>& out, std::size_t at, unsigned value) {
    out[at] = static_cast<std::uint8_t>(value & 0xFF);
    out[at + 1] = static_cast<std::uint8_t>((value >> 8) & 0xFF);
}

void Put32(std::vector<std::uint8_t>& out, std::size_t at, std::uint32_t value) {
    Put16(out, at, value & 0xFFFF);
    Put16(out, at + 2, value >> 16);
}

// Font units that make one pixel at the native size: a scale of
// numerator / denominator pixels a unit, rounded up.
int UnitsAPixel(int num, int den) {
    return std::max(1, (den + num - 1) / num);
}

bool WriteImage(const FontSource& source, const std::vector<Glyph>& glyphs, int top, int bottom, int baseline,
                std::vector<std::uint8_t>& out);
int FirstMisread(const std::vector<std::uint8_t>& image, const std::vector<Glyph>& glyphs, int top);

bool BuildImage(const FontSource& source, std::vector<Glyph> glyphs, const std::vector<Glyph>& greek,
                const std::vector<Glyph>& math, std::vector<std::uint8_t>& out) {
    namespace fi = fonts::image;
    if (source.number == 2) {
        NarrowZoomArrows(glyphs);
        RaiseDots(glyphs);
        ShortenStems(glyphs);
    }
    // Codes 32..126: the record after them, where a file has one, is the
    // DEL position, which no text draws.
    constexpr std::size_t kAscii = 126 - 32 + 1;
    if (glyphs.size() > kAscii) {
        glyphs.resize(kAscii);
    }
    RepairSides(glyphs);
    int top = 0;
    int bottom = 0;
    bool any = false;
    for (const Glyph& g : glyphs) {
        for (const Point& p : g.points) {
            if (!p.penUp) {
                top = any ? std::min(top, p.y) : p.y;
                bottom = any ? std::max(bottom, p.y) : p.y;
                any = true;
            }
        }
    }
    // The base line is the foot of the capitals, which is where "M" ends.
    int baseline = bottom;
    if (glyphs.size() > static_cast<std::size_t>('M' - 32)) {
        baseline = top;
        for (const Point& p : glyphs[static_cast<std::size_t>('M' - 32)].points) {
            baseline = p.penUp ? baseline : std::max(baseline, p.y);
        }
    }
    // Code page 437's upper half, made from the glyphs above inside their
    // cell, which therefore keeps its height and base line; DEL stays empty.
    if (glyphs.size() == kAscii && any) {
        const fonts::UpperHalfComposer composer(glyphs, greek, math, top, bottom,
                                                UnitsAPixel(source.scaleXNum, source.scaleXDen),
                                                UnitsAPixel(source.scaleYNum, source.scaleYDen));
        glyphs.emplace_back();
        for (int code = 128; code <= 254; ++code) {
            glyphs.push_back(composer.Compose(code));
            if (fonts::CellGlyphs::Has(code)) {
                // The image holds only the width of a glyph made from the cell.
                std::vector<fonts::StrokeFont::Point> made;
                glyphs.back().right = fonts::CellGlyphs::Make(code, composer.Cell(), made);
            }
        }
        RepairSides(glyphs);
        for (std::size_t i = kAscii; i < glyphs.size(); ++i) {
            for (const Point& p : glyphs[i].points) {
                if (!p.penUp && (p.y < top || p.y > bottom)) {
                    return Fail("glyph " + std::to_string(i + 32) + " leaves the font's cell");
                }
            }
        }
    }
    if (!any || bottom - top <= 0 || bottom - top > 127) {
        return Fail("font " + std::to_string(source.number) + " has no usable height");
    }
    if (top > 0 || bottom < 0) {
        return Fail("font " + std::to_string(source.number) + " has its design's zero line outside its cell");
    }
    // A shortened capital that the reader would not draw as composed (its
    // rounding fell otherwise) is stored whole.
    while (true) {
        if (!WriteImage(source, glyphs, top, bottom, baseline, out)) {
            return false;
        }
        const int misread = FirstMisread(out, glyphs, top);
        if (misread < 0) {
            return true;
        }
        Glyph& g = glyphs[static_cast<std::size_t>(misread - 32)];
        if (!g.shortened) {
            return Fail("glyph " + std::to_string(misread) + " reads back otherwise than composed");
        }
        g.base = 0;
        g.ownFrom = 0;
        g.shortened = false;
    }
}

// The first glyph that the image's reader draws otherwise than composed,
// leaving out those it makes from the cell; -1 when there is none.
int FirstMisread(const std::vector<std::uint8_t>& image, const std::vector<Glyph>& glyphs, int top) {
    const fonts::StrokeFont font(image.data());
    for (std::size_t i = 0; i < glyphs.size(); ++i) {
        const int code = static_cast<int>(i) + 32;
        if (code >= 128 && fonts::CellGlyphs::Has(code)) {
            continue;
        }
        const Glyph& g = glyphs[i];
        const fonts::StrokeFont::Glyph read = font.GlyphFor(static_cast<unsigned char>(code));
        bool same = read.count == static_cast<int>(g.points.size()) && read.advance == g.right - g.left;
        for (std::size_t k = 0; same && k < g.points.size(); ++k) {
            const Point& p = g.points[k];
            const fonts::StrokeFont::Point q = read.points[k];
            same = p.penUp ? fonts::StrokeFont::IsPenUp(q) : (q.x == p.x - g.left && q.y == p.y - top);
        }
        if (!same) {
            return code;
        }
    }
    return -1;
}

// The image of glyphs 32.. whose cell runs from `top` to `bottom`, its
// capitals standing on `baseline`.
bool WriteImage(const FontSource& source, const std::vector<Glyph>& glyphs, int top, int bottom, int baseline,
                std::vector<std::uint8_t>& out) {
    namespace fi = fonts::image;
    const std::size_t count = glyphs.size();
    out.assign(fi::kHeaderSize + fi::kGlyphEntrySize * count, 0);
    for (std::size_t i = 0; i < 4; ++i) {
        out[fi::kOffSignature + i] = static_cast<std::uint8_t>(fi::kSignature[i]);
        out[fi::kOffName + i] = static_cast<std::uint8_t>(fi::kNames[source.number - 1][i]);
    }
    out[fi::kOffVersion] = fi::kVersion;
    out[fi::kOffNumber] = static_cast<std::uint8_t>(source.number);
    out[fi::kOffFirstCode] = 32;
    out[fi::kOffGlyphCount] = static_cast<std::uint8_t>(count);
    out[fi::kOffHeight] = static_cast<std::uint8_t>(bottom - top);
    out[fi::kOffBaseline] = static_cast<std::uint8_t>(baseline - top);
    out[fi::kOffOrigin] = static_cast<std::uint8_t>(-top);
    out[fi::kOffFlags] = fi::kFlagSteps;
    Put16(out, fi::kOffScaleX, static_cast<unsigned>(source.scaleXNum));
    Put16(out, fi::kOffScaleX + 2, static_cast<unsigned>(source.scaleXDen));
    Put16(out, fi::kOffScaleY, static_cast<unsigned>(source.scaleYNum));
    Put16(out, fi::kOffScaleY + 2, static_cast<unsigned>(source.scaleYDen));
    for (std::size_t i = 0; i < count; ++i) {
        const Glyph& g = glyphs[i];
        const int advance = g.right - g.left;
        if (advance < 0 || advance > 255) {
            return Fail("glyph " + std::to_string(i + 32) + " has a bad width");
        }
        const std::size_t entry = fi::kHeaderSize + fi::kGlyphEntrySize * i;
        const int code = static_cast<int>(i) + 32;
        if (code >= 128 && fonts::CellGlyphs::Has(code)) {
            // Made again from the cell by the image's reader: only its width
            // and the mark.
            out[entry + 4] = static_cast<std::uint8_t>(advance);
            out[entry + 5] = static_cast<std::uint8_t>(code);
            continue;
        }
        // A glyph that begins with another one's strokes, from the same left
        // side, holds only its own and names that glyph.
        const std::size_t baseIndex = static_cast<std::size_t>(g.base - 32);
        const bool shared = g.base >= 32 && baseIndex < count && glyphs[baseIndex].base == 0 &&
                            glyphs[baseIndex].left == g.left && g.ownFrom <= g.points.size();
        const std::size_t from = shared ? g.ownFrom : 0;
        // A glyph without strokes (the space) keeps its width and no points.
        const std::size_t points = g.points.size() - from;
        Put16(out, entry, points > 0 ? static_cast<unsigned>(out.size()) : 0);
        Put16(out, entry + 2, static_cast<unsigned>(points) | (shared && g.shortened ? fi::kShortenedBase : 0u));
        out[entry + 4] = static_cast<std::uint8_t>(advance);
        out[entry + 5] = static_cast<std::uint8_t>(shared ? g.base : 0);
        // Each point as its step from the one before, from (0, 0) for the
        // first: strokes that repeat their moves compress better.
        int lastX = 0;
        int lastY = 0;
        for (std::size_t k = from; k < g.points.size(); ++k) {
            const Point& p = g.points[k];
            const int x = p.x - g.left;
            const int y = p.y - top;
            if (!p.penUp && (x < -127 || x > 127 || y < 0 || y > 127)) {
                return Fail("glyph " + std::to_string(i + 32) + " has a point out of range");
            }
            const int dx = p.penUp ? fi::kPenUp : x - lastX;
            const int dy = p.penUp ? fi::kPenUp : y - lastY;
            if (!p.penUp && (dx < -127 || dx > 127 || dy < -127 || dy > 127)) {
                return Fail("glyph " + std::to_string(i + 32) + " has a step out of range");
            }
            out.push_back(static_cast<std::uint8_t>(static_cast<std::int8_t>(dx)));
            out.push_back(static_cast<std::uint8_t>(static_cast<std::int8_t>(dy)));
            if (!p.penUp) {
                lastX = x;
                lastY = y;
            }
        }
        if (out.size() > fi::kMaxImageSize) {
            return Fail("font " + std::to_string(source.number) + " does not fit an image");
        }
    }
    Put32(out, fi::kOffSize, static_cast<std::uint32_t>(out.size()));
    Put32(out, fi::kOffChecksum, fi::Checksum(out.data(), out.size()));
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 8 || argc % 2 != 0) {
        std::cerr << "usage: kirra-font-compiler OUTPUT.cpp HEADER GREEK.jhf GREEK-COMPLEX.jhf MATH.jhf "
                     "NUMBER FONT.jhf [NUMBER FONT.jhf ...]\n";
        return 2;
    }
    // The upper half's Greek and mathematical sets lie where the ASCII
    // glyphs of a font do, so each needs all 96 records.
    std::vector<Glyph> sets[3];
    for (int i = 0; i < 3; ++i) {
        if (!ReadGlyphs(argv[3 + i], sets[i])) {
            return 1;
        }
        if (sets[i].size() < 96) {
            std::cerr << "kirra-font-compiler: " << argv[3 + i] << " has " << sets[i].size()
                      << " glyphs, not the 96 of a Hershey set\n";
            return 1;
        }
    }
    std::ostringstream src;
    src << "// Generated by kirra-font-compiler from the Hershey fonts; do not edit.\n\n"
        << "#include \"" << argv[2] << "\"\n\n"
        << "namespace kirra::fonts {\n\nnamespace {\n\n";
    std::ostringstream functions;
    for (int a = 6; a + 1 < argc; a += 2) {
        const int number = std::atoi(argv[a]);
        if (number < 1 || number > 10) {
            std::cerr << "kirra-font-compiler: no font number " << argv[a] << "\n";
            return 2;
        }
        const FontSource& source = kFonts[number - 1];
        std::vector<Glyph> glyphs;
        std::vector<std::uint8_t> image;
        if (!ReadGlyphs(argv[a + 1], glyphs) || !BuildImage(source, std::move(glyphs), source.complexGreek ? sets[1] : sets[0], sets[2], image)) {
            return 1;
        }
        src << "alignas(4) const unsigned char " << source.symbol << "[" << image.size() << "] = {";
        for (std::size_t i = 0; i < image.size(); ++i) {
            src << (i % 16 == 0 ? "\n    " : " ") << static_cast<unsigned>(image[i]) << ",";
        }
        src << "\n};\n\n";
        functions << "const void* " << source.function << "() { return " << source.symbol << "; }\n";
    }
    src << "}  // namespace\n\n" << functions.str() << "\n}  // namespace kirra::fonts\n";
    // Written whole or not at all, so a failed run leaves no half file that a
    // later build would take for finished.
    const std::string output = argv[1];
    const std::string temp = output + ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out << src.str();
        if (!out) {
            std::cerr << "kirra-font-compiler: cannot write " << temp << "\n";
            return 1;
        }
    }
    if (std::rename(temp.c_str(), output.c_str()) != 0) {
        std::cerr << "kirra-font-compiler: cannot write " << output << "\n";
        return 1;
    }
    return 0;
}
