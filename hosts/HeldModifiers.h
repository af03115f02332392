#pragma once

namespace kirra {

namespace hosts {

// What a host sees held with a key, in its own terms turned into these: the
// Shift, Ctrl and Alt keys and the state of the two locks that change what a
// key gives.
struct HeldModifiers {
    bool leftShift = false;
    bool rightShift = false;
    bool ctrl = false;
    bool alt = false;
    bool capsLock = false;
    bool numLock = false;

    [[nodiscard]] bool Shift() const { return leftShift || rightShift; }
};

}  // namespace hosts

}  // namespace kirra
