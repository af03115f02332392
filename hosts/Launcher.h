#pragma once

#include <functional>
#include <memory>
#include <string_view>
#include <variant>

#include "platform/Host.h"
#include "platform/Machine.h"

namespace kirra {

namespace hosts {

struct ProgramInfo {
    std::string_view name;     // the program's name, also the window title
    std::string_view version;
};

// A host built as the emulated PC's options ask, for a machine not yet
// booted.
struct ChosenHost {
    std::unique_ptr<pc::Host> host;  // the host itself
    // How many of the files the run owed (final screenshot and dump) could
    // not be written; each has had its line on standard error.
    std::function<unsigned()> writeFailures;
    // Where the host's program must end without unwinding (the page), the
    // machine's exit path; null where it unwinds to Machine::Run.
    pc::Machine::ExitPath exitPath = nullptr;
};

// Reads the emulated PC's options and builds the host they ask for. For a
// bad option, or --help and --version, there is no host: the result is the
// exit code, after the line on standard error (or the text asked for).
std::variant<ChosenHost, int> ChooseHost(int argc, char** argv, const ProgramInfo& info);

// Reads the emulated PC's options, builds the host they ask for, boots a
// machine and runs `program` on it. Returns the process exit code: the
// program's, or 2 after one line on standard error for a bad option or a bad
// script line.
int Launch(int argc, char** argv, const ProgramInfo& info, const std::function<void()>& program);

}  // namespace hosts

}  // namespace kirra
