#pragma once

// What the fuzz targets that run a whole program share: a host that ends
// the run after a bounded number of polls, and the script's files confined
// to a directory of the process's own.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

#include <unistd.h>

#include "hosts/headless/HeadlessHost.h"
#include "hosts/headless/Script.h"
#include "hosts/headless/ScriptError.h"
#include "platform/Machine.h"
#include "platform/console/Console.h"

namespace kirra::fuzzing {

using hosts::HeadlessHost;
using hosts::Script;
using hosts::ScriptLine;

namespace fs = std::filesystem;

// Enough polls for a few dozen lines; far fewer than a script of long drags
// or waits asks for, so that one input runs in a small fraction of a second.
constexpr std::uint64_t pollLimit = 3000;

// The run ends, as a finished script ends it, once the program has polled
// pollLimit times.
class BoundedHost : public HeadlessHost {
public:
    using HeadlessHost::HeadlessHost;

    void Poll() override
    {
        if (Polls() >= pollLimit) kirra::pc::Halt(0);
        HeadlessHost::Poll();
    }
};

// The files a fuzzed script names go into a directory of this process's own,
// never where the names point.
class FileDirectory {
public:
    FileDirectory()
    {
        std::string pattern = (fs::temp_directory_path() / "kirra-demo-fuzz-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) std::abort();
        path_ = pattern;
    }
    ~FileDirectory()
    {
        std::error_code ignored;
        fs::remove_all(path_, ignored);
    }
    FileDirectory(const FileDirectory&) = delete;
    FileDirectory& operator=(const FileDirectory&) = delete;

    // A name ending in '/' stands for a file that cannot be written, so that
    // the failure path runs too.
    [[nodiscard]] std::string For(const std::string& name, const char* file) const
    {
        if (name.ends_with('/')) return (path_ / "missing" / file).string();
        return (path_ / file).string();
    }

private:
    fs::path path_;
};

inline Script Confined(const Script& script)
{
    static const FileDirectory directory;
    std::vector<ScriptLine> lines = script.Lines();
    for (ScriptLine& line : lines) {
        if (line.kind == ScriptLine::Kind::screenshot) line.text = directory.For(line.text, "screen.png");
        if (line.kind == ScriptLine::Kind::dump) line.text = directory.For(line.text, "state.json");
    }
    return Script(std::move(lines));
}

// The fuzzer's bytes as a script, its files confined; false for bytes that
// are no script, which are refused before the program starts and are not
// worth keeping.
inline bool ReadScript(const std::uint8_t* data, std::size_t size, Script& script)
{
    try {
        script = Confined(Script::Parse(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz"));
    } catch (const hosts::ScriptError&) {
        return false;
    }
    return true;
}

}  // namespace kirra::fuzzing
