#pragma once

#include <stdexcept>
#include <string>

namespace kirra {

namespace hosts {

// A script that cannot be read or has a bad line. The message is the one
// line a user sees: "script.txt:3: unknown key name 'foo'".
class ScriptError : public std::runtime_error {
public:
    explicit ScriptError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace hosts

}  // namespace kirra
