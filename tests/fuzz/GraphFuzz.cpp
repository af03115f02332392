// Drives the graphics library by a stream of calls read from the input:
// any 16-bit coordinates, sizes, styles, fonts, user sizes, viewports and
// images. After every call it checks what the library promises:
// - nothing is drawn outside the clip rectangle (the viewport when
//   clipping is on, else the screen);
// - a line or rectangle drawn twice in XOR mode leaves the screen as it
//   was, and so does one drawn by the quick paths and then by the general
//   path, which must therefore set the same pixels;
// - GetImage then PutImage at the same place leaves the screen as it was;
// - curves and polylines drawn twice in XOR mode leave nothing, and every
//   curve, fill, flood fill and 3-D bar stays inside the clip rectangle;
// - the palette, mode, page and loadable-part routines change no pixel
//   they are not meant to (a new mode clears the screen, nothing else).

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "hosts/DisplayOnlyHost.h"
#include "platform/Host.h"
#include "platform/Machine.h"
#include "platform/Palette.h"
#include "platform/fonts/LinkedFonts.h"
#include "platform/graph/Graph.h"
#include "platform/graph/Graphics.h"
#include "platform/graph/LinkedDriver.h"

namespace kirra {

namespace {

using namespace graph;

// Members are built in the order declared, so the host exists before the machine that takes a
// reference to it, and outlives it on the way out. Swapping the two would hand the machine an
// object not yet built.
struct Screen {
    hosts::DisplayOnlyHost host;
    pc::Machine machine{host};

    // The driver and the fonts are registered before InitGraph starts graphics. The mode it
    // settles on matters little, because each input sets VGAHI before its first call.
    Screen()
    {
        RegisterBGIdriver(EgaVgaDriverImage());
        RegisterBGIfont(fonts::TriplexFontImage());
        RegisterBGIfont(fonts::SmallFontImage());
        RegisterBGIfont(fonts::SansSerifFontImage());
        RegisterBGIfont(fonts::GothicFontImage());
        int driver = DETECT;
        int mode = 0;
        InitGraph(driver, mode, "");
    }

    // Asked of the graphics object on each use rather than kept, so a comparison reads the
    // framebuffer as it stands after the call under test.
    const std::uint8_t* Pixels() { return machine.graphics().Framebuffer().data(); }

    // The length comes from the copy, so the copy must be no longer than the framebuffer; the one
    // used here is exactly width times height bytes.
    bool Unchanged(const std::vector<std::uint8_t>& before)
    {
        return std::memcmp(before.data(), Pixels(), before.size()) == 0;
    }

