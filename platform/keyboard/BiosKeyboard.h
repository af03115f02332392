#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/Registers.h"

namespace kirra {

namespace pc {

class Machine;

// The modifier held with a key, for the keyboard table.
enum class KeyModifier { none, shift, ctrl, alt };

// One keystroke as an enhanced keyboard's BIOS stores it.
struct Keystroke {
    std::uint8_t scan;  // the scan code
    std::uint8_t character;  // the character code, 0 for none
};

// Shift-flag bits of the BIOS data area.

inline constexpr std::uint8_t rightShiftFlag = 0x01;  // the right Shift key is held
inline constexpr std::uint8_t leftShiftFlag = 0x02;  // the left Shift key is held
inline constexpr std::uint8_t ctrlFlag = 0x04;  // a Ctrl key is held
inline constexpr std::uint8_t altFlag = 0x08;  // an Alt key is held

// The INT 16h BIOS keyboard: functions 10h (read an extended keystroke,
// waiting for one), 11h (look at the next one without taking it) and 02h
// (shift flags) over a buffer of 15 keystrokes; 00h and 01h answer as 10h
// and 11h do.
// Hosts strike keys and set the shift flags through the entry points.
class BiosKeyboard {
public:
    // Keystrokes the buffer holds.
    static constexpr std::size_t capacity = 15;

    // The keyboard of machine, with an empty buffer.
    explicit BiosKeyboard(Machine& machine);

    // Software interrupt 16h with the function number in AH.
    void Interrupt(Registers& regs);

    // A keystroke waits in the buffer.
    [[nodiscard]] bool KeyWaiting() const;
    // Keystrokes waiting in the buffer.
    [[nodiscard]] std::size_t Pending() const;

    // Host entry points. KeyStruck returns false, and stores nothing, when the
    // buffer is full.
    bool KeyStruck(Keystroke stroke);
    // The shift flags the host sees held now.
    void SetShiftFlags(std::uint8_t flags);
    // The shift flags now.
    [[nodiscard]] std::uint8_t ShiftFlags() const;

    // The keyboard table: the scan and character codes that the key named
    // `keyName` (a, 1, f1, esc, enter, kp5, ...) gives with `modifier`.
    // Empty for an unknown name or a combination the BIOS ignores.
    static std::optional<Keystroke> Lookup(std::string_view keyName, KeyModifier modifier);

    // The key that gives scan code `scan` with `modifier` (the table's
    // first, where the keypad and the cursor block share a code), empty for
    // none: a chord's keystroke found from its code.
    static std::string_view KeyGiving(std::uint8_t scan, KeyModifier modifier);

    // Whether the table knows the key at all, so that a caller can tell an
    // unknown name from a combination that stores nothing.
    static bool KnownKey(std::string_view keyName);

private:
    Machine& machine_;
    // A ring of keystrokes: `count_` of them, the oldest at `head_`.
    std::array<Keystroke, capacity> buffer_{};
    std::size_t head_ = 0;
    std::size_t count_ = 0;
    std::uint8_t shiftFlags_ = 0;
};

}  // namespace pc

}  // namespace kirra
