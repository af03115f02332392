#pragma once

#include <cstdint>
#include <optional>

namespace kirra {

namespace hosts {

// The PC's character set, code page 437, for the characters a user's
// layout types: a German ü is 129 there, a French é 130. The browser names
// a character by its Unicode code point.
class CodePage437 {
public:
    // The PC's code of `character`, none where the PC has no such character
    // (the euro sign, say) or for a control character.
    static std::optional<std::uint8_t> FromUnicode(char32_t character);
};

}  // namespace hosts

}  // namespace kirra
