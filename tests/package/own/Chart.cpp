/*
 * Draws a row of bars scaled to the client area's current size, and adds their heights to the
 * window's state dump.
 */
#include "Chart.h"

#include <cstdint>

#include <kirra/platform/graph/Graph.h>

Chart::Chart(std::span<const int> bars, std::string_view caption)
    : Window(120, 80, 420, 300, 3, caption), tenths_(bars.begin(), bars.end())
{
    SetMinSize(kirra::Point{140, 100});
}

void Chart::DrawContents()
{
    namespace graph = kirra::graph;
    if (tenths_.empty()) return;
    kirra::Rect extent{};
    GetExtent(extent);
    const auto s16 = [](int v) { return static_cast<std::int16_t>(v); };
    const int savedColor = graph::GetColor();
    // Integer division: a width of 284 and five bars give slots of 56, leaving 4 pixels over at
    // the right.
    const int slot = extent.x2 / static_cast<int>(tenths_.size());
    for (std::size_t i = 0; i < tenths_.size(); ++i) {
        const int x = static_cast<int>(i) * slot;
        // The bright colours from light blue on, black skipped after white.
        graph::SetColor(static_cast<int>(9 + i % 7));
        // A bar of 10 tenths starts at row 0, one of 5 halfway down.
        Bar(s16(x + 4), s16(extent.y2 - extent.y2 * tenths_[i] / 10), s16(x + slot - 4), s16(extent.y2 - 4));
    }
    graph::SetColor(savedColor);
}

void Chart::WriteState(kirra::StateWriter& state)
{
    Window::WriteState(state);
    const std::vector<std::int64_t> heights(tenths_.begin(), tenths_.end());
    state.Numbers("bars", heights);
}
