#include "hosts/headless/HeadlessHost.h"

#include <iostream>

#include <nlohmann/json.hpp>

#include "hosts/headless/PngWriter.h"
#include "hosts/headless/StateDumpWriter.h"
#include "platform/Machine.h"
#include "platform/Palette.h"
#include "platform/console/Console.h"
#include "platform/keyboard/BiosKeyboard.h"
#include "platform/mouse/MouseDriver.h"

namespace hosts {

namespace {

// Polls from the handing over of a mouse step to the poll at which the
// program has handled it and come back: the next poll reports it, the one
// after finds the program back.
constexpr std::uint64_t mousePolls = 2;

}  // namespace

HeadlessHost::HeadlessHost(Script script) : steps_(script.Steps()) {}

void HeadlessHost::Append(const Script& more)
{
    steps_.insert(steps_.end(), more.Steps().begin(), more.Steps().end());
}

bool HeadlessHost::ScriptDone() const
{
    return next_ >= steps_.size() && waiting_ == Waiting::nothing;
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
    ++polls_;
    if (!StepSettled()) return;
    EndStep();
    while (next_ < steps_.size()) {
        currentIndex_ = next_++;
        Take(steps_[currentIndex_]);
        if (waiting_ != Waiting::nothing) return;
    }
    FinishRun();
}

void HeadlessHost::WaitForKey()
{
    // A program blocked on the keyboard does not poll, so nothing but the
    // keystroke it wants can be waited for: earlier steps count as done.
    while (true) {
        if (waiting_ == Waiting::strike) {
            TryStrike();
            if (waiting_ == Waiting::keyRead) return;
        }
        if (machine_->keyboard().KeyWaiting()) return;
        EndStep();
        if (next_ >= steps_.size()) FinishRun();
        currentIndex_ = next_++;
        Take(steps_[currentIndex_]);
        if (waiting_ == Waiting::keyRead) return;
    }
}

bool HeadlessHost::StepSettled()
{
    if (waiting_ == Waiting::nothing) return true;
    if (waiting_ == Waiting::poll) return polls_ >= dueAt_;
    if (waiting_ == Waiting::strike) {
        // Struck now, the keystroke is reported by this very poll.
        TryStrike();
    } else if (!machine_->keyboard().KeyWaiting()) {
        return true;
    }
    if (polls_ - keyDeliveredAt_ >= stalledPolls) {
        std::cerr << "script line " << steps_[currentIndex_].line << ": the program has not read the keystroke in "
                  << stalledPolls << " polls; ending the run" << std::endl;
        pc::Halt(stalledExitCode);
    }
    return false;
}

void HeadlessHost::EndStep()
{
    if (waiting_ == Waiting::nothing) return;
    const ScriptStep& step = steps_[currentIndex_];
    if (step.kind == ScriptStep::Kind::key && step.shiftFlags != 0) machine_->keyboard().SetShiftFlags(0);
    waiting_ = Waiting::nothing;
}

void HeadlessHost::TryStrike()
{
    const ScriptStep& step = steps_[currentIndex_];
    if (machine_->keyboard().KeyStruck(*step.stroke)) waiting_ = Waiting::keyRead;
}

void HeadlessHost::Take(const ScriptStep& step)
{
    pc::MouseDriver& mouse = machine_->mouse();
    switch (step.kind) {
    case ScriptStep::Kind::move:
    case ScriptStep::Kind::button:
        // Without a mouse the step still takes its polls, so a script paces
        // the same on both machines.
        if (mouse.Installed()) {
            if (step.hasPosition) mouse.PointerMoved(step.x, step.y);
            if (step.kind == ScriptStep::Kind::button) mouse.ButtonChanged(step.button, step.down);
        }
        waiting_ = Waiting::poll;
        dueAt_ = polls_ + mousePolls;
        break;
    case ScriptStep::Kind::key:
        machine_->keyboard().SetShiftFlags(step.shiftFlags);
        keyDeliveredAt_ = polls_;
        if (step.stroke) {
            waiting_ = Waiting::strike;
            TryStrike();
        } else {
            // The BIOS ignores this combination: only the modifiers are seen.
            waiting_ = Waiting::poll;
            dueAt_ = polls_ + 1;
        }
        break;
    case ScriptStep::Kind::wait:
        clock_ += step.ms;
        waiting_ = Waiting::poll;
        dueAt_ = polls_ + 1;
        break;
    case ScriptStep::Kind::screenshot:
    case ScriptStep::Kind::dump:
        Act(step);
        break;
    }
}

void HeadlessHost::Act(const ScriptStep& step)
{
    if (step.kind == ScriptStep::Kind::screenshot) {
        Report("screenshot", step.path, PngWriter::WriteScreen(step.path, *machine_, step.withCursor));
    } else {
        Report("dump", step.path, StateDumpWriter::WriteMachine(step.path, *machine_));
    }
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
