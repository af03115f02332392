#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "hosts/headless/FinalFiles.h"
#include "hosts/headless/Script.h"
#include "hosts/headless/ScriptPacer.h"
#include "platform/Host.h"

namespace kirra {

namespace hosts {

// The host without a window: input comes from a script, time is virtual and
// the screen goes to PNG files. Its clock starts at a fixed moment
// (SetBootMoment, --clock), midnight of 1980-01-01 unless set. Everything it does follows from the script
// and the program, so the same script always gives the same screen and dump.
//
// Steps are paced as ScriptPacer describes, with no gap between them. When
// every step is done, the next poll ends the run through Halt(0). A program
// blocked reading a key (WaitForKey) cannot poll, so the steps up to the next
// keystroke are delivered at once; an exhausted script ends the run there too.
// Time is virtual: nothing happens between one step and the moment the next
// may start, so a wait moves the clock on at once.
//
// A keystroke that the program leaves unread for stalledPolls polls would
// hold the script back for ever; the run then ends with one line on standard
// error and exit code stalledExitCode, so a scripted run cannot hang there.
//
// Files that cannot be written (screenshot, dump) are reported with one line
// on standard error each (HostMessage) and counted in WriteFailures; the run goes on, and
// the launcher turns a count above 0 into exit code 2.
class HeadlessHost : public pc::Host {
public:
    // Polls with a keystroke left unread after which the run ends.
    static constexpr std::uint64_t stalledPolls = 1'000'000;
    // The exit code of a run ended by an unread keystroke.
    static constexpr int stalledExitCode = 3;

    // A host with no script: the first poll ends the run.
    HeadlessHost() = default;
    // A host that plays script.
    explicit HeadlessHost(const Script& script);
    // Plays what `reader` reads, a line at a time; it has checked the lines
    // already (CheckAll).
    explicit HeadlessHost(std::unique_ptr<ScriptReader> reader);

    // More steps after those queued; usable between runs and during one.
    void Append(const Script& more);

    // A machine without a display (InitGraph fails) when false.
    void SetDisplay(bool present) { display_ = present; }
    // A machine without a mouse when false.
    void SetMouse(bool present) { mouse_ = present; }
    // The moment the machine's clock starts at (Host::BootMoment), for a
    // machine not yet booted.
    void SetBootMoment(std::int64_t moment) { bootMoment_ = moment; }

    // The screenshot to write when the program ends; empty writes none.
    void SetFinalScreenshot(std::string path) { finalFiles_.SetScreenshot(std::move(path)); }
    // The state dump to write when the program ends; empty writes none.
    void SetFinalDump(std::string path) { finalFiles_.SetDump(std::move(path)); }

    // What tests read.

    // Polls so far.
    [[nodiscard]] std::uint64_t Polls() const { return pacer_.Polls(); }
    // Script steps carried out so far.
    [[nodiscard]] std::size_t StepsTaken() const { return pacer_.StepsTaken(); }
    // Every step of the script is done.
    [[nodiscard]] bool ScriptDone() const { return pacer_.Done(); }
    // The frequency sounding now, 0 for silence.
    [[nodiscard]] unsigned CurrentTone() const { return tone_; }
    // Every tone started, in order.
    [[nodiscard]] const std::vector<unsigned>& Tones() const { return tones_; }
    // The exit code the program ended with, once it has.
    [[nodiscard]] std::optional<int> EndedCode() const { return endedCode_; }
    // The program's last wake-up hint (WakeBy), 0 for none.
    [[nodiscard]] std::uint64_t WakeHint() const { return wakeHint_; }
    // Files that could not be written, and a script that could not be read
    // to its end.
    [[nodiscard]] unsigned WriteFailures() const { return writeFailures_ + pacer_.Failures(); }

    void Attach(pc::Machine& machine) override;
    bool HasDisplay() override { return display_; }
    bool HasMouse() override { return mouse_; }
    void Poll() override;
    void WaitForKey() override;
    void Delay(unsigned ms) override { clock_ += ms; }
    std::uint64_t Now() override { return clock_; }
    std::int64_t BootMoment() override { return bootMoment_; }
    // The clock moves only by the script, so a timer waits for a `wait`;
    // the hint is only kept, for tests to read (WakeHint).
    void WakeBy(std::uint64_t atMs) override { wakeHint_ = atMs; }
    void Tone(unsigned hz) override;
    void Ended(int code) override;

private:
    // Applies a pacer result: the clock moves on to the next step's moment,
    // and a finished script ends the run.
    void Follow(ScriptPacer::Result result);
    [[noreturn]] void FinishRun();

    pc::Machine* machine_ = nullptr;
    // Nobody watches a headless run: no gap between steps.
    ScriptPacer pacer_{Script{}, 0};

    bool display_ = true;
    bool mouse_ = true;
    std::uint64_t clock_ = 0;
    std::int64_t bootMoment_ = fixedBootMoment;
    std::uint64_t wakeHint_ = 0;
    unsigned tone_ = 0;
    std::vector<unsigned> tones_;

    FinalFiles finalFiles_;
    std::optional<int> endedCode_;
    unsigned writeFailures_ = 0;
};

}  // namespace hosts

}  // namespace kirra
