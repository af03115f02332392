#pragma once

namespace kirra {

namespace hosts {

// What a host sees held with a key, in its own terms turned into these: the
// Shift, Ctrl and Alt keys and the state of the two locks that change what a
// key gives.
struct HeldModifiers {
    bool leftShift = false;  // the left Shift key is held
    bool rightShift = false;  // the right Shift key is held
    bool ctrl = false;  // a Ctrl key is held
    bool alt = false;  // an Alt key is held
    bool capsLock = false;  // Caps Lock is on
    bool numLock = false;  // Num Lock is on

    // Either Shift key is held.
    [[nodiscard]] bool Shift() const { return leftShift || rightShift; }
};

}  // namespace hosts

}  // namespace kirra
