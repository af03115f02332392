#include "hosts/Launcher.h"

#include <algorithm>
#include <array>
#include <exception>
#include <filesystem>
#include <functional>
#include <iostream>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>
#include <variant>

#include <CLI/CLI.hpp>

#include "hosts/LaunchOptions.h"
#include "hosts/headless/HeadlessHost.h"
#include "hosts/headless/HostMessage.h"
#include "hosts/headless/ScriptError.h"
#include "hosts/headless/ScriptReader.h"
#include "platform/Machine.h"
#include "platform/clock/CalendarTime.h"

#ifdef KIRRA_HAVE_SDL
#include "hosts/sdl/CreateSdlHost.h"
#endif

namespace kirra {

namespace hosts {

namespace {

constexpr int badUsage = 2;
// Only a window can fail to open, so a build without one never uses it.
[[maybe_unused]] constexpr int startFailure = 1;

// One line naming the problem: whatever is wrong with the command line or
// the script is reported before the program starts.
int Refuse(const ProgramInfo& info, const std::string& problem)
{
    std::cerr << info.name << ": " << problem << std::endl;
    return badUsage;
}

// The program's name over everything the hosts write while it runs, and
// no longer once it has ended.
class ProgramMessages {
public:
    explicit ProgramMessages(std::string_view name) { HostMessage::SetProgram(name); }
    ~ProgramMessages() { HostMessage::SetProgram({}); }
    ProgramMessages(const ProgramMessages&) = delete;
    ProgramMessages& operator=(const ProgramMessages&) = delete;
};

// What a path names, for telling whether two paths name one file: an
// existing file by its device and inode, so that no spelling of the path
// (./, .., a link, absolute or relative) hides it; a file not there yet by
// its path made absolute and resolved. For the script, "-" is standard
// input, which is the file it reads from, if that is a file.
struct FileName {
    bool known = false;
    bool exists = false;
    dev_t device = 0;
    ino_t inode = 0;
    std::filesystem::path resolved;

    static FileName Of(const std::string& path, bool dashIsInput)
    {
        FileName name;
        if (path.empty()) return name;
        const bool input = dashIsInput && path == "-";
        struct stat status {};
        const bool found = input ? ::fstat(STDIN_FILENO, &status) == 0 : ::stat(path.c_str(), &status) == 0;
        if (found) {
            // A device or a pipe may take two outputs (both into /dev/null):
            // only a file can lose one to the other.
            if (!S_ISREG(status.st_mode)) return name;
            name.known = true;
            name.exists = true;
            name.device = status.st_dev;
            name.inode = status.st_ino;
            return name;
        }
        if (input) return name;
        std::error_code error;
        const auto absolute = std::filesystem::absolute(path, error);
        if (error) return name;
        const auto resolved = std::filesystem::weakly_canonical(absolute, error);
        name.known = true;
        name.resolved = (error ? absolute : resolved).lexically_normal();
        return name;
    }

    bool operator==(const FileName& other) const
    {
        if (!known || !other.known || exists != other.exists) return false;
        return exists ? device == other.device && inode == other.inode : resolved == other.resolved;
    }
};

// The files a run reads and writes, as the options name them.
struct NamedFile {
    const char* option;
    const std::string* path;
};

// The files a run names on its command line, and what each names; the
// script comes first.
struct RunFiles {
    std::array<NamedFile, 4> files;
    std::array<FileName, 4> names;

