// kirra-testcard: draws one screen with every primitive of the graphics
// library (line styles and widths, rectangles, XOR, bars with every fill
// pattern, polygons, images with every operator, viewport clipping) and
// every font at several sizes in both directions, then waits for a key.
// Run with --headless --screenshot card.png to get the card as a PNG.

#include <string>
#include <vector>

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

void Title()
{
    SetColor(WHITE);
    SetTextStyle(TRIPLEX_FONT, HORIZ_DIR, 3);
    SetTextJustify(LEFT_TEXT, TOP_TEXT);
    OutTextXY(6, 2, "Kirra test card");
    // The sixteen colours, numbered.
    SetTextStyle(SMALL_FONT, HORIZ_DIR, 5);
    for (int c = 0; c < 16; ++c) {
        const int x = 300 + c * 21;
        SetFillStyle(SOLID_FILL, c);
        Bar(x, 4, x + 19, 24);
        SetColor(c == WHITE || c == YELLOW || c == LIGHTCYAN || c == LIGHTGREEN ? BLACK : WHITE);
        OutTextXY(x + 3, 9, std::to_string(c));
    }
    SetColor(DARKGRAY);
    Rectangle(299, 3, 300 + 16 * 21 - 1, 25);
    SetColor(WHITE);
    Line(0, 34, 639, 34);
}

// A fan of lines in every direction, cycling through the styles, with the
// thick ones in between; the end points are marked.
void LineFan()
{
    const int cx = 105;
    const int cy = 140;
    const int r = 95;
    const int styles[] = {SOLID_LINE, DOTTED_LINE, CENTER_LINE, DASHED_LINE, USERBIT_LINE};
    for (int i = 0; i < 24; ++i) {
        // Points on a square ring, so that every slope class appears.
        const int t = i * 8 * r / 24;
        int x = 0;
        int y = 0;
        if (t < 2 * r) {
            x = -r + t;
            y = -r;
        } else if (t < 4 * r) {
            x = r;
            y = -r + (t - 2 * r);
        } else if (t < 6 * r) {
            x = r - (t - 4 * r);
            y = r;
        } else {
            x = -r;
            y = r - (t - 6 * r);
        }
        SetLineStyle(styles[i % 5], 0xE4E4, i % 2 == 0 ? NORM_WIDTH : THICK_WIDTH);
        SetColor(9 + i % 7);
        Line(cx, cy, cx + x * 9 / 10, cy + y * 9 / 10);
        PutPixel(cx + x * 9 / 10, cy + y * 9 / 10, WHITE);
    }
    SetLineStyle(SOLID_LINE, 0, NORM_WIDTH);
    SetColor(LIGHTGRAY);
    Rectangle(cx - r, cy - r, cx + r, cy + r);
}

// Each style thin and thick, a column of rectangles, and an XOR rectangle
// over all of them that shows where it covers.
void StylesAndRectangles()
{
    const int x = 220;
    const char* names[] = {"solid", "dotted", "center", "dashed", "user"};
    SetTextStyle(SMALL_FONT, HORIZ_DIR, 5);
    for (int s = 0; s <= USERBIT_LINE; ++s) {
        const int y = 50 + s * 22;
        SetColor(WHITE);
        OutTextXY(x, y - 2, names[s]);
        SetLineStyle(s, 0xF0F0 ^ 0x0C0C, NORM_WIDTH);
        SetColor(LIGHTGREEN);
        Line(x + 40, y, x + 200, y);
        SetLineStyle(s, 0xF0F0 ^ 0x0C0C, THICK_WIDTH);
        SetColor(LIGHTCYAN);
        Line(x + 40, y + 8, x + 200, y + 8);
    }
    SetLineStyle(SOLID_LINE, 0, NORM_WIDTH);
    for (int k = 0; k < 5; ++k) {
        SetColor(k + 10);
        SetLineStyle(k % 2 == 0 ? SOLID_LINE : DOTTED_LINE, 0, k < 3 ? NORM_WIDTH : THICK_WIDTH);
        Rectangle(x + 4 + k * 8, 165 + k * 6, x + 200 - k * 8, 235 - k * 6);
    }
    SetLineStyle(DOTTED_LINE, 0, THICK_WIDTH);
    SetColor(WHITE);
    SetWriteMode(XOR_PUT);
    Rectangle(x + 30, 150, x + 170, 200);
    SetWriteMode(COPY_PUT);
    SetLineStyle(SOLID_LINE, 0, NORM_WIDTH);
}

