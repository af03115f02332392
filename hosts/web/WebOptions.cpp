/*
 * Turns the page's arguments into options, returning at the first problem and loading the script
 * only after the whole list is accepted.
 */
#include "hosts/web/WebOptions.h"

#include <string_view>

#include "hosts/headless/ScriptError.h"

namespace kirra {

namespace hosts {

std::string WebOptions::Read(int argc, char** argv, WebOptions& options)
{
    std::string scriptPath;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument == "--") {
            options.arguments.assign(argv + i + 1, argv + argc);
            break;
        }
        if (argument != "--script") return "unknown option '" + std::string(argument) + "'; the page takes --script FILE";
        if (i + 1 >= argc) return "--script needs a file";
        // Takes the next argument whatever it is, even `--`; when the option is repeated, the last
        // path wins.
        scriptPath = argv[++i];
    }
    // An empty path counts as no script, so `options.script` keeps its value.
    if (scriptPath.empty()) return {};
    try {
        options.script = Script::Load(scriptPath);
    } catch (const ScriptError& error) {
        return error.what();
    }
    return {};
}

}  // namespace hosts

}  // namespace kirra
