#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>

#include "hosts/headless/Script.h"
#include "hosts/headless/ScriptReader.h"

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
// and the script goes on. A screenshot or dump after a wait, and the end of
// a script whose last step is a wait, come once the wait's time has passed.
//
// A script played from a ScriptReader is read a line at a time as its steps
// are reached, so a script of any length costs the memory of one line. A
// line the reader fails on then (the file changed after it was checked, or
// cannot be read) is reported with one line, counts as a failure and ends
// the script there.
//
// Besides, an input step does not start before `gapMs` has passed since the
// input step before it, so that a person watching a window sees each one
// happen; without a watcher the gap is 0. Time is whatever the host passes
// as `nowMs`; NextStepAt says when the next step may start.
class ScriptPacer {
public:
    // What a poll did.
    enum class Result {
        idle,       // nothing new for the devices
        delivered,  // an input step was handed over
        finished,   // every step has been dealt with: the run ends
    };

    // A pacer of script, with at least gapMs between input steps.
    ScriptPacer(const Script& script, unsigned gapMs);

    // Plays what `reader` reads; it has checked the lines already (CheckAll).
    ScriptPacer(std::unique_ptr<ScriptReader> reader, unsigned gapMs);

    // More steps after those queued, and after the reader's; usable at any
    // time.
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

    // Program polls so far.
    [[nodiscard]] std::uint64_t Polls() const { return polls_; }
    // Steps started so far.
    [[nodiscard]] std::size_t StepsTaken() const { return taken_; }
    // Every step has been dealt with.
    [[nodiscard]] bool Done() const { return !line_ && waiting_ == Waiting::nothing; }
    // Files the script's own lines could not write, and a script that could
    // not be read to its end.
    [[nodiscard]] unsigned Failures() const { return failures_; }

    // For a key step whose keystroke is not yet struck or not yet read: its
    // source line.
    [[nodiscard]] int CurrentLine() const { return current_.line; }
    // Polls since the key step under way was taken; 0 for any other step.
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
    // Makes line_ the next line with steps, if there is one.
    void Refill();

    // The lines still to come are kept as lines; only the step under way is
    // made, so a line that stands for many steps never costs their memory.
    std::unique_ptr<ScriptReader> reader_;  // read first, up to its end
    std::deque<ScriptLine> queued_;         // then these
    std::optional<ScriptLine> line_;        // the line of the next step
    unsigned gapMs_;
    std::size_t nextWithin_ = 0;  // the next step's place in that line
    std::size_t taken_ = 0;
    ScriptStep current_;
    Waiting waiting_ = Waiting::nothing;
    std::uint64_t polls_ = 0;
    std::uint64_t dueAt_ = 0;
    std::uint64_t keyTakenAt_ = 0;
    std::uint64_t notBefore_ = 0;
    unsigned failures_ = 0;
    std::uint64_t waitEnds_ = 0;  // the end of the latest wait step
    bool movedFirst_ = false;  // the button step under way has made its move
};

}  // namespace hosts

}  // namespace kirra
