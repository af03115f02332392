/*
 * Saves the text, line, fill and colour settings when a drawing routine starts and restores them
 * when its scope object is destroyed.
 */
#include "controls/GraphicsScope.h"

#include "input/Input.h"

namespace kirra {

GraphicsScope::GraphicsScope()
{
    HideMouse();
    graph::GetTextSettings(text_);
    graph::GetLineSettings(line_);
    // The constructor sets neither fill nor colour itself; both are saved because the drawing done
    // within the scope may change them.
    graph::GetFillSettings(fill_);
    color_ = graph::GetColor();
    graph::SetTextStyle(graph::SMALL_FONT, graph::HORIZ_DIR, 5);
    graph::SetTextJustify(graph::LEFT_TEXT, graph::TOP_TEXT);
    graph::SetLineStyle(graph::SOLID_LINE, 0, graph::NORM_WIDTH);
}

GraphicsScope::~GraphicsScope()
{
    graph::SetTextJustify(text_.horiz, text_.vert);
    graph::SetTextStyle(text_.font, text_.direction, text_.charSize);
    graph::SetLineStyle(line_.lineStyle, line_.upattern, line_.thickness);
    graph::SetFillStyle(fill_.pattern, fill_.color);
    graph::SetColor(color_);
    ShowMouse();
}

}  // namespace kirra
