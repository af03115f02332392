#include "hosts/headless/HeadlessHost.h"

#include <algorithm>
#include <iostream>

#include <nlohmann/json.hpp>

#include "hosts/headless/PngWriter.h"
#include "hosts/headless/StateDumpWriter.h"
#include "platform/Machine.h"
#include "platform/Palette.h"
#include "platform/console/Console.h"
#include "platform/keyboard/BiosKeyboard.h"

namespace hosts {

HeadlessHost::HeadlessHost(Script script)
{
    pacer_.Append(script);
}

void HeadlessHost::Append(const Script& more)
{
    pacer_.Append(more);
}

void HeadlessHost::Attach(pc::Machine& machine)
{
    machine_ = &machine;
}

void HeadlessHost::Tone(unsigned hz)
{
    tone_ = hz;
    if (hz != 0) tones_.push_back(hz);
}

void HeadlessHost::Poll()
{
    const ScriptPacer::Result result = pacer_.Poll(*machine_, clock_);
    if (result == ScriptPacer::Result::idle && pacer_.PollsKeyUnread() >= stalledPolls) {
        std::cerr << "script line " << pacer_.CurrentLine() << ": the program has not read the keystroke in "
                  << stalledPolls << " polls; ending the run" << std::endl;
        pc::Halt(stalledExitCode);
    }
    Follow(result);
}

void HeadlessHost::WaitForKey()
{
    // Without a gap every round hands over a step until the keystroke the
    // program wants is in the buffer or the script is spent.
    while (true) {
        Follow(pacer_.Unblocked(*machine_, clock_));
        if (machine_->keyboard().KeyWaiting()) return;
    }
}

void HeadlessHost::Follow(ScriptPacer::Result result)
{
    clock_ = std::max(clock_, pacer_.NextStepAt());
    if (result == ScriptPacer::Result::finished) FinishRun();
}

void HeadlessHost::FinishRun()
{
    if (!finalScreenshotPath_.empty()) {
        finalScreen_.emplace(static_cast<std::size_t>(pc::screenWidth) * pc::screenHeight);
        machine_->ComposeScreen(*finalScreen_, true);
    }
    if (!finalDumpPath_.empty()) finalDumpText_ = StateDumpWriter::Format(machine_->Dump());
    pc::Halt(0);
}

void HeadlessHost::Ended(int code)
{
    endedCode_ = code;
    if (!finalScreenshotPath_.empty()) {
        std::string error;
        if (finalScreen_) {
            error = PngWriter::Write(finalScreenshotPath_, *finalScreen_, pc::screenWidth, pc::screenHeight);
        } else {
            error = PngWriter::WriteScreen(finalScreenshotPath_, *machine_, true);
        }
        Report("screenshot", finalScreenshotPath_, error);
    }
    if (!finalDumpPath_.empty()) {
        const std::string error = finalDumpText_ ? StateDumpWriter::WriteText(finalDumpPath_, *finalDumpText_)
                                                 : StateDumpWriter::WriteMachine(finalDumpPath_, *machine_);
        Report("dump", finalDumpPath_, error);
    }
    finalScreen_.reset();
    finalDumpText_.reset();
}

void HeadlessHost::Report(const std::string& what, const std::string& path, const std::string& error)
{
    if (error.empty()) return;
    ++writeFailures_;
    std::cerr << "cannot write " << what << " '" << path << "': " << error << std::endl;
}

}  // namespace hosts
