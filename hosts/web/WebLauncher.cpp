// The page's version of the command line every program shares
// (hosts/Launcher.h): the page passes its script as the arguments, and the
// program runs on the web host until it ends the page's program.
#include "hosts/Launcher.h"

#include <cstdio>

#include "hosts/web/WebHost.h"
#include "hosts/web/WebOptions.h"
#include "platform/Machine.h"

namespace kirra {

namespace hosts {

namespace {

constexpr int badUsage = 2;

}  // namespace

int Launch(int argc, char** argv, const ProgramInfo& /*info*/, const std::function<void()>& program)
{
    WebOptions options;
    const std::string problem = WebOptions::Read(argc, argv, options);
    if (!problem.empty()) {
        std::fprintf(stderr, "%s\n", problem.c_str());
        WebHost::LeaveProgram(badUsage);
    }
    WebHost host(std::move(options.script));
    pc::Machine machine(host);
    // A program that sleeps in the browser cannot unwind through a try
    // block, so its end leaves the page's program where Halt is called.
    machine.SetExitPath(&WebHost::LeaveProgram);
    WebHost::LeaveProgram(machine.Run(program));
}

}  // namespace hosts

}  // namespace kirra
