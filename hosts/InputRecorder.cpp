#include "hosts/InputRecorder.h"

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
    if (const auto* key = std::get_if<TypedKey>(&input)) return "key " + key->chord;
    // Shift flags on their own are no keystroke; a key line carries its own.
    return {};
}

}  // namespace

InputRecorder::~InputRecorder()
{
    Close();
}

bool InputRecorder::Open(const std::string& path)
{
    Close();
    file_ = std::fopen(path.c_str(), "w");
    if (file_ == nullptr) return false;
    WriteLine("# Recorded in a Kirra window or page; replays with --headless --script.");
    return true;
}

void InputRecorder::Record(std::span<const PendingInput> delivered)
{
    if (file_ == nullptr) return;
    for (const PendingInput& input : delivered) {
        const std::string line = LineFor(input);
        if (!line.empty()) WriteLine(line);
    }
}

void InputRecorder::WriteLine(const std::string& line)
{
    std::fputs(line.c_str(), file_);
    std::fputc('\n', file_);
    std::fflush(file_);
}

void InputRecorder::Close()
{
    if (file_ == nullptr) return;
    std::fclose(file_);
    file_ = nullptr;
}

}  // namespace hosts

}  // namespace kirra
