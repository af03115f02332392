/*
 * Walks the windows of a WindowManager and collects one sentence for each broken rule about its
 * controls' state, such as a caret past its text or a value outside its range. Check goes through
 * the window stack and hands each dialog to CheckDialog, which looks at focus and passes each
 * child to CheckChild, where the child's dynamic type picks the rules. The helpers append to one
 * shared vector, and the text naming the place grows on the way down, as in "window 2 child 3".
 * Call it between actions, when no menu or drop-down list is running, because one still open
 * counts as broken.
 */
#include "tests/support/ControlInvariants.h"

#include <algorithm>

#include "controls/ActionButton.h"
#include "controls/Control.h"
#include "controls/Dialog.h"
#include "controls/DropDown.h"
#include "controls/EditField.h"
#include "controls/Form.h"
#include "controls/ListBox.h"
#include "controls/MenuBar.h"
#include "controls/PopupMenu.h"
#include "controls/ProgressBar.h"
#include "controls/RadioGroup.h"
#include "controls/ScrollBar.h"
#include "controls/Slider.h"
#include "controls/SpinBox.h"
#include "controls/Table.h"
#include "controls/Tabs.h"
#include "controls/TextEditor.h"
#include "manager/WindowManager.h"

namespace kirra {

namespace testing_support {

namespace {

// Used for a scroll bar that is a child itself and for the bars inside lists, tables and editors.
// Both ends of the value's range are allowed, so a maximum of 0 leaves 0 as the one good value.
void CheckBar(const ScrollBar& bar, const std::string& where, std::vector<std::string>& broken)
{
    if (bar.value < 0 || bar.value > bar.maximum) broken.push_back(where + ": scroll value outside its range");
    const Rect trough = bar.Trough();
    const Rect thumb = bar.Thumb();
    // Edges are inclusive, so a trough from 5 to 4 is empty. A bar that short has no room for a
    // thumb, and its thumb is not judged.
    if (trough.y1 <= trough.y2 && (thumb.y1 < trough.y1 || thumb.y2 > trough.y2 || thumb.y1 > thumb.y2)) {
        broken.push_back(where + ": thumb outside its trough");
    }
}

// Shared edges count as inside. An empty inner rectangle could give a misleading answer, so the
// caller rules that out first.
bool Within(const Rect& inner, const Rect& outer)
{
    return inner.x1 >= outer.x1 && inner.y1 >= outer.y1 && inner.x2 <= outer.x2 && inner.y2 <= outer.y2;
}

void CheckSlider(const Slider& slider, const std::string& where, std::vector<std::string>& broken)
{
    // There is no return here: with a minimum of 5 and a maximum of 3 no value can fit, so the
    // next test adds a second line.
    if (slider.minimum > slider.maximum) broken.push_back(where + ": slider's minimum above its maximum");
    if (slider.value < slider.minimum || slider.value > slider.maximum) {
        broken.push_back(where + ": slider's value " + std::to_string(slider.value) + " outside " +
                         std::to_string(slider.minimum) + ".." + std::to_string(slider.maximum));
    }
    // The thumb stays between the control's edges wherever the value is.
    const Rect thumb = slider.Thumb();
    if (thumb.x1 <= thumb.x2 && thumb.y1 <= thumb.y2 && !Within(thumb, slider.bounds)) {
        broken.push_back(where + ": slider's thumb outside the control");
    }
}

// The rows' order is a permutation of the rows, the choice and the top line
// inside them, the sort column one of the columns.
void CheckTable(const Table& table, const std::string& where, std::vector<std::string>& broken)
{
    const std::size_t n = table.rows.size();
    if (table.chosen != Table::none && table.chosen >= n) broken.push_back(where + ": table's choice outside its rows");
    // The top line may equal the row count, which lets an empty table with its top at 0 pass.
    if (table.top > n) broken.push_back(where + ": table's top line outside its rows");
    if (table.sortColumn != Table::none && table.sortColumn >= table.columns.size()) {
        broken.push_back(where + ": table sorted by a column it does not have");
    }
    // Marks the rows already met. If n positions give n different rows, all below n, each row
    // appears exactly once, so no second pass is needed to look for missing ones.
    std::vector<bool> seen(n, false);
    for (std::size_t position = 0; position < n; ++position) {
        const std::size_t row = table.RowAt(position);
        // The range test must come first, as it guards the index into seen. With three rows and
        // the order 0, 2, 2, position 2 finds row 2 already marked and is reported.
        if (row >= n || seen[row]) {
            broken.push_back(where + ": table's order is no permutation of its rows (position " +
                             std::to_string(position) + ")");
            // One line is enough for a spoilt order; going on could add one for many later
            // positions.
            break;
        }
        seen[row] = true;
    }
    // The loop can't notice extra entries, so the position just past the last row is asked for too
    // and must give none.
    if (table.RowAt(n) != Table::none) broken.push_back(where + ": table's order longer than its rows");
    for (const Table::Column& column : table.columns) {
        if (column.width < Table::minimumWidth) broken.push_back(where + ": a table column narrower than the least");
    }
    CheckBar(table.bar, where + " (its bar)", broken);
}

// Both ends of the selection inside the text; only the lines they stand on
// are read, so the check costs the same for a long text.
void CheckEditor(const TextEditor& editor, const std::string& where, std::vector<std::string>& broken)
{
    // Even an empty text has one line. Without any, the tests below would only repeat the same
    // trouble, so the check ends here.
    if (editor.lines.empty()) {
        broken.push_back(where + ": editor without a line");
        return;
    }
    for (const TextEditor::Position& p : {editor.caret, editor.anchor}) {
        if (p.line >= editor.lines.size()) {
            broken.push_back(where + ": editor's caret or anchor below the last line");
        } else {
            const std::string& line = editor.lines[p.line];
            // A column equal to the line's length is good: it stands after the last character.
            if (p.column > line.size()) broken.push_back(where + ": editor's caret or anchor beyond its line's end");
            if (line.find('\n') != std::string::npos) broken.push_back(where + ": an editor line holding a line break");
        }
    }
    // Stricter than for tables and lists: the top must be an existing line, which is possible
    // because at least one is there.
    if (editor.top >= editor.lines.size()) broken.push_back(where + ": editor's top line below the text");
    CheckBar(editor.vertical, where + " (its vertical bar)", broken);
    CheckBar(editor.horizontal, where + " (its horizontal bar)", broken);
}

// The tests are separate ifs, not a chain, so a child matching several types gets the rules of
// each. A type not named here passes without a test.
void CheckChild(Window& child, const std::string& where, std::vector<std::string>& broken)
{
    if (auto* field = dynamic_cast<EditField*>(&child)) {
        if (field->caret > field->Text().size()) broken.push_back(where + ": caret beyond the text");
        if (field->anchor > field->Text().size()) broken.push_back(where + ": selection's anchor beyond the text");
        // Two limits share one message: the text against the field's own maximum, and that maximum
        // against the capacity common to all fields.
        if (field->Text().size() > field->maxLength || field->maxLength > EditField::capacity) {
            broken.push_back(where + ": text beyond its maximum");
        }
        // Catches only a caret before the first position shown; one past the far edge is not
        // tested.
        if (field->scroll > field->caret) broken.push_back(where + ": caret scrolled out of view");
    }
    if (auto* list = dynamic_cast<ListBox*>(&child)) {
        // An empty list must have no choice, and a filled one must have an index below its item
        // count. Unlike in a table or drop-down, none is not excepted there.
        if (list->items.empty() ? list->chosen != ListBox::none : list->chosen >= list->items.size()) {
            broken.push_back(where + ": chosen item outside the list");
        }
        if (list->top > list->items.size()) broken.push_back(where + ": top line outside the list");
        CheckBar(list->bar, where + " (its bar)", broken);
    }
    if (auto* bar = dynamic_cast<ScrollBar*>(&child)) CheckBar(*bar, where, broken);
    // An empty group is passed over, since no index could be valid in it.
    if (auto* radio = dynamic_cast<RadioGroup*>(&child); radio != nullptr && !radio->items.empty()) {
        if (radio->chosen >= radio->items.size()) broken.push_back(where + ": chosen radio outside the group");
    }
    if (auto* menu = dynamic_cast<MenuBar*>(&child); menu != nullptr && menu->openMenu != static_cast<std::size_t>(-1)) {
        broken.push_back(where + ": a menu left open");
    }
    if (auto* tabs = dynamic_cast<Tabs*>(&child)) {
        if (tabs->PageCount() == 0 ? tabs->shown != Tabs::none : tabs->shown >= tabs->PageCount()) {
            broken.push_back(where + ": the shown page outside the pages");
        }
    }
    if (auto* slider = dynamic_cast<Slider*>(&child)) CheckSlider(*slider, where, broken);
    if (auto* spin = dynamic_cast<SpinBox*>(&child)) {
        if (spin->value < spin->minimum || spin->value > spin->maximum) {
            broken.push_back(where + ": spin box's value " + std::to_string(spin->value) + " outside " +
                             std::to_string(spin->minimum) + ".." + std::to_string(spin->maximum));
        }
    }
    if (auto* progress = dynamic_cast<ProgressBar*>(&child)) {
        // A maximum of 0 is reported as well, whatever the value.
        if (progress->maximum <= 0 || progress->value < 0 || progress->value > progress->maximum) {
            broken.push_back(where + ": progress " + std::to_string(progress->value) + " outside 0.." +
                             std::to_string(progress->maximum));
        }
    }
    if (auto* table = dynamic_cast<Table*>(&child)) CheckTable(*table, where, broken);
    if (auto* editor = dynamic_cast<TextEditor*>(&child)) CheckEditor(*editor, where, broken);
    if (auto* drop = dynamic_cast<DropDown*>(&child)) {
        if (drop->chosen != DropDown::none && drop->chosen >= drop->items.size()) {
            broken.push_back(where + ": drop-down's choice outside its items");
        }
        // Its list runs modally from the press or key that opened it.
        if (drop->open) broken.push_back(where + ": a drop-down's list left open");
    }
}

// Whether a form child shows the focus mark.
bool ShowsFocus(const Window& child)
{
    // Controls and action buttons keep their own focused flags, so both types are tried; any other
    // window counts as not showing the focus.
    if (const auto* control = dynamic_cast<const Control*>(&child)) return control->focused;
    if (const auto* button = dynamic_cast<const ActionButton*>(&child)) return button->focused;
    return false;
}

void CheckDialog(Dialog& dialog, const std::string& where, std::vector<std::string>& broken)
{
    // Children are numbered from 1, so a focus index of 0 names no child and there is nothing to
    // ask CanFocus about.
    if (auto* form = dynamic_cast<Form*>(&dialog); form != nullptr && form->focusIndex != 0) {
        if (!form->CanFocus(form->focusIndex)) broken.push_back(where + ": the focus on a child that cannot take it");
    }
    for (std::uint16_t i = 1; i <= dialog.childCount; ++i) {
        Window& child = *dialog.children[i];
        const std::string name = where + " child " + std::to_string(i);
        CheckChild(child, name, broken);
        // A control on a hidden page of a Tabs never shows the focus.
        if (auto* control = dynamic_cast<Control*>(&child); control != nullptr && control->focused && !dialog.ChildShown(i)) {
            broken.push_back(name + ": focused on a hidden page");
        }
        // One child of a form shows the focus, the one it gave it to.
        if (dynamic_cast<Form*>(&dialog) != nullptr && i != dialog.focusIndex && ShowsFocus(child)) {
            // With the focus index at 2, a mark on child 3 is reported, but a missing mark on
            // child 2 is not. At 0, any child showing the mark is reported.
            broken.push_back(name + ": shows the focus the form gave child " + std::to_string(dialog.focusIndex));
        }
        // A dialog inside a dialog is checked the same way, against its own focus index, and its
        // children get names like "window 1 child 4 child 2".
        if (auto* inner = dynamic_cast<Dialog*>(&child)) CheckDialog(*inner, name, broken);
    }
}

}  // namespace

// Returns an empty vector when no rule is broken. Windows are numbered from 1 up to and including
// windowCount, and the messages use those numbers.
std::vector<std::string> ControlInvariants::Check(WindowManager& manager)
{
    std::vector<std::string> broken;
    for (std::uint16_t i = 1; i <= manager.windowCount; ++i) {
        // A pull-down or context menu runs modally and leaves with its loop.
        if (dynamic_cast<PopupMenu*>(manager.windows[i].get()) != nullptr) {
            broken.push_back("window " + std::to_string(i) + ": a pop-up menu left in the stack");
        }
        // Only dialogs have their children looked at; other windows in the stack add nothing here.
        if (auto* dialog = dynamic_cast<Dialog*>(manager.windows[i].get())) {
            CheckDialog(*dialog, "window " + std::to_string(i), broken);
        }
    }
    return broken;
}

}  // namespace testing_support

}  // namespace kirra
