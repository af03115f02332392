#pragma once

#include <functional>
#include <string_view>

namespace kirra {

namespace hosts {

// What the command line says of the program: its name (--help, the window title) and
// its version (--version).
struct ProgramInfo {
    std::string_view name;     // the program's name, also the window title
    std::string_view version;  // what --version prints after the name
};

// Reads the emulated PC's options, builds the host they ask for, boots a
// machine and runs `program` on it. Returns the process exit code: the
// program's, or 2 after one line on standard error for a bad option or a bad
// script line.
int Launch(int argc, char** argv, const ProgramInfo& info, const std::function<void()>& program);

}  // namespace hosts

}  // namespace kirra
