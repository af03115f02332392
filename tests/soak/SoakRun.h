#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>

namespace kirra {

namespace soak {

// One seeded run of the demonstration (or of the controls gallery) under random actions (StepGenerator),
// checked every `checkEvery` steps at rest in the main loop: the state
// dump's invariants (StateInvariants), the pointer shown and the whole
// screen as the viewport, and the repaint oracle (RepaintOracle). The run
// ends at its step budget, at its deadline, or at the first finding.
class SoakRun {
public:
    struct Limits {
        std::size_t steps = 5000;
        std::size_t checkEvery = 40;
        // Steps without a check before the run counts as stuck in a loop.
        std::size_t stuckAfter = 4000;
        std::chrono::steady_clock::time_point deadline = std::chrono::steady_clock::time_point::max();
        // The controls gallery instead of the demonstration, with the
        // controls' invariants (ControlInvariants) checked as well.
        bool gallery = false;
        // A script to replay instead of random actions, its "key ctrl+esc"
        // lines the checks: a saved finding's script shows where it goes
        // wrong with the same checks.
        std::string replay;
    };

    struct Result {
        std::uint64_t seed = 0;
        std::size_t steps = 0;   // steps taken
        std::size_t checks = 0;  // checks that passed or found something
        bool found = false;
        std::string finding;     // what was wrong, and at which step
        std::string script;      // every line handed to the program, to replay it
    };

    static Result Run(std::uint64_t seed, const Limits& limits);
};

}  // namespace soak

}  // namespace kirra
