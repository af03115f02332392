#pragma once

#include <cstdint>
#include <ostream>
#include <vector>

#include "hosts/headless/HeadlessHost.h"
#include "platform/Registers.h"

namespace kirra {

namespace headless_tests {

// What one poll of the fake program saw.
struct Observation {
    std::uint64_t poll;  // the host's poll count after this poll's KeyPressed
    int condition;       // the handler's last condition bits
    int x;
    int y;
    int key;    // AX of function 10h, or -1 when no key was read
    int flags;  // AL of function 02h at the end of the poll
    bool operator==(const Observation&) const = default;
};

inline void PrintTo(const Observation& o, std::ostream* out)
{
    *out << "{poll " << o.poll << ", condition " << o.condition << " at " << o.x << "," << o.y << ", key "
         << o.key << ", flags " << o.flags << "}";
}

// A program that polls as the toolkit's event poll does: it reads what its
// mouse handler stored, calls KeyPressed (the host's poll point) and then
// reads one key with INT 16h functions 10h and 02h.
class FakeProgram {
public:
    explicit FakeProgram(hosts::HeadlessHost& host) : host_(host) {}

    // Resets the driver and installs the handler for every condition.
    static void InstallMouse();

    // One poll; keys are read only when `readKey` says so.
    Observation PollOnce(bool readKey = true);

    // Polls until the host ends the run, recording every complete poll.
    [[noreturn]] void PollForever();

    static pc::Registers Bios(std::uint16_t ax);

    std::vector<Observation> seen;

private:
    hosts::HeadlessHost& host_;
};

}  // namespace headless_tests

}  // namespace kirra
