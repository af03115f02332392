#include "manager/TickTable.h"

namespace kirra {

std::size_t TickTable::IndexOf(const Window* window) const
{
    for (std::size_t i = 1; i <= count; ++i) {
        if (entries[i].window == window) return i;
    }
    return 0;
}

bool TickTable::Start(Window& window, std::uint32_t periodMs, std::uint64_t nowMs)
{
    if (periodMs == 0) return false;
    std::size_t i = IndexOf(&window);
    if (i == 0) {
        if (count >= capacity) return false;
        i = ++count;
    }
    entries[i] = Entry{&window, periodMs, nowMs + periodMs};
    return true;
}

void TickTable::Stop(const Window* window)
{
    const std::size_t i = IndexOf(window);
    if (i == 0) return;
    // The others keep their order, so ticks due together fire as they were asked.
    for (std::size_t j = i; j < count; ++j) entries[j] = entries[j + 1];
    entries[count] = Entry{};
    --count;
}

std::uint64_t TickTable::NextDue() const
{
    std::uint64_t next = 0;
    for (const Entry& e : entries.Used(count)) {
        if (next == 0 || e.dueAt < next) next = e.dueAt;
    }
    return next;
}

std::size_t TickTable::TakeDue(std::uint64_t nowMs, OneBasedArray<Window*, capacity>& due)
{
    std::size_t taken = 0;
    for (Entry& e : entries.Used(count)) {
        if (e.dueAt > nowMs) continue;
        due[++taken] = e.window;
        // The beat is kept: the next tick is the first one of the period's
        // grid that lies after now, however late this one came.
        const std::uint64_t missed = (nowMs - e.dueAt) / e.periodMs;
        e.dueAt += (missed + 1) * e.periodMs;
    }
    return taken;
}

bool TickTable::Has(const Window* window) const
{
    return IndexOf(window) != 0;
}

}  // namespace kirra
