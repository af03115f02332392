#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "controls/Control.h"
#include "controls/ScrollBar.h"

namespace kirra {

// Rows of cells under a header of columns, in a sunken white box with a
// vertical scroll bar along its right edge; one row is chosen (white on
// blue). A press on a column's title sorts the rows by that column, a
// second press the other way (numbers as numbers, other text without
// regard to case; rows that compare equal keep their order). A drag of a
// title's right edge makes the column wider or narrower. Up, Down, PgUp,
// PgDn, Home and End move the choice, a letter moves it to the next row
// whose sorted (else first) column starts with it; a press chooses, Enter
// or a press on the row already chosen runs onActivate. Drawing touches
// only the rows in view, and the rows are never copied to be sorted (an
// order of them is), so scrolling costs the same for ten rows as for a
// hundred thousand.
class Table : public Control {
public:
    // The height of one row.
    static constexpr std::int16_t lineHeight = 12;
    // The height of the header of titles.
    static constexpr std::int16_t headerHeight = 16;
    // The scroll bar's width.
    static constexpr std::int16_t barWidth = 14;
    // A column is never narrower than this.
    static constexpr std::int16_t minimumWidth = 12;
    // How near a title's right edge a press takes the edge.
    static constexpr std::int16_t edgeReach = 3;
    // No row chosen: the table is empty.
    static constexpr std::size_t none = static_cast<std::size_t>(-1);

    // One column: its title and its width in pixels.
    struct Column {
        // The text of its title.
        std::string title;
        // Its width in pixels, at least minimumWidth.
        std::int16_t width = 60;
    };
    // One row: a cell a column (fewer cells show as empty ones).
    using Row = std::vector<std::string>;

    // `x1`..`y2` relative to the form's client area, the bar included.
    Table(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2, std::vector<Column> columns,
          std::vector<Row> rows = {});

    // The window operations it replaces.

    // Lays the scroll bar out along the right edge.
    void CalcFrame() override;
    // The header, the rows in view and the bar.
    void Draw() override;
    // The bar moves with the table.
    void Shift(const Point& delta) override;
    // Back from the shift, the bar too.
    void Unshift() override;
    // Keys, presses on titles, edges, rows and the scroll bar, the wheel.
    void HandleEvent(Event& event) override;
    // The chosen row's index in `rows` (none when empty), its place as
    // shown, the top line, the rows' count and the sort, besides the
    // control's own.
    void WriteState(StateWriter& state) override;

    // The control operation it extends.

    // The bar goes off the screen with the table.
    void Conceal() override;

    // Its own operations, appended in this order.

    // Replaces the rows, unsorted; the first is chosen and in view.
    virtual void SetRows(std::vector<Row> newRows);
    // Chooses the row shown at `position` (0 for the top one; cut to the
    // rows) and scrolls it into view.
    virtual void Choose(std::size_t position);
    // Shows the row at `position` on the top line, kept inside the rows.
    virtual void ScrollTo(std::size_t position);
    // Sorts the rows by `column`, up or down; the chosen row stays chosen.
    // A column past the columns unsorts them.
    virtual void SortBy(std::size_t column, bool ascending);
    // How many rows the box shows.
    [[nodiscard]] virtual std::size_t VisibleRows() const;
    // The index in `rows` of the row shown at `position`.
    [[nodiscard]] virtual std::size_t RowAt(std::size_t position) const;

    // The columns, from the left.
    std::vector<Column> columns;
    // The rows, in the order they were given.
    std::vector<Row> rows;
    // The position of the chosen row as shown, `none` only when empty.
    std::size_t chosen = none;
    // The position shown on the top line.
    std::size_t top = 0;
    // The column the rows are sorted by, `none` when they are not.
    std::size_t sortColumn = none;
    // Whether the sort runs up (A before B, 1 before 2).
    bool ascending = true;
    // Runs with the chosen row's index in `rows` when the user chose another.
    std::function<void(std::size_t)> onChange;
    // Runs with the chosen row's index in `rows` on Enter or a press on it.
    std::function<void(std::size_t)> onActivate;
    // The vertical scroll bar, a part of the table.
    ScrollBar bar;

private:
    [[nodiscard]] Rect Header() const;
    [[nodiscard]] Rect Lines() const;
    // The left edge of column `index` on the screen.
    [[nodiscard]] int ColumnLeft(std::size_t index) const;
    // The column whose title's right edge lies within reach of `x`, or none.
    [[nodiscard]] std::size_t EdgeAt(int x) const;
    // The column under `x`, or none.
    [[nodiscard]] std::size_t ColumnAt(int x) const;
    void DrawHeader();
    void DrawRow(std::size_t position);
    // Writes `text` cut to whole characters inside x1..x2.
    static void WriteCut(int x1, int x2, int y, std::string_view text);
    void UpdateBar();
    void ChooseByUser(std::size_t position);
    [[nodiscard]] std::size_t NextStartingWith(char c) const;
    // Follows a drag of column `index`'s right edge until the release.
    void DragEdge(std::size_t index, const Event& start);

    // Which row of `rows` shows at each position.
    std::vector<std::size_t> order_;
};

}  // namespace kirra
