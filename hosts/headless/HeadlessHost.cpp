/*
 * Runs a program from a script on a virtual clock. Poll and WaitForKey both ask the pacer for the
 * next step and pass its answer to Follow, which moves the clock and ends a finished run. Attach
 * must come first, since these calls use the stored machine. Ended writes the final files and adds
 * up the failures.
 */
#include "hosts/headless/HeadlessHost.h"

#include <algorithm>
#include <string>
#include <utility>

#include "hosts/headless/HostMessage.h"
#include "platform/Machine.h"
#include "platform/console/Console.h"
#include "platform/keyboard/BiosKeyboard.h"

namespace kirra {

namespace hosts {

HeadlessHost::HeadlessHost(const Script& script) : pacer_(script, 0) {}

HeadlessHost::HeadlessHost(std::unique_ptr<ScriptReader> reader) : pacer_(std::move(reader), 0) {}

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
    // Silence changes the current tone but is not recorded: 440 then 0 leaves the list at 440.
    if (hz != 0) tones_.push_back(hz);
}

void HeadlessHost::Poll()
{
    const ScriptPacer::Result result = pacer_.Poll(*machine_, clock_);
    if (result == ScriptPacer::Result::idle && pacer_.PollsKeyUnread() >= stalledPolls) {
        HostMessage::Line("script line " + std::to_string(pacer_.CurrentLine()) +
                          ": the program has not read the keystroke in " + std::to_string(stalledPolls) +
                          " polls; ending the run");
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
    // The maximum keeps time from running backwards when Delay has already carried the clock past
    // the next step's moment.
    clock_ = std::max(clock_, pacer_.NextStepAt());
    if (result == ScriptPacer::Result::finished) FinishRun();
}

void HeadlessHost::FinishRun()
{
    // Capture must precede Halt: Ended then writes this picture, not what unwinding leaves.
    finalFiles_.Capture(*machine_);
    pc::Halt(0);
}

void HeadlessHost::Ended(int code)
{
    endedCode_ = code;
    writeFailures_ += finalFiles_.Write(*machine_);
}

}  // namespace hosts

}  // namespace kirra
