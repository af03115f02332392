#include "Sketch.h"

#include <array>

#include <kirra/platform/graph/Graph.h>

namespace example {

namespace {
// The chart's values, in tenths of the client area's height.
constexpr std::array<int, 6> barHeights{3, 6, 4, 8, 5, 7};
}  // namespace

Sketch::Sketch(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2, std::string_view caption)
    : Window(x1, y1, x2, y2, 3, caption)
{
    // Below this size the chart has no room for its bars.
    SetMinSize(kirra::Point{160, 120});
}

void Sketch::DrawContents()
{
    namespace graph = kirra::graph;
    // Every coordinate here is relative to the client area's top-left corner;
    // the window maps it to the screen and clamps it into the client area.
    kirra::Rect extent{};
    GetExtent(extent);
    const int width = extent.x2;
    const int height = extent.y2;
    const auto s16 = [](int v) { return static_cast<std::int16_t>(v); };

    // A drawing routine leaves the settings as it found them.
    const int savedColor = graph::GetColor();

    // A dotted grid of single pixels every 10 pixels.
    for (int y = 10; y < height; y += 10) {
        for (int x = 10; x < width; x += 10) PutPixel(s16(x), s16(y), 8);
    }

    // The axes: a line along the left and one along the bottom.
    const int left = 12;
    const int bottom = height - 12;
    graph::SetColor(0);
    Line(s16(left), 6, s16(left), s16(bottom));
    MoveTo(s16(left), s16(bottom));
    LineTo(s16(width - 6), s16(bottom));

    // The bars, each filled in the bar colour and outlined in black.
    const int slot = (width - left - 12) / static_cast<int>(barHeights.size());
    for (std::size_t i = 0; i < barHeights.size(); ++i) {
        const int x1 = left + 6 + static_cast<int>(i) * slot;
        const int x2 = x1 + slot - 8;
        const int top = bottom - (bottom - 10) * barHeights[i] / 10;
        graph::SetColor(static_cast<int>(barColor));
        Bar(s16(x1), s16(top), s16(x2), s16(bottom - 1));
        graph::SetColor(0);
        Rectangle(s16(x1), s16(top), s16(x2), s16(bottom - 1));
    }

    graph::SetColor(savedColor);
}

void Sketch::NextColor()
{
    // Cycles through 9..14, the bright colours that show on grey and white.
    barColor = barColor >= 14 ? firstBarColor : static_cast<std::uint16_t>(barColor + 1);
}

}  // namespace example
