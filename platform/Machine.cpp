/*
 * Builds an emulated PC from its parts, makes it the current machine, runs a program on it and
 * tells the host when the program ends. A program ends by returning, by the ProgramExit that Halt
 * throws, or through the exit path, and these three lead to Finish. The changed area of the screen
 * is gathered from two places, the graphics adapter and the machine's own record. Intr and
 * GetIntVec choose the current machine's device by vector number.
 */
#include "platform/Machine.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include <nlohmann/json.hpp>

#include "platform/Host.h"
#include "platform/Interrupts.h"
#include "platform/Palette.h"
#include "platform/clock/BiosClock.h"
#include "platform/console/Console.h"
#include "platform/graph/Graphics.h"
#include "platform/heap/Heap.h"
#include "platform/keyboard/BiosKeyboard.h"
#include "platform/mouse/MouseDriver.h"

namespace kirra {

namespace pc {

Machine::Machine(Host& host) : host_(host), previous_(current_)
{
    current_ = this;
    // The host is attached before the parts exist, so Attach must not reach for graphics(),
    // mouse() and the like. The clock asks the host for its boot moment while it is being built,
    // so the host has to be ready by then.
    host_.Attach(*this);
    graphics_ = std::make_unique<graph::Graphics>(*this);
    mouse_ = std::make_unique<MouseDriver>(*this);
    keyboard_ = std::make_unique<BiosKeyboard>(*this);
    console_ = std::make_unique<Console>(*this);
    heap_ = std::make_unique<Heap>();
    clock_ = std::make_unique<BiosClock>(*this);
}

Machine::~Machine()
{
    // Machines must end in the reverse order of their making, or previous_ could name one that is
    // already gone.
    current_ = previous_;
}

int Machine::Run(const std::function<void()>& program)
{
    int code = 0;
    try {
        program();
    } catch (const ProgramExit& exit) {
        code = exit.code;
    }
    Finish(code);
    return code;
}

void Machine::TakeExitPath(int code)
{
    if (exitPath_ == nullptr) return;
    Finish(code);
    exitPath_(code);
    // Reached only if the exit path returns; without it Halt would go on to throw ProgramExit.
    std::abort();
}

void Machine::Finish(int code)
{
    std::fflush(stdout);
    // The host sees the screen and the pointer as the program left them;
    // then the ended program's handler is withdrawn, never to be called again.
    host_.Ended(code);
    mouse_->Reset();
}

void Machine::ComposeScreen(std::span<std::uint8_t> out, bool withCursor)
{
    const auto frame = graphics_->Framebuffer();
    // The cursor goes onto this copy, not into the adapter's framebuffer. `out` must be at least
    // as large as the framebuffer.
    std::copy(frame.begin(), frame.end(), out.begin());
    if (withCursor) mouse_->DrawCursor(out);
}

DirtyRect Machine::TakeDirty()
{
    DirtyRect r = dirty_;
    r.Add(graphics_->TakeDirty());
    dirty_ = DirtyRect{};
    return r;
}

void Machine::MarkDirty(const DirtyRect& r)
{
    dirty_.Add(r);
}

void Machine::AddStateProvider(StateProvider provider)
{
    providers_.push_back(std::move(provider));
}

nlohmann::json Machine::Dump()
{
    nlohmann::json state = nlohmann::json::object();
    state["mouse"] = {{"x", mouse_->X()}, {"y", mouse_->Y()}, {"shown", mouse_->Shown()},
                      {"cursor", "other"}};
    state["beeps"] = console_->ToneCount();
    graphics_->Describe(state["graphics"]);
    // Providers run last, so they find the machine's own members in place and can extend them.
    for (const auto& provider : providers_) provider(state);
    return state;
}

void Intr(std::uint8_t vector, Registers& regs)
{
    Machine& machine = Machine::Current();
    switch (vector) {
    case 0x33:
        if (machine.mouse().Installed()) machine.mouse().Interrupt(regs);
        break;
    case 0x16:
        machine.keyboard().Interrupt(regs);
        break;
    case 0x1A:
        machine.clock().Interrupt(regs);
        break;
    default:
        break;
    }
}

FarAddress GetIntVec(std::uint8_t vector)
{
    Machine& machine = Machine::Current();
    // Where a driver is resident its vector points into it; the addresses
    // are those a DOS machine of the time would show.
    if (vector == 0x33 && machine.mouse().Installed()) return FarAddress{0xC800, 0x0010};
    if (vector == 0x16) return FarAddress{0xF000, 0xE82E};
    if (vector == 0x1A) return FarAddress{0xF000, 0xFE6E};
    return FarAddress{};
}

}  // namespace pc

}  // namespace kirra
