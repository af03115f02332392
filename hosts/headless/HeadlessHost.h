#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "hosts/headless/Script.h"
#include "platform/Host.h"

namespace hosts {

// The host without a window: input comes from a script, time is virtual and
// the screen goes to PNG files. Everything it does follows from the script
// and the program, so the same script always gives the same screen and dump.
//
// Pacing. The program's polls are the console's KeyPressed calls. A mouse
// step handed to the driver at poll k is first reported by the next event
// poll, whose KeyPressed is poll k + 1, and the program has come back after
// handling it at poll k + 2, where the next step is taken. A keystroke struck
// at poll k is reported by poll k itself; the step is done at the first later
// poll that finds the BIOS buffer empty, and its modifiers stay held until
// then. A wait advances the clock and is done at the next poll; screenshots
// and dumps act when they are reached and take no poll. When every step is
// done, the next poll ends the run through Halt(0).
//
// A program blocked reading a key (WaitForKey) cannot poll, so the steps up
// to the next keystroke are delivered at once; an exhausted script ends the
// run there too.
//
// A keystroke that the program leaves unread for stalledPolls polls would
// hold the script back for ever; the run then ends with one line on standard
// error and exit code stalledExitCode, so a scripted run cannot hang there.
//
// Files that cannot be written (screenshot, dump) are reported with one line
// on standard error each; the run goes on and the exit code stays the
// program's, so a missing file never hides how the program ended.
class HeadlessHost : public pc::Host {
public:
    static constexpr std::uint64_t stalledPolls = 1'000'000;
    static constexpr int stalledExitCode = 3;

    HeadlessHost() = default;
    explicit HeadlessHost(Script script);

    // More steps after those queued; usable between runs and during one.
    void Append(const Script& more);

    // A machine without a display (InitGraph fails) or without a mouse.
    void SetDisplay(bool present) { display_ = present; }
    void SetMouse(bool present) { mouse_ = present; }

    // What to write when the program ends; empty writes nothing.
    void SetFinalScreenshot(std::string path) { finalScreenshotPath_ = std::move(path); }
    void SetFinalDump(std::string path) { finalDumpPath_ = std::move(path); }

    // What tests read.
    [[nodiscard]] std::uint64_t Polls() const { return polls_; }
    [[nodiscard]] std::size_t StepsTaken() const { return next_; }
    [[nodiscard]] bool ScriptDone() const;
    [[nodiscard]] unsigned CurrentTone() const { return tone_; }
    [[nodiscard]] const std::vector<unsigned>& Tones() const { return tones_; }
    [[nodiscard]] std::optional<int> EndedCode() const { return endedCode_; }
    [[nodiscard]] unsigned WriteFailures() const { return writeFailures_; }

    void Attach(pc::Machine& machine) override;
    bool HasDisplay() override { return display_; }
    bool HasMouse() override { return mouse_; }
    void Poll() override;
    void WaitForKey() override;
    void Delay(unsigned ms) override { clock_ += ms; }
    std::uint64_t Now() override { return clock_; }
    void Tone(unsigned hz) override;
    void Ended(int code) override;

private:
    // What the step under way waits for before the next one may start.
    enum class Waiting {
        nothing,    // no step under way
        poll,       // the poll numbered dueAt_
        strike,     // room in the BIOS buffer for its keystroke
        keyRead,    // its keystroke read and the buffer empty
    };

    bool StepSettled();
    void EndStep();
    void Take(const ScriptStep& step);
    void TryStrike();
    void Act(const ScriptStep& step);
    [[noreturn]] void FinishRun();
    void Report(const std::string& what, const std::string& path, const std::string& error);

    pc::Machine* machine_ = nullptr;
    std::vector<ScriptStep> steps_;
    std::size_t next_ = 0;
    Waiting waiting_ = Waiting::nothing;
    std::uint64_t dueAt_ = 0;
    std::uint64_t keyDeliveredAt_ = 0;
    std::size_t currentIndex_ = 0;

    bool display_ = true;
    bool mouse_ = true;
    std::uint64_t polls_ = 0;
    std::uint64_t clock_ = 0;
    unsigned tone_ = 0;
    std::vector<unsigned> tones_;

    std::string finalScreenshotPath_;
    std::string finalDumpPath_;
    // Taken when the script ends the run, before the machine resets its
    // mouse, so the final files show the screen the script left.
    std::optional<std::vector<std::uint8_t>> finalScreen_;
    std::optional<std::string> finalDumpText_;
    std::optional<int> endedCode_;
    unsigned writeFailures_ = 0;
};

}  // namespace hosts
