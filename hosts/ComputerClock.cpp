/*
 * Turns one reading of the system clock into local calendar fields, then into a single millisecond
 * count.
 */
#include "hosts/ComputerClock.h"

#include <chrono>
#include <ctime>

#include "platform/clock/CalendarTime.h"

namespace kirra {

namespace hosts {

std::int64_t ComputerClock::LocalMoment()
{
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    // If the conversion fails, the moment of a default CalendarTime is returned.
    if (localtime_r(&seconds, &local) == nullptr) return pc::CalendarTime{}.Moment();
    pc::CalendarTime time;
    // tm counts years from 1900 and months from 0.
    time.year = local.tm_year + 1900;
    time.month = local.tm_mon + 1;
    time.day = local.tm_mday;
    time.hour = local.tm_hour;
    time.minute = local.tm_min;
    // A leap second shows as the second before it.
    time.second = local.tm_sec > 59 ? 59 : local.tm_sec;
    const auto sinceEpoch = now.time_since_epoch();
    // Rounding down keeps this within 0 to 999: 12.345 s leaves 345.
    time.millisecond = static_cast<int>(
        std::chrono::duration_cast<std::chrono::milliseconds>(sinceEpoch - std::chrono::floor<std::chrono::seconds>(sinceEpoch))
            .count());
    return time.Moment();
}

}  // namespace hosts

}  // namespace kirra
