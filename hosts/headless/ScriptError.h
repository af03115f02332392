#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>

namespace kirra {

namespace hosts {

// A script that cannot be read or has a bad line. The message is the one
// line a user sees: "script.txt:3: unknown key name 'foo'".
class ScriptError : public std::runtime_error {
public:
    // What the message is about: a line, which it names as the start of the
    // message does ("script.txt:3: ..."), or the source as a whole ("cannot
    // read script ..."), which a command line says with its program's name.
    enum class Where { line, source };

    // An error whose one line for the user is message, about `where`.
    explicit ScriptError(const std::string& message, Where where = Where::line)
        : std::runtime_error(message), where_(where)
    {
    }

    // Whether the message names a line of the script.
    [[nodiscard]] bool AtLine() const { return where_ == Where::line; }

    // Room for a word of a line in a message.
    static constexpr std::size_t wordWidth = 24;
    // Room for a file name in a message.
    static constexpr std::size_t pathWidth = 255;

    // `text` as a message shows it: at most `width` characters, a byte that
    // is not printable ASCII written as `\xHH` (four characters), and "..."
    // after a cut, so a binary file or a stray NUL can neither garble nor
    // cut the line.
    static std::string Excerpt(std::string_view text, std::size_t width = wordWidth);

private:
    Where where_;
};

}  // namespace hosts

}  // namespace kirra
