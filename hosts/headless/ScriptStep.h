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
    // What the step does.
    enum class Kind {
        move,        // the pointer moves to (x, y)
        button,      // a button goes down or up, after a move to (x, y) if hasPosition
        key,         // one keystroke with its shift flags held
        wait,        // ms milliseconds of virtual time pass
        screenshot,  // a PNG of the screen now
        dump,        // the state as JSON now
        clipboard,   // the real computer's clipboard holds `text` from now on
        wheel,       // the wheel turns, after a move to (x, y) if hasPosition
    };

    Kind kind = Kind::wait;  // what the step does
    int line = 0;  // the source line it came from, for messages

    // move and button.

    int x = 0;  // the point, in pixels
    int y = 0;  // the point's row
    bool hasPosition = false;  // button, wheel: a move to (x, y) comes first
    pc::MouseButton button = pc::MouseButton::left;  // button: which one
    bool down = false;  // button: pressed rather than released

    // key. An empty stroke is a combination the BIOS ignores: the modifiers
    // are held for one poll and nothing reaches the buffer.

    std::optional<pc::Keystroke> stroke;  // the keystroke, if the BIOS makes one
    std::uint8_t shiftFlags = 0;          // the shift flags held with it

    // wheel.

    int notches = 0;  // positive towards the user (scrolling down)

    // clipboard: UTF-8, as the real computer holds it.

    std::string text;  // the clipboard's new text

    // wait.

    unsigned ms = 0;  // the milliseconds that pass

    // screenshot and dump.

    std::string path;  // the file to write
    bool withCursor = true;  // screenshot: the pointer is in the picture
};

}  // namespace hosts

}  // namespace kirra
