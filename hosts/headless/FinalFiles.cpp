/*
 * Takes the screenshot and the state dump a run owes, in two stages that share the optional screen
 * and dump text. Capture freezes both in memory, and Write later prefers that frozen copy to the
 * machine's present state. Each file depends on its own path, so either can be asked for alone.
 */
#include "hosts/headless/FinalFiles.h"

#include <nlohmann/json.hpp>

#include "hosts/headless/HostMessage.h"
#include "hosts/headless/PngWriter.h"
#include "hosts/headless/StateDumpWriter.h"
#include "platform/Machine.h"
#include "platform/Palette.h"

namespace kirra {

namespace hosts {

namespace {

unsigned Report(const char* what, const std::string& path, const std::string& error)
{
    if (error.empty()) return 0;
    HostMessage::Line(std::string("cannot write ") + what + " '" + path + "': " + error);
    return 1;
}

}  // namespace

void FinalFiles::Capture(pc::Machine& machine)
{
    if (!screenshotPath_.empty()) {
        screen_.emplace(static_cast<std::size_t>(pc::screenWidth) * pc::screenHeight);
        machine.ComposeScreen(*screen_, true);
        // The facts are taken together with the pixels, so the palette, mode and page saved belong
        // to this very screen.
        facts_ = PngWriter::FactsOf(machine);
    }
    if (!dumpPath_.empty()) dumpText_ = StateDumpWriter::Format(machine.Dump());
}

unsigned FinalFiles::Write(pc::Machine& machine)
{
    unsigned failures = 0;
    if (!screenshotPath_.empty()) {
        failures += Report("screenshot", screenshotPath_,
                           screen_ ? PngWriter::Write(screenshotPath_, *screen_, pc::screenWidth, pc::screenHeight, facts_)
                                   : PngWriter::WriteScreen(screenshotPath_, machine, true));
    }
    if (!dumpPath_.empty()) {
        failures += Report("dump", dumpPath_,
                           dumpText_ ? StateDumpWriter::WriteText(dumpPath_, *dumpText_)
                                     : StateDumpWriter::WriteMachine(dumpPath_, machine));
    }
    // Emptying both makes a later Write without a new Capture use the live machine.
    screen_.reset();
    dumpText_.reset();
    return failures;
}

}  // namespace hosts

}  // namespace kirra
