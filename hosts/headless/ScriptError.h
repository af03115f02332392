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
    // An error whose one line for the user is message.
    explicit ScriptError(const std::string& message) : std::runtime_error(message) {}

    // Room for a word of a line in a message.
    static constexpr std::size_t wordWidth = 24;
    // Room for a file name in a message.
    static constexpr std::size_t pathWidth = 255;

    // `text` as a message shows it: at most `width` characters, a byte that
    // is not printable ASCII written as `\xHH` (four characters), and "..."
    // after a cut, so a binary file or a stray NUL can neither garble nor
    // cut the line.
    static std::string Excerpt(std::string_view text, std::size_t width = wordWidth);
};

}  // namespace hosts

}  // namespace kirra
