// The whole demonstration, in-process on the headless host, driven by any
// bytes read as a script. A script that does not parse is refused as it is
// at start-up; any other must run to its end or to the program's own end
// without a crash, a sanitizer report or a leak, and leave a window stack
// that holds the desktop once and keeps every window on the screen.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>
#include <unistd.h>

#include "demo/SampleDesktop.h"
#include "platform/console/Console.h"
#include "tests/fuzz/FuzzSession.h"

namespace {

using namespace kirra::fuzzing;

[[noreturn]] void Fail(const char* what, const nlohmann::json& state)
{
    std::fprintf(stderr, "demo_fuzz: %s\n%s\n", what, state.dump().c_str());
    std::abort();
}

// What the manager left, read from the state dump as it was last seen.
void CheckStack(const nlohmann::json& state)
{
    const auto& windows = state.at("windows");
    int desktops = 0;
    for (const auto& window : windows) {
        if (window.at("type") == "Desktop") ++desktops;
        const auto& b = window.at("bounds");
        const int x1 = b.at(0), y1 = b.at(1), x2 = b.at(2), y2 = b.at(3);
        if (x1 < 0 || y1 < 0 || x2 > 639 || y2 > 479 || x1 > x2 || y1 > y2) Fail("a window off the screen", state);
    }
    if (desktops != 1) Fail("not one desktop", state);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    Script script;
    if (!ReadScript(data, size, script)) return -1;
    BoundedHost host(std::move(script));
    kirra::pc::Machine machine(host);
    const int code = machine.Run(kirra::RunSampleDesktop);
    // The demo ends with 0, and so does a script that runs out; a keystroke
    // the program never reads ends the run with the stall code.
    if (code != 0 && code != HeadlessHost::stalledExitCode) Fail("an exit code of its own", {{"code", code}});
    CheckStack(machine.Dump());
    return 0;
}
