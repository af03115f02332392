// The classic BGI names of the rest of the graphics library: relative
// moves, polylines, 3-D bars, curves and flood fill, palette, modes and
// pages, loadable parts. As in ClassicGraphics.cpp, with no machine a call
// draws nothing, answers with zeros and leaves grNoInitGraph.
#include <cstring>
#include <string>
#include <vector>

#include "bgi/ClassicCalls.h"
#include "bgi/ClassicSession.h"
#include "platform/graph/Graph.h"

#include "graphics.h"

namespace kirra {

namespace bgi {

namespace {

// The palette the program gets a pointer to, as the classic library hands
// out one of its own; all zero before graphics start.
palettetype defaultPalette{};

// Carries a palette from the library's type to the program's, for both getdefaultpalette and
// getpalette.
void CopyPalette(const graph::PaletteType& from, palettetype& to)
{
    // The two arrays belong to separate types and are copied as raw bytes, so the build stops if
    // their sizes ever differ.
    static_assert(sizeof from.colors == sizeof to.colors);
    to.size = from.size;
    std::memcpy(to.colors, from.colors, sizeof to.colors);
}

}  // namespace

}  // namespace bgi

}  // namespace kirra

using kirra::bgi::ClassicSession;
using kirra::bgi::On;
namespace graph = kirra::graph;

