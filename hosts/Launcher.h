#pragma once

#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <variant>

#include "platform/Host.h"
#include "platform/Machine.h"

namespace CLI { class App; }

namespace kirra {

namespace hosts {

// What the command line knows of the program it starts.
struct ProgramInfo {
    std::string_view name;     // the program's name, also the window title
    std::string_view version;  // shown after the name by --version

    // Declares the program's own options (CLI11: add_option, add_flag, ...)
    // on `options`, a group of the command line that --help lists under the
    // program's name. The values are in the program's variables before it
    // starts; a bad one is refused like any bad option. Empty: the program
    // has no options. The page has no command line and does not call it.
    std::function<void(CLI::App& options)> addOptions = {};
};

// What follows `--` on the command line, in order: the program's own
// arguments, never read as options of the emulated PC.
using ProgramArguments = std::span<const std::string>;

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
// Arguments after `--` are refused: such a program reads its own command line.
std::variant<ChosenHost, int> ChooseHost(int argc, char** argv, const ProgramInfo& info);

// Reads the emulated PC's options, builds the host they ask for, boots a
// machine and runs `program` on it. Returns the process exit code: the
// program's, or 2 after one line on standard error for a bad option, a bad
// script line, or a file the run could not write. A program that takes no
// arguments refuses any after `--`.
int Launch(int argc, char** argv, const ProgramInfo& info, const std::function<void()>& program);

// The same, for a program that reads the arguments after `--`.
int Launch(int argc, char** argv, const ProgramInfo& info,
           const std::function<void(ProgramArguments arguments)>& program);

}  // namespace hosts

}  // namespace kirra
