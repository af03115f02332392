#pragma once

#include <cstdint>
#include <optional>

#include <SDL_audio.h>

#include "hosts/sdl/ToneTimeline.h"

namespace kirra {

namespace hosts {

// The PC speaker: a square wave of the last frequency asked for, through
// SDL audio. The device is opened at the first tone; a computer without one
// stays silent, which is no error. Every change of tone is heard a fixed
// latency after it was asked for, at the sample that corresponds to that
// moment, so a 25 ms beep lasts 25 ms (ToneTimeline).
class SquareWave {
public:
    SquareWave() = default;
    ~SquareWave();
    SquareWave(const SquareWave&) = delete;
    SquareWave& operator=(const SquareWave&) = delete;

    // Starts a tone of `hz` now, or stops it when `hz` is 0.
    void Tone(unsigned hz);

    // Called when the program is idle: a device that has played its last
    // tone out is paused, and costs nothing until the next.
    void Settle();

    // Lets go of the device.
    void Close();

private:
    bool Open();
    static std::int64_t Clock();
    static void Fill(void* self, Uint8* stream, int length);

    SDL_AudioDeviceID device_ = 0;
    bool tried_ = false;
    bool paused_ = true;
    std::int64_t lastChangeAt_ = 0;
    std::int64_t restAfter_ = 0;  // from the last change until the device may pause
    std::optional<ToneTimeline> timeline_;  // under the device's lock once it runs
};

}  // namespace hosts

}  // namespace kirra
