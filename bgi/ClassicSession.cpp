#include "bgi/ClassicSession.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "hosts/Launcher.h"
#include "kirra/Version.h"
#include "platform/Machine.h"
#include "platform/fonts/ChrFont.h"
#include "platform/fonts/LinkedClassicFonts.h"
#include "platform/fonts/LinkedFonts.h"
#include "platform/fonts/StrokeFont.h"
#include "platform/graph/Graph.h"
#include "platform/graph/LinkedDriver.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

// The page's arguments (kirra-page.js), which it gives a program's main:
// the classic program's main keeps them, so the session asks the page.
EM_JS(int, kirra_page_argument, (int index, char* out, int size), {
    const words = Module.kirraPage.arguments || [];
    if (index >= words.length) return 0;
    stringToUTF8(words[index], out, size);
    return 1;
});
#endif

namespace kirra {

namespace bgi {

namespace {

constexpr int badUsage = 2;
// What a failed start of the window returns: there is no display.
constexpr int startFailure = 1;

// The machine under way and the host it runs on. The host outlives the
// machine: closegraph ends the machine, and a later initgraph boots a new
// one on the same host, so that its script goes on from where it was (and
// its files are written again at the new end) rather than starting over.
struct Run {
    hosts::ChosenHost chosen;
    std::unique_ptr<pc::Machine> machine;  // none between closegraph and initgraph
    bool endedByHost = false;  // the host ended it; the process is leaving
    unsigned failuresCounted = 0;  // of the host's write failures, those already in endedFailures
};

// Kept in a plain pointer: a run the host ends leaves the process from deep
// inside the program, and nothing may be destroyed under it then; it stays
// reachable until the process is gone.
Run* run = nullptr;
// Files owed by runs that closegraph ended and that could not be written:
// the process then exits with code 2, whatever the program returns.
unsigned endedFailures = 0;
bool exitHookSet = false;

// Leaves the process with the run's code, or 2 when a file it owed could
// not be written. Standard output is flushed by exit.
[[noreturn]] void LeaveProcess(int code)
{
    std::exit(endedFailures > 0 ? badUsage : code);
}

// The machine's exit path for a run the host ends: the machine has finished
// (the files are written), so only the process is left to end.
// The host's write failures not yet counted in endedFailures, now counted.
void CountFailures(Run& counted)
{
    const unsigned failures = counted.chosen.writeFailures();
    endedFailures += failures - counted.failuresCounted;
    counted.failuresCounted = failures;
}

[[noreturn]] void HostEndedRun(int code)
{
    CountFailures(*run);
    run->endedByHost = true;
    LeaveProcess(code);
}


// At the program's exit: a run still under way ends as closegraph ends it.
void EndAtExit()
{
    ClassicSession::End();
    if (endedFailures > 0) {
        std::fflush(nullptr);
        std::_Exit(badUsage);
    }
}

// The fonts the program registered before initgraph, in order.
std::vector<const void*>& KeptFonts()
{
    static std::vector<const void*> kept;
    return kept;
}
int keptOwnFonts = 0;

void RegisterLinkedImages()
{
    // The driver and every font are linked in, so that initgraph with any
    // path, and settextstyle with any font, finds them as on a PC whose
    // files are all in place. The fonts are stand-ins: a program whose
    // initgraph folder holds the fonts' own .CHR files draws with those.
    graph::RegisterBGIdriver(graph::EgaVgaDriverImage());
    for (const void* font : {fonts::TriplexFontImage(), fonts::SmallFontImage(), fonts::SansSerifFontImage(),
                             fonts::GothicFontImage(), fonts::ScriptFontImage(), fonts::SimplexFontImage(),
                             fonts::TriplexScriptFontImage(), fonts::ComplexFontImage(), fonts::EuropeanFontImage(),
                             fonts::BoldFontImage()})
        graph::RegisterStandInFont(font);
    for (const void* font : KeptFonts()) graph::RegisterBGIfont(font);
}

// A machine on the run's host, booted as initgraph needs it.
void Boot(Run& booted)
{
    booted.machine = std::make_unique<pc::Machine>(*booted.chosen.host);
    booted.machine->SetExitPath(booted.chosen.exitPath != nullptr ? booted.chosen.exitPath : &HostEndedRun);
    RegisterLinkedImages();
}

std::vector<std::string> OptionWords()
{
    std::vector<std::string> words;
#ifdef __EMSCRIPTEN__
    char word[4096];
    for (int i = 0; kirra_page_argument(i, word, sizeof word) != 0; ++i) words.emplace_back(word);
#else
    const char* text = std::getenv(ClassicSession::optionsVariable);
    if (text != nullptr && !ClassicSession::SplitWords(text, words)) {
        std::cerr << ClassicSession::ProgramName() << ": " << ClassicSession::optionsVariable << " has an unclosed quote"
                  << std::endl;
        std::exit(badUsage);
    }
#endif
    return words;
}

}  // namespace

void ClassicSession::Start()
{
    if (Running()) return;
    if (run != nullptr) {
        // A host from before closegraph, whose options were read then.
        Boot(*run);
        return;
    }
    const std::string& name = ProgramName();
    // The name, then the options, each added at the end: an insert at the
    // front is what GCC 12's optimiser misreads as a null dereference.
    std::vector<std::string> words{name};
    for (std::string& word : OptionWords()) words.push_back(std::move(word));
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);

