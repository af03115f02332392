#include "hosts/headless/ScriptPacer.h"

#include <string>
#include <utility>

#include "hosts/headless/HostMessage.h"
#include "hosts/headless/PngWriter.h"
#include "hosts/headless/ScriptError.h"
#include "hosts/headless/StateDumpWriter.h"
#include "platform/Host.h"
#include "platform/Machine.h"
#include "platform/keyboard/BiosKeyboard.h"
#include "platform/mouse/MouseDriver.h"

namespace kirra {

namespace hosts {

namespace {

// Polls from the handing over of a mouse step to the poll at which the
// program has handled it and come back: the next poll reports it, the one
// after finds the program back.
constexpr std::uint64_t mousePolls = 2;

}  // namespace

ScriptPacer::ScriptPacer(const Script& script, unsigned gapMs)
    : queued_(script.Lines().begin(), script.Lines().end()), gapMs_(gapMs)
{
    Refill();
}

ScriptPacer::ScriptPacer(std::unique_ptr<ScriptReader> reader, unsigned gapMs)
    : reader_(std::move(reader)), gapMs_(gapMs)
{
    Refill();
}

void ScriptPacer::Append(const Script& more)
{
    queued_.insert(queued_.end(), more.Lines().begin(), more.Lines().end());
    Refill();
}

void ScriptPacer::Refill()
{
    if (line_) return;
    if (reader_) {
        try {
            // The clock's line was read before the machine booted: it is
            // no step of its own.
            do line_ = reader_->Next();
            while (line_ && line_->kind == ScriptLine::Kind::clock);
        } catch (const ScriptError& error) {
            HostMessage::Report(error);
            ++failures_;
            queued_.clear();
        }
        if (!line_) reader_.reset();
    }
    while (!line_ && !queued_.empty()) {
        line_ = std::move(queued_.front());
        queued_.pop_front();
        if (line_->kind == ScriptLine::Kind::clock) line_.reset();
    }
}

ScriptPacer::Result ScriptPacer::Poll(pc::Machine& machine, std::uint64_t nowMs)
{
    ++polls_;
    if (!Settled(machine)) return Result::idle;
    EndStep(machine);
    return TakeNext(machine, nowMs);
}

ScriptPacer::Result ScriptPacer::Unblocked(pc::Machine& machine, std::uint64_t nowMs)
{
    if (waiting_ == Waiting::strike) {
        TryStrike(machine);
        if (waiting_ == Waiting::keyRead) return Result::delivered;
    }
    if (machine.keyboard().KeyWaiting()) return Result::idle;
    EndStep(machine);
    return TakeNext(machine, nowMs);
}

std::uint64_t ScriptPacer::PollsKeyUnread() const
{
    if (waiting_ != Waiting::strike && waiting_ != Waiting::keyRead) return 0;
    return polls_ - keyTakenAt_;
}

bool ScriptPacer::Settled(pc::Machine& machine)
{
    switch (waiting_) {
    case Waiting::nothing:
        return true;
    case Waiting::poll:
        return polls_ >= dueAt_;
    case Waiting::strike:
        // Struck now, the keystroke is reported by this very poll.
        TryStrike(machine);
        return false;
    case Waiting::keyRead:
        return !machine.keyboard().KeyWaiting();
    }
    return true;
}

void ScriptPacer::EndStep(pc::Machine& machine)
{
    if (waiting_ == Waiting::nothing) return;
    if (current_.kind == ScriptStep::Kind::key && current_.shiftFlags != 0) machine.keyboard().SetShiftFlags(0);
    waiting_ = Waiting::nothing;
}

ScriptPacer::Result ScriptPacer::TakeNext(pc::Machine& machine, std::uint64_t nowMs)
{
    while (line_) {
        const bool instant = line_->kind == ScriptLine::Kind::screenshot || line_->kind == ScriptLine::Kind::dump ||
                             line_->kind == ScriptLine::Kind::clipboard;
        // A screenshot or dump after a wait shows the moment the wait ends,
        // in real time as with a virtual clock.
        if (nowMs < (instant ? waitEnds_ : notBefore_)) return Result::idle;
        current_ = line_->Step(nextWithin_);
        // A press or release somewhere else is a move there first, reported
        // on its own as a user's pointer is before its button changes: the
        // program's handler keeps only the last condition, and a move hidden
        // behind the press would leave the program unaware of where the
        // pointer went (its cursor shape, say, never follows).
        if (MoveFirst(machine)) {
            current_.kind = ScriptStep::Kind::move;
            Take(machine, nowMs);
            return Result::delivered;
        }
        if (++nextWithin_ >= line_->StepCount()) {
            line_.reset();
            nextWithin_ = 0;
            Refill();
        }
        ++taken_;
        Take(machine, nowMs);
        if (!instant) return Result::delivered;
    }
    // A wait at the end is time the program still gets (a clock ticks on),
    // as a virtual clock gives it by jumping.
    if (nowMs < waitEnds_) return Result::idle;
    return Result::finished;
}

bool ScriptPacer::MoveFirst(pc::Machine& machine)
{
    if (current_.kind != ScriptStep::Kind::button || !current_.hasPosition) {
        movedFirst_ = false;
        return false;
    }
    // The step comes back once the move has been dealt with; a position
    // the driver clamps never matches, so the move is made only once.
    if (movedFirst_) {
        movedFirst_ = false;
        return false;
    }
    const pc::MouseDriver& mouse = machine.mouse();
    if (!mouse.Installed() || (mouse.X() == current_.x && mouse.Y() == current_.y)) return false;
    movedFirst_ = true;
    return true;
}

void ScriptPacer::Take(pc::Machine& machine, std::uint64_t nowMs)
{
    const ScriptStep& step = current_;
    switch (step.kind) {
    case ScriptStep::Kind::move:
    case ScriptStep::Kind::button: {
        notBefore_ = nowMs + gapMs_;
        // Without a mouse the step still takes its polls, so a script paces
        // the same on both machines.
        pc::MouseDriver& mouse = machine.mouse();
        if (mouse.Installed()) {
            if (step.hasPosition) mouse.PointerMoved(step.x, step.y);
            if (step.kind == ScriptStep::Kind::button) mouse.ButtonChanged(step.button, step.down);
        }
        waiting_ = Waiting::poll;
        dueAt_ = polls_ + mousePolls;
        break;
    }
    case ScriptStep::Kind::key:
        notBefore_ = nowMs + gapMs_;
        machine.keyboard().SetShiftFlags(step.shiftFlags);
        keyTakenAt_ = polls_;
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
        // The host's time passes by itself in a window; a host with virtual
        // time moves its clock on to NextStepAt.
        notBefore_ = nowMs + step.ms;
        waitEnds_ = notBefore_;
        waiting_ = Waiting::poll;
        dueAt_ = polls_ + 1;
        break;
    case ScriptStep::Kind::wheel: {
        notBefore_ = nowMs + gapMs_;
        pc::MouseDriver& mouse = machine.mouse();
        if (mouse.Installed()) {
            if (step.hasPosition) mouse.PointerMoved(step.x, step.y);
            mouse.WheelTurned(step.notches);
        }
        waiting_ = Waiting::poll;
        dueAt_ = polls_ + mousePolls;
        break;
    }
    case ScriptStep::Kind::clipboard:
        // Something copied on the real computer: the program sees it at its
        // next paste.
        machine.host().SetClipboardText(step.text);
        break;
    case ScriptStep::Kind::screenshot:
    case ScriptStep::Kind::dump:
        Act(machine);
        break;
    }
}

void ScriptPacer::TryStrike(pc::Machine& machine)
{
    if (machine.keyboard().KeyStruck(*current_.stroke)) waiting_ = Waiting::keyRead;
}

void ScriptPacer::Act(pc::Machine& machine)
{
    const ScriptStep& step = current_;
    const bool screenshot = step.kind == ScriptStep::Kind::screenshot;
    const std::string error = screenshot ? PngWriter::WriteScreen(step.path, machine, step.withCursor)
                                         : StateDumpWriter::WriteMachine(step.path, machine);
    if (error.empty()) return;
    ++failures_;
    HostMessage::Line(std::string("cannot write ") + (screenshot ? "screenshot" : "dump") + " '" +
                      ScriptError::Excerpt(step.path, ScriptError::pathWidth) + "': " + error);
}

}  // namespace hosts

}  // namespace kirra
