/*
 * Drives a table with scripted keys, presses, drags and wheel turns, then checks its order,
 * choice, scrolling, widths and pixels. Each run builds a new form and plays its script to the end
 * inside the constructor, so the checks see the final state. Sorting leaves a row's index in rows
 * alone, while chosen and top count lines in the order shown. RowAt leads from such a line to the
 * index.
 */
#include <cstddef>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "controls/Form.h"
#include "controls/Table.h"
#include "platform/graph/Graph.h"
#include "tests/controls/ScriptedForm.h"

namespace kirra {

namespace controls_tests {
namespace {

// A form filling the screen with one table at client (10, 10)-(400, 200):
// on the screen its titles lie on rows 40..55 and its rows start at 56,
// twelve pixels each; the columns Name (x 20..119), Age (120..179) and
// Town (180..279).
struct TableRun : ScriptedForm {
    Table* table = nullptr;
    std::vector<std::size_t> activated;

    explicit TableRun(std::string_view script, std::vector<Table::Row> rows = DefaultRows(), bool disabled = false)
    {
        Run(script, [&] {
            OpenForm(wholeScreen, "Table");
            // Moving rows out of the captured parameter relies on the builder being called once,
            // before the constructor returns.
            table = new Table(10, 10, 400, 200, {{"Name", 100}, {"Age", 60}, {"Town", 100}}, std::move(rows));
            // The callback keeps this run's address, so a run must stay where it was constructed.
            table->onActivate = [this](std::size_t row) { activated.push_back(row); };
            Add(table);
            if (disabled) table->SetEnabled(false);
        });
    }

    static std::vector<Table::Row> DefaultRows()
    {
        // The values tell the kinds of sorting apart: by character code adam would come last, as
        // text 100 would come before 34 and 9, and Dan has no Town.
        return {{"Cleo", "34", "Oslo"}, {"adam", "9", "Rome"}, {"Bea", "100", "Kyiv"}, {"Dan", "10"}};
    }

    // The rows' indices in the order shown.
    [[nodiscard]] std::vector<std::size_t> Shown() const
    {
        std::vector<std::size_t> shown;
        for (std::size_t i = 0; i < table->rows.size(); ++i) shown.push_back(table->RowAt(i));
        return shown;
    }
};

using Order = std::vector<std::size_t>;

TEST(Table, KeysAndPressesChooseSortAndResize)
{
    struct Case {
        const char* name;
        const char* script;
        Order shown;
        std::size_t chosenRow;  // the chosen row's index in `rows`
        std::vector<std::size_t> activated;
        std::int16_t nameWidth;
    };
    for (const Case& c : {
             Case{"Down and End", "key down\nkey end\nkey up\n", {0, 1, 2, 3}, 2, {}, 100},
             Case{"a letter", "type d\n", {0, 1, 2, 3}, 3, {}, 100},
             Case{"Enter activates", "key down\nkey enter\n", {0, 1, 2, 3}, 1, {1}, 100},
             Case{"a title sorts, case aside", "click 60 47\n", {1, 2, 0, 3}, 0, {}, 100},
             Case{"the same title again sorts down", "click 60 47\nclick 60 47\n", {3, 0, 2, 1}, 0, {}, 100},
             Case{"numbers sort as numbers", "click 150 47\n", {1, 3, 0, 2}, 0, {}, 100},
             Case{"the chosen row stays chosen", "key down\nclick 150 47\nkey down\n", {1, 3, 0, 2}, 3, {}, 100},
             // A row without a cell in the column sorts as an empty one, first.
             Case{"a letter follows the sorted column", "click 230 47\ntype r\n", {3, 2, 0, 1}, 1, {}, 100},
             Case{"a press chooses, a second activates", "click 60 85\nclick 60 85\n", {0, 1, 2, 3}, 2, {2}, 100},
             Case{"a press below the rows chooses nothing", "click 60 200\n", {0, 1, 2, 3}, 0, {}, 100},
             Case{"a drag of an edge widens", "drag 119 47 169 47\n", {0, 1, 2, 3}, 0, {}, 150},
             Case{"never narrower than the least", "drag 119 47 0 47\n", {0, 1, 2, 3}, 0, {}, Table::minimumWidth},
             Case{"a drag of an edge does not sort", "drag 120 47 140 47\n", {0, 1, 2, 3}, 0, {}, 120},
         }) {
        SCOPED_TRACE(c.name);
        TableRun run(c.script);
        EXPECT_EQ(run.Shown(), c.shown);
        EXPECT_EQ(run.table->RowAt(run.table->chosen), c.chosenRow);
        EXPECT_EQ(run.activated, c.activated);
        EXPECT_EQ(run.table->columns[0].width, c.nameWidth);
    }
}

TEST(Table, ADisabledOrEmptyTableTakesNothing)
{
    TableRun disabled("key down\nclick 60 47\nclick 60 85\n", TableRun::DefaultRows(), true);
    EXPECT_EQ(disabled.Shown(), (Order{0, 1, 2, 3}));
    EXPECT_EQ(disabled.table->chosen, 0u);

    TableRun empty("key down\nkey end\nclick 60 47\ntype a\nclick 60 60\n", {});
    // With no rows the choice is none, since 0 would name a line that doesn't exist.
    EXPECT_EQ(empty.table->chosen, Table::none);
    EXPECT_TRUE(empty.activated.empty());
}

TEST(Table, TheWheelScrollsTheRowsWithoutChoosing)
{
    std::vector<Table::Row> many;
    for (int i = 0; i < 100; ++i) many.push_back({"Row " + std::to_string(i)});
    TableRun run("wheel 2 60 100\nwheel -1 60 100\n", std::move(many));
    // Two notches down and one back leave one, which is three rows.
    EXPECT_EQ(run.table->top, 3u);
    EXPECT_EQ(run.table->chosen, 0u);
    EXPECT_EQ(run.table->bar.value, 3);
}

TEST(Table, ScrollingKeepsTheChoiceInViewAndDrawsOnlyTheRowsInView)
{
    std::vector<Table::Row> many;
    // The second column counts down from 1000 to 1, so sorting it upwards reverses the rows.
    for (int i = 0; i < 1000; ++i) many.push_back({"Row " + std::to_string(i), std::to_string(1000 - i)});
    TableRun run("key pgdn\nkey pgdn\nkey end\n", std::move(many));
    const std::size_t lines = run.table->VisibleRows();
    EXPECT_EQ(run.table->chosen, 999u);
    // The last row sits on the bottom line in view, which puts the top one lines - 1 above it.
    EXPECT_EQ(run.table->top, 1000 - lines);
    // Sorted by the second column the last row comes first.
    run.table->SortBy(1, true);
    EXPECT_EQ(run.table->RowAt(0), 999u);
    EXPECT_EQ(run.table->chosen, 0u);
    EXPECT_EQ(run.table->top, 0u);
    // Text never passes its column: the pixels right of the last column's
    // cells are the box's white.
    const int right = 20 + 100 + 60 + 100;
    for (int y = 56; y < 56 + static_cast<int>(lines) * Table::lineHeight; ++y) {
        for (int x = right; x <= 390; ++x) {
            const int p = graph::GetPixel(x, y);
            // ASSERT ends the test at the first stray pixel, where EXPECT would report every one.
            ASSERT_TRUE(p == 15 || p == Control::chosenColor || p == 0) << x << "," << y;
        }
    }
}

}  // namespace
}  // namespace controls_tests

}  // namespace kirra
