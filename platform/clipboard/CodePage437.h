#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kirra {

namespace pc {

// The PC's character set, code page 437, against the real computer's UTF-8.
// Bytes 32..126 are ASCII in both; the others are the PC's own glyphs (box
// drawing, accented letters, Greek, ...). The control codes 0..31 stand for
// themselves, as text moved between computers carries them (tab, line
// breaks), not for the glyphs the PC shows for them on its text screen.
class CodePage437 {
public:
    // The UTF-8 text of `pc` (code page 437 bytes).
    [[nodiscard]] static std::string ToUtf8(std::string_view pc);
    // The code page 437 bytes of `utf8`, or nothing when it holds a character
    // the PC has no byte for (or is not UTF-8 at all).
    [[nodiscard]] static std::optional<std::string> FromUtf8(std::string_view utf8);
};

}  // namespace pc

}  // namespace kirra
