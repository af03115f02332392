#include "hosts/sdl/CreateSdlHost.h"

#include <optional>
#include <stdexcept>

#include "hosts/sdl/SdlHost.h"

namespace kirra {

namespace hosts {

std::unique_ptr<pc::Host> CreateSdlHost(const LaunchOptions& options, std::string_view windowTitle,
                                        Script script)
{
    std::optional<Script> played;
    if (!options.scriptPath.empty()) played = std::move(script);
    auto host = std::make_unique<SdlHost>(options, std::string(windowTitle), std::move(played));
    // A session whose recording is lost is learnt of at the start, not
    // after the session.
    if (!host->StartRecording())
        throw std::invalid_argument("cannot write recording '" + options.recordPath + "'");
    return host;
}

unsigned SdlWriteFailures(const pc::Host& host)
{
    return static_cast<const SdlHost&>(host).WriteFailures();
}

}  // namespace hosts

}  // namespace kirra
