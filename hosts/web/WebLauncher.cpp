// The page's version of the command line every program shares
// (hosts/Launcher.h): the page passes its script and the program's own
// arguments as the arguments, and the program runs on the web host until it
// ends the page's program.
#include "hosts/Launcher.h"

#include <cstdio>
#include <memory>
#include <variant>

#include "hosts/web/WebHost.h"
#include "hosts/web/WebOptions.h"
#include "platform/Machine.h"

namespace kirra {

namespace hosts {

namespace {

constexpr int badUsage = 2;

// The page has no command line for the program's own options, so
// `addOptions` is not called and they keep the values they start with. A
// bad address ends the page's program at once.
ChosenHost Choose(int argc, char** argv, bool takesArguments, std::vector<std::string>& programArguments)
{
    WebOptions options;
    std::string problem = WebOptions::Read(argc, argv, options);
    if (problem.empty() && !takesArguments && !options.arguments.empty())
        problem = "the program takes no arguments, so '" + options.arguments.front() + "' is an error";
    if (!problem.empty()) {
        std::fprintf(stderr, "%s\n", problem.c_str());
        WebHost::LeaveProgram(badUsage);
    }
    programArguments = options.arguments;
    ChosenHost chosen;
    chosen.host = std::make_unique<WebHost>(std::move(options.script));
    // The page writes no files.
    chosen.writeFailures = [] { return 0U; };
    // A program that sleeps in the browser cannot unwind through a try
    // block, so its end leaves the page's program where Halt is called.
    chosen.exitPath = &WebHost::LeaveProgram;
    return chosen;
}

[[noreturn]] void Start(int argc, char** argv, bool takesArguments,
                        const std::function<void(ProgramArguments)>& program)
{
    std::vector<std::string> arguments;
    ChosenHost chosen = Choose(argc, argv, takesArguments, arguments);
    pc::Machine machine(*chosen.host);
    machine.SetExitPath(chosen.exitPath);
    WebHost::LeaveProgram(machine.Run([&] { program(arguments); }));
}

}  // namespace

std::variant<ChosenHost, int> ChooseHost(int argc, char** argv, const ProgramInfo& /*info*/)
{
    std::vector<std::string> arguments;
    return Choose(argc, argv, false, arguments);
}

int Launch(int argc, char** argv, const ProgramInfo& /*info*/, const std::function<void()>& program)
{
    Start(argc, argv, false, [&](ProgramArguments) { program(); });
}

int Launch(int argc, char** argv, const ProgramInfo& /*info*/, const std::function<void(ProgramArguments)>& program)
{
    Start(argc, argv, true, program);
}

}  // namespace hosts

}  // namespace kirra
