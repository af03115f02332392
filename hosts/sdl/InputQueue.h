#pragma once

#include <deque>
#include <vector>

#include "hosts/sdl/PendingInput.h"

namespace kirra {

namespace pc { class Machine; }

namespace hosts {

// Hands queued input to the emulated devices one poll at a time. A poll
// takes every keystroke and movement up to and including the first button
// change, and stops there: the program's handler keeps only the last mouse
// condition, so a second change in the same poll would hide the first.
class InputQueue {
public:
    void Push(PendingInput input);

    // Forgets movements not yet delivered (the program has just put the
    // pointer somewhere else); presses, releases and keys stay.
    void DropMoves();

    [[nodiscard]] bool Empty() const { return pending_.empty(); }

    // Delivers one poll's worth of input to `machine`'s devices and returns
    // what took effect, in order: a delivered move carries the position the
    // driver holds afterwards, a keystroke refused by a full BIOS buffer is
    // left out.
    std::vector<PendingInput> Deliver(pc::Machine& machine);

private:
    std::deque<PendingInput> pending_;
};

}  // namespace hosts

}  // namespace kirra
