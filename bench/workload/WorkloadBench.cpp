// A fixed graphics workload, part by part, written against the graphics
// library's BGI face so that the same parts can be run against any
// BGI-style library. Each part runs its n operations once (one benchmark
// iteration), timed from just before its loop until after the loop and one
// full-screen present, and reports its time per operation and the ratio of
// that to B1, a memset of a framebuffer-sized buffer in the same run.
//
// Every part's loop is a function of its own, kept out of line, so that
// callgrind can count one part alone:
//   valgrind --tool=callgrind --toggle-collect='kirra::workload::LoopP4*'
//       build/bench/workload/kirra_workload_bench --benchmark_filter='^P4/'
// bench/workload/count-instructions runs that for every part and divides by n.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <cstring>
#include <vector>

#include "hosts/DisplayOnlyHost.h"
#include "input/CursorShape.h"
#include "input/Input.h"
#include "platform/Host.h"
#include "platform/Machine.h"
#include "platform/Palette.h"
#include "platform/fonts/LinkedFonts.h"
#include "platform/graph/Graph.h"
#include "platform/graph/LinkedDriver.h"

namespace kirra {

namespace workload {

using namespace graph;

// One machine in graphics mode for the whole run, started on first use.
struct Screen {
    hosts::DisplayOnlyHost host{hosts::DisplayOnlyHost::Mouse::present};
    pc::Machine machine{host};
    std::vector<std::uint8_t> shown = std::vector<std::uint8_t>(pc::screenWidth * pc::screenHeight);

    Screen()
    {
        RegisterBGIdriver(EgaVgaDriverImage());
        RegisterBGIfont(fonts::TriplexFontImage());
        RegisterBGIfont(fonts::SmallFontImage());
        int driver = DETECT;
        int mode = 0;
        InitGraph(driver, mode, "");
    }