// The twelve fill patterns on bars, framed.
void FillPatterns()
{
    const std::uint8_t user[8] = {0x18, 0x3C, 0x7E, 0xFF, 0xFF, 0x7E, 0x3C, 0x18};
    for (int p = 0; p <= USER_FILL; ++p) {
        const int x = 440 + (p % 4) * 50;
        const int y = 42 + (p / 4) * 50;
        if (p == USER_FILL) {
            SetFillPattern(user, LIGHTRED);
        } else {
            SetFillStyle(p, p % 7 + 9);
        }
        Bar(x, y, x + 44, y + 44);
        SetColor(LIGHTGRAY);
        Rectangle(x - 1, y - 1, x + 45, y + 45);
    }
}

// Polygons: a five-pointed star (self-crossing, so its centre stays empty),
// a triangle with a patterned fill, and a bar-shaped polygon.
void Polygons()
{
    SetColor(YELLOW);
    SetFillStyle(SOLID_FILL, BROWN);
    const PointType star[] = {{540, 195}, {569, 285}, {493, 229}, {587, 229}, {511, 285}};
    FillPoly(5, star);
    SetColor(WHITE);
    SetFillStyle(HATCH_FILL, GREEN);
    const PointType triangle[] = {{445, 290}, {520, 200}, {480, 290}};
    FillPoly(3, triangle);
    SetColor(LIGHTBLUE);
    SetFillStyle(SOLID_FILL, BLUE);
    const PointType box[] = {{595, 200}, {635, 200}, {635, 290}, {595, 290}};
    FillPoly(4, box);
}

// Every font at several sizes, and vertical text with its justification.
void Fonts()
{
    struct Row {
        int font;
        const char* name;
        int sizes[3];
    };
    const Row rows[] = {
        {DEFAULT_FONT, "8x8", {1, 2, 3}},
        {TRIPLEX_FONT, "Triplex", {1, 2, 4}},
        {SMALL_FONT, "Small", {4, 5, 7}},
        {SANS_SERIF_FONT, "Sans", {1, 2, 3}},
        {GOTHIC_FONT, "Gothic", {1, 2, 3}},
    };
    SetTextJustify(LEFT_TEXT, TOP_TEXT);
    int y = 250;
    for (const Row& row : rows) {
        int x = 8;
        int tallest = 0;
        for (const int size : row.sizes) {
            SetTextStyle(row.font, HORIZ_DIR, size);
            const std::string text = std::string(row.name) + " " + std::to_string(size);
            SetColor(size == row.sizes[0] ? WHITE : (size == row.sizes[1] ? LIGHTCYAN : YELLOW));
            OutTextXY(x, y, text);
            x += TextWidth(text) + 12;
            tallest = std::max(tallest, TextHeight(text));
        }
        y += tallest + 6;
    }
    // Vertical text, reading upward, at left/top, centre and right/bottom of
    // a marked anchor.
    const int justify[3][2] = {{LEFT_TEXT, TOP_TEXT}, {CENTER_TEXT, CENTER_TEXT}, {RIGHT_TEXT, BOTTOM_TEXT}};
    for (int k = 0; k < 3; ++k) {
        const int ax = 395 + k * 30;
        const int ay = 380;
        SetTextStyle(k == 1 ? SMALL_FONT : TRIPLEX_FONT, VERT_DIR, k == 1 ? 5 : 1);
        SetTextJustify(justify[k][0], justify[k][1]);
        SetColor(LIGHTGREEN);
        OutTextXY(ax, ay, "Upward");
        SetColor(LIGHTRED);
        Line(ax - 3, ay, ax + 3, ay);
        Line(ax, ay - 3, ax, ay + 3);
    }
    SetTextJustify(LEFT_TEXT, TOP_TEXT);
    // A user-sized stroked word, as the desktop's logo is drawn.
    SetTextStyle(TRIPLEX_FONT, HORIZ_DIR, 1);
    SetUserCharSize(2, 1, 2, 1);
    SetColor(LIGHTMAGENTA);
    OutTextXY(8, 408, "Kirra");
    SetTextStyle(DEFAULT_FONT, HORIZ_DIR, 1);
}

