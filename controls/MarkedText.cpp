/*
 * Splits a text at its first ampersand into the characters shown and the place of the hotkey, then
 * writes it with the hotkey underlined or compares a character with it.
 */
#include "controls/MarkedText.h"

#include "platform/graph/Graph.h"

namespace kirra {

namespace {
// Only the letters A to Z are folded; other characters must match exactly.
char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }
}  // namespace

MarkedText MarkedText::Of(std::string_view text)
{
    MarkedText m;
    const std::size_t amp = text.find('&');
    // A final ampersand has nothing to mark, so the text is shown whole.
    if (amp == std::string_view::npos || amp + 1 >= text.size()) {
        m.shown = text;
        return m;
    }
    m.shown = std::string(text.substr(0, amp)) + std::string(text.substr(amp + 1));
    m.at = amp;
    return m;
}

void MarkedText::Write(std::string_view text, int x, int y)
{
    const MarkedText m = Of(text);
    graph::OutTextXY(x, y, m.shown);
    if (m.at == noHotkey) return;
    const int ux = x + graph::TextWidth(std::string_view(m.shown).substr(0, m.at));
    const int uw = graph::TextWidth(std::string_view(m.shown).substr(m.at, 1));
    const int uy = y + graph::TextHeight("M") + 3;
    graph::Line(ux, uy, ux + uw - 1, uy);
}

char MarkedText::Hotkey() const { return at == noHotkey ? '\0' : shown[at]; }

bool MarkedText::IsHotkey(char c) const { return at != noHotkey && Lower(c) == Lower(shown[at]); }

}  // namespace kirra
