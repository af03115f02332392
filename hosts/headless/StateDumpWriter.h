#pragma once

#include <string>

#include <nlohmann/json_fwd.hpp>

namespace kirra {

namespace pc { class Machine; }

namespace hosts {

// Writes the machine's state dump as pretty-printed JSON.
class StateDumpWriter {
public:
    // Returns an empty string on success, else the reason it failed. The file
    // is written as OutputFile writes: a failure leaves the path as it was.
    static std::string Write(const std::string& path, const nlohmann::json& state);
    // Writes the machine's state now, as Write does.
    static std::string WriteMachine(const std::string& path, pc::Machine& machine);

    // The file's text for `state`.
    static std::string Format(const nlohmann::json& state);
    // Writes text that Format made, as Write does.
    static std::string WriteText(const std::string& path, const std::string& text);
};

}  // namespace hosts

}  // namespace kirra
