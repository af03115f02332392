#pragma once

#include <atomic>
#include <cstdint>

#include <SDL_audio.h>

namespace kirra {

namespace hosts {

// The PC speaker: a square wave of the last frequency asked for, through
// SDL audio. The device is opened at the first tone; a computer without one
// stays silent, which is no error.
class SquareWave {
public:
    SquareWave() = default;
    ~SquareWave();
    SquareWave(const SquareWave&) = delete;
    SquareWave& operator=(const SquareWave&) = delete;

    // Starts a tone of `hz`, or stops it when `hz` is 0.
    void Tone(unsigned hz);

    // Lets go of the device.
    void Close();

private:
    bool Open();
    static void Fill(void* self, Uint8* stream, int length);

    SDL_AudioDeviceID device_ = 0;
    bool tried_ = false;
    int rate_ = 0;
    std::atomic<unsigned> hz_{0};
    double phase_ = 0.0;  // touched by the audio thread only
};

}  // namespace hosts

}  // namespace kirra
