// Part R of the graphics workload: the SDL host's present. A full frame
// present converts and sends all 640 x 480 pixels; a cursor move, what the
// moved 16 x 16 cursor changed. Both go through the host's own presenter on
// SDL's dummy video driver, chosen here for the benchmark alone, so that the
// count is the host's and not a window system's. Each runs 1000 iterations;
// under valgrind --tool=callgrind the instructions of one present are the
// total over the loop divided by 1000.

#include <cstdlib>

#include <SDL.h>
#include <benchmark/benchmark.h>

#include "hosts/headless/HeadlessHost.h"
#include "hosts/sdl/ScreenPresenter.h"
#include "platform/Machine.h"
#include "platform/Registers.h"
#include "platform/Interrupts.h"
#include "platform/graph/Graph.h"
#include "platform/graph/LinkedDriver.h"
#include "platform/mouse/MouseDriver.h"

namespace kirra {

namespace {

// A machine in graphics mode with the mouse cursor shown, and a window on
// SDL's dummy driver presenting it.
struct PresentedScreen {
    hosts::HeadlessHost host;
    pc::Machine machine{host};
    SDL_Window* window = nullptr;
    hosts::ScreenPresenter presenter;

    PresentedScreen()
    {
        graph::RegisterBGIdriver(graph::EgaVgaDriverImage());
        int driver = graph::DETECT;
        int mode = 0;
        graph::InitGraph(driver, mode, "");
        // Something on the screen besides black: half of it in white.
        graph::SetFillStyle(graph::SOLID_FILL, graph::WHITE);
        graph::Bar(0, 0, 319, 479);
        pc::Registers regs{};
        regs.ax = 1;
        pc::Intr(0x33, regs);
        machine.mouse().PointerMoved(320, 240);

        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) std::abort();
        window = SDL_CreateWindow("present", 0, 0, 640, 480, 0);
        if (window == nullptr || !presenter.Open(window)) std::abort();
        presenter.Present(machine, machine.TakeDirty());
    }
    ~PresentedScreen()
    {
        presenter.Close();
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    PresentedScreen(const PresentedScreen&) = delete;
    PresentedScreen& operator=(const PresentedScreen&) = delete;
};

PresentedScreen& Screen()
{
    static PresentedScreen screen;
    return screen;
}

// Outside the measured function, so that starting SDL is not counted.
void StartScreen(const benchmark::State&)
{
    Screen();
}

const char* PathName(hosts::ScreenPresenter::Path path)
{
    return path == hosts::ScreenPresenter::Path::windowSurface ? "window surface" : "renderer";
}

void R_PresentFullFrame(benchmark::State& state)
{
    PresentedScreen& screen = Screen();
    state.SetLabel(PathName(screen.presenter.path()));
    const pc::DirtyRect whole{0, 0, 639, 479};
    for (auto _ : state) {
        screen.presenter.Invalidate();
        benchmark::DoNotOptimize(screen.presenter.Present(screen.machine, whole));
    }
}
BENCHMARK(R_PresentFullFrame)->Setup(StartScreen)->Iterations(1000);

void R_PresentCursorMove(benchmark::State& state)
{
    PresentedScreen& screen = Screen();
    state.SetLabel(PathName(screen.presenter.path()));
    int step = 0;
    for (auto _ : state) {
        // Back and forth across the edge of the white half, so that every
        // move changes what the cursor covers.
        screen.machine.mouse().PointerMoved(310 + step % 20, 240);
        ++step;
        benchmark::DoNotOptimize(screen.presenter.Present(screen.machine, screen.machine.TakeDirty()));
    }
}
BENCHMARK(R_PresentCursorMove)->Setup(StartScreen)->Iterations(1000);

}  // namespace

}  // namespace kirra
