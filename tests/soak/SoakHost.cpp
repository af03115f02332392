/*
 * Tracks how many steps were ever queued, so that a poll can refill the script before it runs dry.
 */
#include "tests/soak/SoakHost.h"

#include "hosts/headless/Script.h"

namespace kirra {

namespace soak {

void SoakHost::Add(std::string_view lines)
{
    const hosts::Script more = hosts::Script::Parse(lines, "soak");
    queued_ += more.StepCount();
    Append(more);
}

void SoakHost::Poll()
{
    // With 40 steps queued the feeder is first asked at 36 taken; adding avoids an unsigned
    // subtraction.
    if (feeder_ && StepsTaken() + lowWater >= queued_) feeder_(*this);
    HeadlessHost::Poll();
}

}  // namespace soak

}  // namespace kirra
