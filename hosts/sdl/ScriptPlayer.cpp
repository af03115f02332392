/*
 * Feeds a script's steps to the machine's mouse and keyboard, one at a time. Poll and Unblocked
 * are the two ways in: both close the step in progress once it counts as dealt with, then let
 * TakeNext start the next one. What the open step still waits for is kept in waiting_, while
 * notBefore_ separately holds back the next step in real time.
 */
#include "hosts/sdl/ScriptPlayer.h"

#include <iostream>

#include "hosts/headless/PngWriter.h"
#include "hosts/headless/StateDumpWriter.h"
#include "platform/Machine.h"
#include "platform/keyboard/BiosKeyboard.h"
#include "platform/mouse/MouseDriver.h"

namespace hosts {

namespace {

// A mouse step is reported by the next poll; the one after finds the
// program back from handling it.
constexpr std::uint64_t mousePolls = 2;

void Report(const char* what, const std::string& path, const std::string& error)
{
    if (!error.empty()) std::cerr << "cannot write " << what << " '" << path << "': " << error << std::endl;
}

}  // namespace

ScriptPlayer::ScriptPlayer(const Script& script) : steps_(script.Steps()) {}

ScriptPlayer::Result ScriptPlayer::Poll(pc::Machine& machine, std::uint64_t nowMs)
{
    // Counted before the check: a mouse step taken at poll 5 is due at 7, so poll 6 stays idle and
    // poll 7 moves on.
    ++polls_;
    if (!Settled(machine)) return Result::idle;
    EndStep(machine);
    return TakeNext(machine, nowMs);
}

ScriptPlayer::Result ScriptPlayer::Unblocked(pc::Machine& machine, std::uint64_t nowMs)
{
    if (waiting_ == Waiting::strike) {
        TryStrike(machine);
        // The step stays open here, which keeps its modifiers set until the key is read.
        if (waiting_ == Waiting::keyRead) return Result::delivered;
    }
    if (machine.keyboard().KeyWaiting()) return Result::idle;
    EndStep(machine);
    return TakeNext(machine, nowMs);
}

bool ScriptPlayer::Settled(pc::Machine& machine)
{
    switch (waiting_) {
    case Waiting::nothing:
        return true;
    case Waiting::poll:
        return polls_ >= dueAt_;
    case Waiting::strike:
        TryStrike(machine);
        // Even an accepted stroke has yet to be read, so the step cannot settle in this same poll.
        return false;
    case Waiting::keyRead:
        return !machine.keyboard().KeyWaiting();
    }
    return true;
}

void ScriptPlayer::EndStep(pc::Machine& machine)
{
    // Before the first step current_ names nothing yet, and steps_ may be empty.
    if (waiting_ == Waiting::nothing) return;
    const ScriptStep& step = steps_[current_];
    if (step.kind == ScriptStep::Kind::key && step.shiftFlags != 0) machine.keyboard().SetShiftFlags(0);
    waiting_ = Waiting::nothing;
}

ScriptPlayer::Result ScriptPlayer::TakeNext(pc::Machine& machine, std::uint64_t nowMs)
{
    // Screenshots and dumps act when they are reached and take no time.
    while (next_ < steps_.size()) {
        const ScriptStep& step = steps_[next_];
        const bool instant = step.kind == ScriptStep::Kind::screenshot || step.kind == ScriptStep::Kind::dump;
        // After a mouse step at 1000 ms, a screenshot runs as soon as that step settles, but a key
        // after it waits until 1030.
        if (!instant && nowMs < notBefore_) return Result::idle;
        // Must precede Take, because TryStrike finds its stroke through current_.
        current_ = next_++;
        Take(machine, step, nowMs);
        if (!instant) return Result::delivered;
    }
    return Result::finished;
}

void ScriptPlayer::Take(pc::Machine& machine, const ScriptStep& step, std::uint64_t nowMs)
{
    switch (step.kind) {
    case ScriptStep::Kind::move:
    case ScriptStep::Kind::button: {
        notBefore_ = nowMs + stepGapMs;
        pc::MouseDriver& mouse = machine.mouse();
        if (mouse.Installed()) {
            // The position goes first, so that the button changes at the new place.
            if (step.hasPosition) mouse.PointerMoved(step.x, step.y);
            if (step.kind == ScriptStep::Kind::button) mouse.ButtonChanged(step.button, step.down);
        }
        waiting_ = Waiting::poll;
        dueAt_ = polls_ + mousePolls;
        break;
    }
    case ScriptStep::Kind::key:
        notBefore_ = nowMs + stepGapMs;
        machine.keyboard().SetShiftFlags(step.shiftFlags);
        if (step.stroke) {
            waiting_ = Waiting::strike;
            TryStrike(machine);
        } else {
            // The BIOS ignores this combination: only the modifiers are seen.
            waiting_ = Waiting::poll;
            dueAt_ = polls_ + 1;
        }
        break;
    case ScriptStep::Kind::wait:
        // In a window the time passes for real.
        notBefore_ = nowMs + step.ms;
        waiting_ = Waiting::poll;
        // One poll is enough here, since notBefore_ keeps the time itself.
        dueAt_ = polls_ + 1;
        break;
    case ScriptStep::Kind::screenshot:
        Report("screenshot", step.path, PngWriter::WriteScreen(step.path, machine, step.withCursor));
        break;
    case ScriptStep::Kind::dump:
        Report("dump", step.path, StateDumpWriter::WriteMachine(step.path, machine));
        break;
    }
}

void ScriptPlayer::TryStrike(pc::Machine& machine)
{
    // A refused stroke leaves waiting_ at strike, so the next Poll or Unblocked tries again. The
    // dereference relies on that state being entered only for steps that have a stroke.
    if (machine.keyboard().KeyStruck(*steps_[current_].stroke)) waiting_ = Waiting::keyRead;
}

}  // namespace hosts
