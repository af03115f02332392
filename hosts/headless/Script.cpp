/*
 * Builds scripts from text, a file or standard input. Parse and Load both end in Read, which pulls
 * checked lines from a ScriptReader until there are none. Whatever adds lines also adds their
 * steps to stepCount_, so the total always matches the lines held.
 */
#include "hosts/headless/Script.h"

#include <cerrno>
#include <cstdio>
#include <optional>
#include <string>

#include "hosts/headless/ScriptError.h"
#include "hosts/headless/ScriptReader.h"

namespace kirra {

namespace hosts {

namespace {

// The whole of `file`, or nothing when reading it failed (errno says why).
std::optional<std::string> ReadAll(std::FILE* file)
{
    std::string text;
    char buffer[4096];
    std::size_t got = 0;
    errno = 0;
    while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0) text.append(buffer, got);
    // fread returns 0 both at the end and on an error, and ferror tells them apart.
    if (std::ferror(file)) return std::nullopt;
    return text;
}

std::optional<std::string>& StandardInputText()
{
    static std::optional<std::string> text;
    return text;
}

}  // namespace

Script::Script(std::vector<ScriptLine> lines)
{
    for (ScriptLine& line : lines) {
        const std::size_t steps = line.StepCount();
        // Such a line is dropped, so Empty is true when no given line has a step.
        if (steps == 0) continue;
        stepCount_ += steps;
        lines_.push_back(std::move(line));
    }
}

Script Script::Parse(std::string_view text, std::string_view sourceName)
{
    ScriptReader reader(text, std::string(sourceName));
    return Read(reader);
}

Script Script::Load(const std::string& path)
{
    if (path == "-") {
        auto& cached = StandardInputText();
        if (!cached) {
            const auto text = ReadAll(stdin);
            if (!text) throw ScriptError("cannot read the script from standard input", ScriptError::Where::source);
            // Stored only after a full read; an empty input also counts as read, because the
            // optional then holds an empty string.
            cached = *text;
        }
        return Parse(*cached, "<stdin>");
    }
    ScriptReader reader(path);
    return Read(reader);
}

Script Script::Read(ScriptReader& reader)
{
    Script script;
    while (auto line = reader.Next()) {
        script.stepCount_ += line->StepCount();
        script.lines_.push_back(std::move(*line));
    }
    return script;
}

void Script::Append(const Script& more)
{
    lines_.insert(lines_.end(), more.lines_.begin(), more.lines_.end());
    stepCount_ += more.stepCount_;
}

}  // namespace hosts

}  // namespace kirra
