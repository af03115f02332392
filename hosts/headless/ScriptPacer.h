#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "hosts/headless/Script.h"

namespace kirra {

namespace pc { class Machine; }

namespace hosts {

// Hands a script's steps to the emulated devices at the program's pace, the
// same for every host, so that a script meets the program in the same states
// wherever it is played.
//
// The program's polls are the console's KeyPressed calls. A mouse step handed
// to the driver at poll k is first reported by the next event poll, whose
// KeyPressed is poll k + 1, and the program has come back after handling it
// at poll k + 2, where the next step is taken. A keystroke struck at poll k
// is reported by poll k itself; the step is done at the first later poll that
// finds the BIOS buffer empty, and its modifiers stay held until then. A wait
// is done at the next poll, and the step after it starts once its time has
// passed. Screenshots and dumps act when they are reached and take no poll;
// a file that cannot be written is reported with one line on standard error
// and the script goes on.
//
// Besides, an input step does not start before `gapMs` has passed since the
// input step before it, so that a person watching a window sees each one
// happen; without a watcher the gap is 0. Time is whatever the host passes
// as `nowMs`; NextStepAt says when the next step may start.
class ScriptPacer {
public:
    enum class Result {
        idle,       // nothing new for the devices
        delivered,  // an input step was handed over
        finished,   // every step has been dealt with: the run ends
    };

    ScriptPacer(const Script& script, unsigned gapMs);

    // More steps after those queued; usable at any time.
    void Append(const Script& more);

    // At a program poll, at time `nowMs`.
    Result Poll(pc::Machine& machine, std::uint64_t nowMs);

    // While the program is blocked reading a key: it cannot poll, so steps
    // that wait for polls count as dealt with, and steps are handed over
    // until one puts a keystroke in the buffer. A host calls it until a key
    // is waiting or the script is finished.
    Result Unblocked(pc::Machine& machine, std::uint64_t nowMs);

    // The time before which no new input step starts.
    [[nodiscard]] std::uint64_t NextStepAt() const { return notBefore_; }

    [[nodiscard]] std::uint64_t Polls() const { return polls_; }
    [[nodiscard]] std::size_t StepsTaken() const { return taken_; }
    [[nodiscard]] bool Done() const { return nextLine_ >= lines_.size() && waiting_ == Waiting::nothing; }
    [[nodiscard]] unsigned WriteFailures() const { return writeFailures_; }

    // For a key step whose keystroke is not yet struck or not yet read: its
    // source line and the polls since it was taken; 0 polls otherwise.
    [[nodiscard]] int CurrentLine() const { return current_.line; }
    [[nodiscard]] std::uint64_t PollsKeyUnread() const;

private:
    // What the step under way waits for before the next one may start.
    enum class Waiting {
        nothing,  // no step under way
        poll,     // the poll numbered dueAt_
        strike,   // room in the BIOS buffer for its keystroke
        keyRead,  // its keystroke read and the buffer empty
    };

    bool Settled(pc::Machine& machine);
    void EndStep(pc::Machine& machine);
    Result TakeNext(pc::Machine& machine, std::uint64_t nowMs);
    // Whether the button step just made must first move the pointer, as a
    // step of its own.
    bool MoveFirst(pc::Machine& machine);
    void Take(pc::Machine& machine, std::uint64_t nowMs);
    void TryStrike(pc::Machine& machine);
    void Act(pc::Machine& machine);

    // The lines still to come are kept as lines; only the step under way is
    // made, so a line that stands for many steps never costs their memory.
    std::vector<ScriptLine> lines_;
    unsigned gapMs_;
    std::size_t nextLine_ = 0;    // the line of the next step
    std::size_t nextWithin_ = 0;  // the next step's place in that line
    std::size_t taken_ = 0;
    ScriptStep current_;
    Waiting waiting_ = Waiting::nothing;
    std::uint64_t polls_ = 0;
    std::uint64_t dueAt_ = 0;
    std::uint64_t keyTakenAt_ = 0;
    std::uint64_t notBefore_ = 0;
    unsigned writeFailures_ = 0;
    bool movedFirst_ = false;  // the button step under way has made its move
};

}  // namespace hosts

}  // namespace kirra
