#include "hosts/ScreenChanges.h"

#include <algorithm>
#include <cstring>

#include "hosts/RowCompare.h"
#include "platform/Machine.h"
#include "platform/Palette.h"
#include "platform/graph/Graphics.h"
#include "platform/mouse/MouseDriver.h"

namespace kirra {

namespace hosts {

namespace {

constexpr std::size_t screenPixels = static_cast<std::size_t>(pc::screenWidth) * pc::screenHeight;
constexpr pc::DirtyRect wholeScreen{0, 0, pc::screenWidth - 1, pc::screenHeight - 1};

pc::DirtyRect OnScreen(pc::DirtyRect box)
{
    box.x1 = std::max(box.x1, 0);
    box.y1 = std::max(box.y1, 0);
    box.x2 = std::min(box.x2, pc::screenWidth - 1);
    box.y2 = std::min(box.y2, pc::screenHeight - 1);
    return box.Empty() ? pc::DirtyRect{} : box;
}

}  // namespace

ScreenChanges::ScreenChanges() : composed_(screenPixels), shown_(screenPixels) {}

pc::DirtyRect ScreenChanges::Compose(pc::Machine& machine, const pc::DirtyRect& changed, bool all, Cursor cursor)
{
    pc::DirtyRect area = OnScreen(all ? wholeScreen : changed);
    if (area.Empty()) return {};
    // The cursor is drawn over the composed copy, so its pixels are taken
    // afresh from the framebuffer before it is drawn again.
    area.Add(machine.mouse().CursorRect());
    area = OnScreen(area);
    const auto frame = machine.graphics().Framebuffer();
    const auto width = static_cast<std::size_t>(area.x2 - area.x1 + 1);
    for (int y = area.y1; y <= area.y2; ++y) {
        const std::size_t at = static_cast<std::size_t>(y) * pc::screenWidth + static_cast<std::size_t>(area.x1);
        CopyRow(composed_.data() + at, frame.data() + at, width);
    }
    if (cursor == Cursor::drawn) machine.mouse().DrawCursor(composed_);
    // A program that redraws the same picture over and over has nothing new
    // to show.
    return all ? wholeScreen : Differing(area);
}

void ScreenChanges::Shown(const pc::DirtyRect& box)
{
    if (box.Empty()) return;
    const auto width = static_cast<std::size_t>(box.x2 - box.x1 + 1);
    for (int y = box.y1; y <= box.y2; ++y) {
        const std::size_t at = static_cast<std::size_t>(y) * pc::screenWidth + static_cast<std::size_t>(box.x1);
        CopyRow(shown_.data() + at, composed_.data() + at, width);
    }
}

pc::DirtyRect ScreenChanges::Differing(const pc::DirtyRect& area) const
{
    // The first and last differing rows and the widest span between, kept
    // as plain numbers while the rows are looked at.
    int top = -1;
    int bottom = -1;
    int leftmost = area.x2;
    int rightmost = area.x1;
    for (int y = area.y1; y <= area.y2; ++y) {
        const std::size_t row = static_cast<std::size_t>(y) * pc::screenWidth;
        int left = 0;
        int right = 0;
        if (DifferingSpan(composed_.data() + row, shown_.data() + row, area.x1, area.x2, left, right)) {
            if (top < 0) top = y;
            bottom = y;
            leftmost = std::min(leftmost, left);
            rightmost = std::max(rightmost, right);
        }
    }
    if (top < 0) return {};
    return pc::DirtyRect{leftmost, top, rightmost, bottom};
}

}  // namespace hosts

}  // namespace kirra
