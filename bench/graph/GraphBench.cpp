// Costs of the graphics primitives, against the cost of clearing the whole
// screen. Run with --benchmark_filter=FramedWindow under
// valgrind --tool=callgrind to count the instructions of one window.

#include <benchmark/benchmark.h>

#include "hosts/DisplayOnlyHost.h"
#include "platform/Host.h"
#include "platform/Machine.h"
#include "platform/fonts/LinkedFonts.h"
#include "platform/graph/Graph.h"
#include "platform/graph/LinkedDriver.h"

namespace kirra {

namespace {

using namespace graph;

// One machine in graphics mode for the benchmark's life.
struct Screen {
    hosts::DisplayOnlyHost host;
    pc::Machine machine{host};

    Screen()
    {
        RegisterBGIdriver(EgaVgaDriverImage());
        RegisterBGIfont(fonts::TriplexFontImage());
        RegisterBGIfont(fonts::SmallFontImage());
        int driver = DETECT;
        int mode = 0;
        InitGraph(driver, mode, "");
    }
};

void ClearDeviceBaseline(benchmark::State& state)
{
    Screen screen;
    for (auto _ : state) {
        ClearDevice();
        benchmark::ClobberMemory();
    }
}
BENCHMARK(ClearDeviceBaseline);

void FullScreenBar(benchmark::State& state)
{
    Screen screen;
    SetFillStyle(static_cast<int>(state.range(0)), LIGHTBLUE);
    for (auto _ : state) {
        Bar(0, 0, 639, 479);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(FullScreenBar)->Arg(SOLID_FILL)->Arg(HATCH_FILL);

// 64 lines of one kind across the screen in many directions; kind 0 thin
// solid, 1 thin dotted, 2 thick solid, 3 thick dotted.
void Lines(benchmark::State& state)
{
    Screen screen;
    const int kind = static_cast<int>(state.range(0));
    SetLineStyle(kind == 1 || kind == 3 ? DOTTED_LINE : SOLID_LINE, 0, kind >= 2 ? THICK_WIDTH : NORM_WIDTH);
    for (auto _ : state) {
        for (int i = 0; i < 64; ++i) {
            const int k = i * 10;
            Line(k % 640, 0, 639 - k % 640, 479);
        }
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * 64);
}
BENCHMARK(Lines)->ArgName("kind")->DenseRange(0, 3);

void HorizontalLines(benchmark::State& state)
{
    Screen screen;
    for (auto _ : state) {
        for (int y = 0; y < 64; ++y) Line(0, y, 639, y);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * 64);
}
BENCHMARK(HorizontalLines);

// The rubber band of a window drag: a thick dotted XOR rectangle, drawn and
// erased.
void RubberBand(benchmark::State& state)
{
    Screen screen;
    SetLineStyle(DOTTED_LINE, 0, THICK_WIDTH);
    SetWriteMode(XOR_PUT);
    for (auto _ : state) {
        Rectangle(40, 30, 600, 450);
        Rectangle(40, 30, 600, 450);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(RubberBand);

void FillPolyTriangle(benchmark::State& state)
{
    Screen screen;
    const PointType points[] = {{20, 10}, {620, 240}, {100, 470}};
    for (auto _ : state) {
        FillPoly(3, points);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(FillPolyTriangle);

void FillPolyRectangle(benchmark::State& state)
{
    Screen screen;
    const PointType points[] = {{20, 10}, {620, 10}, {620, 470}, {20, 470}};
    for (auto _ : state) {
        FillPoly(4, points);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(FillPolyRectangle);

void SmallTextSize5(benchmark::State& state)
{
    Screen screen;
    SetTextStyle(SMALL_FONT, HORIZ_DIR, 5);
    for (auto _ : state) {
        OutTextXY(10, 10, "The quick brown fox jumps over the lazy dog");
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * 43);
}
BENCHMARK(SmallTextSize5);

// What painting one window asks of the library: the fills of its face,
// title bar and boxes as four-point polygons, two dozen bevel lines, the
// outlines of the boxes and the title in the small font.
void FillRect(int x1, int y1, int x2, int y2, int color)
{
    FillSettingsType fill{};
    GetFillSettings(fill);
    const int saved = GetColor();
    SetFillStyle(SOLID_FILL, color);
    SetColor(color);
    const PointType points[] = {{x1, y1}, {x2, y1}, {x2, y2}, {x1, y2}};
    FillPoly(4, points);
    SetFillStyle(fill.pattern, fill.color);
    SetColor(saved);
}

void Bevel(int x1, int y1, int x2, int y2, int light, int dark, int width)
{
    for (int k = 0; k < width; ++k) {
        SetColor(light);
        Line(x1 + k, y1 + k, x2 - k, y1 + k);
        Line(x1 + k, y1 + k, x1 + k, y2 - k);
        SetColor(dark);
        Line(x2 - k, y1 + k, x2 - k, y2 - k);
        Line(x1 + k, y2 - k, x2 - k, y2 - k);
    }
}

// Kept out of line so that callgrind can count it alone.
[[gnu::noinline]] void PaintWindow(int x1, int y1, int x2, int y2)
{
    FillRect(x1, y1, x2, y2, LIGHTGRAY);
    Bevel(x1, y1, x2, y2, WHITE, DARKGRAY, 3);  // 12 lines.
    FillRect(x1 + 8, y1 + 8, x2 - 8, y1 + 27, BLUE);
    Bevel(x1 + 8, y1 + 8, x1 + 27, y1 + 27, WHITE, DARKGRAY, 2);  // 8 lines.
    SetColor(BLACK);
    Rectangle(x1 + 12, y1 + 12, x1 + 21, y1 + 21);
    Rectangle(x1 + 14, y1 + 14, x1 + 23, y1 + 23);
    Line(x2 - 27, y1 + 8, x2 - 27, y1 + 27);
    Line(x1 + 8, y1 + 28, x2 - 8, y1 + 28);
    FillRect(x1 + 8, y1 + 29, x2 - 8, y2 - 8, WHITE);
    SetColor(WHITE);
    SetTextStyle(SMALL_FONT, HORIZ_DIR, 5);
    SetTextJustify(LEFT_TEXT, TOP_TEXT);
    OutTextXY(x1 + 40, y1 + 13, "KIRRA-Manager");
}

void FramedWindow(benchmark::State& state)
{
    Screen screen;
    for (auto _ : state) {
        PaintWindow(100, 80, 400, 300);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(FramedWindow);

}  // namespace

}  // namespace kirra

BENCHMARK_MAIN();
