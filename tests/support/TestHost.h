#pragma once

#include <cstdint>

#include "platform/Host.h"

namespace kirra {

namespace testing_support {

// A host for unit tests of the emulated devices: no script, virtual time,
// a display and a mouse that a test can take away. Input is fed by the test
// straight into the devices' entry points.
class TestHost : public pc::Host {
public:
    bool display = true;
    bool mouse = true;
    std::uint64_t clock = 0;
    std::int64_t bootMoment = fixedBootMoment;  // read once, when the machine boots
    std::uint64_t wakeAt = 0;  // the last wake-up hint
    unsigned tone = 0;
    unsigned polls = 0;
    int endedCode = -1;

    void Attach(pc::Machine&) override {}
    bool HasDisplay() override { return display; }
    bool HasMouse() override { return mouse; }
    void Poll() override { ++polls; }
    void WaitForKey() override;
    void Delay(unsigned ms) override { clock += ms; }
    std::uint64_t Now() override { return clock; }
    std::int64_t BootMoment() override { return bootMoment; }
    void WakeBy(std::uint64_t atMs) override { wakeAt = atMs; }
    void Tone(unsigned hz) override { tone = hz; }
    void Ended(int code) override { endedCode = code; }
};

}  // namespace testing_support

}  // namespace kirra
