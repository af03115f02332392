#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "hosts/headless/Script.h"

namespace pc { class Machine; }

namespace hosts {

// Plays a script into a window at a pace a person can follow. A step waits,
// as it does headless, until the program has dealt with the one before it
// (a mouse step: two polls; a keystroke: read from the buffer, its
// modifiers held until then), and besides until a moment of real time has
// passed since the step before, so that the user sees each one happen.
class ScriptPlayer {
public:
    enum class Result {
        idle,       // nothing new for the devices
        delivered,  // a step was handed over
        finished,   // every step has been dealt with: the run ends
    };

    // The real time from one step to the next.
    static constexpr unsigned stepGapMs = 30;

    explicit ScriptPlayer(const Script& script);

    // At a program poll, at real time `nowMs`.
    Result Poll(pc::Machine& machine, std::uint64_t nowMs);

    // While the program is blocked reading a key: it cannot poll, so steps
    // that wait for polls count as dealt with, and steps are handed over
    // until one puts a keystroke in the buffer.
    Result Unblocked(pc::Machine& machine, std::uint64_t nowMs);

    // The real time before which no new step starts.
    [[nodiscard]] std::uint64_t NextStepAt() const { return notBefore_; }

private:
    enum class Waiting { nothing, poll, strike, keyRead };

    bool Settled(pc::Machine& machine);
    void EndStep(pc::Machine& machine);
    Result TakeNext(pc::Machine& machine, std::uint64_t nowMs);
    void Take(pc::Machine& machine, const ScriptStep& step, std::uint64_t nowMs);
    void TryStrike(pc::Machine& machine);

    std::vector<ScriptStep> steps_;
    std::size_t next_ = 0;
    std::size_t current_ = 0;
    Waiting waiting_ = Waiting::nothing;
    std::uint64_t polls_ = 0;
    std::uint64_t dueAt_ = 0;
    std::uint64_t notBefore_ = 0;
};

}  // namespace hosts
