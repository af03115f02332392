#pragma once

#include <optional>
#include <string>
#include <vector>

#include "hosts/headless/Script.h"

namespace kirra {

namespace hosts {

// What the page asks of the emulated PC, given as the program's arguments:
// `--script FILE`, a file the page wrote from its address, or nothing; then,
// after `--`, the program's own arguments (the address's `arg` values).
struct WebOptions {
    std::optional<Script> script;
    std::vector<std::string> arguments;  // after `--`, for the program

    // Reads the arguments and the script. Returns the one line naming the
    // problem, as the command line words it ("script:3: unknown key name
    // 'foo'"), or an empty string. Nothing here may sleep: it is the one place of the page's
    // program that catches exceptions.
    static std::string Read(int argc, char** argv, WebOptions& options);
};

}  // namespace hosts

}  // namespace kirra
