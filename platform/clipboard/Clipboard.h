#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kirra {

namespace pc {

// The real computer's clipboard, as the PC sees it: text in code page 437.
// It belongs to the host (the desktop's clipboard in a window, the browser's
// in a page, a script's headless); these reach it on the current machine.

// The clipboard's text in code page 437: empty when it holds none, nothing
// at all when it holds a character the PC cannot show.
[[nodiscard]] std::optional<std::string> ReadClipboard();
// Puts `text` (code page 437) on the clipboard.
void WriteClipboard(std::string_view text);

}  // namespace pc

}  // namespace kirra
