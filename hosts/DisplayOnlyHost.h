#pragma once

#include <cstdint>

#include "platform/Host.h"

namespace kirra {

namespace hosts {

// A display and nothing else happening: no input, no time, no sound. For
// programs that only draw (benchmarks, the graphics fuzzer); with a mouse,
// the driver's cursor is there but never moves.
class DisplayOnlyHost : public pc::Host {
public:
    // Whether the machine has a mouse.
    enum class Mouse { absent, present };

    // A display, with or without a mouse.
    explicit DisplayOnlyHost(Mouse mouse = Mouse::absent) : mouse_(mouse) {}

    void Attach(pc::Machine&) override {}
    bool HasDisplay() override { return true; }
    bool HasMouse() override { return mouse_ == Mouse::present; }
    void Poll() override {}
    void WaitForKey() override {}
    void Delay(unsigned) override {}
    std::uint64_t Now() override { return 0; }
    // Time never passes here, so no timer comes due.
    void WakeBy(std::uint64_t) override {}
    void Tone(unsigned) override {}
    void Ended(int) override {}

private:
    Mouse mouse_;
};

}  // namespace hosts

}  // namespace kirra