    // The screen holds colour numbers, each below 16 (the image packing
    // relies on it).
    bool AllColours()
    {
        const std::uint8_t* p = Pixels();
        return std::all_of(p, p + pc::screenWidth * pc::screenHeight, [](std::uint8_t v) { return v < 16; });
    }
};

// The input read as the arguments of calls; past its end every value is 0.
class Reader {
public:
    Reader(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    bool More() const { return at_ < size_; }
    std::uint8_t Byte() { return at_ < size_ ? data_[at_++] : 0; }
    // The low byte gets a statement of its own because C++ does not fix which operand of | is
    // evaluated first. Bytes FF FF give -1; a lone last byte 05 gives 5, its missing high byte
    // being 0.
    int Word()
    {
        const int low = Byte();
        return static_cast<std::int16_t>(low | (Byte() << 8));
    }
    // The bytes gather low end first in an unsigned value, so the top one can reach bit 31 without
    // overflowing an int: 00 00 00 80 gives INT_MIN.
    int Long()
    {
        std::uint32_t v = 0;
        for (int i = 0; i < 4; ++i) v |= static_cast<std::uint32_t>(Byte()) << (8 * i);
        return static_cast<int>(v);
    }
    // A coordinate: mostly near the screen, sometimes anywhere in 16 bits.
    int Coordinate()
    {
        const int w = Word();
        // With both top bits set the word is kept as it is, which means -16384 to -1. Any other
        // word is reduced to -699..699, and % keeps its sign: 1000 gives 300, -20000 gives -400.
        return (w & 0x8000) != 0 && (w & 0x4000) != 0 ? w : w % 700;
    }
    std::string Text()
    {
        std::string s;
        // The length, 0 to 23, is read once, before the characters. Zero bytes stay in the string,
        // and when the input ends midway the rest of the text is zero bytes.
        for (int n = Byte() % 24; n > 0; --n) s.push_back(static_cast<char>(Byte()));
        return s;
    }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t at_ = 0;
};

// Aborting, rather than returning a code, makes the fuzzer treat the input as a crash and keep it.
void Fail(const char* what)
{
    std::fprintf(stderr, "oracle failed: %s\n", what);
    std::abort();
}

// The clip rectangle in absolute pixels.
struct Clip {
    // Both corners are inclusive, so the first column to the right of the clip is x2 + 1.
    int x1, y1, x2, y2;
};

// Asks the library for the viewport in force, so a viewport it refused or adjusted needs no
// bookkeeping here. With clipping off the answer is the whole screen, and the check below then has
// nothing left to compare.
Clip CurrentClip()
{
    ViewPortType view{};
    GetViewSettings(view);
    if (!view.clip) return {0, 0, pc::screenWidth - 1, pc::screenHeight - 1};
    return {view.left, view.top, view.right, view.bottom};
}

// The clip is read after the call under test, so that call must not be one that moves the
// viewport. The casts to size_t need a clip within the screen, as a negative x1 would become a
// huge length.
void ExpectOutsideUnchanged(const std::vector<std::uint8_t>& before, const std::uint8_t* after, const char* what)
{
    const Clip c = CurrentClip();
    for (int y = 0; y < pc::screenHeight; ++y) {
        const std::size_t row = static_cast<std::size_t>(y) * pc::screenWidth;
        if (y < c.y1 || y > c.y2) {
            if (std::memcmp(before.data() + row, after + row, pc::screenWidth) != 0) Fail(what);
            continue;
        }
        // On a row that crosses the clip only the two sides are compared: for columns 10 to 20,
        // bytes 0 to 9 and then 21 to the end. When x2 is the last column the right side has
        // length 0.
        if (std::memcmp(before.data() + row, after + row, static_cast<std::size_t>(c.x1)) != 0) Fail(what);
        const auto right = static_cast<std::size_t>(c.x2 + 1);
        if (std::memcmp(before.data() + row + right, after + row + right, pc::screenWidth - right) != 0) {
            Fail(what);
        }
    }
}

}  // namespace

}  // namespace kirra

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace kirra;
    using namespace kirra::graph;
    // Built on the first input and kept for all later ones, which spares each run the start of
    // graphics but lets settings carry over from one input to the next.
    static Screen screen;
    graph::Graphics& graphics = screen.machine.graphics();
    graphics.UseGeneralPaths(false);
    // Each input starts in the default mode on its one page, with the
    // default palette.
    SetGraphMode(VGAHI);
    // The settings from here to SetColor undo what an earlier input left on the shared screen.
    // Without them a failure could depend on the inputs run before it and not show again when its
    // own input is run alone.
    SetAspectRatio(10000, 10000);
    SetViewPort(0, 0, 639, 479, true);
    SetWriteMode(COPY_PUT);
    SetLineStyle(SOLID_LINE, 0, NORM_WIDTH);
    SetFillStyle(SOLID_FILL, WHITE);
    SetTextStyle(DEFAULT_FONT, HORIZ_DIR, 1);
    SetTextJustify(LEFT_TEXT, TOP_TEXT);
    SetUserCharSize(1, 1, 1, 1);
    SetColor(WHITE);
    ClearDevice();
    (void)GraphResult();
    // The write mode has no query: it is tracked beside the calls.
    bool exclusive = false;

