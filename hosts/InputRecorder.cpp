#include "hosts/InputRecorder.h"

#include <algorithm>
#include <cstdio>
#include <variant>

#include "platform/clock/CalendarTime.h"

namespace kirra {

namespace hosts {

namespace {

std::string LineFor(const PendingInput& input)
{
    if (const auto* move = std::get_if<PointerMove>(&input))
        return "move " + std::to_string(move->x) + " " + std::to_string(move->y);
    if (const auto* button = std::get_if<ButtonChange>(&input)) {
        const std::string prefix = button->button == pc::MouseButton::right ? "r" : "";
        return prefix + (button->down ? "press" : "release");
    }
    if (const auto* key = std::get_if<TypedKey>(&input)) {
        // A character of the PC's upper half (a layout's ü) has no key line
        // in the US layout that scripts are written in; the recording says
        // so rather than replaying another key in its place.
        if (key->chord.empty())
            return "# typed character " + std::to_string(key->stroke.character) + ", which no script line types";
        return "key " + key->chord;
    }
    // A script's wheel line carries at most what one report can.
    if (const auto* turn = std::get_if<WheelTurn>(&input)) return "wheel " + std::to_string(std::clamp(turn->notches, -127, 127));
    // Shift flags on their own are no keystroke; a key line carries its own.
    return {};
}

}  // namespace

std::string InputRecorder::Open(const std::string& path)
{
    writtenUntilMs_ = 0;
    if (std::string error = file_.Open(path); !error.empty()) return error;
    WriteLine("# Recorded in a Kirra window; replays with --headless --script.");
    return {};
}

std::string InputRecorder::OpenInPlace(const std::string& path)
{
    writtenUntilMs_ = 0;
    if (std::string error = file_.OpenInPlace(path); !error.empty()) return error;
    WriteLine("# Recorded in a Kirra page; replays with --headless --script.");
    return {};
}

void InputRecorder::RecordClock(std::int64_t moment)
{
    if (!file_.IsOpen()) return;
    const pc::CalendarTime t = pc::CalendarTime::FromMoment(moment);
    char line[48];
    std::snprintf(line, sizeof line, "clock %04d-%02d-%02dT%02d:%02d:%02d.%03d", t.year, t.month, t.day, t.hour,
                  t.minute, t.second, t.millisecond);
    WriteLine(line);
}

void InputRecorder::Record(std::span<const PendingInput> delivered)
{
    // Without an open recording the input is ignored.
    if (!file_.IsOpen()) return;
    for (const PendingInput& input : delivered) {
        const std::string line = LineFor(input);
        // An empty text means the input has no script form, so no blank line is written for it.
        if (!line.empty()) WriteLine(line);
    }
}

void InputRecorder::Record(std::span<const PendingInput> delivered, std::uint64_t nowMs)
{
    if (!file_.IsOpen()) return;
    for (const PendingInput& input : delivered) {
        const std::string line = LineFor(input);
        if (line.empty()) continue;
        WaitUntil(nowMs);
        WriteLine(line);
    }
}

void InputRecorder::WaitUntil(std::uint64_t nowMs)
{
    if (!file_.IsOpen() || nowMs <= writtenUntilMs_) return;
    // A wait line takes at most what its number holds.
    constexpr std::uint64_t longestWait = 65535;
    for (std::uint64_t left = nowMs - writtenUntilMs_; left > 0;) {
        const std::uint64_t wait = left < longestWait ? left : longestWait;
        WriteLine("wait " + std::to_string(wait));
        left -= wait;
    }
    writtenUntilMs_ = nowMs;
}

void InputRecorder::WriteLine(const std::string& line)
{
    // A failure is kept by the file and returned by Close.
    (void)file_.Write(line + "\n");
}

std::string InputRecorder::Close()
{
    if (!file_.IsOpen()) return {};
    return file_.Commit();
}

}  // namespace hosts

}  // namespace kirra
