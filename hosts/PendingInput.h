#pragma once

#include <cstdint>
#include <string>
#include <variant>

#include "platform/keyboard/BiosKeyboard.h"
#include "platform/mouse/MouseDriver.h"

namespace kirra {

namespace hosts {

// What the real devices did, waiting for the program's next poll. The items
// keep the order in which the user made them, so that a press lands where
// the pointer was at that moment.
struct PointerMove {
    int x;  // screen pixels: queued as the pointer was, delivered as the driver clamped it
    int y;
};

struct ButtonChange {
    pc::MouseButton button;
    bool down;
};

struct TypedKey {
    pc::Keystroke stroke;
    std::string chord;  // as a script writes it, e.g. "shift+tab"
};

struct ShiftFlagsChange {
    std::uint8_t flags;
};

struct WheelTurn {
    int notches;  // positive towards the user, as the driver counts them
};

using PendingInput = std::variant<PointerMove, ButtonChange, TypedKey, ShiftFlagsChange, WheelTurn>;

}  // namespace hosts

}  // namespace kirra
