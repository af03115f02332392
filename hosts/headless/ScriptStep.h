#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/keyboard/BiosKeyboard.h"
#include "platform/mouse/MouseDriver.h"

namespace kirra {

namespace hosts {

// One paced step of a script. A script line becomes one step, or several for
// the lines that stand for a sequence (click, drag, type); each step waits
// until the program has dealt with the one before it.
struct ScriptStep {
    enum class Kind {
        move,        // the pointer moves to (x, y)
        button,      // a button goes down or up, after a move to (x, y) if hasPosition
        key,         // one keystroke with its shift flags held
        wait,        // ms milliseconds of virtual time pass
        screenshot,  // a PNG of the screen now
        dump,        // the state as JSON now
    };

    Kind kind = Kind::wait;
    int line = 0;  // the source line it came from, for messages

    // move and button.
    int x = 0;
    int y = 0;
    bool hasPosition = false;
    pc::MouseButton button = pc::MouseButton::left;
    bool down = false;

    // key. An empty stroke is a combination the BIOS ignores: the modifiers
    // are held for one poll and nothing reaches the buffer.
    std::optional<pc::Keystroke> stroke;
    std::uint8_t shiftFlags = 0;

    // wait.
    unsigned ms = 0;

    // screenshot and dump.
    std::string path;
    bool withCursor = true;
};

}  // namespace hosts

}  // namespace kirra
