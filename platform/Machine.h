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
class BiosClock;

// Thrown by Halt to end the program under way when the host gave no exit
// path; Machine::Run catches it, so a test's own runner is never ended.
struct ProgramExit {
    int code;  // the exit code given to Halt
};

// One emulated PC: its graphics adapter with the BGI library, mouse driver,
// BIOS keyboard, clock, console and heap, run by one host. The free functions of
// the platform (graph::*, pc::Intr, pc::KeyPressed, ...) act on the current
// machine, which is the one most recently constructed and still alive.
class Machine {
public:
    // A machine run by host, made the current one.
    explicit Machine(Host& host);
    // Ends the machine; the one current before it is current again.
    ~Machine();
    // A machine is one PC; it is never copied.
    Machine(const Machine&) = delete;
    // A machine is one PC; it is never copied.
    Machine& operator=(const Machine&) = delete;

    // The current machine, the one the free functions act on; inline, for
    // every graphics call goes through it.
    static Machine& Current() { return *current_; }
    // Whether there is a current machine.
    static bool HasCurrent() { return current_ != nullptr; }

    // The host that runs the machine.
    Host& host() { return host_; }
    // The graphics adapter with its BGI library.
    graph::Graphics& graphics() { return *graphics_; }
    // The INT 33h mouse driver.
    MouseDriver& mouse() { return *mouse_; }
    // The INT 16h BIOS keyboard.
    BiosKeyboard& keyboard() { return *keyboard_; }
    // The console services: tone, delay, text screen.
    Console& console() { return *console_; }
    // The heap that windows live on.
    Heap& heap() { return *heap_; }
    // The INT 1Ah clock: time of day and date.
    BiosClock& clock() { return *clock_; }

    // Runs `program` as the machine's program: returns its exit code, 0 when
    // it returns normally, the code given to Halt otherwise. Afterwards the
    // mouse driver is reset so that no handler of the ended program is
    // called, and the host is told that the program ended.
    int Run(const std::function<void()>& program);

    // The way out for a host whose program cannot unwind to Run (in the
    // browser a program that sleeps cannot be inside a try block): a
    // function that ends the whole program and never returns.
    using ExitPath = void (*)(int code);
    // Gives the machine an exit path (nullptr for none).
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
    // Counts r as changed for the next TakeDirty.
    void MarkDirty(const DirtyRect& r);

    // The state dump: the machine's own parts ("mouse", "beeps") and whatever
    // the program's providers add ("windows", ...). Providers are called in
    // the order they were added and may add or extend members.
    using StateProvider = std::function<void(nlohmann::json&)>;
    // Adds a provider to the state dump.
    void AddStateProvider(StateProvider provider);
    // The state dump now.
    nlohmann::json Dump();

    // What follows the program's end, however it ended: called by Run and
    // by the exit path, and by a program that ends its use of the machine
    // without returning from a function Run called (a classic BGI program's
    // closegraph).
    void Finish(int code);

private:
    // The machine most recently constructed and still alive, or null.
    static inline Machine* current_ = nullptr;

    Host& host_;
    ExitPath exitPath_ = nullptr;
    Machine* previous_;
    std::unique_ptr<graph::Graphics> graphics_;
    std::unique_ptr<MouseDriver> mouse_;
    std::unique_ptr<BiosKeyboard> keyboard_;
    std::unique_ptr<Console> console_;
    std::unique_ptr<Heap> heap_;
    std::unique_ptr<BiosClock> clock_;
    std::vector<StateProvider> providers_;
    DirtyRect dirty_;
};

}  // namespace pc

}  // namespace kirra
