#include "hosts/sdl/CreateSdlHost.h"

#include <iostream>
#include <optional>

#include "hosts/headless/Script.h"
#include "hosts/sdl/SdlHost.h"

namespace kirra {

namespace hosts {

std::unique_ptr<pc::Host> CreateSdlHost(const LaunchOptions& options, std::string_view windowTitle)
{
    std::optional<Script> script;
    if (!options.scriptPath.empty()) script = Script::Load(options.scriptPath);
    auto host = std::make_unique<SdlHost>(options, std::string(windowTitle), std::move(script));
    // Like a screenshot that cannot be written, a recording that cannot be
    // made is reported and the program runs all the same; the user learns
    // it at the start rather than after the session.
    if (!host->StartRecording())
        std::cerr << "cannot write recording '" << options.recordPath << "'" << std::endl;
    return host;
}

}  // namespace hosts

}  // namespace kirra
