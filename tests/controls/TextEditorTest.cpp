/*
 * Plays scripted keys, mouse actions and waits against a text editor in a full-screen form, then
 * checks the text, caret, selection, clipboard, beeps, view and pixels that result. The
 * constructor of EditorRun does the work: it fills the clipboard, passes Run a callback that
 * builds the form, and has the script behind it when it returns, so a test body only reads the
 * outcome. Table tests build a new run for each case, so text and caret start afresh each time.
 * Positions are pairs of line and column, both counted from zero.
 */
#include <cstddef>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "controls/Form.h"
#include "controls/TextEditor.h"
#include "platform/graph/Graph.h"
#include "tests/controls/ScriptedForm.h"

namespace kirra {

namespace controls_tests {
namespace {

// A form filling the screen with one editor at client (10, 10)-(410, 210),
// holding `text`: on the screen its lines start at x 23, the first on row
// 40, twelve pixels each, fifteen in view.
struct EditorRun : ScriptedForm {
    // Null until the callback given to Run has built the form; the tests read it only after the
    // constructor has returned.
    TextEditor* editor = nullptr;

    // With `blinking` the caret blinks as a program's does: on the
    // manager's ticks, drawn through the stack.
    explicit EditorRun(std::string_view script, std::string_view text = "", bool readOnly = false,
                       std::string_view clipboard = "", bool blinking = false)
    {
        // Set before Run, because a script may paste with its very first key.
        machine.host.SetClipboardText(clipboard);
        // The callback captures by reference, so it may use the constructor's arguments only while
        // the constructor is still running.
        Run(script, [&] {
            OpenForm(wholeScreen, "Editor");
            editor = new TextEditor(10, 10, 410, 210);
            editor->SetText(text);
            editor->readOnly = readOnly;
            Add(editor);
            if (blinking) {
                // Sends the editor's own repaints through the manager, limited to the editor's
                // bounds. Without `blinking` neither this hook nor the ticks are set, and a
                // script's waits do not blink the caret.
                editor->repaint = [this](TextEditor& e) { manager->RepaintWindow(e, e.bounds); };
                manager->StartTicks(*editor, TextEditor::blinkMilliseconds);
            }
        });
    }

    [[nodiscard]] TextEditor::Position Caret() const { return editor->caret; }

    [[nodiscard]] std::string Clipboard() { return machine.host.ClipboardText(); }

