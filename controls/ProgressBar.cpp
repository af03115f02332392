/*
 * Draws a bar filled in proportion to `value` out of `maximum`, with the percentage over it when
 * showPercent is set. The setters keep `maximum` at 1 or more, so the divisions hold, and `value`
 * between 0 and it. Filled gives the coloured part both to Draw and to SetValue, which uses it to
 * tell whether a new value would show.
 */
#include "controls/ProgressBar.h"

#include <algorithm>
#include <string>

#include "controls/GraphicsScope.h"
#include "platform/graph/Graph.h"
#include "window/StateWriter.h"

namespace kirra {

namespace {
std::int16_t S16(int v) { return static_cast<std::int16_t>(v); }
}  // namespace

ProgressBar::ProgressBar(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2, std::int32_t newMaximum)
    : Control(x1, y1, x2, y2, "")
{
    maximum = std::max<std::int32_t>(1, newMaximum);
}

bool ProgressBar::CanFocus() { return false; }

Rect ProgressBar::Filled() const
{
    const int left = bounds.x1 + inset;
    const int room = std::max(0, bounds.x2 - inset - left + 1);
    // The product is taken in 64 bits, as pixels times a large value can overflow 32. With room
    // for 200 pixels, 1 of 3 fills 66. A width of 0 puts x2 one left of x1, which Draw takes as
    // empty.
    const auto width = static_cast<int>(static_cast<std::int64_t>(room) * value / maximum);
    return Rect{S16(left), S16(bounds.y1 + inset), S16(left + width - 1), S16(bounds.y2 - inset)};
}

void ProgressBar::WriteState(StateWriter& state)
{
    Control::WriteState(state);
    state.Number("value", value);
    state.Number("maximum", maximum);
}

void ProgressBar::SetValue(std::int32_t newValue)
{
    newValue = std::clamp(newValue, std::int32_t{0}, maximum);
    if (newValue == value) return;
    // Only a change of what shows is worth a drawing: a long task may set
    // the value far more often than the bar has pixels.
    const Rect before = Filled();
    // Taken before `value` changes: on a narrow bar the percentage can change while the filled
    // width does not.
    const std::int64_t percentBefore = static_cast<std::int64_t>(value) * 100 / maximum;
    value = newValue;
    const Rect after = Filled();
    const bool percentChanged = showPercent && static_cast<std::int64_t>(value) * 100 / maximum != percentBefore;
    if (shown_ && (before.x2 != after.x2 || percentChanged)) Draw();
}

void ProgressBar::SetMaximum(std::int32_t newMaximum)
{
    maximum = std::max<std::int32_t>(1, newMaximum);
    // A lower maximum pulls the value down with it: 80 becomes 50 when the maximum drops to 50.
    value = std::clamp(value, std::int32_t{0}, maximum);
    if (shown_) Draw();
}

void ProgressBar::Draw()
{
    shown_ = true;
    GraphicsScope scope;
    DrawBevel(bounds.x1, bounds.y1, bounds.x2, bounds.y2, darkColor, lightColor, enabled ? fieldColor : faceColor, 1);
    const Rect filled = Filled();
    if (filled.x2 >= filled.x1) FillRect(filled, enabled ? chosenColor : greyColor);
    if (!showPercent) return;
    const std::string text = std::to_string(static_cast<std::int64_t>(value) * 100 / maximum) + " %";
    const int w = graph::TextWidth(text);
    const int h = graph::TextHeight("M");
    const int x = bounds.x1 + (bounds.x2 - bounds.x1 + 1 - w) / 2;
    const int y = bounds.y1 + (bounds.y2 - bounds.y1) / 2 - h / 2 - 2;
    graph::SetColor(InkColor());
    graph::OutTextXY(x, y, text);
    // Over the filled part the text turns white: its strokes are found
    // by their colour, which nothing else inside the filled part has.
    if (filled.x2 < filled.x1 || !enabled) return;
    // Only the overlap of text and filled part is gone through. With the fill ending at 60 and the
    // text running from 50 to 80, columns 50 to 60 turn and the rest keep their colour.
    const int x2 = std::min<int>(filled.x2, x + w);
    for (int py = std::max<int>(filled.y1, y); py <= std::min<int>(filled.y2, y + h + 4); ++py) {
        for (int px = std::max<int>(filled.x1, x); px <= x2; ++px) {
            if (graph::GetPixel(px, py) == textColor) graph::PutPixel(px, py, chosenTextColor);
        }
    }
}

}  // namespace kirra