    // What a host does when it presents: it takes the changed rectangle and
    // composes the whole frame, cursor included, into its own buffer.
    void Present()
    {
        (void)machine.TakeDirty();
        machine.ComposeScreen(shown, true);
        benchmark::DoNotOptimize(shown.data());
        benchmark::ClobberMemory();
    }
};

Screen& TheScreen()
{
    static Screen screen;
    return screen;
}

// ---------------------------------------------------------------- parts

// The buffers of B1 and B4, each touched once before it is timed.
std::vector<std::uint8_t>& MemsetBuffer(std::size_t bytes)
{
    static std::vector<std::uint8_t> screenBytes(640 * 480, 1);
    static std::vector<std::uint8_t> screenWords(640 * 480 * 4, 1);
    return bytes == screenBytes.size() ? screenBytes : screenWords;
}

[[gnu::noinline]] void LoopMemset(int n, std::vector<std::uint8_t>& buffer)
{
    for (int i = 0; i < n; ++i) {
        std::memset(buffer.data(), i & 0xFF, buffer.size());
        benchmark::DoNotOptimize(buffer.data());
        benchmark::ClobberMemory();
    }
}

[[gnu::noinline]] void LoopP1(int n)
{
    for (int i = 0; i < n; ++i) {
        SetFillStyle(SOLID_FILL, (i & 1) != 0 ? YELLOW : BLUE);
        Bar(0, 0, 639, 479);
    }
}

// The generator of P2's end points.
struct Lcg {
    std::uint32_t s = 1;
    int Next()
    {
        s = s * 1103515245u + 12345u;
        return static_cast<int>((s >> 16) & 0x7FFF);
    }
};

[[gnu::noinline]] void LoopP2(int n)
{
    Lcg lcg;
    for (int i = 0; i < n; ++i) {
        SetColor(1 + i % 15);
        const int x1 = lcg.Next() % 640;
        const int y1 = lcg.Next() % 480;
        const int x2 = lcg.Next() % 640;
        const int y2 = lcg.Next() % 480;
        Line(x1, y1, x2, y2);
    }
}

[[gnu::noinline]] void LoopP3(int n)
{
    for (int i = 0; i < n; ++i) {
        SetWriteMode(XOR_PUT);
        SetLineStyle(DOTTED_LINE, 0, THICK_WIDTH);
        const int d = i % 200;
        Rectangle(100 + d, 100, 300 + d, 300);
        Rectangle(100 + d, 100, 300 + d, 300);
    }
}

[[gnu::noinline]] void LoopP4(int n)
{
    for (int i = 0; i < n; ++i) OutTextXY(10, 10 + (i % 40) * 10, "Type in this Window when focused");
}

[[gnu::noinline]] void LoopP5(int n)
{
    for (int i = 0; i < n; ++i) OutTextXY(28, 28, "Kirra");
}

std::vector<std::uint8_t>& ImageBuffer()
{
    static std::vector<std::uint8_t> buffer(ImageSize(208, 128, 288, 238));
    return buffer;
}

[[gnu::noinline]] void LoopP6(int n)
{
    void* buffer = ImageBuffer().data();
    for (int i = 0; i < n; ++i) {
        GetImage(208, 128, 288, 238, buffer);
        PutImage(208, 128, buffer, COPY_PUT);
    }
}

// The window of P7: outline and fill in one colour.
void FillRect(int x1, int y1, int x2, int y2, int c)
{
    SetFillStyle(SOLID_FILL, c);
    SetColor(c);
    const PointType points[] = {{x1, y1}, {x2, y1}, {x2, y2}, {x1, y2}};
    FillPoly(4, points);
}

void Box(int x, int y)
{
    const int x2 = x + 15;
    const int y2 = y + 19;
    FillRect(x, y, x2, y2, LIGHTGRAY);
    SetColor(BLACK);
    Rectangle(x, y, x2, y2);
    Rectangle(x + 2, y + 2, x2 - 2, y2 - 2);
    SetColor(WHITE);
    Line(x + 1, y + 1, x2 - 1, y + 1);
    SetColor(DARKGRAY);
    Line(x + 1, y2 - 1, x2 - 1, y2 - 1);
    SetColor(WHITE);
    Line(x + 1, y + 1, x + 1, y2 - 1);
    SetColor(DARKGRAY);
    Line(x2 - 1, y + 1, x2 - 1, y2 - 1);
    SetColor(BLACK);
    Line(x, y, x + 2, y + 2);
    Line(x, y2, x + 2, y2 - 2);
    Line(x2, y, x2 - 2, y + 2);
    Line(x2, y2, x2 - 2, y2 - 2);
}

void PaintWindow()
{
    constexpr int X1 = 200;
    constexpr int Y1 = 100;
    constexpr int X2 = 399;
    constexpr int Y2 = 297;
    constexpr int topLeft[9] = {15, 15, 15, 7, 7, 8, 8, 8, 8};
    constexpr int bottomRight[9] = {8, 8, 8, 7, 7, 15, 15, 15, 8};
    FillRect(209, 129, 308, 288, LIGHTGRAY);
    FillRect(225, 109, 374, 128, RED);
    Box(209, 109);
    Box(375, 109);
    for (int k = 0; k < 9; ++k) {
        SetColor(topLeft[k]);
        MoveTo(X1 + k, Y2);
        LineTo(X1 + k, Y1 + k);
        LineTo(X2 - k, Y1 + k);
    }
    for (int k = 0; k < 9; ++k) {
        SetColor(bottomRight[k]);
        MoveTo(X1 + k, Y2 - k);
        LineTo(X2 - k, Y2 - k);
        LineTo(X2 - k, Y1 + k);
    }
    SetColor(DARKGRAY);
    Rectangle(X1, Y1, X2 - 1, Y2 - 1);
    SetColor(BLACK);
    SetTextStyle(SMALL_FONT, HORIZ_DIR, 5);
    OutTextXY(238, 112, "Terminal Session");
}

[[gnu::noinline]] void LoopP7(int n)
{
    for (int i = 0; i < n; ++i) PaintWindow();
}

// The rubber band of a window being moved, as the toolkit's move loop draws
// it on each frame: the settings it saves and changes, the rectangle with
// the mouse cursor hidden, and the settings put back.
void DragFrame(int x1, int y1, int x2, int y2)
{
    LineSettingsType saved{};
    GetLineSettings(saved);
    SetLineStyle(DOTTED_LINE, 0, THICK_WIDTH);
    const int savedColor = GetColor();
    SetColor(WHITE);
    SetWriteMode(XOR_PUT);
    HideMouse();
    Rectangle(x1, y1, x2, y2);
    ShowMouse();
    SetColor(savedColor);
    SetLineStyle(saved.lineStyle, saved.upattern, saved.thickness);
    SetWriteMode(COPY_PUT);
}

// One frame polls, erases the band at the last place and draws it at the
// next.
[[gnu::noinline]] void LoopDrag(int n)
{
    Event event{};
    for (int i = 0; i < n; ++i) {
        PollEvent(event);
        const int from = i % 200;
        const int to = (i + 1) % 200;
        DragFrame(200 + from, 100, 399 + from, 297);
        DragFrame(200 + to, 100, 399 + to, 297);
    }
}

[[gnu::noinline]] void LoopP8(int n)
{
    for (int i = 0; i < n; ++i) {
        SetColor((i & 1) != 0 ? LIGHTRED : WHITE);
        Circle(320, 240, 100);
    }
}

[[gnu::noinline]] void LoopP9(int n)
{
    for (int i = 0; i < n; ++i) {
        SetFillStyle(SOLID_FILL, (i & 1) != 0 ? LIGHTRED : WHITE);
        FillEllipse(320, 240, 100, 50);
    }
}

// The fill of P10 alone, out of line so that it can be counted apart from
// the making ready of its region.
[[gnu::noinline]] void FillP10(int i)
{
    SetFillStyle(SOLID_FILL, (i & 1) != 0 ? LIGHTBLUE : LIGHTRED);
    FloodFill(320, 240, WHITE);
}

[[gnu::noinline]] void LoopP10(int n)
{
    for (int i = 0; i < n; ++i) {
        SetFillStyle(SOLID_FILL, BLACK);
        Bar(219, 139, 421, 341);
        SetColor(WHITE);
        Rectangle(219, 139, 421, 341);
        FillP10(i);
    }
}

[[gnu::noinline]] void LoopP11(int n)
{
    for (int i = 0; i < n; ++i) {
        SetColor(WHITE);
        SetFillStyle(SOLID_FILL, (i & 1) != 0 ? LIGHTRED : WHITE);
        PieSlice(320, 240, 0, 270, 100);
    }
}

// P11 with a fill of its own colour, never the outline's: light red and
// light blue in turn, so that each slice changes all of its pixels.
[[gnu::noinline]] void LoopP11x(int n)
{
    for (int i = 0; i < n; ++i) {
        SetColor(WHITE);
        SetFillStyle(SOLID_FILL, (i & 1) != 0 ? LIGHTRED : LIGHTBLUE);
        PieSlice(320, 240, 0, 270, 100);
    }
}

[[gnu::noinline]] void LoopP12(int n)
{
    for (int i = 0; i < n; ++i) {
        SetVisualPage(i & 1);
        SetActivePage((i + 1) & 1);
    }
}

// ---------------------------------------------------------------- runner

// The settings every part starts from, and a cleared screen.
void StartPart()
{
    SetViewPort(0, 0, 639, 479, true);
    SetWriteMode(COPY_PUT);
    SetLineStyle(SOLID_LINE, 0, NORM_WIDTH);
    SetFillStyle(SOLID_FILL, WHITE);
    SetTextStyle(DEFAULT_FONT, HORIZ_DIR, 1);
    SetTextJustify(LEFT_TEXT, TOP_TEXT);
    SetColor(WHITE);
    ClearDevice();
}

void KirraTextStyle()
{
    SetColor(LIGHTRED);
    SetTextStyle(TRIPLEX_FONT, HORIZ_DIR, 1);
    SetUserCharSize(6, 1, 14, 1);
}

using Clock = std::chrono::steady_clock;

double B1NanosPerOp();

// Runs n operations of a part once per benchmark iteration and reports them.
template <class Setup, class Loop>
void RunPart(benchmark::State& state, int n, Setup setup, Loop loop)
{
    Screen& screen = TheScreen();
    const double b1 = B1NanosPerOp();
    double nanos = 0;
    for (auto _ : state) {
        StartPart();
        setup();
        screen.Present();
        const Clock::time_point start = Clock::now();
        loop(n);
        screen.Present();
        const std::chrono::duration<double> elapsed = Clock::now() - start;
        state.SetIterationTime(elapsed.count());
        nanos = elapsed.count() * 1e9 / n;
    }
    state.counters["n"] = n;
    state.counters["ns_per_op"] = nanos;
    state.counters["x_B1"] = nanos / b1;
}

constexpr int memsetOps = 1000;

double MeasureMemset(std::size_t bytes)
{
    std::vector<std::uint8_t>& buffer = MemsetBuffer(bytes);
    const Clock::time_point start = Clock::now();
    LoopMemset(memsetOps, buffer);
    const std::chrono::duration<double> elapsed = Clock::now() - start;
    return elapsed.count() * 1e9 / memsetOps;
}

// B1 of this run: measured by the B1 part, or here when that part is
// filtered out.
double b1Nanos = 0;

double B1NanosPerOp()
{
    if (b1Nanos == 0) b1Nanos = MeasureMemset(640 * 480);
    return b1Nanos;
}

void B1(benchmark::State& state)
{
    for (auto _ : state) {
        b1Nanos = MeasureMemset(640 * 480);
        state.SetIterationTime(b1Nanos * memsetOps / 1e9);
    }
    state.counters["n"] = memsetOps;
    state.counters["ns_per_op"] = b1Nanos;
    state.counters["x_B1"] = 1.0;
}

void B4(benchmark::State& state)
{
    const double b1 = B1NanosPerOp();
    double nanos = 0;
    for (auto _ : state) {
        nanos = MeasureMemset(640 * 480 * 4);
        state.SetIterationTime(nanos * memsetOps / 1e9);
    }
    state.counters["n"] = memsetOps;
    state.counters["ns_per_op"] = nanos;
    state.counters["x_B1"] = nanos / b1;
}

void P1(benchmark::State& state) { RunPart(state, 1000, [] {}, LoopP1); }
void P2(benchmark::State& state) { RunPart(state, 100000, [] {}, LoopP2); }

void P3(benchmark::State& state)
{
    RunPart(state, 10000, [] {}, [](int n) {
        LoopP3(n);
        SetWriteMode(COPY_PUT);
        SetLineStyle(SOLID_LINE, 0, NORM_WIDTH);
    });
}

void P4(benchmark::State& state)
{
    RunPart(state, 10000, [] { SetTextStyle(SMALL_FONT, HORIZ_DIR, 5); }, LoopP4);
}

// P4's text in the default font, the 8 x 8 bitmap at size 1: a store per
// lit row of a glyph, where P4 plots strokes.
void P4b(benchmark::State& state)
{
    RunPart(state, 10000, [] { SetTextStyle(DEFAULT_FONT, HORIZ_DIR, 1); }, LoopP4);
}

void P5(benchmark::State& state) { RunPart(state, 1000, KirraTextStyle, LoopP5); }

void P6(benchmark::State& state)
{
    RunPart(state, 10000,
            [] {
                PaintWindow();
                KirraTextStyle();
                OutTextXY(28, 28, "Kirra");
                (void)ImageBuffer();
            },
            LoopP6);
}

void P7(benchmark::State& state) { RunPart(state, 10000, [] {}, LoopP7); }

void Drag(benchmark::State& state)
{
    RunPart(state, 10000,
            [] {
                InitGraphicsMouse(moveCursor, 7, 7);
                ShowMouse();
                DragFrame(200, 100, 399, 297);
            },
            [](int n) {
                LoopDrag(n);
                HideMouse();
            });
}

void P8(benchmark::State& state) { RunPart(state, 1000, [] {}, LoopP8); }
void P9(benchmark::State& state) { RunPart(state, 1000, [] {}, LoopP9); }
void P10(benchmark::State& state) { RunPart(state, 1000, [] {}, LoopP10); }
void P11(benchmark::State& state) { RunPart(state, 1000, [] {}, LoopP11); }
void P11x(benchmark::State& state) { RunPart(state, 1000, [] {}, LoopP11x); }

// Page flips need a mode of two pages: 640 x 350, the 640 x 480 screen's top
// rows; VGAHI's single page would ignore the calls.
void P12(benchmark::State& state)
{
    RunPart(state, 1000, [] { SetGraphMode(VGAMED); }, [](int n) {
        LoopP12(n);
        SetGraphMode(VGAHI);
    });
}

// In the order of the workload, B1 first so that every ratio uses it.
BENCHMARK(B1)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(B4)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(P1)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(P2)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(P3)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(P4)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(P4b)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(P5)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(P6)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(P7)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(Drag)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(P8)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(P9)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(P10)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(P11)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(P11x)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(P12)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace workload

}  // namespace kirra

BENCHMARK_MAIN();
