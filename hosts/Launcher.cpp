#include "hosts/Launcher.h"

#include <iostream>
#include <exception>
#include <memory>
#include <string>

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

}  // namespace

int Launch(int argc, char** argv, const ProgramInfo& info, const std::function<void()>& program)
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
    app.add_option("--scale", options.scale, "window scale (window only)")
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

    // The script is checked whole, for either host, before anything starts.
    Script script;
    try {
        if (!options.scriptPath.empty()) script = Script::Load(options.scriptPath);
    } catch (const ScriptError& error) {
        std::cerr << error.what() << std::endl;
        return badUsage;
    }

    std::unique_ptr<pc::Host> host;
    if (options.headless) {
        auto headless = std::make_unique<HeadlessHost>(std::move(script));
        headless->SetFinalScreenshot(options.screenshotPath);
        headless->SetFinalDump(options.dumpPath);
        host = std::move(headless);
    } else {
#ifdef KIRRA_HAVE_SDL
        // A window that cannot open is a failed start, not a bad command line.
        try {
            host = CreateSdlHost(options, info.name);
        } catch (const std::exception& error) {
            std::cerr << info.name << ": cannot open a window: " << error.what() << std::endl;
            return startFailure;
        }
        if (!host) {
            std::cerr << info.name << ": cannot open a window; try --headless" << std::endl;
            return startFailure;
        }
#else
        return Refuse(info, "this build has no window; run it with --headless");
#endif
    }

    pc::Machine machine(*host);
    return machine.Run(program);
}

}  // namespace hosts

}  // namespace kirra
