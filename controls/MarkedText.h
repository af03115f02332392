#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace kirra {

// A menu's text with an "&" before its hotkey: what it shows without the
// "&", and where the hotkey stands in that.
struct MarkedText {
    // No hotkey marked.
    static constexpr std::size_t noHotkey = static_cast<std::size_t>(-1);

    std::string shown;           // the text without its "&"
    std::size_t at = noHotkey;   // the hotkey's place in `shown`

    // Reads `text`; an "&" at its end marks nothing.
    [[nodiscard]] static MarkedText Of(std::string_view text);
    // Writes `text` at (x, y) in the current colour and font, its hotkey
    // underlined.
    static void Write(std::string_view text, int x, int y);
    // Whether the hotkey, in either case, is `c` (a character typed).
    [[nodiscard]] bool IsHotkey(char c) const;
    // The hotkey, or 0 for none.
    [[nodiscard]] char Hotkey() const;
};

}  // namespace kirra
