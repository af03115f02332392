#include "controls/Dialog.h"
#include "input/Input.h"
#include "input/ShortString.h"
#include "manager/WindowManager.h"
#include "platform/graph/Graph.h"
#include "window/Globals.h"

namespace kirra {

void WindowManager::MessageBox(std::string_view text)
{
    ShortString s(text);
    graph::TextSettingsType savedText{};
    graph::GetTextSettings(savedText);
    const int savedColor = graph::GetColor();
    graph::SetTextStyle(graph::SMALL_FONT, graph::HORIZ_DIR, 5);
    graph::SetTextJustify(graph::LEFT_TEXT, graph::TOP_TEXT);

    const int cw = graph::TextWidth("M");
    const int maxX = graph::GetMaxX();
    const int maxY = graph::GetMaxY();
    // A text wider than the screen loses characters from its end until it
    // fits; the box, twice as wide, is then cut at the screen's edges.
    if (cw > 0 && static_cast<int>(s.size()) * cw > maxX) s.Cut(maxX / cw);
    const int w = static_cast<int>(s.size()) * cw;

    const int x1 = maxX / 2 - w;
    const int x2 = x1 + 2 * w;
    const int y1 = maxY / 2 - 60;
    const int y2 = y1 + 120;

    auto box = std::unique_ptr<Dialog>(new Dialog(static_cast<std::int16_t>(x1), static_cast<std::int16_t>(y1),
                                                  static_cast<std::int16_t>(x2), static_cast<std::int16_t>(y2), -1,
                                                  s.view()));
    Dialog* shown = box.get();
    if (box != nullptr) {
        box->SetCanMove(false);
        box->SetCanResize(false);
        box->SetCanMaximize(false);
    }

    const std::uint8_t switchingBefore = switchingAllowed;
    switchingAllowed = 0;
    const std::uint16_t countBefore = windowCount;
    WindowManager::Insert(std::move(box));
    if (windowCount != countBefore) {
        messageWindow = shown;
        HideMouse();
        graph::SetColor(15);
        graph::OutTextXY(x1 + (x2 - x1) / 2 - w / 2, y1 + 30, s.view());
        ShowMouse();
    } else {
        // A box that could not be shown must not lock switching, and its
        // text has nowhere to go.
        switchingAllowed = switchingBefore;
    }

    graph::SetTextJustify(savedText.horiz, savedText.vert);
    graph::SetTextStyle(savedText.font, savedText.direction, savedText.charSize);
    graph::SetColor(savedColor);
}

}  // namespace kirra