extern "C" {

void moverel(int dx, int dy) { if (On()) graph::MoveRel(dx, dy); }
void linerel(int dx, int dy) { if (On()) graph::LineRel(dx, dy); }

void drawpoly(int numpoints, const int* polypoints)
{
    if (!On()) return;
    const auto points = kirra::bgi::Points(numpoints, polypoints);
    // Passes the size of the converted list, which is 0 for a null pointer or a count below 1,
    // whatever numpoints says.
    graph::DrawPoly(static_cast<int>(points.size()), points.data());
}

void bar3d(int left, int top, int right, int bottom, int depth, int topflag)
{
    // Any nonzero topflag draws the top.
    if (On()) graph::Bar3D(left, top, right, bottom, depth, topflag != 0);
}

void arc(int x, int y, int stangle, int endangle, int radius)
{
    if (On()) graph::Arc(x, y, stangle, endangle, radius);
}

void circle(int x, int y, int radius) { if (On()) graph::Circle(x, y, radius); }

void pieslice(int x, int y, int stangle, int endangle, int radius)
{
    if (On()) graph::PieSlice(x, y, stangle, endangle, radius);
}

void ellipse(int x, int y, int stangle, int endangle, int xradius, int yradius)
{
    if (On()) graph::Ellipse(x, y, stangle, endangle, xradius, yradius);
}

void fillellipse(int x, int y, int xradius, int yradius)
{
    if (On()) graph::FillEllipse(x, y, xradius, yradius);
}

void sector(int x, int y, int stangle, int endangle, int xradius, int yradius)
{
    if (On()) graph::Sector(x, y, stangle, endangle, xradius, yradius);
}

void getarccoords(struct arccoordstype* arccoords)
{
    // Tested before On, so a null pointer leaves no code for graphresult.
    if (arccoords == nullptr) return;
    graph::ArcCoordsType coords{};
    if (On()) graph::GetArcCoords(coords);
    *arccoords = {coords.x, coords.y, coords.xStart, coords.yStart, coords.xEnd, coords.yEnd};
}

void getaspectratio(int* xasp, int* yasp)
{
    // Working on locals lets the program pass null for either value. Without a machine both come
    // out as 0, so a caller that divides by one must check it first.
    int x = 0;
    int y = 0;
    if (On()) graph::GetAspectRatio(x, y);
    if (xasp != nullptr) *xasp = x;
    if (yasp != nullptr) *yasp = y;
}

void setaspectratio(int xasp, int yasp) { if (On()) graph::SetAspectRatio(xasp, yasp); }

void floodfill(int x, int y, int border) { if (On()) graph::FloodFill(x, y, border); }

struct palettetype* getdefaultpalette(void)
{
    // Every call refreshes and returns the same struct, so changes the program made in it are lost
    // at the next call while a machine runs. After closegraph it keeps the last palette copied.
    if (On()) kirra::bgi::CopyPalette(*graph::GetDefaultPalette(), kirra::bgi::defaultPalette);
    return &kirra::bgi::defaultPalette;
}

void getpalette(struct palettetype* palette)
{
    if (palette == nullptr) return;
    graph::PaletteType current{};
    // With no machine the zeroed palette is copied out instead: size 0 and sixteen zero colours.
    if (On()) graph::GetPalette(current);
    kirra::bgi::CopyPalette(current, *palette);
}

int getpalettesize(void) { return On() ? graph::GetPaletteSize() : 0; }
void setpalette(int colornum, int color) { if (On()) graph::SetPalette(colornum, color); }

void setallpalette(const struct palettetype* palette)
{
    // A null palette is dropped before On is asked, so it leaves no code.
    if (palette == nullptr || !On()) return;
    graph::PaletteType wanted{};
    static_assert(sizeof wanted.colors == sizeof palette->colors);
    wanted.size = palette->size;
    // All sixteen entries are copied whatever size says, and as bytes, so a -1 that keeps an entry
    // arrives unchanged.
    std::memcpy(wanted.colors, palette->colors, sizeof wanted.colors);
    graph::SetAllPalette(wanted);
}

void setrgbpalette(int colornum, int red, int green, int blue)
{
    if (On()) graph::SetRGBPalette(colornum, red, green, blue);
}

void detectgraph(int* graphdriver, int* graphmode)
{
    // Before initgraph the answer is the emulated PC's adapter, which every
    // host has, without starting the host: no window opens for a question.
    int driver = graph::VGA;
    int mode = graph::VGAHI;
    if (ClassicSession::Running()) {
        graph::DetectGraph(driver, mode);
    } else {
        kirra::bgi::NoteOffline(graph::grOk);
    }
    if (graphdriver != nullptr) *graphdriver = driver;
    if (graphmode != nullptr) *graphmode = mode;
}

char* getdrivername(void)
{
    static std::string name;
    // The keeper is separate from getmodename's, so both names can be held at once. Without a
    // machine the program gets an empty text.
    return kirra::bgi::Kept(name, On() ? graph::GetDriverName() : std::string{});
}

int getgraphmode(void) { return On() ? graph::GetGraphMode() : 0; }
void setgraphmode(int mode) { if (On()) graph::SetGraphMode(mode); }
int getmaxmode(void) { return On() ? graph::GetMaxMode() : 0; }

char* getmodename(int mode_number)
{
    static std::string name;
    // A second call reuses the buffer: after getmodename(0) and then getmodename(1), the first
    // pointer no longer stands for mode 0.
    return kirra::bgi::Kept(name, On() ? graph::GetModeName(mode_number) : std::string{});
}

void getmoderange(int graphdriver, int* lomode, int* himode)
{
    // Without a machine both ends stay -1 and not 0, since 0 is a real mode number, such as VGALO.
    int lo = -1;
    int hi = -1;
    if (On()) graph::GetModeRange(graphdriver, lo, hi);
    if (lomode != nullptr) *lomode = lo;
    if (himode != nullptr) *himode = hi;
}

void graphdefaults(void) { if (On()) graph::GraphDefaults(); }
void restorecrtmode(void) { if (On()) graph::RestoreCrtMode(); }

void setactivepage(int page) { if (On()) graph::SetActivePage(page); }
void setvisualpage(int page) { if (On()) graph::SetVisualPage(page); }
int getactivepage(void) { return On() ? graph::GetActivePage() : 0; }
int getvisualpage(void) { return On() ? graph::GetVisualPage() : 0; }

int installuserfont(const char* name)
{
    // The library is handed an empty name in place of a null pointer.
    if (name == nullptr) name = "";
    // The code returned without a machine is the one On has just noted, so graphresult agrees with
    // it.
    return On() ? graph::InstallUserFont(name) : graph::grNoInitGraph;
}

int installuserdriver(const char* name, int (*detect)(void))
{
    if (name == nullptr) name = "";
    if (On()) return graph::InstallUserDriver(name, detect);
    // This PC loads no driver files, before graphics as after.
    kirra::bgi::NoteOffline(graph::grError);
    // The note above must come after On, whose grNoInitGraph it replaces; graphresult then gives
    // the same grError as this return.
    return graph::grError;
}

unsigned setgraphbufsize(unsigned bufsize)
{
    // Meant for before initgraph, when there is no machine yet: the size
    // waits for the next start.
    if (!ClassicSession::Running()) {
        // Read before it is overwritten: asking for 8192 and then 4096 returns 8192 the second
        // time. Running is asked and not On, since a call before initgraph is proper here and must
        // leave no code.
        const unsigned before = kirra::bgi::BufferSizeForStart();
        kirra::bgi::SetBufferSizeForStart(bufsize);
        return before;
    }
    // The waiting size is not touched on this path, so a later start still uses the one set while
    // no machine ran.
    return graph::SetGraphBufSize(bufsize);
}

}  // extern "C"