    // The editor's own members in the machine's dump.
    [[nodiscard]] nlohmann::json State() { return machine.machine.Dump()["windows"].back()["children"][0]["state"]; }
};

// Lines "line 0" to "line N-1", one line feed between each.
std::string NumberedLines(int count)
{
    std::string text;
    for (int i = 0; i < count; ++i) text += (i > 0 ? "\nline " : "line ") + std::to_string(i);
    return text;
}

using Position = TextEditor::Position;

TEST(TextEditor, KeysEditAndMoveAcrossLines)
{
    // `text` is what the editor holds before the script; `result`, `caret` and `selected` are what
    // must be there after its last command. An empty `selected` means that no selection may be
    // left.
    struct Case {
        const char* name;
        const char* text;
        const char* script;
        const char* result;
        Position caret;
        const char* selected;
    };
    // In the case where Down keeps the column, End goes to column 6, the two-character line cannot
    // hold that, and the third line gets 6 back. In the case where Left ends a selection, the
    // caret stands at 2 with 2 to 4 selected; Left drops the selection and stays at 2 instead of
    // stepping to 1, so X lands between b and c.
    for (const Case& c : {
             Case{"typing", "", "type abc\n", "abc", {0, 3}, ""},
             Case{"Enter splits a line", "abcd", "key right\nkey right\nkey enter\n", "ab\ncd", {1, 0}, ""},
             Case{"Backspace at a line's start joins it", "ab\ncd", "key down\nkey home\nkey backspace\n", "abcd", {0, 2}, ""},
             Case{"Del at a line's end joins the next", "ab\ncd", "key end\nkey del\n", "abcd", {0, 2}, ""},
             Case{"Right at a line's end goes to the next", "ab\ncd", "key end\nkey right\ntype X\n", "ab\nXcd", {1, 1}, ""},
             Case{"Left at a line's start goes to the one before", "ab\ncd", "key down\nkey home\nkey left\ntype X\n", "abX\ncd", {0, 3}, ""},
             Case{"Down keeps the column where the line allows", "abcdef\nab\nabcdef", "key end\nkey down\nkey down\n", "abcdef\nab\nabcdef", {2, 6}, ""},
             Case{"Ctrl+End and Ctrl+Home", "ab\ncd\nef", "key ctrl+end\ntype X\nkey ctrl+home\ntype Y\n", "Yab\ncd\nefX", {0, 1}, ""},
             Case{"Ctrl+Right steps a word", "one two  three", "key ctrl+right\nkey ctrl+right\ntype X\n", "one two  Xthree", {0, 10}, ""},
             Case{"Ctrl+Left steps back a word", "one two three", "key end\nkey ctrl+left\nkey ctrl+left\ntype X\n", "one Xtwo three", {0, 5}, ""},
             Case{"Shift+Right selects", "abcd", "key shift+right\nkey shift+right\n", "abcd", {0, 2}, "ab"},
             Case{"Shift+Down selects to the next line", "abc\ndef", "key right\nkey shift+down\n", "abc\ndef", {1, 1}, "bc\nd"},
             Case{"typing replaces the selection", "abcd", "key shift+right\nkey shift+right\ntype X\n", "Xcd", {0, 1}, ""},
             Case{"Ctrl+Shift+End selects to the end", "ab\ncd", "key right\nkey ctrl+shift+end\n", "ab\ncd", {1, 2}, "b\ncd"},
             Case{"Ctrl+A, then Backspace empties", "ab\ncd", "key ctrl+a\nkey backspace\n", "", {0, 0}, ""},
             Case{"Left ends a selection at its start", "abcd", "key end\nkey shift+left\nkey shift+left\nkey left\ntype X\n", "abXcd", {0, 3}, ""},
             Case{"Tab types a tab", "ab", "key tab\n", "\tab", {0, 1}, ""},
         }) {
        SCOPED_TRACE(c.name);
        EditorRun run(c.script, c.text);
        EXPECT_EQ(run.editor->Text(), c.result);
        EXPECT_EQ(run.Caret(), c.caret);
        EXPECT_EQ(run.editor->SelectedText(), c.selected);
        // Every key in this table has something to act on, so a single beep means that a command
        // was refused.
        EXPECT_EQ(EditorRun::Beeps(), 0u);
        run.ExpectRepaintKeepsTheScreen();
    }
}

TEST(TextEditor, UndoTakesBackWholeChangesAndRedoMakesThemAgain)
{
    // `beeps` counts over the whole script, so a case with two refused commands expects 2.
    struct Case {
        const char* name;
        const char* text;
        const char* script;
        const char* result;
        Position caret;
        unsigned beeps;
    };
    // Typing is grouped until something else happens. In "a move ends the row" the text goes from
    // "ab" to "acb", and one undo removes just the c, leaving the caret at column 1. With Enter in
    // between there are three changes: the first undo takes "cd", the second the line break, and
    // "ab" stays.
    for (const Case& c : {
             Case{"typing in a row is one change", "", "type abc\nkey ctrl+z\n", "", {0, 0}, 0},
             Case{"a move ends the row", "", "type ab\nkey left\ntype c\nkey ctrl+z\n", "ab", {0, 1}, 0},
             Case{"Enter is a change of its own", "", "type ab\nkey enter\ntype cd\nkey ctrl+z\nkey ctrl+z\n", "ab", {0, 2}, 0},
             Case{"a deleted selection comes back selected", "abcd", "key shift+right\nkey shift+right\nkey del\nkey ctrl+z\n", "abcd", {0, 2}, 0},
             Case{"a joined line splits again", "ab\ncd", "key end\nkey del\nkey ctrl+z\n", "ab\ncd", {0, 2}, 0},
             Case{"redo", "", "type abc\nkey ctrl+z\nkey ctrl+y\n", "abc", {0, 3}, 0},
             Case{"undo, redo, undo", "x", "key end\ntype yz\nkey ctrl+z\nkey ctrl+y\nkey ctrl+z\n", "x", {0, 1}, 0},
             Case{"nothing to undo beeps", "ab", "key ctrl+z\nkey ctrl+y\n", "ab", {0, 0}, 2},
             Case{"a new change forgets what could be redone", "", "type ab\nkey ctrl+z\ntype c\nkey ctrl+y\n", "c", {0, 1}, 1},
         }) {
        SCOPED_TRACE(c.name);
        EditorRun run(c.script, c.text);
        EXPECT_EQ(run.editor->Text(), c.result);
        EXPECT_EQ(run.Caret(), c.caret);
        EXPECT_EQ(EditorRun::Beeps(), c.beeps);
        run.ExpectRepaintKeepsTheScreen();
    }
}

TEST(TextEditor, ReadOnlyMovesAndSelectsButBeepsAtAChange)
{
    EditorRun run("key shift+right\ntype x\nkey del\nkey enter\nkey ctrl+z\nkey end\n", "abc\ndef", true);
    EXPECT_EQ(run.editor->Text(), "abc\ndef");
    EXPECT_EQ(run.Caret(), (Position{0, 3}));
    // Typing, Del and Enter refused; nothing to undo is no change either.
    EXPECT_EQ(EditorRun::Beeps(), 4u);
    EXPECT_FALSE(run.editor->modified);
}

TEST(TextEditor, TheClipboardCopiesCutsAndPastesWholeLines)
{
    // `clipboardAfter` is given even where the script only pastes, since pasting must leave the
    // clipboard as it was, its CR LF pairs included.
    struct Case {
        const char* name;
        const char* text;
        bool readOnly;
        const char* clipboardBefore;
        const char* script;
        const char* result;
        Position caret;
        const char* clipboardAfter;
        unsigned beeps;
    };
    // The euro sign has no byte in code page 437.
    const char* euro = "a\xE2\x82\xAC" "b";
    // The string literals are split before "b" because a hex escape takes in every hex digit that
    // follows, and b is one. A paste leaves the caret behind the inserted text: "one", "two" and
    // "three" put in at column 1 of "ab" end at {2, 5}, just before the b. Copying or cutting with
    // no selection is silent, while a read-only editor beeps once for each cut or paste it
    // refuses, four times in the last case.
    for (const Case& c : {
             Case{"Ctrl+C copies across a line break", "ab\ncd", false, "", "key right\nkey shift+down\nkey ctrl+c\n",
                  "ab\ncd", {1, 1}, "b\nc", 0},
             Case{"Ctrl+Ins copies", "abc", false, "", "key shift+end\nkey ctrl+ins\n", "abc", {0, 3}, "abc", 0},
             Case{"a copy of nothing keeps the clipboard", "abc", false, "keep", "key ctrl+c\nkey ctrl+x\n", "abc", {0, 0},
                  "keep", 0},
             Case{"Ctrl+X cuts", "ab\ncd", false, "", "key right\nkey shift+down\nkey ctrl+x\n", "ad", {0, 1}, "b\nc", 0},
             Case{"Shift+Del cuts", "abc", false, "", "key shift+right\nkey shift+del\n", "bc", {0, 0}, "a", 0},
             Case{"a cut is one change to undo", "ab\ncd", false, "", "key ctrl+a\nkey ctrl+x\nkey ctrl+z\n", "ab\ncd",
                  {1, 2}, "ab\ncd", 0},
             Case{"Ctrl+V pastes LF and CR LF as lines", "ab", false, "one\r\ntwo\nthree", "key right\nkey ctrl+v\n",
                  "aone\ntwo\nthreeb", {2, 5}, "one\r\ntwo\nthree", 0},
             Case{"a lone CR is a line break too", "", false, "x\ry", "key ctrl+v\n", "x\ny", {1, 1}, "x\ry", 0},
             Case{"Shift+Ins pastes over the selection", "abc", false, "Z\tZ", "key shift+right\nkey shift+ins\n", "Z\tZbc",
                  {0, 3}, "Z\tZ", 0},
             Case{"a paste is one change to undo", "ab", false, "x\ny\nz", "key end\nkey ctrl+v\nkey ctrl+z\n", "ab", {0, 2},
                  "x\ny\nz", 0},
             Case{"a character outside code page 437 is refused whole", "ab", false, euro, "key ctrl+v\n", "ab", {0, 0},
                  euro, 1},
             Case{"so is a control character", "ab", false, "a\x01" "b", "key ctrl+v\n", "ab", {0, 0}, "a\x01" "b", 1},
             Case{"an empty clipboard pastes nothing", "ab", false, "", "key ctrl+v\n", "ab", {0, 0}, "", 0},
             Case{"read-only copies", "abc", true, "", "key shift+right\nkey ctrl+c\n", "abc", {0, 1}, "a", 0},
             Case{"read-only refuses cut and paste", "abc", true, "keep",
                  "key shift+right\nkey ctrl+x\nkey shift+del\nkey ctrl+v\nkey shift+ins\n", "abc", {0, 1}, "keep", 4},
         }) {
        SCOPED_TRACE(c.name);
        EditorRun run(c.script, c.text, c.readOnly, c.clipboardBefore);
        EXPECT_EQ(run.editor->Text(), c.result);
        EXPECT_EQ(run.Caret(), c.caret);
        EXPECT_EQ(run.Clipboard(), c.clipboardAfter);
        EXPECT_EQ(EditorRun::Beeps(), c.beeps);
        run.ExpectRepaintKeepsTheScreen();
    }
}

TEST(TextEditor, TheWheelScrollsTheViewAndLeavesTheCaret)
{
    // A hundred lines, fifteen in view: the last top line is 85.
    struct Case {
        // `top` is the index of the first line in view, and the caret may lie outside the view
        // after a wheel turn.
        const char* name;
        const char* script;
        std::size_t top;
        Position caret;
    };
    // A notch moves three lines: two notches from 0 give 6, and two back from 85 give 79. Beyond
    // the ends the view is clamped, so 127 notches stop at 85, and one down then five up stop at 0
    // instead of -12.
    for (const Case& c : {
             Case{"two notches down", "wheel 2 100 100\n", 6, {0, 0}},
             Case{"up from the end", "key ctrl+end\nwheel -2 100 100\n", 79, {99, 7}},
             Case{"past the end it stops", "wheel 127 100 100\n", 85, {0, 0}},
             Case{"past the start it stops", "wheel 1 100 100\nwheel -5 100 100\n", 0, {0, 0}},
             Case{"typing brings the caret back into view", "wheel 5 100 100\ntype X\n", 0, {0, 1}},
             Case{"outside the editor it does nothing", "wheel 2 600 400\n", 0, {0, 0}},
         }) {
        SCOPED_TRACE(c.name);
        EditorRun run(c.script, NumberedLines(100));
        EXPECT_EQ(run.editor->top, c.top);
        EXPECT_EQ(run.Caret(), c.caret);
        // The scroll bar must follow the view when the wheel moves it, not only when the bar
        // itself is used.
        EXPECT_EQ(run.editor->vertical.value, static_cast<std::int32_t>(c.top));
        run.ExpectRepaintKeepsTheScreen();
    }
}

TEST(TextEditor, TheDumpHoldsTheCaretTheSelectionAndTheViewNotTheText)
{
    EditorRun run("key ctrl+end\nkey shift+up\nkey shift+left\ntype X\nkey shift+left\n", NumberedLines(40));
    const nlohmann::json state = run.State();
    EXPECT_EQ(state["caret"], nlohmann::json::array({38, 6}));
    // The caret is at the front of this selection, since it was made leftwards; start and end are
    // given in text order, whichever end the caret is at.
    EXPECT_EQ(state["selectionStart"], nlohmann::json::array({38, 6}));
    EXPECT_EQ(state["selectionEnd"], nlohmann::json::array({38, 7}));
    EXPECT_EQ(state["top"], run.editor->top);
    EXPECT_GT(state["top"], 0);
    EXPECT_EQ(state["lineCount"], 39);
    EXPECT_EQ(state["length"], run.editor->Text().size());
    EXPECT_EQ(state["caretLine"], "line 3X");
    EXPECT_EQ(state["modified"], true);
    EXPECT_EQ(state["readOnly"], false);
    EXPECT_FALSE(state.contains("text"));
}

TEST(TextEditor, PressesPlaceTheCaretAndDragsAndDoublePressesSelect)
{
    struct Case {
        const char* name;
        const char* script;
        Position caret;
        const char* selected;
    };
    for (const Case& c : {
             Case{"a press on the second line's start", "click 23 57\n", {1, 0}, ""},
             Case{"a press right of a line's end", "click 390 45\n", {0, 11}, ""},
             Case{"a press below the text", "click 100 200\n", {2, 4}, ""},
             Case{"a drag selects", "drag 23 45 23 69\n", {2, 0}, "alpha beta \ngamma\n"},
             Case{"a double press selects a word", "click 26 57\nclick 26 57\n", {1, 5}, "gamma"},
             Case{"two presses far apart in time do not", "click 26 57\nwait 600\nclick 26 57\n", {1, 1}, ""},
         }) {
        SCOPED_TRACE(c.name);
        EditorRun run(c.script, "alpha beta \ngamma\nlast");
        EXPECT_EQ(run.Caret(), c.caret);
        EXPECT_EQ(run.editor->SelectedText(), c.selected);
    }
}

TEST(TextEditor, TabsShowAsSpacesToTheNextStop)
{
    EditorRun run("key end\n", "a\tb\t\tc");
    run.editor->tabSize = 4;
    // Measured in the font every control writes with.
    graph::SetTextStyle(graph::SMALL_FONT, graph::HORIZ_DIR, 5);
    const int space = graph::TextWidth(" ");
    // "a", three spaces to column 4, "b", three to 8, a whole stop of four
    // to 12, then "c".
    EXPECT_EQ(run.editor->Text(), "a\tb\t\tc");
    // A tab is one character to the caret, however many spaces it shows as.
    EXPECT_EQ(run.Caret(), (Position{0, 6}));
    // The script ran before `tabSize` was set, so the line has to be drawn again before its pixels
    // are read.
    run.editor->Draw();
    // The ten spaces are 3 + 3 + 4 from the three tabs. Taking off 1 gives the last pixel column
    // of the text, and row 45 lies within the first line's rows, 40 to 51.
    const int x = 23 + graph::TextWidth("a") + 10 * space + graph::TextWidth("b") + graph::TextWidth("c") - 1;
    EXPECT_EQ(graph::GetPixel(x, 45), 0);
}

// A line drawn alone (the caret leaving it, typing, a selection) shows what
// the whole editor drawn again shows: the small font's characters reach a
// row above the place they are written at, and clearing one line must not
// take those of the line below, nor leave stale ones of its own.
TEST(TextEditor, ALineDrawnAloneMatchesTheWholeEditorDrawnAgain)
{
    const char* const text = "Tab types a tab here;\nCtrl+Z takes typing back.\nthird line, tidy";
    // The last script selects the second line without its line break, cuts it and pastes it back,
    // so that line is drawn both empty and filled while the text ends as it began.
    for (const char* script : {
             "click 200 45\nkey up\nkey home\n",
             "key down\nkey up\n",
             "key ctrl+end\nkey up\nkey up\n",
             "type Tiny\nkey backspace\nkey backspace\n",
             "key shift+down\nkey shift+right\nkey shift+up\n",
             "key down\nkey end\nkey shift+home\nkey ctrl+x\nkey ctrl+v\n",
         }) {
        SCOPED_TRACE(script);
        EditorRun run(script, text);
        const Rect b = run.editor->bounds;
        // Both edges of the bounds are included. Pixels are taken row by row from the same
        // rectangle, so equal indexes in two shots mean the same pixel.
        const auto shot = [&b] {
            std::vector<unsigned> pixels;
            for (int y = b.y1; y <= b.y2; ++y)
                for (int x = b.x1; x <= b.x2; ++x) pixels.push_back(graph::GetPixel(x, y));
            return pixels;
        };
        // This shot must come before RedrawAll, which replaces what the script left on the screen.
        const std::vector<unsigned> shown = shot();
        run.manager->RedrawAll();
        const std::vector<unsigned> redrawn = shot();
        // Differences are counted first, so a failure reports one number instead of one message
        // per pixel.
        std::size_t differing = 0;
        for (std::size_t i = 0; i < shown.size(); ++i) differing += shown[i] != redrawn[i] ? 1 : 0;
        EXPECT_EQ(differing, 0u) << "pixels a full redraw changes";
    }
}

// A tick half a second in turns the caret off; a key the editor uses shows
// it steady again, on the screen as a full repaint shows it, whatever the
// key drew or did not draw.
TEST(TextEditor, AKeyShowsTheCaretItTurnsOnAsARepaintDoes)
{
    struct Case {
        const char* name;
        const char* script;
        bool caretOn;
    };
    // Where a case needs End first, it comes before the wait, so that the key under test is the
    // only one after the tick. "typing after two ticks" starts from a caret that is already on,
    // where the key must not turn it off.
    for (const Case& c : {
             Case{"the tick alone", "wait 500\n", false},
             Case{"two ticks", "wait 500\nwait 500\n", true},
             Case{"typing", "wait 500\ntype x\n", true},
             Case{"Enter", "wait 500\nkey enter\n", true},
             Case{"Tab", "wait 500\nkey tab\n", true},
             Case{"Backspace", "key end\nwait 500\nkey backspace\n", true},
             Case{"a move", "wait 500\nkey right\n", true},
             Case{"a copy, which changes nothing", "key shift+end\nwait 500\nkey ctrl+c\n", true},
             Case{"an undo with nothing to take back", "wait 500\nkey ctrl+z\n", true},
             Case{"typing after two ticks", "wait 500\nwait 500\ntype x\n", true},
         }) {
        SCOPED_TRACE(c.name);
        EditorRun run(c.script, "first line\nsecond", false, "", true);
        // The flag and the screen are checked separately: the flag could be right while the
        // caret's pixels are still those of the tick before.
        EXPECT_EQ(run.editor->caretOn, c.caretOn);
        run.ExpectRepaintKeepsTheScreen();
    }
}

// The window switch's key, Shift+Tab, raises the form again with the key
// that raised it: the editor with the focus types nothing for it, and the
// caret shows as a full repaint shows it, however long the form was below.
TEST(TextEditor, SwitchingAwayAndBackLeavesTheTextAndShowsTheCaretAsARepaintDoes)
{
    // The waits span none to three blink intervals, with 250 falling inside the first, so the form
    // comes back at different points of the blink.
    for (const char* away : {"", "wait 250\n", "wait 500\n", "wait 500\nwait 500\n", "wait 500\nwait 500\nwait 500\n"}) {
        SCOPED_TRACE(std::string("away: ") + away);
        EditorRun run(std::string("type Hello\nkey shift+tab\n") + away + "key shift+tab\n", "", false, "", true);
        // Plain Tab types a tab character, so a Shift+Tab that reached the editor as text would
        // show here.
        EXPECT_EQ(run.editor->Text(), "Hello");
        EXPECT_EQ(run.Caret(), (Position{0, 5}));
        // Confirms that the second Shift+Tab brought the form back on top; the checks before it
        // would hold with the form still below.
        EXPECT_EQ(run.manager->Top()->title.view(), "Editor");
        run.ExpectRepaintKeepsTheScreen();
    }
}

TEST(TextEditor, ALongTextScrollsToKeepTheCaretInView)
{
    std::string text;
    // Each line ends in a line feed, the last one too, so an empty line follows and the count is
    // 20001.
    for (int i = 0; i < 20000; ++i) text += "line " + std::to_string(i) + "\n";
    EditorRun run("key ctrl+end\nkey pgup\nkey up\n", text);
    const std::size_t visible = run.editor->VisibleLines();
    EXPECT_EQ(run.editor->lines.size(), 20001u);
    EXPECT_EQ(run.Caret().line, 20000 - visible - 1);
    EXPECT_GE(run.Caret().line, run.editor->top);
    // The view covers `top` up to but not including `top + visible`, hence the strict comparison.
    EXPECT_LT(run.Caret().line, run.editor->top + visible);
    EXPECT_EQ(run.editor->vertical.value, static_cast<std::int32_t>(run.editor->top));
}

}  // namespace
}  // namespace controls_tests

}  // namespace kirra
