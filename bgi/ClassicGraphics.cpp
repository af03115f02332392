// The classic BGI names of the emulated PC's graphics library for starting
// and ending, settings, lines, bars, text and images: each call is passed to
// the library of the machine under way. With no machine (before initgraph,
// after closegraph, or when no display could be found) a call draws
// nothing, answers with zeros and leaves grNoInitGraph for graphresult, so
// that a program never reaches a machine that is not there.
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "bgi/ClassicCalls.h"
#include "bgi/ClassicSession.h"
#include "platform/fonts/LinkedFonts.h"
#include "platform/graph/Graph.h"
#include "platform/graph/LinkedDriver.h"

#include "graphics.h"

namespace kirra {

namespace bgi {

namespace {

// The linked images by the names a classic program registers them with.
struct LinkedImage {
    // Only the address matters: registerbgifont compares it with the pointer it is given and does
    // not call it.
    void (*name)();
    // Called only after its entry has matched and a machine runs, to fetch the image that is then
    // registered.
    const void* (*image)();
};

}  // namespace

}  // namespace bgi

}  // namespace kirra

using kirra::bgi::ClassicSession;
using kirra::bgi::On;
using kirra::bgi::Text;
namespace graph = kirra::graph;

extern "C" {

// The bodies are empty because a program only passes these functions' addresses to
// registerbgidriver and registerbgifont, which tell them apart by address.
void EGAVGA_driver(void) {}
void triplex_font(void) {}
void small_font(void) {}
void sansserif_font(void) {}
void gothic_font(void) {}

// A null graphdriver is read as DETECT and a null graphmode as VGAHI. The caller's variables are
// written only at the end, so they receive the values left by whichever branch ran.
void initgraph(int* graphdriver, int* graphmode, const char* pathtodriver)
{
    // Returns at once if a machine already runs, and may also return without having started one,
    // so Running() has to be asked afterwards.
    ClassicSession::Start();
    // Clears what calls made before initgraph left behind; otherwise graphresult could still
    // report it after a later closegraph.
    kirra::bgi::NoteOffline(graph::grOk);
    int driver = graphdriver != nullptr ? *graphdriver : graph::DETECT;
    int mode = graphmode != nullptr ? *graphmode : graph::VGAHI;
    if (!ClassicSession::Running()) {
        // No display, so no machine: nothing to find.
        driver = graph::grNotDetected;
        // With no machine, graphresult answers from this note, so the program finds the same code
        // there as in its driver variable.
        kirra::bgi::NoteOffline(graph::grNotDetected);
    } else {
        // Given again at every start, since closegraph ends the machine and the next initgraph
        // boots a new one.
        graph::SetGraphBufSize(kirra::bgi::BufferSizeForStart());
        graph::InitGraph(driver, mode, Text(pathtodriver));
        // Needs the machine for its INT 33h call. It also puts the window back to the whole
        // screen, so initwindow sets its smaller size only after initgraph has returned.
        kirra::bgi::WatchMouse();
    }
    if (graphdriver != nullptr) *graphdriver = driver;
    if (graphmode != nullptr) *graphmode = mode;
}

void closegraph(void)
{
    // On() also notes the call, so a second closegraph in a row does nothing except leave a result
    // for graphresult.
    if (!On()) return;
    // Must come before End, which takes the machine away. The host stays for a later initgraph.
    graph::CloseGraph();
    ClassicSession::End();
}

// Asks Running() rather than On(), because On() would note a new error and so change the very
// result being read.
int graphresult(void)
{
    return ClassicSession::Running() ? graph::GraphResult() : kirra::bgi::TakeOfflineResult();
}

// Works without a machine, so a failed initgraph can be explained too. Two calls within one printf
// share the same storage, and the later one replaces the earlier one's text.
char* grapherrormsg(int errorcode)
{
    static std::string message;
    return kirra::bgi::Kept(message, graph::GraphErrorMsg(errorcode));
}

int registerbgidriver(void (*driver)(void))
{
    if (driver != &EGAVGA_driver) {
        // The unknown address is not passed on to be read as a driver; the library gets a null
        // pointer instead, and its answer is returned.
        if (ClassicSession::Running()) return graph::RegisterBGIdriver(nullptr);
        kirra::bgi::NoteOffline(graph::grInvalidDriver);
        return graph::grInvalidDriver;
    }
    // The linked driver is registered by initgraph in any case.
    if (ClassicSession::Running()) return graph::RegisterBGIdriver(graph::EgaVgaDriverImage());
    return graph::CheckDriverImage(graph::EgaVgaDriverImage());
}

int registerbgifont(void (*font)(void))
{
    // The order of the rows is part of the result: without a machine the number is TRIPLEX_FONT
    // plus the row's index, so gothic_font in row 3 gives TRIPLEX_FONT + 3. A new row has to
    // follow the font numbering.
    static constexpr std::array<kirra::bgi::LinkedImage, 4> fonts{{
        {&triplex_font, &kirra::fonts::TriplexFontImage},
        {&small_font, &kirra::fonts::SmallFontImage},
        {&sansserif_font, &kirra::fonts::SansSerifFontImage},
        {&gothic_font, &kirra::fonts::GothicFontImage},
    }};
    for (std::size_t i = 0; i < fonts.size(); ++i) {
        if (fonts[i].name != font) continue;
        if (ClassicSession::Running()) return graph::RegisterBGIfont(fonts[i].image());
        // Registered by initgraph; their numbers are the font names'.
        return graph::TRIPLEX_FONT + static_cast<int>(i);
    }
    // Any other address is a font read into memory, a .CHR file's bytes.
    return registerfarbgifont(reinterpret_cast<void*>(font));
}

// Before initgraph only the pointer is kept, not a copy, and each boot registers the kept fonts
// again. The font's bytes must therefore stay in memory and unchanged as long as the program may
// call initgraph.
int registerfarbgifont(void* font)
{
    if (ClassicSession::Running()) return graph::RegisterBGIfont(font);
    // Before initgraph, as classic programs register: checked now,
    // registered when initgraph boots the machine.
    const int number = ClassicSession::KeepFont(font);
    // Negative numbers are error codes; others are the font's number and leave graphresult alone.
    if (number < 0) kirra::bgi::NoteOffline(number);
    return number;
}

// The smaller limit wins: with 639 from GetMaxX and a window 400 wide, whose last column is 399,
// the answer is 399.
int getmaxx(void) { return On() ? std::min(graph::GetMaxX(), kirra::bgi::WindowMaxX()) : 0; }
int getmaxy(void) { return On() ? std::min(graph::GetMaxY(), kirra::bgi::WindowMaxY()) : 0; }

// On() records as well as tests, so these calls ask it once each and only when they would
// otherwise draw or answer.
void setcolor(int color) { if (On()) graph::SetColor(color); }
int getcolor(void) { return On() ? graph::GetColor() : 0; }
int getmaxcolor(void) { return On() ? graph::GetMaxColor() : 0; }
void setbkcolor(int color) { if (On()) graph::SetBkColor(color); }
int getbkcolor(void) { return On() ? graph::GetBkColor() : 0; }

void setlinestyle(int linestyle, unsigned upattern, int thickness)
{
    if (On()) graph::SetLineStyle(linestyle, upattern, thickness);
}

void getlinesettings(struct linesettingstype* lineinfo)
{
    // Tested before On(), so a null pointer leaves graphresult's answer as it was.
    if (lineinfo == nullptr) return;
    // Starts as zeros, which is what the caller receives when no machine fills it in.
    graph::LineSettingsType settings{};
    if (On()) graph::GetLineSettings(settings);
    *lineinfo = {settings.lineStyle, settings.upattern, settings.thickness};
}

void setwritemode(int mode) { if (On()) graph::SetWriteMode(mode); }
void setfillstyle(int pattern, int color) { if (On()) graph::SetFillStyle(pattern, color); }

void setfillpattern(const char* upattern, int color)
{
    if (upattern == nullptr || !On()) return;
    std::array<std::uint8_t, 8> rows{};
    // Exactly eight bytes, one per row, are copied whatever their values; a zero byte is an empty
    // row and not the end of a string.
    std::memcpy(rows.data(), upattern, rows.size());
    graph::SetFillPattern(rows.data(), color);
}

// The caller's buffer needs room for eight bytes. No terminator is added, so the result is not a C
// string.
void getfillpattern(char* pattern)
{
    if (pattern == nullptr) return;
    std::array<std::uint8_t, 8> rows{};
    if (On()) graph::GetFillPattern(rows.data());
    std::memcpy(pattern, rows.data(), rows.size());
}

void getfillsettings(struct fillsettingstype* fillinfo)
{
    if (fillinfo == nullptr) return;
    graph::FillSettingsType settings{};
    if (On()) graph::GetFillSettings(settings);
    *fillinfo = {settings.pattern, settings.color};
}

void setviewport(int left, int top, int right, int bottom, int clip)
{
    // Any nonzero clip counts as true; getviewsettings reports it only as 1 or 0.
    if (On()) graph::SetViewPort(left, top, right, bottom, clip != 0);
}

void getviewsettings(struct viewporttype* viewport)
{
    if (viewport == nullptr) return;
    graph::ViewPortType view{};
    if (On()) graph::GetViewSettings(view);
    *viewport = {view.left, view.top, view.right, view.bottom, view.clip ? 1 : 0};
}

void clearviewport(void) { if (On()) graph::ClearViewPort(); }
void cleardevice(void) { if (On()) graph::ClearDevice(); }

void moveto(int x, int y) { if (On()) graph::MoveTo(x, y); }
int getx(void) { return On() ? graph::GetX() : 0; }
int gety(void) { return On() ? graph::GetY() : 0; }

void line(int x1, int y1, int x2, int y2) { if (On()) graph::Line(x1, y1, x2, y2); }
void lineto(int x, int y) { if (On()) graph::LineTo(x, y); }
void rectangle(int left, int top, int right, int bottom) { if (On()) graph::Rectangle(left, top, right, bottom); }
void bar(int left, int top, int right, int bottom) { if (On()) graph::Bar(left, top, right, bottom); }

void fillpoly(int numpoints, const int* polypoints)
{
    if (!On()) return;
    const auto points = kirra::bgi::Points(numpoints, polypoints);
    // The count comes from the vector, not from numpoints: a null pointer or a count below 1 gives
    // 0 points. Otherwise the caller's array must hold 2 * numpoints integers.
    graph::FillPoly(static_cast<int>(points.size()), points.data());
}

void putpixel(int x, int y, int color) { if (On()) graph::PutPixel(x, y, color); }
// 0 is also a valid colour, so only graphresult tells a missing machine from a pixel of colour 0.
int getpixel(int x, int y) { return On() ? graph::GetPixel(x, y) : 0; }

void settextstyle(int font, int direction, int charsize)
{
    if (On()) graph::SetTextStyle(font, direction, charsize);
}

void settextjustify(int horiz, int vert) { if (On()) graph::SetTextJustify(horiz, vert); }

void gettextsettings(struct textsettingstype* texttypeinfo)
{
    if (texttypeinfo == nullptr) return;
    graph::TextSettingsType settings{};
    if (On()) graph::GetTextSettings(settings);
    *texttypeinfo = {settings.font, settings.direction, settings.charSize, settings.horiz, settings.vert};
}

void setusercharsize(int multx, int divx, int multy, int divy)
{
    if (On()) graph::SetUserCharSize(multx, divx, multy, divy);
}

void outtext(const char* textstring) { if (On()) graph::OutText(Text(textstring)); }
void outtextxy(int x, int y, const char* textstring) { if (On()) graph::OutTextXY(x, y, Text(textstring)); }
int textwidth(const char* textstring) { return On() ? graph::TextWidth(Text(textstring)) : 0; }
int textheight(const char* textstring) { return On() ? graph::TextHeight(Text(textstring)) : 0; }

unsigned imagesize(int left, int top, int right, int bottom)
{
    // A program that allocates this 0 without a machine is not overrun, since getimage then writes
    // nothing.
    return On() ? graph::ImageSize(left, top, right, bottom) : 0U;
}

void getimage(int left, int top, int right, int bottom, void* bitmap)
{
    // The buffer's size is not known here; the caller must provide what imagesize gives for the
    // same corners.
    if (On()) graph::GetImage(left, top, right, bottom, bitmap);
}

void putimage(int left, int top, const void* bitmap, int op)
{
    if (On()) graph::PutImage(left, top, bitmap, op);
}

}  // extern "C"
