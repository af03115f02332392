#include "hosts/Launcher.h"

#include <exception>
#include <filesystem>
#include <functional>
#include <iostream>
#include <memory>
#include <stdexcept>
#include <string>
#include <system_error>
#include <variant>

#include <CLI/CLI.hpp>

#include "hosts/LaunchOptions.h"
#include "hosts/headless/HeadlessHost.h"
#include "hosts/headless/Script.h"
#include "hosts/headless/ScriptError.h"
#include "platform/Machine.h"

#ifdef KIRRA_HAVE_SDL
#include "hosts/sdl/CreateSdlHost.h"
#endif

namespace kirra {

namespace hosts {

namespace {

constexpr int badUsage = 2;
// Only a window can fail to open, so a build without one never uses it.
[[maybe_unused]] constexpr int startFailure = 1;

// One line naming the problem: whatever is wrong with the command line or
// the script is reported before the program starts.
int Refuse(const ProgramInfo& info, const std::string& problem)
{
    std::cerr << info.name << ": " << problem << std::endl;
    return badUsage;
}

// Whether two paths name the same file, existing or not.
bool SameFile(const std::string& a, const std::string& b)
{
    std::error_code error;
    if (std::filesystem::equivalent(a, b, error)) return true;
    const auto canonicalA = std::filesystem::weakly_canonical(a, error);
    if (error) return a == b;
    const auto canonicalB = std::filesystem::weakly_canonical(b, error);
    if (error) return a == b;
    return canonicalA == canonicalB;
}

// What is wrong with options that each look right alone; empty when they
// go together.
std::string Conflict(const LaunchOptions& options, bool scaleGiven)
{
    if (options.headless && !options.recordPath.empty())
        return "--record is for the window: there is no user to record with --headless";
    if (options.headless && scaleGiven) return "--scale is for the window: there is none with --headless";
    if (!options.recordPath.empty() && !options.scriptPath.empty())
        return "--record records the user, who has no say while --script plays";
    if (!options.screenshotPath.empty() && !options.dumpPath.empty() &&
        SameFile(options.screenshotPath, options.dumpPath))
        return "--screenshot and --dump name the same file '" + options.dumpPath + "'";
    std::error_code error;
    if (!options.scriptPath.empty() && options.scriptPath != "-" &&
        std::filesystem::is_directory(options.scriptPath, error))
        return "cannot read script '" + options.scriptPath + "': it is a folder";
    return {};
}

}  // namespace

std::variant<ChosenHost, int> ChooseHost(int argc, char** argv, const ProgramInfo& info)
{
    LaunchOptions options;
    CLI::App app{std::string(info.name) + " on the emulated PC", std::string(info.name)};
    app.set_version_flag("--version", std::string(info.name) + " " + std::string(info.version));
    app.add_flag("--headless", options.headless, "no window: the headless host");
    app.add_option("--script", options.scriptPath, "input from FILE ('-' is standard input)")
        ->type_name("FILE");
    app.add_option("--screenshot", options.screenshotPath, "at the end, a PNG of the screen")
        ->type_name("FILE");
    app.add_option("--dump", options.dumpPath, "at the end, the state as JSON")->type_name("FILE");
    CLI::Option* scale = app.add_option("--scale", options.scale, "window scale (window only)")
        ->type_name("N")
        ->check(CLI::Range(1, 16));
    app.add_option("--record", options.recordPath, "window only: write what the user did as a script")
        ->type_name("FILE");

    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        // --help and --version end here too, successfully.
        if (error.get_exit_code() == 0) return app.exit(error);
        return Refuse(info, error.what());
    }

    if (const std::string conflict = Conflict(options, scale->count() > 0); !conflict.empty())
        return Refuse(info, conflict);

    // The script is checked whole, for either host, before anything starts.
    Script script;
    try {
        if (!options.scriptPath.empty()) script = Script::Load(options.scriptPath);
    } catch (const ScriptError& error) {
        std::cerr << error.what() << std::endl;
        return badUsage;
    }

    ChosenHost chosen;
    if (options.headless) {
        auto headless = std::make_unique<HeadlessHost>(std::move(script));
        headless->SetFinalScreenshot(options.screenshotPath);
        headless->SetFinalDump(options.dumpPath);
        chosen.writeFailures = [&headless = *headless] { return headless.WriteFailures(); };
        chosen.host = std::move(headless);
    } else {
#ifdef KIRRA_HAVE_SDL
        try {
            chosen.host = CreateSdlHost(options, info.name, std::move(script));
        } catch (const std::invalid_argument& error) {
            return Refuse(info, error.what());
        } catch (const std::exception& error) {
            // A window that cannot open is a failed start, not a bad command line.
            std::cerr << info.name << ": cannot open a window: " << error.what() << std::endl;
            return startFailure;
        }
        chosen.writeFailures = [&window = *chosen.host] { return SdlWriteFailures(window); };
#else
        return Refuse(info, "this build has no window; run it with --headless");
#endif
    }

    return chosen;
}

int Launch(int argc, char** argv, const ProgramInfo& info, const std::function<void()>& program)
{
    auto choice = ChooseHost(argc, argv, info);
    if (const int* code = std::get_if<int>(&choice)) return *code;
    ChosenHost& chosen = std::get<ChosenHost>(choice);
    pc::Machine machine(*chosen.host);
    const int code = machine.Run(program);
    // A file asked for and not written is a failed run, however the
    // program ended.
    return chosen.writeFailures() > 0 ? badUsage : code;
}

}  // namespace hosts

}  // namespace kirra
