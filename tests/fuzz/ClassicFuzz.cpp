// Drives the classic C interface by a stream of calls read from the input:
// every routine of graphics.h, with any int in every int argument (mostly
// near the screen, often the extremes of int, sometimes any int at all),
// before initgraph, while graphics run and after closegraph. What it checks
// beyond the sanitizers:
// - imagesize answers a size getimage writes exactly (the buffer is that
//   size, so the address sanitizer sees a byte more), or 0xFFFF, for which
//   getimage refuses with grError and writes nothing;
// - a block getimage took holds its own width and height;
// - the pages and the mode stay within their ranges.
// A pointer and the count of what it points to are kept in step, as the
// interface asks of its caller; the counts are any int up to that.
//
// The console routines (getch, kbhit, delay) hand control to the host, which
// ends a run without a script at once: they are left to the program tests.

#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <graphics.h>

namespace {

// The input read as the arguments of calls; past its end every value is 0.
class Reader {
public:
    Reader(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    bool More() const { return at_ < size_; }
    std::uint8_t Byte() { return at_ < size_ ? data_[at_++] : 0; }
    int Word()
    {
        const int low = Byte();
        return static_cast<std::int16_t>(low | (Byte() << 8));
    }
    int Long()
    {
        std::uint32_t v = 0;
        for (int i = 0; i < 4; ++i) v |= static_cast<std::uint32_t>(Byte()) << (8 * i);
        return static_cast<int>(v);
    }
    // Any int: mostly near the screen, often where sums and products of
    // coordinates pass what an int holds.
    int Int()
    {
        static constexpr int edges[] = {INT_MIN, INT_MIN + 1, INT_MAX, INT_MAX - 1, -1, 0, 1,
                                        32767,   -32768,      65535,   65536,       -65536};
        const std::uint8_t how = Byte();
        if (how < 64) return Long();
        if (how < 112) return edges[Byte() % (sizeof edges / sizeof edges[0])];
        return Word() % 700;
    }
    // A count of at most `most`, or anything below it, negative included.
    int Count(int most)
    {
        const int n = Int();
        return n > most ? n % (most + 1) : n;
    }
    std::string Text()
    {
        std::string s;
        for (int n = Byte() % 24; n > 0; --n) {
            const char c = static_cast<char>(Byte());
            if (c != '\0') s.push_back(c);
        }
        return s;
    }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t at_ = 0;
};

void Fail(const char* what)
{
    std::fprintf(stderr, "oracle failed: %s\n", what);
    std::abort();
}

int detected = 0;
int Detect(void) { return detected; }
void NotLinked(void) {}

// A routine of the right type that is not one of the linked images.
void (*const anyImage[])(void) = {&EGAVGA_driver, &triplex_font, &small_font, &sansserif_font,
                                  &gothic_font,   &NotLinked,    nullptr};

void Start(Reader& in, bool detect)
{
    int driver = detect ? DETECT : in.Int();
    int mode = detect ? VGAHI : in.Int();
    const std::string path = detect ? std::string() : in.Text();
    initgraph(&driver, &mode, path.c_str());
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/)
{
    // How a classic program is told to run without a window.
    setenv("KIRRA_OPTIONS", "--headless", 1);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    Reader in(data, size);
    // Mostly with graphics from the start; sometimes first without.
    if ((in.Byte() & 7) != 0) Start(in, true);
    static std::vector<unsigned char> image;
    for (int calls = 0; calls < 64 && in.More(); ++calls) {
        switch (in.Byte() % 40) {
        case 0: Start(in, (in.Byte() & 1) != 0); break;
        case 1: closegraph(); break;
        case 2: {
            int driver = in.Int();
            int mode = in.Int();
            detectgraph(&driver, &mode);
            (void)grapherrormsg(in.Int());
            (void)graphresult();
            break;
        }
        case 3: {
            (void)registerbgidriver(anyImage[in.Byte() % 7]);
            (void)registerbgifont(anyImage[in.Byte() % 7]);
            detected = in.Int();
            const std::string name = in.Text();
            (void)installuserdriver(name.c_str(), (in.Byte() & 1) != 0 ? &Detect : nullptr);
            (void)installuserfont(name.c_str());
            break;
        }
        case 4: {
            (void)setgraphbufsize(static_cast<unsigned>(in.Int()));
            // The hooks hand out what the program asks for; a size the
            // fuzzer's allocation limit would stop is the program's own.
            const unsigned bytes = static_cast<unsigned>(in.Int()) % 65536;
            void* block = _graphgetmem(bytes);
            if (block != nullptr && bytes > 0) std::memset(block, 0, bytes);
            _graphfreemem(block, bytes);
            break;
        }
        case 5: {
            const int mode = in.Int();
            setgraphmode(mode);
            (void)getmodename(mode);
            int lo = 0;
            int hi = 0;
            getmoderange(in.Int(), &lo, &hi);
            if (getgraphmode() > getmaxmode()) Fail("mode beyond the driver's highest");
            (void)getdrivername();
            break;
        }
        case 6: graphdefaults(); break;
        case 7: restorecrtmode(); break;
        case 8: {
            setcolor(in.Int());
            setbkcolor(in.Int());
            // Kept as given, as the classic library keeps them.
            (void)getcolor();
            (void)getbkcolor();
            (void)getmaxcolor();
            (void)getmaxx();
            (void)getmaxy();
            break;
        }
        case 9: {
            struct palettetype palette {};
            getpalette(&palette);
            const struct palettetype* standard = getdefaultpalette();
            // Without graphics the default palette is the last one given.
            if (getmaxx() > 0 && standard->size != getpalettesize()) Fail("palette sizes differ");
            setpalette(in.Int(), in.Int());
            setrgbpalette(in.Int(), in.Int(), in.Int(), in.Int());
            palette.size = static_cast<unsigned char>(in.Byte());
            for (signed char& c : palette.colors) c = static_cast<signed char>(in.Byte());
            setallpalette(&palette);
            break;
        }
        case 10: {
            const int style = in.Int();
            const auto pattern = static_cast<unsigned>(in.Int());
            setlinestyle(style, pattern, in.Int());
            struct linesettingstype settings {};
            getlinesettings(&settings);
            setwritemode(in.Int());
            break;
        }
        case 11: {
            setfillstyle(in.Int(), in.Int());
            char pattern[8];
            for (char& row : pattern) row = static_cast<char>(in.Byte());
            if ((in.Byte() & 3) == 0) setfillpattern(pattern, in.Int());
            getfillpattern(pattern);
            struct fillsettingstype settings {};
            getfillsettings(&settings);
            break;
        }
        case 12: {
            setaspectratio(in.Int(), in.Int());
            int x = 0;
            int y = 0;
            getaspectratio(&x, &y);
            break;
        }
        case 13: {
            const int left = in.Int();
            const int top = in.Int();
            const int right = in.Int();
            const int bottom = in.Int();
            setviewport(left, top, right, bottom, in.Int());
            struct viewporttype view {};
            getviewsettings(&view);
            break;
        }
        case 14: clearviewport(); break;
        case 15: cleardevice(); break;
        case 16: {
            setactivepage(in.Int());
            setvisualpage(in.Int());
            if (getactivepage() < 0 || getvisualpage() < 0) Fail("a page below 0");
            break;
        }
        case 17: {
            moveto(in.Int(), in.Int());
            moverel(in.Int(), in.Int());
            (void)getx();
            (void)gety();
            break;
        }
        case 18: {
            const int x1 = in.Int();
            const int y1 = in.Int();
            const int x2 = in.Int();
            line(x1, y1, x2, in.Int());
            break;
        }
        case 19: {
            lineto(in.Int(), in.Int());
            linerel(in.Int(), in.Int());
            break;
        }
        case 20: {
            const int left = in.Int();
            const int top = in.Int();
            const int right = in.Int();
            rectangle(left, top, right, in.Int());
            break;
        }
        case 21:
        case 22: {
            int pairs[32];
            for (int& v : pairs) v = in.Int();
            const int count = in.Count(16);
            if ((in.Byte() & 1) != 0) {
                drawpoly(count, pairs);
            } else {
                fillpoly(count, pairs);
            }
            break;
        }
        case 23: {
            const int left = in.Int();
            const int top = in.Int();
            const int right = in.Int();
            bar(left, top, right, in.Int());
            break;
        }
        case 24: {
            const int left = in.Int();
            const int top = in.Int();
            const int right = in.Int();
            const int bottom = in.Int();
            const int depth = in.Int();
            bar3d(left, top, right, bottom, depth, in.Int());
            break;
        }
        case 25: {
            const int x = in.Int();
            const int y = in.Int();
            putpixel(x, y, in.Int());
            (void)getpixel(x, y);
            break;
        }
        case 26: {
            const int x = in.Int();
            const int y = in.Int();
            circle(x, y, in.Int());
            struct arccoordstype arc {};
            getarccoords(&arc);
            break;
        }
        case 27:
        case 28: {
            const int x = in.Int();
            const int y = in.Int();
            const int start = in.Int();
            const int end = in.Int();
            const int radius = in.Int();
            if ((in.Byte() & 1) != 0) {
                arc(x, y, start, end, radius);
            } else {
                pieslice(x, y, start, end, radius);
            }
            break;
        }
        case 29:
        case 30: {
            const int x = in.Int();
            const int y = in.Int();
            const int start = in.Int();
            const int end = in.Int();
            const int xRadius = in.Int();
            const int yRadius = in.Int();
            const int which = in.Byte() % 3;
            if (which == 0) ellipse(x, y, start, end, xRadius, yRadius);
            if (which == 1) fillellipse(x, y, xRadius, yRadius);
            if (which == 2) sector(x, y, start, end, xRadius, yRadius);
            break;
        }
        case 31: {
            const int x = in.Int();
            const int y = in.Int();
            floodfill(x, y, in.Int());
            break;
        }
        case 32: {
            const int font = in.Int();
            const int direction = in.Int();
            settextstyle(font, direction, in.Int());
            settextjustify(in.Int(), in.Int());
            struct textsettingstype settings {};
            gettextsettings(&settings);
            break;
        }
        case 33: {
            const int multX = in.Int();
            const int divX = in.Int();
            const int multY = in.Int();
            setusercharsize(multX, divX, multY, in.Int());
            break;
        }
        case 34: {
            const std::string text = in.Text();
            const int x = in.Int();
            outtextxy(x, in.Int(), text.c_str());
            outtext(text.c_str());
            (void)textwidth(text.c_str());
            (void)textheight(text.c_str());
            break;
        }
        case 35:
        case 36: {
            const int left = in.Int();
            const int top = in.Int();
            const int right = in.Int();
            const int bottom = in.Int();
            const unsigned bytes = imagesize(left, top, right, bottom);
            if (bytes > 0xFFFF) Fail("imagesize above its 'too large' answer");
            // Exactly what imagesize gave, so a byte more is a heap overflow.
            image.assign(bytes, 0xA5);
            (void)graphresult();
            getimage(left, top, right, bottom, image.empty() ? nullptr : image.data());
            const int result = graphresult();
            // A block ends in a zero word; in text mode (restorecrtmode)
            // getimage writes nothing and reports nothing.
            const bool written = bytes >= 6 && image[bytes - 2] == 0 && image[bytes - 1] == 0;
            if (bytes == 0xFFFF && written) Fail("getimage took a block imagesize called too large");
            if (bytes == 0xFFFF) image.clear();
            if (written && result == grOk) {
                const long long w = static_cast<long long>(right) - left;
                const long long h = static_cast<long long>(bottom) - top;
                const int keptW = image[0] | (image[1] << 8);
                const int keptH = image[2] | (image[3] << 8);
                if (keptW != (w < 0 ? -w : w) || keptH != (h < 0 ? -h : h)) Fail("a block's size not its own");
            }
            break;
        }
        case 37: {
            // A block getimage took, put anywhere with any operator.
            if (image.size() < 6 || image[image.size() - 1] != 0) break;
            if (image.size() > 6) image[4 + in.Byte() % (image.size() - 6)] ^= in.Byte();
            const int left = in.Int();
            const int top = in.Int();
            putimage(left, top, image.data(), in.Int());
            break;
        }
        case 38: {
            (void)kirra_bgi_random(in.Int());
            if ((in.Byte() & 7) == 0) kirra_bgi_randomize();
            break;
        }
        default: {
            // Every query with nothing asked of it: pointers left null.
            getpalette(nullptr);
            setallpalette(nullptr);
            getlinesettings(nullptr);
            setfillpattern(nullptr, in.Int());
            getfillpattern(nullptr);
            getfillsettings(nullptr);
            getviewsettings(nullptr);
            getarccoords(nullptr);
            gettextsettings(nullptr);
            getaspectratio(nullptr, nullptr);
            getmoderange(in.Int(), nullptr, nullptr);
            detectgraph(nullptr, nullptr);
            drawpoly(in.Int(), nullptr);
            fillpoly(in.Int(), nullptr);
            outtext(nullptr);
            outtextxy(in.Int(), in.Int(), nullptr);
            (void)textwidth(nullptr);
            (void)textheight(nullptr);
            getimage(0, 0, 1, 1, nullptr);
            putimage(in.Int(), in.Int(), nullptr, COPY_PUT);
            break;
        }
        }
    }
    closegraph();
    (void)graphresult();
    return 0;
}
