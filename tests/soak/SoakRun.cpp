#include "tests/soak/SoakRun.h"

#include <optional>

#include <nlohmann/json.hpp>
#include <sstream>

#include "demo/SampleDesktop.h"
#if KIRRA_SOAK_GALLERY
#include "Gallery.h"
#endif
#include "hosts/headless/ScriptError.h"
#include "input/Input.h"
#include "manager/LinkedGraphics.h"
#include "platform/Machine.h"
#include "platform/console/Console.h"
#include "platform/graph/Graph.h"
#include "platform/mouse/MouseDriver.h"
#include "tests/soak/SoakHost.h"
#include "tests/soak/SoakManager.h"
#include "tests/soak/StepGenerator.h"
#include "tests/support/ControlInvariants.h"
#include "tests/support/RepaintOracle.h"
#include "tests/support/StateInvariants.h"

namespace kirra {

namespace soak {

namespace {

// The exit code with which a check ends the program under test.
constexpr int findingExitCode = 70;

constexpr const char* checkKey = "key ctrl+esc\n";

// Whether the gallery's own form is still open: once the user has closed it
// there is nothing left to aim at, and the run ends there.
bool HoldsGallery(const WindowManager& manager)
{
    for (std::uint16_t i = 1; i <= manager.windowCount; ++i) {
        if (manager.windows[i]->title.view() == "Gallery") return true;
    }
    return false;
}

}  // namespace

SoakRun::Result SoakRun::Run(std::uint64_t seed, const Limits& limits)
{
    Result result;
    result.seed = seed;
    SoakHost host;
    pc::Machine machine(host);
    StepGenerator generator(seed);
    std::optional<SoakManager> manager;
    std::size_t lastCheckAt = 0;
    std::size_t nextCheckAt = limits.checkEvery;
    bool feeding = true;
    bool galleryBuilt = false;

    const auto found = [&](const std::string& what) {
        result.found = true;
        result.finding = "step " + std::to_string(host.StepsTaken()) + ": " + what;
        pc::Halt(findingExitCode);
    };

    const auto check = [&](SoakManager& m) {
        ++result.checks;
        lastCheckAt = host.StepsTaken();
        if (!machine.mouse().Shown()) found("the pointer is hidden between events");
        graph::ViewPortType view{};
        graph::GetViewSettings(view);
        const Rect viewport{static_cast<std::int16_t>(view.left), static_cast<std::int16_t>(view.top),
                            static_cast<std::int16_t>(view.right), static_cast<std::int16_t>(view.bottom)};
        if (viewport != m.screenRect || !view.clip) found("the viewport between events is " + testing_support::StateInvariants::RectText(viewport));
        const auto oracle = testing_support::RepaintOracle::Check(m);
        if (oracle.differing != 0) {
            std::ostringstream out;
            out << "a full repaint changes " << oracle.differing << " pixels within " << testing_support::StateInvariants::RectText(oracle.extent)
                << ", the first at (" << oracle.firstX << "," << oracle.firstY << ") from colour "
                << int{oracle.shown} << " to " << int{oracle.redrawn};
            found(out.str());
        }
        auto broken = testing_support::StateInvariants::Check(machine.Dump(), m);
        for (std::string& line : testing_support::ControlInvariants::Check(m)) broken.push_back(std::move(line));
        if (!broken.empty()) {
            std::string all;
            for (const std::string& line : broken) all += (all.empty() ? "" : "; ") + line;
            found(all);
        }
    };

    const auto add = [&](SoakHost& h, const std::string& lines) {
        h.Add(lines);
        result.script += lines;
    };

    host.SetFeeder([&](SoakHost& h) {
        if (!feeding || !manager) return;
        if (!limits.replay.empty()) {
            add(h, limits.replay);
            feeding = false;
            return;
        }
        const std::size_t taken = h.StepsTaken();
        if (taken - lastCheckAt > limits.stuckAfter) {
            found("no pass of the main loop for " + std::to_string(taken - lastCheckAt) + " steps");
        }
        if (h.StepsQueued() >= limits.steps || std::chrono::steady_clock::now() >= limits.deadline ||
            (limits.gallery && galleryBuilt && !HoldsGallery(*manager))) {
            // A last check, then the script runs out and the run ends.
            add(h, checkKey);
            feeding = false;
            return;
        }
        if (h.StepsQueued() >= nextCheckAt) {
            add(h, checkKey);
            nextCheckAt = h.StepsQueued() + limits.checkEvery;
            return;
        }
        add(h, generator.Next(*manager));
    });

    // Something to take while the program starts, before the manager exists
    // to aim at: an empty script would end the run at the first poll.
    add(host, "wait 1\n");
    int code = 0;
    try {
        code = machine.Run([&] {
            RegisterLinkedGraphics();
            manager.emplace(check);
            if (limits.gallery) {
#if KIRRA_SOAK_GALLERY
                gallery::BuildGallery(*manager);
                galleryBuilt = true;
                // The gallery's Quit ends it, and the run with it, as its
                // script would end kirra-gallery: a saved script replays
                // the same there.
                manager->onEndRequest = [&] {
                    feeding = false;
                    return true;
                };
                // Runs end so many times that the parting line would bury
                // the findings.
                manager->endLine = ShortString{};
#else
                found("this soak was built without the examples, so without the gallery");
#endif
            } else {
                BuildSampleDesktop(*manager);
            }
            manager->Run();
        });
    } catch (const hosts::ScriptError& error) {
        result.found = true;
        result.finding = std::string("the generator made a line the script refuses: ") + error.what();
    }
    result.steps = host.StepsTaken();
    if (!result.found && code == hosts::HeadlessHost::stalledExitCode) {
        result.found = true;
        result.finding = "a keystroke was left unread (see standard error)";
    } else if (!result.found && (code != 0 || feeding)) {
        result.found = true;
        result.finding = "the program ended by itself with code " + std::to_string(code) + " at step " +
                         std::to_string(result.steps);
    }
    return result;
}

}  // namespace soak

}  // namespace kirra
