// How the window manager's work grows with the number of windows on the
// screen. For N windows (a cascade over the middle of the screen, the
// desktop below them), each benchmark does one kind of operation many times:
//   Insert  inserting the N windows (per window)
//   Corner  the repaint of a corner that only the desktop reaches
//   Full    the repaint of the whole screen
//   Raise   a click on the lowest window, which brings it to the top
//   Switch  what Shift+Tab does: the next window down drawn and brought up
// Every operation is a function of its own, kept out of line, so that
// callgrind can count it alone (bench/manager/count-scaling):
//   valgrind --tool=callgrind --toggle-collect='kirra::scaling::Counted*'
//       build/bench/manager/kirra_scaling_bench --benchmark_filter='^Corner/299/'

#include <benchmark/benchmark.h>

#include <memory>
#include <optional>

#include "hosts/DisplayOnlyHost.h"
#include "manager/LinkedGraphics.h"
#include "manager/WindowManager.h"
#include "platform/Machine.h"
#include "window/Window.h"

namespace kirra {

namespace scaling {

// Each measured operation is repeated this many times per run.
constexpr int repeats = 100;
// Only the desktop reaches this corner: every window starts to its right.
constexpr Rect emptyCorner{0, 0, 39, 29};

struct Screen {
    hosts::DisplayOnlyHost host{hosts::DisplayOnlyHost::Mouse::present};
    pc::Machine machine{host};
    std::optional<WindowManager> manager;

    Screen() { RegisterLinkedGraphics(); }

    // A fresh manager (its desktop only).
    WindowManager& Fresh()
    {
        manager.reset();
        manager.emplace();
        return *manager;
    }
};

Screen& TheScreen()
{
    static Screen screen;
    return screen;
}

// Window k of the cascade, one pixel right and down of the one before, so
// that each shows its own left column.
std::unique_ptr<Window> CascadeWindow(int k)
{
    const auto x = static_cast<std::int16_t>(60 + k);
    const auto y = static_cast<std::int16_t>(40 + k);
    return std::unique_ptr<Window>(
        new Window(x, y, static_cast<std::int16_t>(x + 199), static_cast<std::int16_t>(y + 139), 3, "Window"));
}

[[gnu::noinline]] void InsertCascade(WindowManager& manager, int n)
{
    for (int k = 1; k <= n; ++k) manager.Insert(CascadeWindow(k));
}

[[gnu::noinline]] void CountedInsert(WindowManager& manager, int n)
{
    InsertCascade(manager, n);
}

// The screen the other operations start from, made outside what is counted.
WindowManager& WithWindows(int n)
{
    WindowManager& manager = TheScreen().Fresh();
    InsertCascade(manager, n);
    return manager;
}

[[gnu::noinline]] void CountedRepaint(WindowManager& manager, const Rect& r)
{
    manager.Repaint(r);
}

[[gnu::noinline]] void CountedClick(WindowManager& manager, const Point& where)
{
    manager.SelectAt(where);
}

// The switching key's work, as the main loop does it: the top's title
// drawn inactive, the window the cursor comes to (it walks down the stack and
// wraps round below the top) drawn and brought to the top.
[[gnu::noinline]] void CountedSwitch(WindowManager& manager, std::int16_t& switchIndex)
{
    const auto top = manager.windowCount;
    const auto lowest = static_cast<std::int16_t>(top - 1);
    manager.windows[top]->DrawTitle(false);
    --switchIndex;
    if (switchIndex < 1) switchIndex = lowest;
    manager.windows[static_cast<std::size_t>(switchIndex)]->Draw();
    manager.BringToTop(switchIndex);
}

// Puts the top window back at the bottom of the windows, above the
// desktop, without drawing: the order the next click starts from.
void SendTopToBottom(WindowManager& manager)
{
    for (std::uint16_t i = manager.windowCount; i > 2; --i) std::swap(manager.windows[i], manager.windows[i - 1]);
}

int Windows(const benchmark::State& state)
{
    return static_cast<int>(state.range(0));
}

void Report(benchmark::State& state, int operations)
{
    state.counters["windows"] = static_cast<double>(Windows(state));
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * operations);
}

void Insert(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        WindowManager& manager = TheScreen().Fresh();
        state.ResumeTiming();
        CountedInsert(manager, Windows(state));
    }
    Report(state, Windows(state));
}

void Corner(benchmark::State& state)
{
    WindowManager& manager = WithWindows(Windows(state));
    for (auto _ : state)
        for (int i = 0; i < repeats; ++i) CountedRepaint(manager, emptyCorner);
    Report(state, repeats);
}

void Full(benchmark::State& state)
{
    WindowManager& manager = WithWindows(Windows(state));
    for (auto _ : state)
        for (int i = 0; i < repeats; ++i) CountedRepaint(manager, manager.screenRect);
    Report(state, repeats);
}

void Raise(benchmark::State& state)
{
    WindowManager& manager = WithWindows(Windows(state));
    for (auto _ : state) {
        for (int i = 0; i < repeats; ++i) {
            // The lowest window's own left column, which no other covers.
            const Rect& lowest = manager.windows[2]->bounds;
            CountedClick(manager, Point{lowest.x1, static_cast<std::int16_t>(lowest.y1 + 70)});
            if (manager.windowCount > 2) SendTopToBottom(manager);
        }
    }
    Report(state, repeats);
}

void Switch(benchmark::State& state)
{
    WindowManager& manager = WithWindows(Windows(state));
    auto switchIndex = static_cast<std::int16_t>(manager.windowCount);
    for (auto _ : state)
        for (int i = 0; i < repeats; ++i) CountedSwitch(manager, switchIndex);
    Report(state, repeats);
}

// One iteration each, so that a count under callgrind is repeats (or N for
// Insert) operations.
BENCHMARK(Insert)->Arg(1)->Arg(10)->Arg(100)->Arg(299)->Iterations(1);
BENCHMARK(Corner)->Arg(1)->Arg(10)->Arg(100)->Arg(299)->Iterations(1);
BENCHMARK(Full)->Arg(1)->Arg(10)->Arg(100)->Arg(299)->Iterations(1);
// A raise and a switch need a window below the top one.
BENCHMARK(Raise)->Arg(2)->Arg(10)->Arg(100)->Arg(299)->Iterations(1);
BENCHMARK(Switch)->Arg(2)->Arg(10)->Arg(100)->Arg(299)->Iterations(1);

}  // namespace scaling

}  // namespace kirra

BENCHMARK_MAIN();
