#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "hosts/headless/ScriptLine.h"
#include "hosts/headless/ScriptSteps.h"

namespace kirra {

namespace hosts {

class ScriptReader;

// A parsed script held whole: its checked lines, which give their paced steps
// in order as they are read. Parsing checks the whole text first, so a bad
// line stops the run before the program starts. A script from a file that
// may be long is better played from a ScriptReader, which holds one line.
//
// Line syntax: one step a line; a line ends at LF, CR LF or a lone CR; '#'
// starts a comment (except inside the text of a `type` line, which runs to
// the end of the line so that '#' can be typed); blank lines are skipped;
// keywords and key names are not case sensitive. Coordinates are signed
// 16-bit numbers, durations and step counts unsigned 16-bit.
//
// An error names the line and quotes at most a short excerpt of what was
// wrong, with every byte that is not printable ASCII written as `\xHH`, so the
// message is always one readable line whatever the file holds.
class Script {
public:
    // A script with no line.
    Script() = default;

    // A script of lines already checked, such as another script's Lines()
    // with some of them changed; a line that stands for no step is left out.
    explicit Script(std::vector<ScriptLine> lines);

    // Parses `text`; `sourceName` names it in messages. Throws ScriptError
    // naming the line and the problem.
    static Script Parse(std::string_view text, std::string_view sourceName);

    // Reads and parses the file at `path`, or standard input for "-". Standard
    // input is read once per process and kept, so that a host may load the
    // same "-" script the launcher has checked. Throws ScriptError.
    static Script Load(const std::string& path);

    // Adds more's lines after these.
    void Append(const Script& more);

    // The checked lines, in order.
    [[nodiscard]] const std::vector<ScriptLine>& Lines() const { return lines_; }
    // The paced steps the lines stand for, in order.
    [[nodiscard]] ScriptSteps Steps() const { return {lines_, stepCount_}; }
    // How many steps the lines stand for.
    [[nodiscard]] std::size_t StepCount() const { return stepCount_; }
    // No line at all.
    [[nodiscard]] bool Empty() const { return lines_.empty(); }

    // What an unknown key name is told: the names there are, in short.
    static constexpr const char* keyNames =
        "a..z, 0..9, f1..f12, esc, tab, enter, backspace, space, up, down, left, right, home, end, pgup, "
        "pgdn, ins, del, minus, equals, lbracket, rbracket, backslash, semicolon, quote, backquote, comma, "
        "period, slash, kp0..kp9, kpplus, kpminus, kpstar, kpslash, kpenter, kpperiod";

private:
    static Script Read(ScriptReader& reader);

    std::vector<ScriptLine> lines_;
    std::size_t stepCount_ = 0;
};

}  // namespace hosts

}  // namespace kirra
