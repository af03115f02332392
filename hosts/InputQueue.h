#pragma once

#include <cstdint>
#include <deque>
#include <string_view>
#include <vector>

#include "hosts/HeldModifiers.h"
#include "hosts/PendingInput.h"

namespace kirra {

namespace pc { class Machine; }

namespace hosts {

// Hands queued input to the emulated devices one poll at a time. A poll
// takes every keystroke and movement up to and including the first button
// change, and stops there: the program's handler keeps only the last mouse
// condition, so a second change in the same poll would hide the first. For
// the same reason a movement to somewhere else just before a button change
// is a poll of its own, the change coming with the next one. A
// change of the shift flags waits until the keys before it have been read
// (at most maxHeldPolls polls), since the program reads a key's modifiers
// from the flags as it takes the key.
class InputQueue {
public:
    static constexpr unsigned maxHeldPolls = 100;

    void Push(PendingInput input);

    // The key named `keyName` in the BIOS table, struck with `held`: its
    // keystroke and the chord a recording writes. A combination for which the
    // BIOS stores nothing queues nothing.
    void PushKey(std::string_view keyName, const HeldModifiers& held);

    // The shift flags that `held` gives, queued only where they differ from
    // the last ones queued.
    void PushShiftFlags(const HeldModifiers& held);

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
    unsigned heldPolls_ = 0;  // polls the front shift-flag change has waited
    std::uint8_t queuedShiftFlags_ = 0;
};

}  // namespace hosts

}  // namespace kirra
