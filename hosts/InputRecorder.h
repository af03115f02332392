#pragma once

#include <cstdio>
#include <span>
#include <string>

#include "hosts/InputQueue.h"

namespace kirra {

namespace hosts {

// Writes what the user did as a script, one line for each input as the
// devices received it, so that a headless replay, which paces a line per
// poll, meets the program in the same states. Each line is flushed at once:
// a session that is killed still leaves a usable script.
class InputRecorder {
public:
    InputRecorder() = default;
    ~InputRecorder();
    InputRecorder(const InputRecorder&) = delete;
    InputRecorder& operator=(const InputRecorder&) = delete;

    // Starts a recording into `path`; false when the file cannot be written.
    bool Open(const std::string& path);
    [[nodiscard]] bool IsOpen() const { return file_ != nullptr; }

    // One poll's delivered input, as InputQueue::Deliver returns it.
    void Record(std::span<const PendingInput> delivered);

    void Close();

private:
    void WriteLine(const std::string& line);

    std::FILE* file_ = nullptr;
};

}  // namespace hosts

}  // namespace kirra
