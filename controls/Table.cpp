/*
 * Shows rows of text under titled columns and lets the user choose, sort and scroll them. The rows
 * stay where they are in memory: order_ holds their indexes in the order shown, and a sort
 * rearranges only that. chosen and top are positions in order_, while the callbacks get indexes in
 * rows, which RowAt translates. HandleEvent turns input into calls of ChooseByUser, SortBy,
 * DragEdge or the bar, whose onChange sets top. A change of top or of the number of rows must be
 * followed by UpdateBar, or the bar no longer matches the rows.
 */
#include "controls/Table.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <numeric>
#include <string>
#include <utility>

#include "controls/GraphicsScope.h"
#include "input/Input.h"
#include "input/Keys.h"
#include "platform/graph/Graph.h"
#include "window/StateWriter.h"

namespace kirra {

namespace {

std::int16_t S16(int v) { return static_cast<std::int16_t>(v); }

// tolower is undefined for negative values other than EOF, hence the cast for characters above
// 127.
char Lower(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }

// The whole cell read as a number, if it is one: digits with a sign, a
// point and an exponent as C reads them, nothing before or after.
bool AsNumber(std::string_view cell, double& number)
{
    if (cell.empty()) return false;
    // Read the same way on every host (the page's C++ library reads no
    // double with from_chars): strtod in the "C" locale, kept to plain
    // decimal numbers, no leading space or plus, no hexadecimal.
    const char first = cell.front();
    if (std::isspace(static_cast<unsigned char>(first)) != 0 || first == '+') return false;
    if (cell.find_first_of("xX") != std::string_view::npos) return false;
    // strtod needs a terminating zero, which a string_view does not promise.
    const std::string copy(cell);
    char* at = nullptr;
    number = std::strtod(copy.c_str(), &at);
    // "12 kg" fails because reading stops before the end; "inf", "nan" and an overflowing "1e999"
    // fail as not finite. A NaN would also break the strict order that std::sort relies on.
    return at == copy.c_str() + copy.size() && std::isfinite(number);
}

// Numbers before text and in their order; text without regard to case.
int Compare(std::string_view a, std::string_view b)
{
    double x = 0;
    double y = 0;
    const bool xn = AsNumber(a, x);
    const bool yn = AsNumber(b, y);
    if (xn && yn) return x < y ? -1 : (y < x ? 1 : 0);
    // An empty cell is text, so in an upward sort it comes after the numbers and before the other
    // text.
    if (xn != yn) return xn ? -1 : 1;
    const std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        const char ca = Lower(a[i]);
        const char cb = Lower(b[i]);
        // Compared as unsigned, so characters above 127 come after the ASCII ones even where char
        // is signed.
        if (ca != cb) return static_cast<unsigned char>(ca) < static_cast<unsigned char>(cb) ? -1 : 1;
    }
    return a.size() < b.size() ? -1 : (b.size() < a.size() ? 1 : 0);
}

// The view points into the row and holds only while that cell is unchanged.
std::string_view Cell(const Table::Row& row, std::size_t column)
{
    return column < row.size() ? std::string_view(row[column]) : std::string_view();
}

}  // namespace

Table::Table(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2, std::vector<Column> newColumns,
             std::vector<Row> newRows)
    : Control(x1, y1, x2, y2, ""), columns(std::move(newColumns)), bar(S16(x2 - barWidth), y1, x2, y2)
{
    for (Column& c : columns) c.width = std::max(c.width, minimumWidth);
    // The callback keeps this table's address, so the table must stay where it was built.
    bar.onChange = [this](std::int32_t v) {
        top = static_cast<std::size_t>(v);
        if (shown_) Draw();
    };
    SetRows(std::move(newRows));
}

void Table::CalcFrame()
{
    Control::CalcFrame();
    // The bar's place is taken from bounds, so the control's own CalcFrame has to run first.
    bar.SetBounds(Rect{S16(bounds.x2 - barWidth), bounds.y1, bounds.x2, bounds.y2});
    bar.CalcFrame();
}

void Table::Shift(const Point& delta)
{
    Control::Shift(delta);
    bar.Shift(delta);
}

void Table::Unshift()
{
    Control::Unshift();
    bar.Unshift();
}

void Table::Conceal()
{
    Control::Conceal();
    bar.Conceal();
}

