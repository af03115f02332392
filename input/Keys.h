#pragma once

#include <cstdint>

#include "input/Event.h"

// Named key codes, as an event's keyCode carries them.
//
// A keyCode is the BIOS scan code of the keystroke plus an offset for the
// modifier held: plus 4 when Ctrl is held, otherwise plus 8 when Alt is held,
// otherwise plus 2 when a Shift key is held (Event::modified is true exactly
// when an offset was added). Codes therefore alias: one number comes from
// several keys, and a program that acts on a number acts on all of them.
// Examples: 53 with a modifier is Alt+X (45 + 8), Ctrl+N (49 + 4) and Shift
// with the comma key, the "<" sign (51 + 2); 28 is Enter, and with a modifier
// also Alt+T (20 + 8), Ctrl+O (24 + 4) and Shift with "[" (26 + 2); 61 is F3,
// Ctrl+Space (57 + 4) and Alt+/ (53 + 8). Test `modified` with the code, or
// match a Chord, which also asks the BIOS which modifier is held.
//
// For some keys the BIOS reports a scan code of its own with a modifier (the
// cursor block and Tab with Ctrl or Alt, the function keys with any
// modifier, the digits with Alt); the offset is then added to that code, so
// WithCtrl(Left) is not Ctrl+Left. The full table is bios-keys.tsv, beside
// the BIOS keyboard in platform/keyboard/.
namespace kirra::keys {

// The scan codes of the keys without a modifier, which are also their key
// codes when no modifier is held.
inline constexpr std::uint16_t Esc = 1;        // Escape
inline constexpr std::uint16_t Digit1 = 2;     // 1 on the main rows; Digit2 .. Digit9 follow
inline constexpr std::uint16_t Digit2 = 3;     // 2
inline constexpr std::uint16_t Digit3 = 4;     // 3
inline constexpr std::uint16_t Digit4 = 5;     // 4
inline constexpr std::uint16_t Digit5 = 6;     // 5
inline constexpr std::uint16_t Digit6 = 7;     // 6
inline constexpr std::uint16_t Digit7 = 8;     // 7
inline constexpr std::uint16_t Digit8 = 9;     // 8
inline constexpr std::uint16_t Digit9 = 10;    // 9
inline constexpr std::uint16_t Digit0 = 11;    // 0
inline constexpr std::uint16_t Minus = 12;     // - and _
inline constexpr std::uint16_t Equals = 13;    // = and +
inline constexpr std::uint16_t Backspace = 14; // Backspace
inline constexpr std::uint16_t Tab = 15;       // Tab
inline constexpr std::uint16_t Q = 16;         // Q
inline constexpr std::uint16_t W = 17;         // W
inline constexpr std::uint16_t E = 18;         // E
inline constexpr std::uint16_t R = 19;         // R
inline constexpr std::uint16_t T = 20;         // T
inline constexpr std::uint16_t Y = 21;         // Y
inline constexpr std::uint16_t U = 22;         // U
inline constexpr std::uint16_t I = 23;         // I
inline constexpr std::uint16_t O = 24;         // O
inline constexpr std::uint16_t P = 25;         // P
inline constexpr std::uint16_t LBracket = 26;  // [ and {
inline constexpr std::uint16_t RBracket = 27;  // ] and }
inline constexpr std::uint16_t Enter = 28;     // Enter on the main block
inline constexpr std::uint16_t A = 30;         // A
inline constexpr std::uint16_t S = 31;         // S
inline constexpr std::uint16_t D = 32;         // D
inline constexpr std::uint16_t F = 33;         // F
inline constexpr std::uint16_t G = 34;         // G
inline constexpr std::uint16_t H = 35;         // H
inline constexpr std::uint16_t J = 36;         // J
inline constexpr std::uint16_t K = 37;         // K
inline constexpr std::uint16_t L = 38;         // L
inline constexpr std::uint16_t Semicolon = 39; // ; and :
inline constexpr std::uint16_t Quote = 40;     // ' and "
inline constexpr std::uint16_t Backquote = 41; // ` and ~
inline constexpr std::uint16_t Backslash = 43; // \ and |
inline constexpr std::uint16_t Z = 44;         // Z
inline constexpr std::uint16_t X = 45;         // X
inline constexpr std::uint16_t C = 46;         // C
inline constexpr std::uint16_t V = 47;         // V
inline constexpr std::uint16_t B = 48;         // B
inline constexpr std::uint16_t N = 49;         // N
inline constexpr std::uint16_t M = 50;         // M
inline constexpr std::uint16_t Comma = 51;     // , and <
inline constexpr std::uint16_t Period = 52;    // . and >
inline constexpr std::uint16_t Slash = 53;     // / and ?
inline constexpr std::uint16_t Space = 57;     // the space bar
inline constexpr std::uint16_t F1 = 59;        // F1; F2 .. F10 follow
inline constexpr std::uint16_t F2 = 60;        // F2
inline constexpr std::uint16_t F3 = 61;        // F3, which opens the system menu
inline constexpr std::uint16_t F4 = 62;        // F4
inline constexpr std::uint16_t F5 = 63;        // F5
inline constexpr std::uint16_t F6 = 64;        // F6
inline constexpr std::uint16_t F7 = 65;        // F7
inline constexpr std::uint16_t F8 = 66;        // F8
inline constexpr std::uint16_t F9 = 67;        // F9
inline constexpr std::uint16_t F10 = 68;       // F10
inline constexpr std::uint16_t Home = 71;      // Home
inline constexpr std::uint16_t Up = 72;        // Up arrow
inline constexpr std::uint16_t PgUp = 73;      // Page Up
inline constexpr std::uint16_t Left = 75;      // Left arrow
inline constexpr std::uint16_t Right = 77;     // Right arrow
inline constexpr std::uint16_t End = 79;       // End
inline constexpr std::uint16_t Down = 80;      // Down arrow
inline constexpr std::uint16_t PgDn = 81;      // Page Down
inline constexpr std::uint16_t Ins = 82;       // Insert
inline constexpr std::uint16_t Del = 83;       // Delete
inline constexpr std::uint16_t F11 = 133;      // F11
inline constexpr std::uint16_t F12 = 134;      // F12
inline constexpr std::uint16_t KpEnter = 224;  // Enter on the numeric keypad

// The key code of `scan` with the modifier's offset added.
constexpr std::uint16_t WithShift(std::uint16_t scan) { return static_cast<std::uint16_t>(scan + 2); }
// The key code with Ctrl held (Ctrl takes precedence over Alt and Shift).
constexpr std::uint16_t WithCtrl(std::uint16_t scan) { return static_cast<std::uint16_t>(scan + 4); }
// The key code with Alt held (and not Ctrl).
constexpr std::uint16_t WithAlt(std::uint16_t scan) { return static_cast<std::uint16_t>(scan + 8); }

// The key code of Alt with the letter or digit `c` (either case), as a
// caption's "&" hotkey is struck, or 0 for another character. The digits
// have scan codes of their own with Alt (120 for 1 to 129 for 0).
std::uint16_t AltCodeOf(char c);

// The modifier a chord asks for. `any` is "some modifier, whichever": the
// event's `modified`, as the manager's own keys have always been read.
enum class Modifier : std::uint8_t {
    none,   // no modifier: the code as the key gives it
    shift,  // a Shift key (and neither Ctrl nor Alt)
    ctrl,   // Ctrl, whatever else is held
    alt,    // Alt, and not Ctrl
    any,    // some modifier, whichever
};

// A key code together with the modifier that must have made it, which tells
// the keys that share a code apart: {WithAlt(X), Modifier::alt} is Alt+X
// alone, where {53, Modifier::any} is also Ctrl+N and Shift with the comma.
struct Chord {
    std::uint16_t keyCode = 0;        // the code with its offset, as events carry it
    Modifier modifier = Modifier::none;  // which modifier must have made the offset
};

// Alt+X alone, the usual way to end a program.
inline constexpr Chord altX{WithAlt(X), Modifier::alt};
// Code 53 with any modifier: Alt+X, Ctrl+N and Shift with the comma key.
inline constexpr Chord code53Modified{53, Modifier::any};

// True when `event` carries `chord`: the same key code, made by the
// chord's modifier. Which modifier made the offset is read from the BIOS
// shift flags (Ctrl before Alt before Shift), so call it while the event is
// being handled.
bool Matches(const Chord& chord, const Event& event);

}  // namespace kirra::keys
