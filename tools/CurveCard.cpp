// kirra-curvecard: draws one screen with the graphics library's curves and
// fills (circles thin and thick, arcs, ellipses, pie slices and sectors in
// every fill pattern, filled ellipses, the aspect ratio, XOR curves, flood
// fills, 3-D bars and polylines), then waits for a key.
// Run with --headless --screenshot curves.png to get the card as a PNG.

#include <string>

#include "hosts/Launcher.h"
#include "platform/Interrupts.h"
#include "platform/Registers.h"
#include "platform/console/Console.h"
#include "platform/fonts/LinkedFonts.h"
#include "platform/graph/Graph.h"
#include "platform/graph/LinkedDriver.h"

using namespace kirra;

namespace {

using namespace graph;

void Label(int x, int y, const std::string& text)
{
    SetColor(LIGHTGRAY);
    OutTextXY(x, y, text);
}

// Circles of growing radius, thin then thick, and arcs in the four
// quadrants with their recorded ends joined to the centre.
void Circles()
{
    Label(10, 4, "circles, arcs");
    for (int r = 2; r <= 40; r += 6) {
        SetColor(1 + r % 15);
        Circle(60, 60, r);
    }
    SetLineStyle(DOTTED_LINE, 0, THICK_WIDTH);
    SetColor(YELLOW);
    Circle(150, 60, 40);
    SetLineStyle(SOLID_LINE, 0, NORM_WIDTH);
    for (int q = 0; q < 4; ++q) {
        SetColor(LIGHTGREEN + q % 3);
        Arc(230, 60, q * 90 + 10, q * 90 + 80, 20 + q * 6);
        ArcCoordsType arc{};
        GetArcCoords(arc);
        SetColor(DARKGRAY);
        Line(arc.x, arc.y, arc.xStart, arc.yStart);
    }
}

// Pie slices in every predefined fill pattern.
void PieSlices()
{
    Label(290, 4, "pie slices, every fill");
    for (int p = EMPTY_FILL; p < USER_FILL; ++p) {
        const int x = 300 + (p % 6) * 56;
        const int y = 40 + (p / 6) * 56;
        SetFillStyle(p, 1 + p % 14);
        SetColor(WHITE);
        PieSlice(x, y, 30 * p, 30 * p + 300, 24);
    }
}

// Ellipses, sectors and filled ellipses, and circles under two aspect
// ratios.
void Ellipses()
{
    Label(10, 130, "ellipses, sectors, aspect");
    SetColor(LIGHTCYAN);
    Ellipse(60, 190, 0, 360, 50, 25);
    Ellipse(60, 190, 45, 225, 30, 45);
    SetFillStyle(HATCH_FILL, LIGHTRED);
    SetColor(WHITE);
    Sector(160, 190, 200, 340, 45, 35);
    SetFillStyle(SOLID_FILL, BLUE);
    FillEllipse(250, 190, 35, 20);
    const std::uint8_t checks[8] = {0xF0, 0xF0, 0xF0, 0xF0, 0x0F, 0x0F, 0x0F, 0x0F};
    SetFillPattern(checks, MAGENTA);
    FillEllipse(250, 235, 20, 14);
    SetAspectRatio(5000, 10000);
    SetColor(YELLOW);
    Circle(350, 190, 40);
    SetAspectRatio(10000, 5000);
    SetColor(LIGHTGREEN);
    Circle(440, 190, 20);
    SetAspectRatio(10000, 10000);
    // XOR: a thick circle drawn over a bar shows inverted; the same circle
    // drawn twice leaves nothing.
    SetFillStyle(SOLID_FILL, LIGHTGRAY);
    Bar(500, 150, 630, 230);
    SetWriteMode(XOR_PUT);
    SetLineStyle(SOLID_LINE, 0, THICK_WIDTH);
    SetColor(WHITE);
    Circle(545, 190, 30);
    Circle(590, 190, 30);
    Circle(590, 190, 30);
    SetWriteMode(COPY_PUT);
    SetLineStyle(SOLID_LINE, 0, NORM_WIDTH);
}

// Flood fills inside outlines: a circle, a ring, a spiral of lines, and
// a region holding other colours that the fill covers too.
void FloodFills()
{
    Label(10, 262, "flood fills, bars, polylines");
    SetColor(WHITE);
    Circle(60, 330, 45);
    Circle(60, 330, 20);
    SetFillStyle(SOLID_FILL, GREEN);
    FloodFill(60, 300, WHITE);
    SetFillStyle(XHATCH_FILL, RED);
    FloodFill(60, 330, WHITE);
    // A maze-like spiral: one fill reaches every corridor.
    SetColor(YELLOW);
    Rectangle(120, 285, 220, 375);
    const PointType spiral[] = {{130, 365}, {130, 295}, {210, 295}, {210, 365}, {140, 365},
                                {140, 305}, {200, 305}, {200, 355}, {150, 355}, {150, 315},
                                {190, 315}, {190, 345}, {160, 345}};
    DrawPoly(static_cast<int>(std::size(spiral)), spiral);
    SetColor(CYAN);
    Line(165, 325, 185, 335);
    SetFillStyle(SOLID_FILL, BLUE);
    FloodFill(125, 290, YELLOW);
}

void Bars()
{
    const int heights[] = {40, 70, 55, 85};
    for (int i = 0; i < 4; ++i) {
        const int x = 260 + i * 50;
        SetFillStyle(LTSLASH_FILL + i, 9 + i);
        SetColor(WHITE);
        Bar3D(x, 380 - heights[i], x + 30, 380, 10, true);
    }
    SetColor(LIGHTMAGENTA);
    const PointType star[] = {{520, 290}, {540, 370}, {480, 320}, {560, 320}, {500, 370}, {520, 290}};
    DrawPoly(static_cast<int>(std::size(star)), star);
    SetColor(WHITE);
    MoveTo(580, 300);
    for (int i = 0; i < 6; ++i) LineRel(i % 2 == 0 ? 40 : -40, 12);
}

// The bottom strip: every colour, the last one reprogrammed through the
// palette and the DAC.
void Palette()
{
    Label(10, 400, "palette");
    for (int c = 0; c < 16; ++c) {
        SetFillStyle(SOLID_FILL, c);
        Bar(10 + c * 38, 415, 44 + c * 38, 470);
    }
    SetPalette(BROWN, EGA_LIGHTBLUE);
    SetRGBPalette(EGA_WHITE, 0xFF, 0xC0, 0x40);
}

void Card()
{
    RegisterBGIdriver(EgaVgaDriverImage());
    RegisterBGIfont(fonts::SmallFontImage());
    int driver = DETECT;
    int mode = 0;
    InitGraph(driver, mode, "");
    const int result = GraphResult();
    if (result != grOk) {
        pc::WriteErrorLine("kirra-curvecard: " + GraphErrorMsg(result));
        pc::Halt(1);
    }
    Circles();
    PieSlices();
    Ellipses();
    FloodFills();
    Bars();
    Palette();
    pc::Registers regs;
    regs.ax = 0x1000;
    pc::Intr(0x16, regs);
    CloseGraph();
}

}  // namespace

int main(int argc, char** argv)
{
    return hosts::Launch(argc, argv, {"kirra-curvecard", "0.1.0"}, Card);
}