// A block saved and put back with each operator, and clipping to a
// viewport: lines and a circle of text run out of a small clipped viewport.
void ImagesAndClipping()
{
    SetFillStyle(SOLID_FILL, RED);
    Bar(470, 300, 489, 319);
    SetFillStyle(SOLID_FILL, BLUE);
    Bar(480, 310, 499, 329);
    SetColor(WHITE);
    Line(470, 300, 499, 329);
    std::vector<std::uint8_t> block(ImageSize(470, 300, 499, 329));
    GetImage(470, 300, 499, 329, block.data());
    const int ops[] = {COPY_PUT, XOR_PUT, OR_PUT, AND_PUT, NOT_PUT};
    for (int k = 0; k < 5; ++k) {
        const int x = 510 + (k % 4) * 32;
        const int y = k < 4 ? 300 : 335;
        SetFillStyle(INTERLEAVE_FILL, LIGHTGRAY);
        Bar(x, y, x + 29, y + 29);
        PutImage(x, y, block.data(), ops[k]);
    }
    // Half of the block off the screen's right edge.
    PutImage(625, 335, block.data(), COPY_PUT);

    SetViewPort(470, 372, 630, 470, true);
    SetColor(DARKGRAY);
    Rectangle(0, 0, 160, 98);
    SetColor(LIGHTCYAN);
    for (int k = -3; k <= 3; ++k) Line(-200, 49 + k * 30, 360, 49 - k * 30);
    SetTextStyle(GOTHIC_FONT, HORIZ_DIR, 4);
    SetColor(YELLOW);
    OutTextXY(-20, 30, "clipped text");
    SetViewPort(0, 0, GetMaxX(), GetMaxY(), true);
    SetTextStyle(DEFAULT_FONT, HORIZ_DIR, 1);
}

void Card()
{
    // The linked driver and fonts, as every program on the toolkit starts.
    RegisterBGIdriver(EgaVgaDriverImage());
    RegisterBGIfont(fonts::TriplexFontImage());
    RegisterBGIfont(fonts::SmallFontImage());
    RegisterBGIfont(fonts::SansSerifFontImage());
    RegisterBGIfont(fonts::GothicFontImage());
    int driver = DETECT;
    int mode = 0;
    InitGraph(driver, mode, "");
    const int result = GraphResult();
    if (result != grOk) {
        pc::WriteErrorLine("kirra-testcard: " + GraphErrorMsg(result));
        pc::Halt(1);
    }
    Title();
    LineFan();
    StylesAndRectangles();
    FillPatterns();
    Polygons();
    Fonts();
    ImagesAndClipping();
    // Wait for a keystroke (INT 16h, read extended key); headless, the
    // host ends the program here and writes the screenshot.
    pc::Registers regs;
    regs.ax = 0x1000;
    pc::Intr(0x16, regs);
    CloseGraph();
}

}  // namespace

int main(int argc, char** argv)
{
    return hosts::Launch(argc, argv, {"kirra-testcard", "0.1.0"}, Card);
}
