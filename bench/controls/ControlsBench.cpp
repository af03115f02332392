// The controls' one-line scrolls for contents of different lengths: the
// cost should not grow with the count, since only the lines in view are
// drawn and the thumb's place is computed, not searched for.

#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "controls/ListBox.h"
#include "controls/Table.h"
#include "hosts/DisplayOnlyHost.h"
#include "platform/Machine.h"
#include "platform/fonts/LinkedFonts.h"
#include "platform/graph/Graph.h"
#include "platform/graph/LinkedDriver.h"

namespace kirra {

namespace {

// One machine in graphics mode for the benchmark's life.
struct Screen {
    hosts::DisplayOnlyHost host;
    pc::Machine machine{host};

    Screen()
    {
        graph::RegisterBGIdriver(graph::EgaVgaDriverImage());
        graph::RegisterBGIfont(fonts::SmallFontImage());
        int driver = graph::DETECT;
        int mode = 0;
        graph::InitGraph(driver, mode, "");
    }
};

void ListBoxScrollOneLine(benchmark::State& state)
{
    Screen screen;
    const auto count = static_cast<std::size_t>(state.range(0));
    std::vector<std::string> items;
    items.reserve(count);
    for (std::size_t i = 0; i < count; ++i) items.push_back("Item " + std::to_string(i));
    // Five lines in view, so even the shortest list scrolls.
    auto list = std::unique_ptr<ListBox>(new ListBox(10, 10, 200, 74, std::move(items)));
    list->CalcFrame();
    list->Draw();
    std::int32_t value = 1;
    for (auto _ : state) {
        // Down one line and back up, each a scroll by the bar's arrow.
        list->bar.SetValue(value);
        value = 3 - value;
        benchmark::ClobberMemory();
    }
    state.counters["items"] = static_cast<double>(count);
}
BENCHMARK(ListBoxScrollOneLine)->Arg(10)->Arg(1000)->Arg(10000)->Arg(100000);

// The table's one-line scroll, sorted, for tables of different lengths: as
// for the list, only the rows in view are drawn, through the order kept
// beside the rows.
void TableScrollOneLine(benchmark::State& state)
{
    Screen screen;
    const auto count = static_cast<std::size_t>(state.range(0));
    std::vector<Table::Row> rows;
    rows.reserve(count);
    for (std::size_t i = 0; i < count; ++i) rows.push_back({"Name " + std::to_string(i), std::to_string(count - i), "Town"});
    auto table = std::unique_ptr<Table>(
        new Table(10, 10, 300, 90, {{"Name", 100}, {"Number", 60}, {"Town", 80}}, std::move(rows)));
    table->CalcFrame();
    table->SortBy(1, true);
    table->Draw();
    std::int32_t value = 1;
    for (auto _ : state) {
        table->bar.SetValue(value);
        value = 3 - value;
        benchmark::ClobberMemory();
    }
    state.counters["rows"] = static_cast<double>(count);
}
BENCHMARK(TableScrollOneLine)->Arg(10)->Arg(1000)->Arg(100000);

}  // namespace

}  // namespace kirra

BENCHMARK_MAIN();