void Table::WriteState(StateWriter& state)
{
    Control::WriteState(state);
    if (chosen == none) {
        state.Nothing("chosen");
        state.Nothing("chosenRow");
    } else {
        state.Number("chosen", static_cast<std::int64_t>(chosen));
        state.Number("chosenRow", static_cast<std::int64_t>(RowAt(chosen)));
    }
    state.Number("top", static_cast<std::int64_t>(top));
    state.Number("count", static_cast<std::int64_t>(rows.size()));
    if (sortColumn == none) state.Nothing("sortColumn");
    else state.Number("sortColumn", static_cast<std::int64_t>(sortColumn));
    state.Flag("ascending", ascending);
}

Rect Table::Header() const
{
    // With bounds 0,0 to 199,99 the header is 2,2 to 182,17, two pixels inside the box that Draw
    // frames up to x 184. The lines below it then run from y 18 to 97.
    return Rect{S16(bounds.x1 + 2), S16(bounds.y1 + 2), S16(bounds.x2 - barWidth - 3), S16(bounds.y1 + 1 + headerHeight)};
}

Rect Table::Lines() const
{
    const Rect h = Header();
    return Rect{h.x1, S16(h.y2 + 1), h.x2, S16(bounds.y2 - 2)};
}

std::size_t Table::VisibleRows() const
{
    const Rect r = Lines();
    // Only whole rows count: 80 pixels hold 6 rows of 12. At least one is reported even for a box
    // too low, so PgUp and PgDn still move.
    return static_cast<std::size_t>(std::max(1, (r.y2 - r.y1 + 1) / lineHeight));
}

// none is the largest size_t, so it fails the test too and RowAt(chosen) gives none for an empty
// table.
std::size_t Table::RowAt(std::size_t position) const { return position < order_.size() ? order_[position] : none; }

int Table::ColumnLeft(std::size_t index) const
{
    int x = Header().x1;
    for (std::size_t i = 0; i < index && i < columns.size(); ++i) x += columns[i].width;
    return x;
}

std::size_t Table::EdgeAt(int x) const
{
    int edge = Header().x1 - 1;
    for (std::size_t i = 0; i < columns.size(); ++i) {
        edge += columns[i].width;
        // edge is the column's last pixel. A column of 60 starting at 2 has its edge at 61 and
        // takes presses from 58 to 64, the last three of them over the next title.
        if (x >= edge - edgeReach && x <= edge + edgeReach) return i;
    }
    return none;
}

std::size_t Table::ColumnAt(int x) const
{
    int left = Header().x1;
    for (std::size_t i = 0; i < columns.size(); ++i) {
        if (x >= left && x < left + columns[i].width) return i;
        left += columns[i].width;
    }
    return none;
}

void Table::UpdateBar()
{
    const std::size_t lines = VisibleRows();
    // The furthest top that still fills the box: 10 rows on 6 lines give 4. The test keeps the
    // unsigned subtraction from wrapping when all rows fit.
    const std::size_t last = order_.size() > lines ? order_.size() - lines : 0;
    bar.SetRange(static_cast<std::int32_t>(last), static_cast<std::int32_t>(lines));
    bar.SetValue(static_cast<std::int32_t>(top), false);
}

void Table::SetRows(std::vector<Row> newRows)
{
    rows = std::move(newRows);
    order_.resize(rows.size());
    std::iota(order_.begin(), order_.end(), std::size_t{0});
    sortColumn = none;
    ascending = true;
    chosen = rows.empty() ? none : 0;
    top = 0;
    UpdateBar();
    if (shown_) Draw();
}

void Table::ScrollTo(std::size_t position)
{
    const std::size_t lines = VisibleRows();
    const std::size_t last = order_.size() > lines ? order_.size() - lines : 0;
    // Paints no rows itself; Choose draws after calling it.
    top = std::min(position, last);
    UpdateBar();
}

void Table::Choose(std::size_t position)
{
    if (order_.empty()) {
        chosen = none;
        return;
    }
    chosen = std::min(position, order_.size() - 1);
    const std::size_t lines = VisibleRows();
    // Scrolls no further than needed: a row above the view becomes the top line, one below it the
    // last. With 6 lines and top 0, choosing 8 sets top to 3, which shows 3 to 8.
    if (chosen < top) ScrollTo(chosen);
    else if (chosen >= top + lines) ScrollTo(chosen + 1 - lines);
    if (shown_) Draw();
}

void Table::ChooseByUser(std::size_t position)
{
    const std::size_t before = chosen;
    Choose(position);
    // Only the user's choices are reported, and only after the table has its new state, so a
    // handler may read chosen. A direct call of Choose runs no callback.
    if (chosen != before && onChange) onChange(RowAt(chosen));
}

