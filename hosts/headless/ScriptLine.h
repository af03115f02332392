#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "hosts/headless/ScriptStep.h"
#include "platform/keyboard/BiosKeyboard.h"
#include "platform/mouse/MouseDriver.h"

namespace kirra {

namespace hosts {

// One checked script line, kept as written: the lines that stand for a
// sequence (click, drag, type) hold what the sequence is made from, and give
// their steps one at a time as they are paced. A line costs the same whatever
// number of steps it stands for, so a short script cannot ask for a huge
// amount of memory.
struct ScriptLine {
    // What the line does.
    enum class Kind {
        move,        // the pointer to (x1, y1)
        button,      // a button down or up, after a move to (x1, y1) if hasPosition
        click,       // left down at (x1, y1), then up
        drag,        // left down at (x1, y1), `count` moves evenly to (x2, y2), up
        key,         // one keystroke with its shift flags held
        type,        // one keystroke per character of `text`
        wait,        // ms milliseconds
        screenshot,  // a PNG to `text`
        dump,        // the state as JSON to `text`
        clock,       // the PC's clock starts at `moment` (the first line only)
    };

    Kind kind = Kind::wait;  // what the line does
    int line = 0;  // the source line, for messages

    std::int16_t x1 = 0;  // move, button, click, drag: the first point
    std::int16_t y1 = 0;  // the first point's row
    std::int16_t x2 = 0;  // drag: the end point
    std::int16_t y2 = 0;  // the end point's row
    bool hasPosition = false;  // button: a move to (x1, y1) comes first
    pc::MouseButton button = pc::MouseButton::left;  // button: which one
    bool down = false;  // button: pressed rather than released
    std::uint16_t count = 0;  // drag: the moves between press and release

    std::optional<pc::Keystroke> stroke;  // key
    std::uint8_t shiftFlags = 0;          // key

    std::uint16_t ms = 0;     // wait
    std::int64_t moment = 0;  // clock: milliseconds, as pc::CalendarTime counts them
    std::string text;         // type: the characters; screenshot and dump: the file
    bool withCursor = true;   // screenshot

    // The paced steps this line stands for, at least one.
    [[nodiscard]] std::size_t StepCount() const;

    // Step `index` (0 <= index < StepCount()) of this line.
    [[nodiscard]] ScriptStep Step(std::size_t index) const;

    // How a US keyboard types `c`: the key's name in the BIOS table and whether
    // Shift is needed; empty for a character it has no key for.
    struct TypedKey {
        std::string_view name;  // the key's name in the BIOS table
        bool shift;  // Shift is held for it
    };
    // The key and Shift that type c on a US keyboard, or empty.
    static std::optional<TypedKey> KeyFor(char c);
};

}  // namespace hosts

}  // namespace kirra
