/*
 * Keeps the registered main loop where controls can reach it, and delivers its due ticks before an
 * event is polled.
 */
#include "controls/ProgramLoop.h"

#include "input/Input.h"

namespace kirra {

namespace {
ProgramLoop* registered = nullptr;
}

ProgramLoop* ProgramLoop::Current() { return registered; }

void ProgramLoop::Register(ProgramLoop* loop) { registered = loop; }

bool ProgramLoop::Poll(Event& event)
{
    if (registered != nullptr) registered->DeliverDueTicks();
    return PollEvent(event);
}

}  // namespace kirra
