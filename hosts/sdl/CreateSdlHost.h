#pragma once

#include <memory>
#include <string_view>

#include "hosts/LaunchOptions.h"
#include "platform/Host.h"

namespace kirra {

namespace hosts {

// The host that shows the machine in a real window. Its script (if any) has
// been checked by the launcher already.
std::unique_ptr<pc::Host> CreateSdlHost(const LaunchOptions& options, std::string_view windowTitle);

}  // namespace hosts

}  // namespace kirra
