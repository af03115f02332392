#include "hosts/sdl/CreateSdlHost.h"

#include <stdexcept>

#include "hosts/sdl/SdlHost.h"

namespace kirra {

namespace hosts {

std::unique_ptr<pc::Host> CreateSdlHost(const LaunchOptions& options, std::string_view windowTitle,
                                        std::unique_ptr<ScriptReader> script)
{
    auto host = std::make_unique<SdlHost>(options, std::string(windowTitle), std::move(script));
    // A session whose recording is lost is learnt of at the start, not
    // after the session.
    if (const std::string error = host->StartRecording(); !error.empty())
        throw std::invalid_argument("cannot write recording '" + options.recordPath + "': " + error);
    return host;
}

unsigned SdlWriteFailures(const pc::Host& host)
{
    return static_cast<const SdlHost&>(host).WriteFailures();
}

}  // namespace hosts

}  // namespace kirra
