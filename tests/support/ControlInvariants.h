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
// group's choice inside its items; a form's focus on a child that can take
// it; no menu left open between events.
class ControlInvariants {
public:
    // One line per violation; empty when all hold.
    static std::vector<std::string> Check(WindowManager& manager);
};

}  // namespace testing_support

}  // namespace kirra
