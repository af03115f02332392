#pragma once

#include <memory>
#include <utility>

#include "hosts/headless/Script.h"
#include "hosts/headless/ScriptPacer.h"

namespace kirra {

namespace hosts {

// Plays a script into a window at a pace a person can follow: each step
// waits, as it does headless, until the program has dealt with the one
// before it, and besides until a moment of real time has passed since the
// step before, so that the user sees each one happen. A wait passes in real
// time.
class ScriptPlayer : public ScriptPacer {
public:
    // The real time from one step to the next.
    static constexpr unsigned stepGapMs = 30;

    explicit ScriptPlayer(const Script& script) : ScriptPacer(script, stepGapMs) {}
    // Plays what `reader` reads, a line at a time (see ScriptPacer).
    explicit ScriptPlayer(std::unique_ptr<ScriptReader> reader) : ScriptPacer(std::move(reader), stepGapMs) {}
};

}  // namespace hosts

}  // namespace kirra
