#include "hosts/sdl/SquareWave.h"

#include <chrono>
#include <span>

#include <SDL.h>

#include "hosts/sdl/QuietStandardError.h"

namespace kirra {

namespace hosts {

namespace {
// A short buffer, so that the latency stays small.
constexpr Uint16 bufferSamples = 512;
// Beyond two buffers of latency: room for the device's own jitter.
constexpr std::int64_t latencySpare = 5'000'000;
}  // namespace

SquareWave::~SquareWave()
{
    Close();
}

std::int64_t SquareWave::Clock()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

void SquareWave::Tone(unsigned hz)
{
    if (device_ == 0 && (hz == 0 || !Open())) return;
    // Stamped once the device is there (seeking it may take a while the
    // first time), since the program's delay begins after this returns.
    const std::int64_t now = Clock();
    SDL_LockAudioDevice(device_);
    timeline_->Change(hz, now);
    SDL_UnlockAudioDevice(device_);
    lastChangeAt_ = now;
    if (hz != 0 && paused_) {
        SDL_PauseAudioDevice(device_, 0);
        paused_ = false;
    }
}

void SquareWave::Settle()
{
    if (device_ == 0 || paused_) return;
    if (Clock() - lastChangeAt_ < restAfter_) return;
    SDL_LockAudioDevice(device_);
    const bool silent = timeline_->Silent();
    SDL_UnlockAudioDevice(device_);
    if (!silent) return;
    SDL_PauseAudioDevice(device_, 1);
    paused_ = true;
}

bool SquareWave::Open()
{
    if (device_ != 0) return true;
    if (tried_) return false;
    tried_ = true;
    const QuietStandardError quiet;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    SDL_AudioSpec want{};
    want.freq = 44100;
    want.format = AUDIO_S16SYS;
    want.channels = 1;
    want.samples = bufferSamples;
    want.callback = &SquareWave::Fill;
    want.userdata = this;
    SDL_AudioSpec have{};
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (device_ == 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    const std::int64_t buffer = static_cast<std::int64_t>(have.samples) * 1'000'000'000 / have.freq;
    const std::int64_t latency = 2 * buffer + latencySpare;
    restAfter_ = latency + 3 * buffer;
    // The device has not started yet: nothing else touches the timeline.
    timeline_.emplace(have.freq, latency);
    paused_ = true;
    return true;
}

void SquareWave::Close()
{
    if (device_ == 0) return;
    SDL_CloseAudioDevice(device_);
    device_ = 0;
    timeline_.reset();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SquareWave::Fill(void* self, Uint8* stream, int length)
{
    auto& wave = *static_cast<SquareWave*>(self);
    const std::span<std::int16_t> samples(reinterpret_cast<std::int16_t*>(stream),
                                          static_cast<std::size_t>(length) / sizeof(std::int16_t));
    wave.timeline_->Fill(samples, Clock());
}

}  // namespace hosts

}  // namespace kirra
