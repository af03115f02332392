#include "hosts/sdl/ToneTimeline.h"

#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace kirra {

namespace {

using hosts::ToneTimeline;

constexpr int rate = 44100;
constexpr std::size_t buffer = 512;
constexpr std::int64_t ms = 1'000'000;
constexpr std::int64_t latency = 28 * ms;

struct Tone {
    std::size_t first;
    std::size_t length;
};

std::vector<Tone> TonesIn(const std::vector<std::int16_t>& samples)
{
    std::vector<Tone> tones;
    for (std::size_t i = 0; i < samples.size();) {
        if (samples[i] == 0) {
            ++i;
            continue;
        }
        const std::size_t first = i;
        while (i < samples.size() && samples[i] != 0) ++i;
        tones.push_back({first, i - first});
    }
    return tones;
}

// Beeps of 25 ms asked for at moments that fall anywhere within the
// device's buffers, with the device asking for its buffers at a steady
// pace, too fast (as SDL's disk driver does, 11 ms for 11.6), too slow, or
// unevenly: every beep lasts 25 ms to the sample, where a tone that changes
// only between buffers would last a whole number of buffers.
TEST(ToneTimeline, EveryToneLastsAsLongAsItWasAskedForWhateverTheDevicesPace)
{
    struct Case {
        const char* name;
        std::int64_t period;  // between the device's requests
        std::int64_t jitter;  // added to every other request
    };
    const Case cases[] = {
        {"steady", static_cast<std::int64_t>(buffer) * 1'000'000'000 / rate, 0},
        {"fast", 11 * ms, 0},
        {"slow", 12 * ms, 0},
        {"uneven", 11 * ms, 3 * ms},
    };
    const std::int64_t beepLength = 25 * ms;
    const std::size_t expected = static_cast<std::size_t>(beepLength * rate / 1'000'000'000);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ToneTimeline timeline(rate, latency);
        std::vector<std::int16_t> played;
        std::vector<std::int64_t> beeps;
        for (int i = 0; i < 6; ++i) beeps.push_back(1000 * ms + i * 317 * ms + i * 1'700'000);
        std::size_t next = 0;
        bool on = false;
        for (int request = 0; request < 400; ++request) {
            const std::int64_t now = 990 * ms + request * c.period + (request % 2 == 1 ? c.jitter : 0);
            // The program's calls happen as time passes.
            while (next < beeps.size()) {
                const std::int64_t at = on ? beeps[next] + beepLength : beeps[next];
                if (at > now) break;
                timeline.Change(on ? 0 : 500, at);
                if (on) ++next;
                on = !on;
            }
            std::vector<std::int16_t> samples(buffer);
            timeline.Fill(samples, now);
            played.insert(played.end(), samples.begin(), samples.end());
        }
        const std::vector<Tone> tones = TonesIn(played);
        ASSERT_EQ(tones.size(), beeps.size());
        for (const Tone& tone : tones) EXPECT_NEAR(static_cast<double>(tone.length), expected, 2.0);
        EXPECT_TRUE(timeline.Silent());
    }
}

TEST(ToneTimelineWave, A500HzToneIsASquareWaveOfThatPeriodStartingHigh)
{
    ToneTimeline timeline(rate, latency);
    timeline.Change(500, 0);
    std::vector<std::int16_t> samples(4410);
    timeline.Fill(samples, latency + static_cast<std::int64_t>(samples.size()) * 1'000'000'000 / rate);
    ASSERT_EQ(samples[0], ToneTimeline::amplitude);
    std::vector<std::size_t> rising;
    for (std::size_t i = 1; i < samples.size(); ++i)
        if (samples[i - 1] < 0 && samples[i] > 0) rising.push_back(i);
    ASSERT_GE(rising.size(), 40u);
    const double period = static_cast<double>(rising.back() - rising.front()) / static_cast<double>(rising.size() - 1);
    EXPECT_NEAR(rate / period, 500.0, 0.5);
}

}  // namespace

}  // namespace kirra
