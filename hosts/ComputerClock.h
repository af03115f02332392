#pragma once

#include <cstdint>

namespace kirra {

namespace hosts {

// The real computer's clock as the emulated PC's calendar counts it.
class ComputerClock {
public:
    // The computer's local date and time now, in milliseconds since
    // 1970-01-01 00:00:00 of its own time zone (pc::CalendarTime's count),
    // which a window's or a page's host gives as its boot moment.
    static std::int64_t LocalMoment();
};

}  // namespace hosts

}  // namespace kirra
