#include "tests/support/ControlInvariants.h"

#include "controls/Control.h"
#include "controls/Dialog.h"
#include "controls/EditField.h"
#include "controls/Form.h"
#include "controls/ListBox.h"
#include "controls/MenuBar.h"
#include "controls/RadioGroup.h"
#include "controls/ScrollBar.h"
#include "controls/Tabs.h"
#include "manager/WindowManager.h"

namespace kirra {

namespace testing_support {

namespace {

void CheckBar(const ScrollBar& bar, const std::string& where, std::vector<std::string>& broken)
{
    if (bar.value < 0 || bar.value > bar.maximum) broken.push_back(where + ": scroll value outside its range");
    const Rect trough = bar.Trough();
    const Rect thumb = bar.Thumb();
    if (trough.y1 <= trough.y2 && (thumb.y1 < trough.y1 || thumb.y2 > trough.y2 || thumb.y1 > thumb.y2)) {
        broken.push_back(where + ": thumb outside its trough");
    }
}

void CheckChild(Window& child, const std::string& where, std::vector<std::string>& broken)
{
    if (auto* field = dynamic_cast<EditField*>(&child)) {
        if (field->caret > field->Text().size()) broken.push_back(where + ": caret beyond the text");
        if (field->Text().size() > field->maxLength || field->maxLength > EditField::capacity) {
            broken.push_back(where + ": text beyond its maximum");
        }
        if (field->scroll > field->caret) broken.push_back(where + ": caret scrolled out of view");
    }
    if (auto* list = dynamic_cast<ListBox*>(&child)) {
        if (list->items.empty() ? list->chosen != ListBox::none : list->chosen >= list->items.size()) {
            broken.push_back(where + ": chosen item outside the list");
        }
        if (list->top > list->items.size()) broken.push_back(where + ": top line outside the list");
        CheckBar(list->bar, where + " (its bar)", broken);
    }
    if (auto* bar = dynamic_cast<ScrollBar*>(&child)) CheckBar(*bar, where, broken);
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
}

void CheckDialog(Dialog& dialog, const std::string& where, std::vector<std::string>& broken)
{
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
        if (auto* inner = dynamic_cast<Dialog*>(&child)) CheckDialog(*inner, name, broken);
    }
}

}  // namespace

std::vector<std::string> ControlInvariants::Check(WindowManager& manager)
{
    std::vector<std::string> broken;
    for (std::uint16_t i = 1; i <= manager.windowCount; ++i) {
        if (auto* dialog = dynamic_cast<Dialog*>(manager.windows[i].get())) {
            CheckDialog(*dialog, "window " + std::to_string(i), broken);
        }
    }
    return broken;
}

}  // namespace testing_support

}  // namespace kirra
