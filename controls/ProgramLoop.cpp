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
    if (registered != nullptr) return registered->PollModal(event);
    return PollEvent(event);
}

}  // namespace kirra
