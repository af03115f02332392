#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "hosts/headless/ScriptStep.h"

namespace kirra {

namespace hosts {

// A parsed script: the paced steps of its lines in order. Parsing checks the
// whole text first, so a bad line stops the run before the program starts.
//
// Line syntax: one step a line; '#' starts a comment (except inside the text
// of a `type` line, which runs to the end of the line so that '#' can be
// typed); blank lines are skipped; keywords and key names are not case
// sensitive. Coordinates are signed 16-bit numbers, durations and step
// counts unsigned 16-bit.
class Script {
public:
    Script() = default;

    // Parses `text`; `sourceName` names it in messages. Throws ScriptError
    // naming the line and the problem.
    static Script Parse(std::string_view text, std::string_view sourceName);

    // Reads and parses the file at `path`, or standard input for "-". Standard
    // input is read once per process and kept, so that a host may load the
    // same "-" script the launcher has checked. Throws ScriptError.
    static Script Load(const std::string& path);

    void Append(const Script& more);

    [[nodiscard]] const std::vector<ScriptStep>& Steps() const { return steps_; }
    [[nodiscard]] bool Empty() const { return steps_.empty(); }

private:
    std::vector<ScriptStep> steps_;
};

}  // namespace hosts

}  // namespace kirra
