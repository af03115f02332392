// The controls' costs that must not grow with what they hold: the list's
// and the table's one-line scrolls for contents of different lengths (only
// the lines in view are drawn, the thumb's place is computed), the edit
// field's keystroke for texts of different lengths (only the characters
// near the box are measured), taken or refused, and the text editor's
// keystroke and scroll in a megabyte of text beside ten lines.

#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "controls/EditField.h"
#include "controls/ListBox.h"
#include "controls/Table.h"
#include "controls/TextEditor.h"
#include "input/Keys.h"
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

// An editor holding a text of `lines` lines of about 50 characters (20,000
// of them make a megabyte), its caret in the middle of the text.
std::unique_ptr<TextEditor> EditorWith(std::size_t lines)
{
    std::string text;
    text.reserve(lines * 52);
    for (std::size_t i = 0; i < lines; ++i) {
        text += "Line " + std::to_string(i) + " of the text, long enough to be a line of prose.\n";
    }
    // Five lines in view, so even the shortest text scrolls.
    auto editor = std::unique_ptr<TextEditor>(new TextEditor(10, 10, 400, 90));
    editor->CalcFrame();
    editor->SetText(text);
    editor->focused = true;
    editor->MoveCaret({lines / 2, 10}, false);
    editor->Draw();
    return editor;
}

// A character typed and taken back by Backspace: the cost of a keystroke
// should not grow with the text, since one line changes and is drawn.
void TextEditorTypeACharacter(benchmark::State& state)
{
    Screen screen;
    auto editor = EditorWith(static_cast<std::size_t>(state.range(0)));
    Event typed{};
    typed.keyCode = keys::X;
    typed.charCode = 'x';
    typed.printable = true;
    Event back{};
    back.keyCode = keys::Backspace;
    back.charCode = 8;
    for (auto _ : state) {
        Event e = typed;
        editor->HandleEvent(e);
        e = back;
        editor->HandleEvent(e);
        benchmark::ClobberMemory();
    }
    state.counters["lines"] = static_cast<double>(state.range(0));
}
BENCHMARK(TextEditorTypeACharacter)->Arg(10)->Arg(20000);

// A line down and back up by the scroll bar, as for the list.
void TextEditorScrollOneLine(benchmark::State& state)
{
    Screen screen;
    auto editor = EditorWith(static_cast<std::size_t>(state.range(0)));
    std::int32_t value = 1;
    for (auto _ : state) {
        editor->vertical.SetValue(value);
        value = 3 - value;
        benchmark::ClobberMemory();
    }
    state.counters["lines"] = static_cast<double>(state.range(0));
}
BENCHMARK(TextEditorScrollOneLine)->Arg(10)->Arg(20000);

// A keystroke in a field already holding `range(0)` characters: one typed
// and taken back by Backspace, so the text keeps its length.
void EditFieldTypeAndBackspace(benchmark::State& state)
{
    Screen screen;
    EditField field(10, 10, 250, 30);
    field.CalcFrame();
    field.focused = true;
    field.SetText(std::string(static_cast<std::size_t>(state.range(0)), 'm'));
    field.Draw();
    for (auto _ : state) {
        Event typed;
        typed.keyCode = keys::M;
        typed.charCode = 'm';
        field.HandleEvent(typed);
        Event back;
        back.keyCode = keys::Backspace;
        back.charCode = 8;
        field.HandleEvent(back);
        benchmark::ClobberMemory();
    }
    state.counters["characters"] = static_cast<double>(state.range(0));
}
BENCHMARK(EditFieldTypeAndBackspace)->Arg(0)->Arg(32)->Arg(128)->Arg(EditField::capacity - 1);

// A keystroke that a full field refuses (it beeps): nothing to measure or
// draw, whatever the text.
void EditFieldRefusedKeystroke(benchmark::State& state)
{
    Screen screen;
    const auto length = static_cast<std::size_t>(state.range(0));
    EditField field(10, 10, 250, 30, length);
    field.CalcFrame();
    field.focused = true;
    field.SetText(std::string(length, 'm'));
    field.Draw();
    for (auto _ : state) {
        Event typed;
        typed.keyCode = keys::M;
        typed.charCode = 'm';
        field.HandleEvent(typed);
        benchmark::ClobberMemory();
    }
    state.counters["characters"] = static_cast<double>(length);
}
BENCHMARK(EditFieldRefusedKeystroke)->Arg(1)->Arg(32)->Arg(EditField::capacity);

}  // namespace

}  // namespace kirra

BENCHMARK_MAIN();
