#pragma once

#include <string>
#include <string_view>

namespace kirra {

namespace hosts {

class ScriptError;

// The lines a host writes on standard error while a program runs: each one
// starts with the program's name, as a command line's messages do, so that
// in a pipeline or a log the user knows whose line it is.
class HostMessage {
public:
    // The name that starts every line from now on (the launcher sets it);
    // none by default.
    static void SetProgram(std::string_view name);

    // Writes `text` as one line after the program's name.
    static void Line(std::string_view text);

    // A script's problem: one naming a line starts with the line's place
    // ("s.txt:3: ...") as a compiler's does; one about the whole source
    // starts with the program's name.
    static void Report(const ScriptError& error);

private:
    static std::string& Program();
};

}  // namespace hosts

}  // namespace kirra
