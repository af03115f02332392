/*
 * Makes a printable excerpt of script text for messages, cut to a given width.
 */
#include "hosts/headless/ScriptError.h"

namespace kirra {

namespace hosts {

std::string ScriptError::Excerpt(std::string_view text, std::size_t width)
{
    std::string out;
    std::size_t used = 0;
    for (; used < text.size(); ++used) {
        const auto c = static_cast<unsigned char>(text[used]);
        const bool printable = c >= 0x20 && c < 0x7F;
        // An escape is added whole or not at all. With width 5, "ab" and a line feed give "ab...",
        // as the dots come on top of the width.
        if (out.size() + (printable ? 1 : 4) > width) break;
        if (printable) {
            out += static_cast<char>(c);
        } else {
            constexpr char hex[] = "0123456789ABCDEF";
            out += "\\x";
            out += hex[c >> 4];
            out += hex[c & 0x0F];
        }
    }
    if (used < text.size()) out += "...";
    return out;
}

}  // namespace hosts

}  // namespace kirra
