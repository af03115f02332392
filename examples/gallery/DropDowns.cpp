/*
 * Builds a form of drop-downs and a list and wires them to one status line. The controls'
 * callbacks outlive the function that sets them, so they hold copies of plain links to controls of
 * the same form. Sorting replaces the list's items, which is why the callbacks look names up in
 * the list at the moment they run.
 */
#include "DropDowns.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <kirra/controls/DropDown.h>
#include <kirra/controls/Form.h>
#include <kirra/controls/Label.h>
#include <kirra/controls/ListBox.h>
#include <kirra/manager/WindowManager.h>
#include <kirra/window/Globals.h>

namespace gallery {

namespace {

template <typename T> T* Add(kirra::Form& form, T* control)
{
    form.Insert(std::unique_ptr<kirra::Window>(control));
    return control;
}

// Made anew at each call, so the starting order is at hand again after any number of sorts.
std::vector<std::string> Fruits()
{
    return {"Pear", "Apple", "Quince", "Cherry", "Banana", "Fig", "Mango", "Damson", "Lime", "Kiwi"};
}

}  // namespace

void OpenDropDowns(kirra::WindowManager& manager)
{
    auto owned = std::unique_ptr<kirra::Form>(new kirra::Form(60, 50, 580, 430, "Drop-downs"));
    // Taken before the form is moved to the manager at the end, when `owned` becomes empty.
    kirra::Form* form = owned.get();
    form->SetCanClose(true);

    Add(*form, new kirra::Label(12, 14, 90, 30, "Si&ze:"));
    auto* size = Add(*form, new kirra::DropDown(90, 12, 250, 32, {"Small", "Medium", "Large", "Huge"}));
    Add(*form, new kirra::Label(12, 50, 90, 66, "&Fruit:"));
    auto* fruits = Add(*form, new kirra::ListBox(90, 48, 250, 184, Fruits()));
    Add(*form, new kirra::Label(280, 14, 360, 30, "Locked:"));
    auto* locked = Add(*form, new kirra::DropDown(360, 12, 500, 32, {"Fixed", "Loose"}));
    locked->SetEnabled(false);
    // Near the screen's foot: its list opens upwards.
    Add(*form, new kirra::Label(12, 304, 90, 320, "&Colour:"));
    auto* colour = Add(*form, new kirra::DropDown(90, 302, 250, 322,
                                                  {"Black", "Blue", "Green", "Cyan", "Red", "Magenta", "Brown",
                                                   "Light grey", "Dark grey", "Light blue", "Light green",
                                                   "Light cyan", "Light red", "Pink", "Yellow", "White"}));
    auto* status = Add(*form, new kirra::Label(12, 200, 500, 216, "Right-click the fruits for their menu."));

    // Reads both drop-downs each time, so a change in one also tells the other's present choice.
    const auto tell = [status, colour, size] {
        status->SetText("Colour " + colour->items[colour->chosen] + ", size " + size->items[size->chosen] + ".");
    };
    colour->onChange = [tell](std::size_t) { tell(); };
    size->onChange = [tell](std::size_t) { tell(); };
    // The index is looked up in the list's current items, so it names the right fruit after a sort
    // too.
    fruits->onChange = [status, fruits](std::size_t i) { status->SetText("Fruit: " + fruits->items[i] + "."); };

    // Calling this sorts nothing: it makes the command for a menu item, with the direction and the
    // message fixed inside it.
    const auto sorted = [fruits, status](bool ascending, const char* said) {
        return [fruits, status, ascending, said] {
            std::vector<std::string> items = fruits->items;
            // The choice is remembered by name, as its index means another fruit once the items
            // are sorted.
            const std::string was = fruits->chosen == kirra::ListBox::none ? "" : items[fruits->chosen];
            if (ascending) std::sort(items.begin(), items.end());
            else std::sort(items.begin(), items.end(), std::greater<>());
            fruits->SetItems(std::move(items));
            // The chosen fruit stays chosen where the sort put it.
            const auto at = std::find(fruits->items.begin(), fruits->items.end(), was);
            // With Pear chosen at index 0, sorting from A to Z puts it at index 8, and from Z to A
            // at index 1.
            if (at != fruits->items.end()) fruits->Choose(static_cast<std::size_t>(at - fruits->items.begin()));
            // Written last, so this message stands whatever choosing the fruit may have put there.
            status->SetText(said);
        };
    };
    fruits->contextMenu = {
        {"&Sort A to Z", "", sorted(true, "Sorted from A to Z."), true},
        {"Sort &Z to A", "", sorted(false, "Sorted from Z to A."), true},
        {},
        {"&First fruit", "Home", [fruits] { fruits->Choose(0); }, true},
        {"&As they came", "", [fruits, status] {
             fruits->SetItems(Fruits());
             status->SetText("The fruits as they came.");
         }, true},
    };
    // Esc closes the form, as its close box does.
    form->onCancel = [] { kirra::managerRequest = kirra::requestClose; };
    // The form goes in with its controls already in place; no link is followed here after this.
    manager.Insert(std::move(owned));
}

}  // namespace gallery