    Reader in(data, size);
    // Allocated once and refilled before each call.
    static std::vector<std::uint8_t> before(pc::screenWidth * pc::screenHeight);
    // At most 64 calls bound the time of one input. More is asked only between calls, so a call
    // begun on the last bytes is completed with zeros.
    for (int calls = 0; calls < 64 && in.More(); ++calls) {
        // This copy is what every comparison of the coming call is made against, so it must be
        // taken before anything is drawn.
        std::memcpy(before.data(), screen.Pixels(), before.size());
        // Number 15 has no case of its own and runs the default one.
        const int op = in.Byte() % 25;
        switch (op) {
        case 0: SetColor(in.Byte()); break;
        case 1: {
            // Styles run from 0 to 5 and widths from 0 to 3, so values without a named constant
            // are tried as well.
            const int style = in.Byte() % 6;
            const int pattern = in.Word();
            SetLineStyle(style, static_cast<unsigned>(pattern), in.Byte() % 4);
            break;
        }
        case 2: {
            const int mode = in.Byte() % 3;
            SetWriteMode(mode);
            // Mode 2 leaves the flag as it was, which relies on SetWriteMode keeping its former
            // mode when given that value. A flag out of step would make the XOR checks below fail
            // on correct drawing, or skip them.
            if (mode == COPY_PUT || mode == XOR_PUT) exclusive = mode == XOR_PUT;
            break;
        }
        case 3: SetFillStyle(in.Byte() % 14, in.Byte()); break;
        case 4: {
            const int font = in.Byte() % 6;
            const int direction = in.Byte() % 3;
            SetTextStyle(font, direction, in.Byte() % 12);
            break;
        }
        case 5: {
            // A choosing byte below 200 gives a small factor, 0 to 19, or a divisor of 1 to 5;
            // otherwise the next four bytes give any int, zero and negatives included. Bytes 10
            // and 25 make a factor of 5, while 200 and then four FF make -1.
            const int mx = in.Byte() < 200 ? in.Byte() % 20 : in.Long();
            const int dx = in.Byte() < 200 ? 1 + in.Byte() % 5 : in.Long();
            const int my = in.Byte() < 200 ? in.Byte() % 20 : in.Long();
            const int dy = in.Byte() < 200 ? 1 + in.Byte() % 5 : in.Long();
            SetUserCharSize(mx, dx, my, dy);
            break;
        }
        case 6: {
            const int h = in.Byte() % 4;
            SetTextJustify(h, in.Byte() % 4);
            break;
        }
        case 7: {
            // Corners may be negative, beyond the screen or in the wrong order; later checks use
            // whatever viewport GetViewSettings then reports.
            const int x1 = in.Word() % 700;
            const int y1 = in.Word() % 500;
            const int x2 = in.Word() % 700;
            const int y2 = in.Word() % 500;
            SetViewPort(x1, y1, x2, y2, (in.Byte() & 1) != 0);
            break;
        }
        case 8:
        case 9: {
            const int x1 = in.Coordinate();
            const int y1 = in.Coordinate();
            const int x2 = in.Coordinate();
            const int y2 = in.Coordinate();
            const auto draw = [&] {
                if (op == 8) {
                    Line(x1, y1, x2, y2);
                } else {
                    Rectangle(x1, y1, x2, y2);
                }
            };
            draw();
            // XOR with the same colour twice gives back the old value: 5 ^ 3 is 6, and 6 ^ 3 is 5.
            // A pixel that differs after two drawings was therefore not set the same way both
            // times.
            if (exclusive) {
                // Twice restores; the general path undoes the quick one.
                draw();
                if (!screen.Unchanged(before)) Fail("XOR drawn twice");
                draw();
                // The figure is on the screen from the quick paths when the general one draws over
                // it, so a pixel set by just one of them stays changed. The switch goes back at
                // once, so that later calls take the quick paths again.
                graphics.UseGeneralPaths(true);
                draw();
                graphics.UseGeneralPaths(false);
                if (!screen.Unchanged(before)) Fail("quick and general paths differ");
                // A fifth drawing leaves the figure on the screen, as in the other write mode;
                // after an even number the clip check would compare an untouched screen.
                draw();
            }
            ExpectOutsideUnchanged(before, screen.Pixels(), op == 8 ? "line outside the clip" : "rectangle outside the clip");
            break;
        }
        case 10: {
            const int x1 = in.Coordinate();
            const int y1 = in.Coordinate();
            const int x2 = in.Coordinate();
            // The last coordinate can be read inside the call because the other three are already
            // in variables, so the order of the input bytes stays fixed.
            Bar(x1, y1, x2, in.Coordinate());
            ExpectOutsideUnchanged(before, screen.Pixels(), "bar outside the clip");
            break;
        }
        case 11: {
            PointType points[8];
            // From 1 to 8 points, never more than the array holds; those past n are not filled in.
            const int n = 1 + in.Byte() % 8;
            for (int i = 0; i < n; ++i) {
                points[i].x = in.Coordinate();
                points[i].y = in.Coordinate();
            }
            FillPoly(n, points);
            ExpectOutsideUnchanged(before, screen.Pixels(), "polygon outside the clip");
            break;
        }
        case 12: {
            const int x = in.Coordinate();
            const int y = in.Coordinate();
            PutPixel(x, y, in.Byte());
            (void)GetPixel(x, y);
            ExpectOutsideUnchanged(before, screen.Pixels(), "pixel outside the clip");
            break;
        }
        case 13: {
            const int x = in.Coordinate();
            const int y = in.Coordinate();
            const std::string text = in.Text();
            (void)TextWidth(text);
            (void)TextHeight(text);
            OutTextXY(x, y, text);
            ExpectOutsideUnchanged(before, screen.Pixels(), "text outside the clip");
            break;
        }
        case 14: {
            const int x1 = in.Coordinate();
            const int y1 = in.Coordinate();
            // The second corner lies up to 299 pixels to either side of the first, so the corners
            // may come reversed.
            const int x2 = x1 + in.Word() % 300;
            const int y2 = y1 + in.Word() % 300;
            std::vector<std::uint8_t> block(ImageSize(x1, y1, x2, y2));
            (void)GraphResult();
            // The block has the size ImageSize gave. GraphResult is read just before to clear any
            // earlier error, so the reading after this call tells of GetImage alone.
            GetImage(x1, y1, x2, y2, block.data());
            if (GraphResult() != grOk) break;
            // PutImage takes the top left corner, whichever corner was given first: with x1 = 100
            // and x2 = 70 the block goes back at 70.
            PutImage(std::min(x1, x2), std::min(y1, y2), block.data(), COPY_PUT);
            if (!screen.Unchanged(before)) Fail("GetImage then PutImage changed the screen");
            // The same block elsewhere, combined in any way, stays clipped.
            if (block.size() > 6) block[6 + in.Byte() % (block.size() - 6)] ^= in.Byte();
            // The byte altered above lies at index 6 or later, so the start of the block stays as
            // GetImage wrote it. Operators run from 0 to 5, one more than the named ones.
            PutImage(in.Coordinate(), in.Coordinate(), block.data(), in.Byte() % 6);
            ExpectOutsideUnchanged(before, screen.Pixels(), "image outside the clip");
            break;
        }
        case 16:
        case 17: {
            // Curves: an outline twice in XOR restores; fills stay clipped.
            const int x = in.Coordinate();
            const int y = in.Coordinate();
            const int start = in.Word();
            const int end = in.Word();
            // About one radius in eight may be any int, to reach sums and products far beyond the
            // screen. Both radii are read even for figures that use one, so each figure takes its
            // bytes in the same layout.
            const int r1 = (in.Byte() & 7) == 0 ? in.Long() : in.Word();
            const int r2 = (in.Byte() & 7) == 0 ? in.Long() : in.Word();
            const int which = in.Byte() % 3;
            // PieSlice, FillEllipse and Sector paint an interior and get the clip check alone;
            // Arc, Circle and Ellipse are outlines and are also tested by drawing them twice.
            const bool filled = (op == 16 && which == 2) || (op == 17 && which != 0);
            const auto draw = [&] {
                if (op == 16) {
                    if (which == 0) Arc(x, y, start, end, r1);
                    if (which == 1) Circle(x, y, r1);
                    if (which == 2) PieSlice(x, y, start, end, r1);
                } else {
                    if (which == 0) Ellipse(x, y, start, end, r1, r2);
                    if (which == 1) FillEllipse(x, y, r1, r2);
                    if (which == 2) Sector(x, y, start, end, r1, r2);
                }
            };
            draw();
            if (exclusive && !filled) {
                draw();
                if (!screen.Unchanged(before)) Fail("curve drawn twice in XOR");
                draw();
            }
            ArcCoordsType arc{};
            GetArcCoords(arc);
            ExpectOutsideUnchanged(before, screen.Pixels(), "curve outside the clip");
            break;
        }
        case 18: {
            // Either branch can give zero or a negative factor, since Word is signed: a word of -1
            // makes 1 + -1 = 0. Whatever is passed in, the factors read back must be positive.
            const int xAsp = in.Byte() < 32 ? in.Word() : 1 + in.Word() % 20000;
            SetAspectRatio(xAsp, in.Byte() < 32 ? in.Word() : 1 + in.Word() % 20000);
            int x = 0;
            int y = 0;
            GetAspectRatio(x, y);
            if (x <= 0 || y <= 0) Fail("aspect factors not positive");
            break;
        }
        case 19: {
            const int x = in.Coordinate();
            const int y = in.Coordinate();
            if ((in.Byte() & 3) == 0) {
                // A user pattern, maybe writing the border colour itself.
                std::uint8_t rows[8];
                for (std::uint8_t& row : rows) row = in.Byte();
                SetFillPattern(rows, in.Byte());
            }
            FloodFill(x, y, in.Byte());
            ExpectOutsideUnchanged(before, screen.Pixels(), "flood fill outside the clip");
            break;
        }
        case 20: {
            PointType points[8];
            // Unlike the filled polygon, a polyline may have no points at all here.
            const int n = in.Byte() % 9;
            for (int i = 0; i < n; ++i) {
                points[i].x = in.Coordinate();
                points[i].y = in.Coordinate();
            }
            const int depth = in.Word();
            const bool top = (in.Byte() & 1) != 0;
            DrawPoly(n, points);
            if (exclusive) {
                DrawPoly(n, points);
                if (!screen.Unchanged(before)) Fail("polyline drawn twice in XOR");
                DrawPoly(n, points);
            }
            // The first two points serve as the corners of the bar, so with fewer than two they
            // would be read without having been set.
            if (n >= 2) Bar3D(points[0].x, points[0].y, points[1].x, points[1].y, depth, top);
            MoveRel(in.Word(), in.Word());
            LineRel(in.Coordinate(), in.Coordinate());
            ExpectOutsideUnchanged(before, screen.Pixels(), "polyline or 3-D bar outside the clip");
            break;
        }
        case 21: {
            // Colours change what pixels show, never the pixels.
            const int which = in.Byte() % 4;
            // The remainder keeps the sign of the word, so entries run from -19 to 19 and colours
            // from -69 to 69, many of them outside the palette.
            if (which == 0) SetPalette(in.Word() % 20, in.Word() % 70);
            if (which == 1) {
                PaletteType palette{};
                palette.size = static_cast<unsigned char>(in.Byte() % 20);
                // Values run from -1 to 68; in the classic interface -1 leaves an entry as it is.
                for (signed char& c : palette.colors) c = static_cast<signed char>(in.Byte() % 70 - 1);
                SetAllPalette(palette);
            }
            if (which == 2) SetRGBPalette(in.Word() % 300, in.Word(), in.Word(), in.Word());
            if (which == 3) SetBkColor(in.Byte());
            PaletteType now{};
            GetPalette(now);
            // The current palette, the size query and the default palette must agree on the size,
            // even after a palette whose own size field, 0 to 19, was wrong.
            if (now.size != GetPaletteSize() || GetDefaultPalette()->size != now.size) Fail("palette size");
            (void)graphics.Colors();
            if (!screen.Unchanged(before)) Fail("a palette routine changed pixels");
            break;
        }
        case 22: {
            // Modes: a new one clears the screen and resets the settings.
            const int which = in.Byte() % 4;
            // Modes run from -1 to 3, so some lie outside the driver's range.
            const int mode = in.Byte() % 4 - (in.Byte() & 1);
            if (which == 0) {
                // A failure before this one must not hide its success.
                (void)GraphResult();
                SetGraphMode(mode);
                // A mode that is set brings the write mode back to copying, but a refused one
                // leaves it alone, so the flag is cleared on success only.
                if (GraphResult() == grOk) exclusive = false;
            }
            if (which == 1) GraphDefaults();
            if (which == 1) exclusive = false;
            if (which == 2) {
                RestoreCrtMode();
                // Goes back to the mode that was in use before text mode, so that the calls after
                // this one find graphics running again.
                SetGraphMode(GetGraphMode());
                exclusive = false;
            }
            int lo = 0;
            int hi = 0;
            GetModeRange(in.Byte() % 14 - 2, lo, hi);
            (void)GetModeName(mode);
            (void)GetDriverName();
            if (GetMaxMode() < GetGraphMode()) Fail("mode beyond the driver's highest");
            int driver = 0;
            int detected = 0;
            DetectGraph(driver, detected);
            break;
        }
        case 23: {
            // Pages run from -1 to 4. Switching the page shown can change the whole framebuffer,
            // so nothing is compared here; the next call starts from a fresh copy.
            SetActivePage(in.Byte() % 6 - 1);
            SetVisualPage(in.Byte() % 6 - 1);
            if (GetActivePage() < 0 || GetVisualPage() < 0) Fail("page below 0");
            // In the other quarter of cases the two pages may stay different, and drawing then
            // goes to a page the comparisons do not see.
            if ((in.Byte() & 3) != 0) {
                // Mostly drawing on the page shown, so the oracles see it.
                SetVisualPage(GetActivePage());
            }
            break;
        }
        case 24: {
            const std::string name = in.Text();
            (void)InstallUserFont(name);
            (void)InstallUserDriver(name, nullptr);
            (void)SetGraphBufSize(static_cast<unsigned>(in.Word()));
            // Numbers 5 to 24 lie past the built-in fonts, where installed ones are found. The
            // choice stays for later text calls, so they may run with a font that could not be
            // loaded.
            SetTextStyle(5 + in.Byte() % 20, HORIZ_DIR, 4);
            if (!screen.Unchanged(before)) Fail("a font or driver routine changed pixels");
            break;
        }
        default: {
            MoveTo(in.Coordinate(), in.Coordinate());
            // There is no second drawing in XOR mode here: LineTo moves the current position to
            // its end, so a repeat would start there and not retrace the line.
            LineTo(in.Coordinate(), in.Coordinate());
            ExpectOutsideUnchanged(before, screen.Pixels(), "LineTo outside the clip");
            // Cleared after the check, so that the check covers the line by itself.
            if ((in.Byte() & 7) == 0) ClearViewPort();
            break;
        }
        }
    }
    // Looked at once per input, on the page shown when the calls are over. Graphics stay open
    // afterwards, since the next input uses the same screen.
    if (!screen.AllColours()) Fail("a pixel outside the sixteen colours");
    return 0;
}
