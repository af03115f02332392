#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace kirra {

namespace pc {

// A moment on the emulated PC's calendar: a date and a time of day. The PC's
// clock keeps the time of its place, as DOS machines did, so there is no time
// zone; a moment counts milliseconds from 1970-01-01 00:00:00 on that clock.
struct CalendarTime {
    // The first year the PC's clock holds: DOS dates begin in 1980.
    static constexpr int firstYear = 1980;
    // The last: the real-time clock's century byte gives 19 or 20.
    static constexpr int lastYear = 2099;

    int year = firstYear;   // with its century
    int month = 1;          // 1 is January
    int day = 1;            // of the month, from 1
    int hour = 0;           // 0 to 23
    int minute = 0;         // 0 to 59
    int second = 0;         // 0 to 59
    int millisecond = 0;    // 0 to 999
    int weekday = 2;        // 0 is Sunday; 1980-01-01 was a Tuesday

    // The date and time of `momentMs`.
    static CalendarTime FromMoment(std::int64_t momentMs);
    // The moment this date and time names.
    [[nodiscard]] std::int64_t Moment() const;
    // Milliseconds since midnight.
    [[nodiscard]] std::int64_t MillisecondsOfDay() const;

    // Reads YYYY-MM-DDTHH:MM:SS (seconds included, nothing after them), a
    // real date between firstYear and lastYear; nothing for anything else.
    static std::optional<CalendarTime> Parse(std::string_view text);
};

}  // namespace pc

}  // namespace kirra
