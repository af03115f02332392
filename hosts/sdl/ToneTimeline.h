#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace kirra {

namespace hosts {

// The speaker's square wave, laid out in time: each change of tone is
// stamped with the moment the program asked for it and lands on the sample
// that corresponds to that moment, a fixed latency later, so that a tone
// lasts as long as the program kept it on, whatever the size of the audio
// device's buffers. Times are nanoseconds of one steady clock.
//
// The samples follow one another without gaps while a tone plays, so its
// length is exact; between tones, where nobody hears it, the timeline is
// brought back in step with the clock (the device's rate drifts from it).
class ToneTimeline {
public:
    static constexpr std::size_t capacity = 64;  // changes not yet played
    static constexpr std::int16_t amplitude = 6000;

    explicit ToneTimeline(int sampleRate, std::int64_t latencyNs);

    // The tone becomes `hz` (0: silence) at `atNs`. Changes come in the order
    // of their times; when more than `capacity` wait, the oldest is dropped.
    void Change(unsigned hz, std::int64_t atNs);

    // Fills `out` with the samples that the device plays next, asked for at
    // `nowNs`.
    void Fill(std::span<std::int16_t> out, std::int64_t nowNs);

    // Nothing sounds or waits to sound: the device may rest.
    [[nodiscard]] bool Silent() const { return hz_ == 0 && count_ == 0; }

private:
    struct Pending {
        unsigned hz;
        std::int64_t at;
    };

    [[nodiscard]] std::int64_t SampleTime(std::int64_t start, std::size_t i) const;

    int rate_;
    std::int64_t latency_;
    std::array<Pending, capacity> pending_{};
    std::size_t first_ = 0;
    std::size_t count_ = 0;
    unsigned hz_ = 0;           // the tone now sounding
    double phase_ = 0.0;        // of the wave, in periods
    std::int64_t next_ = 0;     // the time of the next sample, while a tone sounds
    bool running_ = false;      // next_ holds
};

}  // namespace hosts

}  // namespace kirra
