// The page's version of the command line every program shares
// (hosts/Launcher.h): the page passes its script as the arguments, and the
// program runs on the web host until it ends the page's program.
#include "hosts/Launcher.h"

#include <iostream>
#include <memory>
#include <variant>

#include "hosts/web/WebHost.h"
#include "hosts/web/WebOptions.h"
#include "platform/Machine.h"

namespace kirra {

namespace hosts {

namespace {

constexpr int badUsage = 2;

}  // namespace

std::variant<ChosenHost, int> ChooseHost(int argc, char** argv, const ProgramInfo& /*info*/)
{
    WebOptions options;
    const std::string problem = WebOptions::Read(argc, argv, options);
    if (!problem.empty()) {
        std::cerr << problem << std::endl;
        WebHost::LeaveProgram(badUsage);
    }
    ChosenHost chosen;
    chosen.host = std::make_unique<WebHost>(std::move(options.script));
    // The page writes no files.
    chosen.writeFailures = [] { return 0U; };
    // A program that sleeps in the browser cannot unwind through a try
    // block, so its end leaves the page's program where Halt is called.
    chosen.exitPath = &WebHost::LeaveProgram;
    return chosen;
}

int Launch(int argc, char** argv, const ProgramInfo& info, const std::function<void()>& program)
{
    auto choice = ChooseHost(argc, argv, info);
    ChosenHost& chosen = std::get<ChosenHost>(choice);
    pc::Machine machine(*chosen.host);
    machine.SetExitPath(chosen.exitPath);
    WebHost::LeaveProgram(machine.Run(program));
}

}  // namespace hosts

}  // namespace kirra
