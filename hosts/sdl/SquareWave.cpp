#include "hosts/sdl/SquareWave.h"

#include <SDL.h>

#include "hosts/sdl/QuietStandardError.h"

namespace kirra {

namespace hosts {

namespace {
// Loud enough to hear, far from clipping: the speaker was never subtle.
constexpr Sint16 amplitude = 6000;

}  // namespace

SquareWave::~SquareWave()
{
    Close();
}

void SquareWave::Tone(unsigned hz)
{
    hz_.store(hz);
    if (hz == 0) {
        // A paused device costs nothing while the program is quiet.
        if (device_ != 0) SDL_PauseAudioDevice(device_, 1);
        return;
    }
    if (!Open()) return;
    SDL_PauseAudioDevice(device_, 0);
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
    // A short buffer, so that a 25 ms beep is not stretched by the latency.
    want.samples = 512;
    want.callback = &SquareWave::Fill;
    want.userdata = this;
    SDL_AudioSpec have{};
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (device_ == 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    rate_ = have.freq;
    return true;
}

void SquareWave::Close()
{
    if (device_ == 0) return;
    SDL_CloseAudioDevice(device_);
    device_ = 0;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SquareWave::Fill(void* self, Uint8* stream, int length)
{
    auto& wave = *static_cast<SquareWave*>(self);
    auto* samples = reinterpret_cast<Sint16*>(stream);
    const int count = length / static_cast<int>(sizeof(Sint16));
    const unsigned hz = wave.hz_.load();
    const double step = wave.rate_ > 0 ? static_cast<double>(hz) / wave.rate_ : 0.0;
    for (int i = 0; i < count; ++i) {
        if (hz == 0) {
            samples[i] = 0;
            continue;
        }
        samples[i] = wave.phase_ < 0.5 ? amplitude : static_cast<Sint16>(-amplitude);
        wave.phase_ += step;
        if (wave.phase_ >= 1.0) wave.phase_ -= 1.0;
    }
}

}  // namespace hosts

}  // namespace kirra
