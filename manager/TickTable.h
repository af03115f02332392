#pragma once

#include <cstddef>
#include <cstdint>

#include "input/OneBasedArray.h"

namespace kirra {

class Window;

// The manager's timers: for each window that asked, its period and the
// moment its next tick is due, on the host's clock. A tick that comes late
// (the program was busy, or a script's wait jumped the clock) fires once and
// the next one keeps to the period's beat, so ticks neither pile up nor
// drift.
class TickTable {
public:
    // Windows that may tick at once.
    static constexpr std::size_t capacity = 30;

    // One window's timer.
    struct Entry {
        Window* window = nullptr;   // a link, never owned
        std::uint32_t periodMs = 0; // milliseconds between ticks
        std::uint64_t dueAt = 0;    // the next tick's moment
    };

    // Ticks for `window` every `periodMs` from `nowMs` on, replacing any it
    // had. False, with nothing changed, for a period of 0 or a full table.
    bool Start(Window& window, std::uint32_t periodMs, std::uint64_t nowMs);

    // No more ticks for `window`; nothing when it had none.
    void Stop(const Window* window);

    // The earliest moment a tick is due, 0 when no window ticks.
    [[nodiscard]] std::uint64_t NextDue() const;

    // The windows whose tick is due at `nowMs`, in the order they asked,
    // written to `due` (room for `capacity`); each one's next tick moves on
    // to the first beat after `nowMs`. Returns how many were written.
    std::size_t TakeDue(std::uint64_t nowMs, OneBasedArray<Window*, capacity>& due);

    // Whether `window` has ticks.
    [[nodiscard]] bool Has(const Window* window) const;

    // The timers in use, entries 1 to `count`.
    OneBasedArray<Entry, capacity> entries{};
    std::size_t count = 0;  // timers in use

private:
    [[nodiscard]] std::size_t IndexOf(const Window* window) const;
};

}  // namespace kirra
