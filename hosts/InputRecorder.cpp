#include "hosts/InputRecorder.h"

#include <algorithm>
#include <variant>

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
    // Shift flags on their own are no keystroke; a key line carries its own.
    return {};
}

}  // namespace

std::string InputRecorder::Open(const std::string& path)
{
    if (std::string error = file_.Open(path); !error.empty()) return error;
    WriteLine("# Recorded in a Kirra window; replays with --headless --script.");
    return {};
}

std::string InputRecorder::OpenInPlace(const std::string& path)
{
    if (std::string error = file_.OpenInPlace(path); !error.empty()) return error;
    WriteLine("# Recorded in a Kirra page; replays with --headless --script.");
    return {};
}

void InputRecorder::Record(std::span<const PendingInput> delivered)
{
    if (!file_.IsOpen()) return;
    for (const PendingInput& input : delivered) {
        const std::string line = LineFor(input);
        if (!line.empty()) WriteLine(line);
    }
}

void InputRecorder::Record(std::span<const PendingInput> delivered, std::uint64_t nowMs)
{
    if (!file_.IsOpen()) return;
    const bool writes = std::any_of(delivered.begin(), delivered.end(),
                                    [](const PendingInput& input) { return !LineFor(input).empty(); });
    if (!writes) return;
    KeepTime(nowMs);
    Record(delivered);
}

void InputRecorder::KeepTime(std::uint64_t nowMs)
{
    if (!file_.IsOpen()) return;
    const std::uint64_t since = lastMs_ ? *lastMs_ : 0;
    if (nowMs > since) WriteLine("wait " + std::to_string(nowMs - since));
    lastMs_ = std::max(since, nowMs);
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
