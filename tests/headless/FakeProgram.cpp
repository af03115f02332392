/*
 * Drives the emulated mouse and keyboard through interrupts 33h and 16h, as a DOS program would.
 * The installed handler stores the latest mouse event in one variable shared by the whole process,
 * and each poll copies it into an observation. InstallMouse has to run before mouse events can be
 * seen.
 */
#include "tests/headless/FakeProgram.h"

#include "platform/Interrupts.h"
#include "platform/console/Console.h"

namespace kirra {

namespace headless_tests {

namespace {

// The handler runs at "interrupt time" and may only store; a plain function
// has nowhere else to keep it.
struct HandlerState {
    int condition = 0;
    int x = 0;
    int y = 0;
};
HandlerState handlerState;

void MouseHandler(const pc::Registers& regs)
{
    handlerState = {regs.ax, regs.cx, regs.dx};
}

}  // namespace

void FakeProgram::InstallMouse()
{
    // Clears what an earlier run in the same process left behind.
    handlerState = {};
    pc::Registers reset;
    reset.ax = 0;
    pc::Intr(0x33, reset);
    pc::Registers install;
    install.ax = 0x0C;
    // Function 0Ch takes a mask of events; 31 sets bits 0 to 4, which are movement and the press
    // and release of the left and right buttons.
    install.cx = 31;
    install.farCode = MouseHandler;
    pc::Intr(0x33, install);
}

pc::Registers FakeProgram::Bios(std::uint16_t ax)
{
    pc::Registers regs;
    regs.ax = ax;
    pc::Intr(0x16, regs);
    return regs;
}

Observation FakeProgram::PollOnce(bool readKey)
{
    // The mouse state is copied before KeyPressed, the point where the host delivers input, so an
    // event delivered by this poll appears in the next observation.
    Observation seenNow{0, handlerState.condition, handlerState.x, handlerState.y, -1, -1};
    const bool waiting = pc::KeyPressed();
    seenNow.poll = host_.Polls();
    // Function 10h waits for a key when there is none, so it is called only after KeyPressed
    // reported one.
    if (waiting && readKey) seenNow.key = Bios(0x1000).ax;
    seenNow.flags = Bios(0x0200).ax & 0xFF;
    return seenNow;
}

void FakeProgram::PollForever()
{
    while (true) seen.push_back(PollOnce());
}

}  // namespace headless_tests

}  // namespace kirra
