#include "manager/Desktop.h"

#include <algorithm>

#include "platform/graph/Graph.h"

namespace kirra {

Desktop::Desktop() : Dialog(0, 0, 150, 200, 0, "KIRRA-Manager")
{
    minWidth = 150;
    minHeight = 80;
    // The stack is never empty because the desktop cannot be closed; it may
    // be resized, which the dialog would not allow.
    Window::SetCanClose(false);
    Window::SetCanResize(true);
}

void Desktop::DrawContents()
{
    graph::TextSettingsType savedText{};
    graph::GetTextSettings(savedText);
    const int savedColor = graph::GetColor();
    graph::SetTextStyle(graph::TRIPLEX_FONT, graph::HORIZ_DIR, 1);
    graph::SetTextJustify(graph::LEFT_TEXT, graph::TOP_TEXT);

    // The logo is about 90 by 30 pixels at scale 1 and grows in whole steps
    // with the client area.
    const int a = (client.x2 - client.x1) / 90;
    const int b = (client.y2 - client.y1) / 30;
    graph::SetUserCharSize(a, 1, b, 1);

    // The scale is whole steps, so a client just wider or taller than a step
    // gets a logo that reaches past it; the logo is cut at the client area,
    // short of its last column and row, where the frame draws its inner dark
    // line. The viewport in force (a repaint's damaged rectangle) still cuts
    // as well.
    graph::ViewPortType view{};
    graph::GetViewSettings(view);
    const int savedX = graph::GetX();
    const int savedY = graph::GetY();
    int left = view.left + client.x1;
    int top = view.top + client.y1;
    int right = view.left + client.x2 - 1;
    int bottom = view.top + client.y2 - 1;
    if (view.clip) {
        left = std::max(left, view.left);
        top = std::max(top, view.top);
        right = std::min(right, view.right);
        bottom = std::min(bottom, view.bottom);
    }
    if (left <= right && top <= bottom) {
        graph::SetViewPort(left, top, right, bottom, true);
        // The logo's place in the new viewport's coordinates.
        const int x = view.left + client.x1 + 20 - left;
        const int y = view.top + client.y1 - top;
        graph::SetColor(15);
        graph::OutTextXY(x, y, "Kirra");
        graph::SetColor(8);
        for (int k = 1; k <= 3; ++k) graph::OutTextXY(x + k, y + k, "Kirra");
        graph::SetViewPort(view.left, view.top, view.right, view.bottom, view.clip);
        graph::MoveTo(savedX, savedY);
    }

    graph::SetTextJustify(savedText.horiz, savedText.vert);
    graph::SetTextStyle(savedText.font, savedText.direction, savedText.charSize);
    graph::SetColor(savedColor);
}

}  // namespace kirra
