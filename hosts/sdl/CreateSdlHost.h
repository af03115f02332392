#pragma once

#include <memory>
#include <string_view>

#include "hosts/LaunchOptions.h"
#include "hosts/headless/ScriptReader.h"
#include "platform/Host.h"

namespace kirra {

namespace hosts {

// The host that shows the machine in a real window, playing `script` (the
// launcher has checked it already, CheckAll) when one is given. Throws
// std::invalid_argument, with the line to show, for an option it cannot act
// on: a recording that cannot be written.
std::unique_ptr<pc::Host> CreateSdlHost(const LaunchOptions& options, std::string_view windowTitle,
                                        std::unique_ptr<ScriptReader> script = nullptr);

// How many of the files that a run of a host made by CreateSdlHost owed (the
// final screenshot and dump, a script's own) could not be written.
unsigned SdlWriteFailures(const pc::Host& host);

}  // namespace hosts

}  // namespace kirra