    static const std::string version = "(Kirra " KIRRA_VERSION_STRING ")";
    auto choice = hosts::ChooseHost(static_cast<int>(words.size()), argv.data(), {name, version});
    if (const int* code = std::get_if<int>(&choice)) {
        // No window could open: initgraph reports no hardware, as on a PC
        // without a display.
        if (*code == startFailure) return;
        std::fflush(nullptr);
        std::exit(*code);
    }
    run = new Run{std::move(std::get<hosts::ChosenHost>(choice)), nullptr, false, 0};
    if (!exitHookSet) {
        exitHookSet = true;
        std::atexit(&EndAtExit);
    }
    Boot(*run);
}

// The window keeps a view of the name for the whole run.
const std::string& ClassicSession::ProgramName()
{
#ifdef __GLIBC__
    static const std::string name = program_invocation_short_name;
#else
    static const std::string name = "program";
#endif
    return name;
}

int ClassicSession::KeepFont(const void* font)
{
    const auto* bytes = static_cast<const std::uint8_t*>(font);
    if (bytes == nullptr) return graph::grInvalidFont;
    int number = graph::grInvalidFont;
    if (bytes[0] == 'P') {
        const std::size_t size = fonts::ChrFont::DeclaredSize(bytes);
        const int named = size == 0 ? graph::grInvalidFont : fonts::ChrFont::NamedNumber(bytes, size);
        if (named < 0) return graph::grInvalidFont;
        if (named == 0 && keptOwnFonts >= 20) return graph::grError;
        std::vector<std::uint8_t> image;
        number = fonts::ChrFont::ToImage(bytes, size, named > 0 ? named : 11 + keptOwnFonts, image);
        if (number < 0) return number;
        if (named == 0) ++keptOwnFonts;
    } else {
        std::size_t size = 0;
        number = fonts::StrokeFont::Check(font, size);
        if (number < 0) return number;
    }
    KeptFonts().push_back(font);
    return number;
}

bool ClassicSession::Running()
{
    return run != nullptr && run->machine != nullptr && !run->endedByHost;
}

void ClassicSession::End()
{
    if (!Running()) return;
    std::fflush(stdout);
    // Until the machine is gone, the calls it makes on its way out still
    // find it; afterwards no call reaches it.
    std::unique_ptr<pc::Machine> ending = std::move(run->machine);
    ending->Finish(0);
    CountFailures(*run);
}

bool ClassicSession::SplitWords(const std::string& text, std::vector<std::string>& words)
{
    std::string word;
    bool inWord = false;
    char quote = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (quote != 0) {
            if (c == quote) {
                quote = 0;
            } else if (c == '\\' && quote == '"' && i + 1 < text.size() &&
                       (text[i + 1] == '"' || text[i + 1] == '\\')) {
                word += text[++i];
            } else {
                word += c;
            }
        } else if (c == ' ' || c == '\t' || c == '\n') {
            if (inWord) words.push_back(word);
            word.clear();
            inWord = false;
        } else if (c == '\'' || c == '"') {
            quote = c;
            inWord = true;
        } else if (c == '\\' && i + 1 < text.size()) {
            word += text[++i];
            inWord = true;
        } else {
            word += c;
            inWord = true;
        }
    }
    if (quote != 0) return false;
    if (inWord) words.push_back(word);
    return true;
}

}  // namespace bgi

}  // namespace kirra
