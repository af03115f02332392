// Any bytes as a script file. The reader either gives steps or throws one
// ScriptError whose message is a single short printable line naming the
// source and the line; nothing else may happen, and reading costs memory in
// proportion to the text, not to the steps it stands for.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "hosts/headless/Script.h"
#include "hosts/headless/ScriptError.h"

namespace {

using kirra::hosts::Script;
using kirra::hosts::ScriptError;
using kirra::hosts::ScriptLine;
using kirra::hosts::ScriptStep;

// Walking every step of a long drag would only measure the loop; the first
// and last steps of each line, and the first steps of the script in order,
// show how they are made.
constexpr std::size_t walkedSteps = 20'000;

[[noreturn]] void Fail(const char* what, std::string_view detail)
{
    std::fprintf(stderr, "script_fuzz: %s: %.*s\n", what, static_cast<int>(detail.size()), detail.data());
    std::abort();
}

void CheckMessage(std::string_view message)
{
    constexpr std::string_view source = "fuzz:";
    if (!message.starts_with(source)) Fail("the message does not name the source", message);
    // The longest message is an unknown key name with the list of names.
    if (message.size() > 400) Fail("a long message", message.substr(0, 400));
    for (const char c : message) {
        if (c < 0x20 || c > 0x7E) Fail("an unprintable byte in the message", message);
    }
}

void CheckStep(const ScriptStep& step, int lines)
{
    if (step.line < 1 || step.line > lines) Fail("a step from no line", std::to_string(step.line));
    const bool coordinates = step.x >= -32768 && step.x <= 32767 && step.y >= -32768 && step.y <= 32767;
    if (!coordinates) Fail("a coordinate out of range", std::to_string(step.x) + " " + std::to_string(step.y));
    if (step.kind == ScriptStep::Kind::screenshot || step.kind == ScriptStep::Kind::dump) {
        if (step.path.empty()) Fail("a file step without a file", "");
    }
}

void CheckScript(const Script& script, int lines)
{
    std::size_t total = 0;
    for (const ScriptLine& line : script.Lines()) {
        const std::size_t steps = line.StepCount();
        if (steps == 0) Fail("a line without steps", std::to_string(line.line));
        total += steps;
        CheckStep(line.Step(0), lines);
        const ScriptStep last = line.Step(steps - 1);
        CheckStep(last, lines);
        if (line.kind == ScriptLine::Kind::drag) {
            const ScriptStep end = line.Step(steps - 2);
            if (end.x != line.x2 || end.y != line.y2) Fail("a drag that misses its end point", "");
            if (last.kind != ScriptStep::Kind::button || last.down) Fail("a drag that does not release", "");
        }
    }
    if (total != script.StepCount()) Fail("the step count", std::to_string(total));
    std::size_t walked = 0;
    int previousLine = 0;
    for (const ScriptStep step : script.Steps()) {
        if (++walked > walkedSteps) break;
        CheckStep(step, lines);
        if (step.line < previousLine) Fail("steps out of order", std::to_string(step.line));
        previousLine = step.line;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    // Every CR, LF or CR LF ends a line, and a last line needs no line end.
    int lines = 0;
    for (std::size_t i = 0; i < size; ++i) {
        if (text[i] == '\n' || (text[i] == '\r' && (i + 1 == size || text[i + 1] != '\n'))) ++lines;
    }
    if (size > 0 && text.back() != '\n' && text.back() != '\r') ++lines;
    try {
        CheckScript(Script::Parse(text, "fuzz"), lines);
    } catch (const ScriptError& error) {
        CheckMessage(error.what());
    }
    return 0;
}
