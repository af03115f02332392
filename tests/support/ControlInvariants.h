#pragma once

#include <string>
#include <vector>

namespace kirra {

class WindowManager;

namespace testing_support {

// What the form controls keep whatever the user did, for every control in a
// dialog of the manager's stack (at any depth): an edit field's caret
// inside its text and the text within its maximum; a list's choice inside
// the list (none only for an empty one) and its top line too; a scroll
// bar's value inside its range and its thumb inside its trough; a radio
// group's choice inside its items; a slider's and a spin box's value within
// their bounds and a progress bar's within its maximum; a table's order a
// permutation of its rows, its choice inside them; a text editor's caret and
// anchor inside its text; a drop-down's choice inside its items; the shown
// tab page among the pages; a form's focus on a child that can take it and
// shown by that child alone, none on a hidden page; no menu, drop-down list
// or pop-up menu left open between events.
class ControlInvariants {
public:
    // One line per violation; empty when all hold.
    static std::vector<std::string> Check(WindowManager& manager);
};

}  // namespace testing_support

}  // namespace kirra
