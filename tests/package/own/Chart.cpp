#include "Chart.h"

#include <array>
#include <cstdint>

#include <kirra/platform/graph/Graph.h>

namespace {
// Each bar's height in tenths of the client area's.
constexpr std::array<int, 5> tenths{3, 8, 5, 9, 6};
}  // namespace

Chart::Chart() : Window(120, 80, 420, 300, 3, "Chart")
{
    SetMinSize(kirra::Point{140, 100});
}

void Chart::DrawContents()
{
    namespace graph = kirra::graph;
    kirra::Rect extent{};
    GetExtent(extent);
    const auto s16 = [](int v) { return static_cast<std::int16_t>(v); };
    const int savedColor = graph::GetColor();
    const int slot = extent.x2 / static_cast<int>(tenths.size());
    for (std::size_t i = 0; i < tenths.size(); ++i) {
        const int x = static_cast<int>(i) * slot;
        graph::SetColor(static_cast<int>(i) + 9);
        Bar(s16(x + 4), s16(extent.y2 - extent.y2 * tenths[i] / 10), s16(x + slot - 4), s16(extent.y2 - 4));
    }
    graph::SetColor(savedColor);
}