void Table::SortBy(std::size_t column, bool up)
{
    // chosen is a position and means another row once order_ changes, so the row's index is noted
    // first.
    const std::size_t chosenRow = RowAt(chosen);
    if (column >= columns.size()) {
        std::iota(order_.begin(), order_.end(), std::size_t{0});
        sortColumn = none;
        ascending = true;
    } else {
        // Equal cells fall back on the rows' own order, so a sort is the
        // same however the rows were ordered before it.
        std::sort(order_.begin(), order_.end(), [this, column, up](std::size_t a, std::size_t b) {
            const int c = Compare(Cell(rows[a], column), Cell(rows[b], column));
            if (c != 0) return up ? c < 0 : c > 0;
            // std::sort does not keep equal elements in order by itself. The index decides upward
            // even in a downward sort.
            return a < b;
        });
        sortColumn = column;
        ascending = up;
    }
    if (chosenRow != none) {
        // order_ holds each row index once, so the search finds the row. With rows b, a, c and b
        // chosen, an upward sort gives the order 1, 0, 2 and moves chosen from 0 to 1.
        chosen = static_cast<std::size_t>(std::find(order_.begin(), order_.end(), chosenRow) - order_.begin());
    }
    Choose(chosen == none ? 0 : chosen);
    // Choose returns without drawing when there are no rows; this call shows the changed header
    // then.
    if (shown_) Draw();
}

void Table::WriteCut(int x1, int x2, int y, std::string_view text)
{
    while (!text.empty() && x1 + graph::TextWidth(text) > x2) text.remove_suffix(1);
    if (!text.empty()) graph::OutTextXY(x1, y, text);
}

void Table::DrawHeader()
{
    const Rect h = Header();
    FillRect(h, faceColor);
    for (std::size_t i = 0; i < columns.size(); ++i) {
        const int x1 = ColumnLeft(i);
        if (x1 > h.x2) break;
        const int x2 = std::min<int>(h.x2, x1 + columns[i].width - 1);
        DrawBevel(S16(x1), h.y1, S16(x2), h.y2, lightColor, darkColor, faceColor, 1);
        int textEnd = x2 - 3;
        // Narrow columns go without the triangle, leaving their few pixels to the title.
        if (i == sortColumn && x2 - x1 > 16) {
            // A small triangle tells which way the rows run: its point up
            // for A to Z.
            const int cx = x2 - 7;
            const int cy = (h.y1 + h.y2) / 2;
            graph::SetColor(InkColor());
            for (int row = 0; row < 3; ++row) {
                // The first line is one pixel wide and the third five, so running y downward puts
                // the point on top and running it upward puts it at the bottom.
                const int y = ascending ? cy - 1 + row : cy + 1 - row;
                graph::Line(cx - row, y, cx + row, y);
            }
            // The title is cut before the triangle: for a column from 2 to 61 the triangle spans
            // 52 to 56 and the title ends by 49.
            textEnd = cx - 5;
        }
        graph::SetColor(InkColor());
        WriteCut(x1 + 4, textEnd, h.y1, columns[i].title);
    }
}

void Table::DrawRow(std::size_t position)
{
    const Rect r = Lines();
    // position must lie between top and the last row; below top the unsigned subtraction would
    // wrap. The loop in Draw keeps to this.
    const int y = r.y1 + static_cast<int>(position - top) * lineHeight;
    const bool isChosen = position == chosen;
    const Rect line{r.x1, S16(y), r.x2, S16(y + lineHeight - 1)};
    // Other rows get no background here and rely on the box Draw paints first, so a row that loses
    // the choice needs a full Draw.
    if (isChosen) FillRect(line, enabled ? chosenColor : darkColor);
    graph::SetColor(isChosen ? chosenTextColor : InkColor());
    const Row& row = rows[order_[position]];
    for (std::size_t i = 0; i < columns.size(); ++i) {
        const int x1 = ColumnLeft(i);
        if (x1 > r.x2) break;
        const int x2 = std::min<int>(r.x2, x1 + columns[i].width - 1);
        WriteCut(x1 + 4, x2 - 3, y - 1, Cell(row, i));
    }
    if (isChosen) DrawFocus(line);
}

void Table::Draw()
{
    shown_ = true;
    {
        GraphicsScope scope;
        DrawBevel(bounds.x1, bounds.y1, S16(bounds.x2 - barWidth - 1), bounds.y2, darkColor, lightColor,
                  enabled ? fieldColor : faceColor, 1);
        DrawHeader();
        const std::size_t end = std::min(order_.size(), top + VisibleRows());
        for (std::size_t i = top; i < end; ++i) DrawRow(i);
        // With no row to carry the focus mark, it goes around the whole area of the lines.
        if (order_.empty()) DrawFocus(Lines());
    }
    bar.enabled = enabled;
    bar.Draw();
}

