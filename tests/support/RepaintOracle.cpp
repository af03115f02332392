/*
 * Takes the screen as it stands, has the manager repaint all of it, takes it again and reports
 * where the two differ. A mask worked out from the window stack leaves out the pixels that a
 * redraw may change. The repaint is done on the caller's own manager, so the repainted screen
 * stays after the check.
 */
#include "tests/support/RepaintOracle.h"

#include <algorithm>

#include "controls/ActionButton.h"
#include "controls/Control.h"
#include "controls/Dialog.h"
#include "controls/TextWindow.h"
#include "manager/WindowManager.h"
#include "platform/Machine.h"
#include "platform/Palette.h"

namespace kirra {

namespace testing_support {

namespace {

using Screen = std::vector<std::uint8_t>;

Screen Shot()
{
    Screen screen(static_cast<std::size_t>(pc::screenWidth) * pc::screenHeight);
    pc::Machine::Current().ComposeScreen(screen, false);
    return screen;
}

// Marks r, cut to the screen, with `value`.
void Mark(std::vector<bool>& mask, const Rect& r, bool value)
{
    // Both corners belong to the rectangle, hence the 1 taken off the far limits. One wholly off
    // the screen marks nothing: on a screen 640 wide, x from 700 to 720 is cut to 700 to 639 and
    // the loop never runs.
    const int x1 = std::max<int>(r.x1, 0);
    const int y1 = std::max<int>(r.y1, 0);
    const int x2 = std::min<int>(r.x2, pc::screenWidth - 1);
    const int y2 = std::min<int>(r.y2, pc::screenHeight - 1);
    for (int y = y1; y <= y2; ++y) {
        for (int x = x1; x <= x2; ++x) mask[static_cast<std::size_t>(y) * pc::screenWidth + x] = value;
    }
}

}  // namespace

std::vector<bool> RepaintOracle::ErasableMask(WindowManager& manager)
{
    std::vector<bool> mask(static_cast<std::size_t>(pc::screenWidth) * pc::screenHeight, false);
    // Bottom to top, so each pixel ends with the verdict of the window in
    // front there.
    for (std::uint16_t i = 1; i <= manager.windowCount; ++i) {
        Window& window = *manager.windows[i];
        // Clearing the whole window first takes back what lower windows marked beneath it, so a
        // text area that is covered is compared again.
        Mark(mask, window.bounds, false);
        if (dynamic_cast<TextWindow*>(&window) != nullptr) Mark(mask, window.client, true);
        if (auto* dialog = dynamic_cast<Dialog*>(&window)) {
            for (std::uint16_t k = 1; k <= dialog->childCount; ++k) {
                // A form control draws itself from its fields alone, its
                // focus and caret among them, so a repaint shows it the same.
                const Window& child = *dialog->children[k];
                if (dynamic_cast<const Control*>(&child) != nullptr || dynamic_cast<const ActionButton*>(&child) != nullptr) {
                    continue;
                }
                Mark(mask, child.bounds, true);
            }
        }
    }
    return mask;
}

RepaintOracle::Result RepaintOracle::Check(WindowManager& manager)
{
    const Screen shown = Shot();
    manager.Repaint(manager.screenRect);
    const Screen redrawn = Shot();
    // Built after the repaint, from the bounds and clients the windows have by then.
    const std::vector<bool> erasable = ErasableMask(manager);

    Result result;
    for (int y = 0; y < pc::screenHeight; ++y) {
        for (int x = 0; x < pc::screenWidth; ++x) {
            const std::size_t i = static_cast<std::size_t>(y) * pc::screenWidth + x;
            if (erasable[i] || shown[i] == redrawn[i]) continue;
            const auto px = static_cast<std::int16_t>(x);
            const auto py = static_cast<std::int16_t>(y);
            // The extent starts as this one pixel, since growing it from the zero rectangle would
            // always take in the corner (0,0). Differences at (10,5) and then (4,7) give the first
            // pixel (10,5) and the extent (4,5,10,7).
            if (result.differing == 0) {
                result.firstX = x;
                result.firstY = y;
                result.extent = Rect{px, py, px, py};
                result.shown = shown[i];
                result.redrawn = redrawn[i];
            }
            ++result.differing;
            result.extent.x1 = std::min(result.extent.x1, px);
            result.extent.y1 = std::min(result.extent.y1, py);
            result.extent.x2 = std::max(result.extent.x2, px);
            result.extent.y2 = std::max(result.extent.y2, py);
        }
    }
    return result;
}

}  // namespace testing_support

}  // namespace kirra
