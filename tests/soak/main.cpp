// kirra-soak: seeded random runs of the demonstration, checked as they go.
//
//   kirra-soak --seed 1 --steps 100000 --seconds 60 --save DIR
//
// Runs of --run-steps steps each, seeds counting up from --seed, until
// --steps steps in all or --seconds of wall time, whichever comes first. A
// run that finds a fault prints it and, with --save, writes its script to
// DIR/soak-SEED.txt, which kirra-demo --headless --script replays. The exit
// code is 1 when anything was found, 0 otherwise.
//
// With --replay FILE the file's script runs instead of random actions, its
// "key ctrl+esc" lines the checks, and what the first failing check found
// is printed: a saved script shows the step where it goes wrong.
//
// With --script-out FILE only the run with --seed is made, and its script is
// written to FILE whatever it found: a long, varied script for other tools
// (the valgrind test replays one in kirra-demo).

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include <CLI/CLI.hpp>

#include "tests/soak/SoakRun.h"

using namespace kirra;

int main(int argc, char** argv)
{
    std::uint64_t seed = 1;
    std::size_t totalSteps = 100000;
    std::size_t runSteps = 5000;
    std::size_t checkEvery = 40;
    double seconds = 60;
    std::string saveDir;
    std::string scriptOut;
    bool gallery = false;
    std::string replay;

    CLI::App app{"Seeded random runs of the demonstration, with the state's invariants and a repaint checked as they go",
                 "kirra-soak"};
    app.add_option("--seed", seed, "the first run's seed; each further run takes the next");
    app.add_option("--steps", totalSteps, "script steps in all")->check(CLI::PositiveNumber);
    app.add_option("--run-steps", runSteps, "script steps of one run")->check(CLI::PositiveNumber);
    app.add_option("--check-every", checkEvery, "script steps between two checks")->check(CLI::PositiveNumber);
    app.add_option("--seconds", seconds, "wall time at most")->check(CLI::PositiveNumber);
    app.add_option("--save", saveDir, "where a run that found a fault leaves its script");
    app.add_option("--script-out", scriptOut, "make one run and write its script to this file");
    app.add_option("--replay", replay, "replay this script with its checks instead of random actions")
        ->check(CLI::ExistingFile);
    app.add_flag("--gallery", gallery, "run the controls gallery instead of the demonstration");
    CLI11_PARSE(app, argc, argv);

    if (!replay.empty()) {
        std::ifstream in(replay);
        std::ostringstream text;
        text << in.rdbuf();
        soak::SoakRun::Limits limits;
        limits.gallery = gallery;
        limits.replay = text.str();
        if (limits.replay.empty() || limits.replay.back() != '\n') limits.replay += '\n';
        const soak::SoakRun::Result run = soak::SoakRun::Run(seed, limits);
        if (run.found) std::cout << replay << ": " << run.finding << std::endl;
        else std::cout << replay << ": " << run.checks << " checks, nothing found" << std::endl;
        return run.found ? 1 : 0;
    }

    if (!scriptOut.empty()) {
        soak::SoakRun::Limits limits;
        limits.steps = totalSteps;
        limits.checkEvery = checkEvery;
        limits.gallery = gallery;
        const soak::SoakRun::Result run = soak::SoakRun::Run(seed, limits);
        std::ofstream out(scriptOut);
        out << "# kirra-soak seed " << seed << ", " << run.steps << " steps\n" << run.script;
        out.close();
        if (!out) {
            std::cerr << "kirra-soak: cannot write " << scriptOut << std::endl;
            return 2;
        }
        if (run.found) std::cout << "seed " << seed << ": " << run.finding << std::endl;
        return run.found ? 1 : 0;
    }

    using Clock = std::chrono::steady_clock;
    const Clock::time_point start = Clock::now();
    const Clock::time_point deadline =
        start + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));

    std::size_t steps = 0;
    std::size_t checks = 0;
    std::size_t runs = 0;
    std::size_t findings = 0;
    std::uint64_t next = seed;
    while (steps < totalSteps && Clock::now() < deadline) {
        soak::SoakRun::Limits limits;
        limits.steps = std::min(runSteps, totalSteps - steps);
        limits.checkEvery = checkEvery;
        limits.deadline = deadline;
        limits.gallery = gallery;
        const soak::SoakRun::Result run = soak::SoakRun::Run(next, limits);
        ++runs;
        steps += run.steps;
        checks += run.checks;
        if (run.found) {
            ++findings;
            std::cout << "seed " << run.seed << ": " << run.finding << std::endl;
            if (!saveDir.empty()) {
                std::error_code error;
                std::filesystem::create_directories(saveDir, error);
                const std::filesystem::path path = std::filesystem::path(saveDir) / ("soak-" + std::to_string(run.seed) + ".txt");
                std::ofstream out(path);
                out << "# kirra-soak seed " << run.seed << ": " << run.finding << "\n" << run.script;
                out.close();
                if (out) std::cout << "  script: " << path.string() << std::endl;
                else std::cerr << "kirra-soak: cannot write " << path.string() << std::endl;
            }
        }
        ++next;
    }
    const double elapsed = std::chrono::duration<double>(Clock::now() - start).count();
    std::cout << runs << " runs (seeds " << seed << " to " << next - 1 << "), " << steps << " steps, " << checks
              << " checks, " << findings << " findings, " << elapsed << " s" << std::endl;
    return findings == 0 ? 0 : 1;
}
