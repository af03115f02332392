/*
 * Splits a marked text into the drawn title, its hotkey and the hotkey's place, which SetText
 * works out once and Draw reuses to underline that character.
 */
#include "controls/Label.h"

#include <string>

#include "controls/GraphicsScope.h"
#include "platform/graph/Graph.h"

namespace kirra {

Label::Label(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2, std::string_view text)
    : Control(x1, y1, x2, y2, "")
{
    SetText(text);
}

bool Label::CanFocus() { return false; }

void Label::SetText(std::string_view text)
{
    const std::size_t amp = text.find('&');
    hotkey = 0;
    hotkeyAt_ = std::string_view::npos;
    // An ampersand at the very end marks nothing and stays in the title. "Sa&ve" gives the title
    // "Save", hotkey 'v' and place 2.
    if (amp != std::string_view::npos && amp + 1 < text.size()) {
        std::string shown(text.substr(0, amp));
        shown += text.substr(amp + 1);
        title = std::string_view(shown);
        hotkey = text[amp + 1];
        hotkeyAt_ = amp;
    } else {
        title = text;
    }
    if (shown_) Draw();
}

void Label::Draw()
{
    shown_ = true;
    GraphicsScope scope;
    FillRect(bounds, faceColor);
    const int h = graph::TextHeight("M");
    const int y = bounds.y1 + (bounds.y2 - bounds.y1) / 2 - h / 2 - 2;
    graph::SetColor(InkColor());
    graph::OutTextXY(bounds.x1, y, title.view());
    // Without a hotkey the place is npos, which is never below the size, so no line is drawn.
    if (hotkeyAt_ < title.size()) {
        const int x = bounds.x1 + graph::TextWidth(title.view().substr(0, hotkeyAt_));
        const int w = graph::TextWidth(title.view().substr(hotkeyAt_, 1));
        graph::Line(x, y + h + 3, x + w - 1, y + h + 3);
    }
}

}  // namespace kirra
