#include "hosts/sdl/ToneTimeline.h"

#include <cstdlib>

namespace kirra {

namespace hosts {

namespace {
constexpr std::int64_t second = 1'000'000'000;
// How far a sounding tone's samples may drift from the clock before they
// are brought back regardless.
constexpr std::int64_t driftLimit = 50'000'000;
}  // namespace

ToneTimeline::ToneTimeline(int sampleRate, std::int64_t latencyNs)
    : rate_(sampleRate > 0 ? sampleRate : 44100), latency_(latencyNs)
{
}

void ToneTimeline::Change(unsigned hz, std::int64_t atNs)
{
    if (count_ == capacity) {
        first_ = (first_ + 1) % capacity;
        --count_;
    }
    pending_[(first_ + count_) % capacity] = Pending{hz, atNs};
    ++count_;
}

std::int64_t ToneTimeline::SampleTime(std::int64_t start, std::size_t i) const
{
    return start + static_cast<std::int64_t>(i) * second / rate_;
}

void ToneTimeline::Fill(std::span<std::int16_t> out, std::int64_t nowNs)
{
    const std::int64_t length = static_cast<std::int64_t>(out.size()) * second / rate_;
    // This buffer would start here if it played the moment it ends, a
    // latency from now.
    const std::int64_t inStep = nowNs - latency_ - length;
    std::int64_t start = inStep;
    if (hz_ != 0 && running_ && std::llabs(next_ - inStep) <= driftLimit) {
        start = next_;
    } else if (hz_ == 0 && count_ > 0 && pending_[first_].at < inStep) {
        // A tone asked for before this buffer's time begins it, late but
        // whole.
        start = pending_[first_].at;
    }
    const double rate = static_cast<double>(rate_);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const std::int64_t t = SampleTime(start, i);
        while (count_ > 0 && pending_[first_].at <= t) {
            const unsigned hz = pending_[first_].hz;
            // A tone starts at the beginning of its wave, as the speaker's
            // timer does when it is given a new count.
            if (hz != hz_) phase_ = 0.0;
            hz_ = hz;
            first_ = (first_ + 1) % capacity;
            --count_;
        }
        if (hz_ == 0) {
            out[i] = 0;
            continue;
        }
        out[i] = phase_ < 0.5 ? amplitude : static_cast<std::int16_t>(-amplitude);
        phase_ += static_cast<double>(hz_) / rate;
        if (phase_ >= 1.0) phase_ -= 1.0;
    }
    next_ = SampleTime(start, out.size());
    running_ = true;
}

}  // namespace hosts

}  // namespace kirra
