#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "hosts/headless/OutputFile.h"
#include "hosts/InputQueue.h"

namespace kirra {

namespace hosts {

// Writes what the user did as a script, one line for each input as the
// devices received it, so that a headless replay, which paces a line per
// poll, meets the program in the same states.
//
// The recording is an OutputFile: it is written into a new file beside its
// target, which takes the target's place when the session ends, so a file
// already there is kept until the recording is whole. Each line reaches the
// new file at once: a session killed outright leaves what it recorded there
// (".NAME.kirra-PID-N" beside NAME).
class InputRecorder {
public:
    // Starts a recording into `path`; the reason it cannot, else an empty
    // string.
    std::string Open(const std::string& path);
    // Starts a recording straight into `path`, readable while it grows (the
    // page offers it for download at any moment); the reason it cannot, else
    // an empty string.
    std::string OpenInPlace(const std::string& path);
    // Whether a recording is under way.
    [[nodiscard]] bool IsOpen() const { return file_.IsOpen(); }

    // One poll's delivered input, as InputQueue::Deliver returns it.
    void Record(std::span<const PendingInput> delivered);
    // The same, delivered at `nowMs` on the host's clock: the time since
    // the last input is written first as a `wait` line, so that a program
    // that counts time (a window that ticks) meets its input at the same
    // moments in the replay.
    void Record(std::span<const PendingInput> delivered, std::uint64_t nowMs);
    // The time from the last input to `nowMs` as a `wait` line, at the end
    // of a session kept in time.
    void KeepTime(std::uint64_t nowMs);

    // Ends the recording, putting it in its place; the reason it could not
    // be written, else an empty string. Nothing to close is no failure.
    std::string Close();

private:
    void WriteLine(const std::string& line);

    OutputFile file_;
    // Where the last input was written, on the host's clock, when the
    // recording keeps time.
    std::optional<std::uint64_t> lastMs_;
};

}  // namespace hosts

}  // namespace kirra