    explicit RunFiles(const LaunchOptions& options)
        : files{{{"--script", &options.scriptPath},
                 {"--record", &options.recordPath},
                 {"--screenshot", &options.screenshotPath},
                 {"--dump", &options.dumpPath}}}
    {
        for (std::size_t i = 0; i < files.size(); ++i) names[i] = FileName::Of(*files[i].path, i == 0);
    }
};

// A script's screenshot or dump line, refused when it names a file the run
// reads or writes otherwise: the script itself, the record, or a final file
// of the command line, which would be lost to it or lose it. Two lines of the
// script may name one file: a later screenshot over an earlier one is the
// script's own choice.
void CheckOutputLine(const ScriptLine& line, const RunFiles& run, const std::string& sourceName)
{
    if (line.kind != ScriptLine::Kind::screenshot && line.kind != ScriptLine::Kind::dump) return;
    const FileName written = FileName::Of(line.text, false);
    for (std::size_t i = 0; i < run.files.size(); ++i) {
        if (!(run.names[i] == written)) continue;
        throw ScriptError(sourceName + ":" + std::to_string(line.line) + ": " +
                          (line.kind == ScriptLine::Kind::screenshot ? "screenshot" : "dump") + " and " +
                          run.files[i].option + " name the same file '" +
                          ScriptError::Excerpt(line.text, ScriptError::pathWidth) + "'");
    }
}

// What is wrong with options that each look right alone; empty when they
// go together.
std::string Conflict(const LaunchOptions& options, bool scaleGiven)
{
    if (!options.headless && !options.clock.empty())
        return "--clock is for --headless: a window's clock is the computer's";
    if (options.headless && !options.recordPath.empty())
        return "--record is for the window: there is no user to record with --headless";
    if (options.headless && scaleGiven) return "--scale is for the window: there is none with --headless";
    if (!options.recordPath.empty() && !options.scriptPath.empty())
        return "--record records the user, who has no say while --script plays";

    // One file named twice would lose one of them to the other, or the
    // script the run plays to what it writes.
    const RunFiles run(options);
    const auto& files = run.files;
    const auto& names = run.names;
    for (std::size_t i = 0; i < files.size(); ++i) {
        for (std::size_t j = i + 1; j < files.size(); ++j) {
            if (names[i] == names[j]) {
                return std::string(files[i].option) + " and " + files[j].option + " name the same file '" +
                       *files[j].path + "'";
            }
        }
    }

    std::error_code error;
    if (!options.scriptPath.empty() && options.scriptPath != "-" &&
        std::filesystem::is_directory(options.scriptPath, error))
        return "cannot read script '" + options.scriptPath + "': it is a folder";
    return {};
}

// The options that name a file and were given an empty name, which names
// no file; empty when there is none.
std::string EmptyFileName(const std::array<CLI::Option*, 4>& options)
{
    for (const CLI::Option* option : options) {
        if (option->count() > 0 && option->as<std::string>().empty())
            return option->get_name() + " needs a file name; '' names none";
    }
    return {};
}

// Reads the command line into a host not yet booted, and the program's
// arguments after "--"; or, for a bad option, --help and --version, the exit
// code.
std::variant<ChosenHost, int> Choose(int argc, char** argv, const ProgramInfo& info, bool takesArguments,
                                     std::vector<std::string>& programArguments)
{
    // What follows "--" is the program's, whatever it looks like.
    int ownCount = argc;
    for (int i = 1; i < argc; ++i) {
        if (std::string_view(argv[i]) == "--") {
            ownCount = i;
            break;
        }
    }
    const std::vector<std::string> arguments(argv + std::min(argc, ownCount + 1), argv + argc);
    programArguments = arguments;

    LaunchOptions options;
    bool help = false;
    bool version = false;
    CLI::App app{std::string(info.name) + " on the emulated PC", std::string(info.name)};
    // Help and version are read with the rest, so that a bad option beside
    // them is an error as it is anywhere.
    app.set_help_flag();
    app.add_flag("-h,--help", help, "this help, then end");
    app.add_flag("--version", version, "the program's name and version, then end");
    app.add_flag("--headless", options.headless, "no window: the headless host");
    CLI::Option* script = app.add_option("--script", options.scriptPath, "input from FILE ('-' is standard input)")
                              ->type_name("FILE");
    CLI::Option* screenshot =
        app.add_option("--screenshot", options.screenshotPath, "at the end, a PNG of the screen")->type_name("FILE");
    CLI::Option* dump = app.add_option("--dump", options.dumpPath, "at the end, the state as JSON")->type_name("FILE");
    CLI::Option* scale = app.add_option("--scale", options.scale, "window scale (window only)")
        ->type_name("N")
        ->check(CLI::Range(1, 16));
    CLI::Option* record =
        app.add_option("--record", options.recordPath, "window only: write what the user did as a script")
            ->type_name("FILE");
    app.add_option("--clock", options.clock, "headless: the date and time the PC's clock starts at")
        ->type_name("YYYY-MM-DDTHH:MM:SS")
        ->check(CLI::Validator(
            [](const std::string& text) {
                if (pc::CalendarTime::Parse(text)) return std::string();
                return "'" + text + "' is not a date and time from " + std::to_string(pc::CalendarTime::firstYear) +
                       " to " + std::to_string(pc::CalendarTime::lastYear) + " written YYYY-MM-DDTHH:MM:SS";
            },
            "", "CLOCK"));
    if (takesArguments) app.footer("Arguments after -- are the program's own.");

    try {
        if (info.addOptions) info.addOptions(*app.add_option_group(std::string(info.name) + " options"));
    } catch (const CLI::Error& error) {
        return Refuse(info, std::string("the program's options cannot be declared: ") + error.what());
    }

    try {
        app.parse(ownCount, argv);
    } catch (const CLI::RequiredError& error) {
        // An option the program requires is not needed to read its help.
        if (!help && !version) return Refuse(info, error.what());
    } catch (const CLI::ParseError& error) {
        return Refuse(info, error.what());
    }
    if (help) {
        std::cout << app.help();
        return 0;
    }
    if (version) {
        std::cout << info.name << " " << info.version << std::endl;
        return 0;
    }

    if (const std::string empty = EmptyFileName({script, screenshot, dump, record}); !empty.empty())
        return Refuse(info, empty);
    if (const std::string conflict = Conflict(options, scale->count() > 0); !conflict.empty())
        return Refuse(info, conflict);
    if (!takesArguments && !arguments.empty())
        return Refuse(info, "the program takes no arguments, so '" + arguments.front() + "' after -- is an error");

    // The host's lines name the program from here on.
    HostMessage::SetProgram(info.name);
    // The script is checked whole, for either host, before anything starts,
    // and then played from its first line as it is read again.
    std::unique_ptr<ScriptReader> reader;
    std::optional<std::int64_t> scriptClock;
    try {
        if (!options.scriptPath.empty()) {
            reader = std::make_unique<ScriptReader>(options.scriptPath);
            // Checked before anything is written, so a refused line costs
            // no file.
            const RunFiles run(options);
            reader->CheckAll([&run, &scriptClock, &source = reader->SourceName()](const ScriptLine& line) {
                CheckOutputLine(line, run, source);
                if (line.kind == ScriptLine::Kind::clock) scriptClock = line.moment;
            });
        }
    } catch (const ScriptError& error) {
        HostMessage::Report(error);
        return badUsage;
    }

    ChosenHost chosen;
    if (options.headless) {
        auto headless = reader ? std::make_unique<HeadlessHost>(std::move(reader)) : std::make_unique<HeadlessHost>();
        headless->SetFinalScreenshot(options.screenshotPath);
        headless->SetFinalDump(options.dumpPath);
        // The command line's moment is the user's say over the script's,
        // which a recording carries.
        if (!options.clock.empty()) headless->SetBootMoment(pc::CalendarTime::Parse(options.clock)->Moment());
        else if (scriptClock) headless->SetBootMoment(*scriptClock);
        chosen.writeFailures = [&headless = *headless] { return headless.WriteFailures(); };
        chosen.host = std::move(headless);
    } else {
#ifdef KIRRA_HAVE_SDL
        try {
            chosen.host = CreateSdlHost(options, info.name, std::move(reader));
        } catch (const std::invalid_argument& error) {
            return Refuse(info, error.what());
        } catch (const std::exception& error) {
            // A window that cannot open is a failed start, not a bad command line.
            std::cerr << info.name << ": cannot open a window: " << error.what() << std::endl;
            return startFailure;
        }
        chosen.writeFailures = [&window = *chosen.host] { return SdlWriteFailures(window); };
#else
        return Refuse(info, "this build has no window; run it with --headless");
#endif
    }

    return chosen;
}

int Start(int argc, char** argv, const ProgramInfo& info, bool takesArguments,
          const std::function<void(ProgramArguments)>& program)
{
    const ProgramMessages messages(info.name);
    std::vector<std::string> arguments;
    auto choice = Choose(argc, argv, info, takesArguments, arguments);
    if (const int* code = std::get_if<int>(&choice)) return *code;
    ChosenHost& chosen = std::get<ChosenHost>(choice);
    pc::Machine machine(*chosen.host);
    const int code = machine.Run([&] { program(arguments); });
    // A file asked for and not written is a failed run, however the
    // program ended.
    return chosen.writeFailures() > 0 ? badUsage : code;
}

}  // namespace

std::variant<ChosenHost, int> ChooseHost(int argc, char** argv, const ProgramInfo& info)
{
    std::vector<std::string> arguments;
    return Choose(argc, argv, info, false, arguments);
}

int Launch(int argc, char** argv, const ProgramInfo& info, const std::function<void()>& program)
{
    return Start(argc, argv, info, false, [&](ProgramArguments) { program(); });
}

int Launch(int argc, char** argv, const ProgramInfo& info, const std::function<void(ProgramArguments)>& program)
{
    return Start(argc, argv, info, true, program);
}

}  // namespace hosts

}  // namespace kirra
