/*
 * Turns a count of milliseconds since 1970 into calendar fields and back, and reads such a moment
 * from text. Both directions split the count into whole days, which std::chrono turns into a date,
 * and a remainder within the day. Parse checks the text, then goes through both conversions to
 * fill in the weekday.
 */
#include "platform/clock/CalendarTime.h"

#include <chrono>
#include <cstddef>

namespace kirra {

namespace pc {

namespace {

constexpr std::int64_t msPerDay = 24LL * 60 * 60 * 1000;

// Division that rounds towards minus infinity, so that a moment before 1970
// falls on the day it is in.
std::int64_t FloorDivide(std::int64_t value, std::int64_t by)
{
    // C++ division rounds towards zero, so a negative value with a remainder needs one less: -1 ms
    // divided by a day gives 0, corrected to -1.
    const std::int64_t quotient = value / by;
    return (value % by != 0 && value < 0) ? quotient - 1 : quotient;
}

// The number written in text[at, at + width), all digits; -1 otherwise.
int Digits(std::string_view text, std::size_t at, std::size_t width)
{
    // The caller must make sure that the range lies inside the text; Parse does so by checking the
    // length first.
    int value = 0;
    for (std::size_t i = at; i < at + width; ++i) {
        if (text[i] < '0' || text[i] > '9') return -1;
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

}  // namespace

CalendarTime CalendarTime::FromMoment(std::int64_t momentMs)
{
    using namespace std::chrono;
    const std::int64_t days = FloorDivide(momentMs, msPerDay);
    // Never negative, because the days were rounded down. Moment -1 is day -1 with 86,399,999 ms
    // left, which is 1969-12-31 23:59:59.999.
    const std::int64_t ofDay = momentMs - days * msPerDay;
    const sys_days date{std::chrono::days{days}};
    const year_month_day ymd{date};
    CalendarTime time;
    time.year = static_cast<int>(ymd.year());
    time.month = static_cast<int>(static_cast<unsigned>(ymd.month()));
    time.day = static_cast<int>(static_cast<unsigned>(ymd.day()));
    // c_encoding counts from 0 for Sunday, as the weekday field does.
    time.weekday = static_cast<int>(std::chrono::weekday{date}.c_encoding());
    time.hour = static_cast<int>(ofDay / 3'600'000);
    time.minute = static_cast<int>(ofDay / 60'000 % 60);
    time.second = static_cast<int>(ofDay / 1000 % 60);
    time.millisecond = static_cast<int>(ofDay % 1000);
    return time;
}

std::int64_t CalendarTime::Moment() const
{
    using namespace std::chrono;
    // The weekday plays no part here. The month must be from 1 to 12 for the result to mean
    // anything.
    const sys_days date{std::chrono::year{year} / std::chrono::month{static_cast<unsigned>(month)} /
                        std::chrono::day{static_cast<unsigned>(day)}};
    return static_cast<std::int64_t>(date.time_since_epoch().count()) * msPerDay + MillisecondsOfDay();
}

std::int64_t CalendarTime::MillisecondsOfDay() const
{
    // 09:30:00 gives (9 * 60 + 30) * 60 * 1000 = 34,200,000.
    return ((static_cast<std::int64_t>(hour) * 60 + minute) * 60 + second) * 1000 + millisecond;
}

std::optional<CalendarTime> CalendarTime::Parse(std::string_view text)
{
    // 2027-01-03T09:30:00
    constexpr std::size_t length = 19;
    // The length is tested first, so the fixed positions read here and by Digits exist.
    if (text.size() != length || text[4] != '-' || text[7] != '-' || text[10] != 'T' || text[13] != ':' ||
        text[16] != ':')
        return std::nullopt;
    CalendarTime time;
    time.year = Digits(text, 0, 4);
    time.month = Digits(text, 5, 2);
    time.day = Digits(text, 8, 2);
    time.hour = Digits(text, 11, 2);
    time.minute = Digits(text, 14, 2);
    time.second = Digits(text, 17, 2);
    // The lower limits also catch the -1 that Digits gives for a non-digit, before month and day
    // are cast to unsigned. Their upper limits are left to ok() below.
    if (time.year < firstYear || time.year > lastYear || time.hour < 0 || time.hour > 23 || time.minute < 0 ||
        time.minute > 59 || time.second < 0 || time.second > 59 || time.month < 1 || time.day < 1)
        return std::nullopt;
    const std::chrono::year_month_day date{std::chrono::year{time.year} /
                                           std::chrono::month{static_cast<unsigned>(time.month)} /
                                           std::chrono::day{static_cast<unsigned>(time.day)}};
    // Knows month lengths and leap years: 2027-02-29 is refused, 2028-02-29 accepted.
    if (!date.ok()) return std::nullopt;
    // The weekday comes with the date.
    return FromMoment(time.Moment());
}

}  // namespace pc

}  // namespace kirra
