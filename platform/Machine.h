#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/DirtyRect.h"

namespace kirra {

namespace graph { class Graphics; }

namespace pc {

class Host;
class MouseDriver;
class BiosKeyboard;
class Console;
class Heap;

// Thrown by Halt to end the program under way when the host gave no exit
// path; Machine::Run catches it, so a test's own runner is never ended.
struct ProgramExit {
    int code;
};

// One emulated PC: its graphics adapter with the BGI library, mouse driver,
// BIOS keyboard, console and heap, run by one host. The free functions of
// the platform (graph::*, pc::Intr, pc::KeyPressed, ...) act on the current
// machine, which is the one most recently constructed and still alive.
class Machine {
public:
    explicit Machine(Host& host);
    ~Machine();
    Machine(const Machine&) = delete;
    Machine& operator=(const Machine&) = delete;

    static Machine& Current();
    static bool HasCurrent();

    Host& host() { return host_; }
    graph::Graphics& graphics() { return *graphics_; }
    MouseDriver& mouse() { return *mouse_; }
    BiosKeyboard& keyboard() { return *keyboard_; }
    Console& console() { return *console_; }
    Heap& heap() { return *heap_; }

    // Runs `program` as the machine's program: returns its exit code, 0 when
    // it returns normally, the code given to Halt otherwise. Afterwards the
    // mouse driver is reset so that no handler of the ended program is
    // called, and the host is told that the program ended.
    int Run(const std::function<void()>& program);

    // The way out for a host whose program cannot unwind to Run (in the
    // browser a program that sleeps cannot be inside a try block): a
    // function that ends the whole program and never returns.
    using ExitPath = void (*)(int code);
    void SetExitPath(ExitPath path) { exitPath_ = path; }

    // Called by Halt. With an exit path it ends the run as Run does after
    // the program, then takes that path and never returns; without one it
    // returns at once and Halt unwinds to Run.
    void TakeExitPath(int code);

    // The screen as the user sees it: the framebuffer with the mouse cursor
    // drawn over it when `withCursor` and the cursor is shown. `out` holds
    // screenWidth * screenHeight colour indices, row by row.
    void ComposeScreen(std::span<std::uint8_t> out, bool withCursor);

    // What changed on the screen (framebuffer or cursor) since the last call.
    DirtyRect TakeDirty();
    void MarkDirty(const DirtyRect& r);

    // The state dump: the machine's own parts ("mouse", "beeps") and whatever
    // the program's providers add ("windows", ...). Providers are called in
    // the order they were added and may add or extend members.
    using StateProvider = std::function<void(nlohmann::json&)>;
    void AddStateProvider(StateProvider provider);
    nlohmann::json Dump();

    // What follows the program's end, however it ended: called by Run and
    // by the exit path, and by a program that ends its use of the machine
    // without returning from a function Run called (a classic BGI program's
    // closegraph).
    void Finish(int code);

private:

    Host& host_;
    ExitPath exitPath_ = nullptr;
    Machine* previous_;
    std::unique_ptr<graph::Graphics> graphics_;
    std::unique_ptr<MouseDriver> mouse_;
    std::unique_ptr<BiosKeyboard> keyboard_;
    std::unique_ptr<Console> console_;
    std::unique_ptr<Heap> heap_;
    std::vector<StateProvider> providers_;
    DirtyRect dirty_;
};

}  // namespace pc

}  // namespace kirra