std::size_t Table::NextStartingWith(char c) const
{
    const std::size_t column = sortColumn == none ? 0 : sortColumn;
    const std::size_t n = order_.size();
    const std::size_t from = chosen == none ? 0 : chosen + 1;
    for (std::size_t k = 0; k < n; ++k) {
        // The search starts after the chosen row, wraps, and tries the chosen row last: with 5
        // rows and 3 chosen it looks at 4, 0, 1, 2, 3. Pressing a letter again thus steps through
        // the matches.
        const std::size_t at = (from + k) % n;
        const std::string_view cell = Cell(rows[order_[at]], column);
        if (!cell.empty() && Lower(cell[0]) == Lower(c)) return at;
    }
    return none;
}

void Table::DragEdge(std::size_t index, const Event& start)
{
    // The distance from the press to the edge is kept, so the edge does not jump to the pointer.
    // Grabbing edge 61 at 63 gives 2; with the column starting at 2, moving to 83 makes it 80
    // wide, with its edge at 81.
    const int grab = start.where.x - (ColumnLeft(index) + columns[index].width - 1);
    Event next;
    // The loop takes all events until the release, so keys pressed during a drag are not acted on
    // here.
    do {
        PollEvent(next);
        const int width = next.where.x - grab - ColumnLeft(index) + 1;
        const auto wanted = S16(std::clamp(width, static_cast<int>(minimumWidth), 2000));
        if (wanted != columns[index].width) {
            columns[index].width = wanted;
            Draw();
        }
    } while (next.mouseCode != mouseLeftReleased);
}

void Table::HandleEvent(Event& event)
{
    if (!enabled) return;
    // The bar scrolls the rows, wherever over the table the wheel turns.
    if (event.wheel != 0) bar.HandleEvent(event);
    if (event.mouseCode == mouseLeftPressed && PointInRect(event.where, bar.bounds)) {
        bar.HandleEvent(event);
    } else if (event.mouseCode == mouseLeftPressed && PointInRect(event.where, Header())) {
        // Edges are tried before columns, since their reach covers parts of the titles.
        const std::size_t edge = EdgeAt(event.where.x);
        if (edge != none) {
            DragEdge(edge, event);
        } else {
            const std::size_t column = ColumnAt(event.where.x);
            WaitForRelease();
            if (column != none) SortBy(column, column == sortColumn ? !ascending : true);
        }
        event.mouseCode = mouseNone;
    } else if (event.mouseCode == mouseLeftPressed && PointInRect(event.where, Lines())) {
        const auto line = static_cast<std::size_t>((event.where.y - Lines().y1) / lineHeight);
        const std::size_t position = top + line;
        // Noted before ChooseByUser moves chosen; otherwise a first press would also activate the
        // row.
        const bool again = position == chosen;
        if (position < order_.size() && !again) ChooseByUser(position);
        WaitForRelease();
        if (position < order_.size() && again && onActivate) onActivate(RowAt(chosen));
        event.mouseCode = mouseNone;
    }
    if (event.keyCode == 0 || order_.empty()) return;

    const std::size_t lines = VisibleRows();
    const std::size_t last = order_.size() - 1;
    const std::size_t at = chosen == none ? 0 : chosen;
    // Visible ASCII characters are spent even when no row matches. Space is left out.
    if (event.charCode > 32 && event.charCode < 127) {
        const std::size_t next = NextStartingWith(static_cast<char>(event.charCode));
        if (next != none) ChooseByUser(next);
        event.keyCode = 0;
        return;
    }
    if (event.modified) return;
    switch (event.keyCode) {
    case keys::Up: ChooseByUser(at > 0 ? at - 1 : 0); break;
    case keys::Down: ChooseByUser(std::min(last, at + 1)); break;
    // Tested before subtracting, because at is unsigned and would wrap below 0.
    case keys::PgUp: ChooseByUser(at > lines ? at - lines : 0); break;
    case keys::PgDn: ChooseByUser(std::min(last, at + lines)); break;
    case keys::Home: ChooseByUser(0); break;
    case keys::End: ChooseByUser(last); break;
    case keys::Enter:
    case keys::KpEnter:
        // Without a handler Enter stays in the event unspent, as do the keys the default case
        // passes over.
        if (!onActivate) return;
        onActivate(RowAt(chosen));
        break;
    default: return;
    }
    event.keyCode = 0;
}

}  // namespace kirra
