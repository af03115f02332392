#include "manager/Desktop.h"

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

    graph::SetColor(15);
    graph::OutTextXY(client.x1 + 20, client.y1, "Kirra");
    graph::SetColor(8);
    for (int k = 1; k <= 3; ++k) graph::OutTextXY(client.x1 + 20 + k, client.y1 + k, "Kirra");

    graph::SetTextJustify(savedText.horiz, savedText.vert);
    graph::SetTextStyle(savedText.font, savedText.direction, savedText.charSize);
    graph::SetColor(savedColor);
}

}  // namespace kirra
