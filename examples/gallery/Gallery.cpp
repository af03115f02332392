/*
 * Shows the toolkit's controls on one main form, with further forms opened from its Help menu.
 * BuildGallery inserts the form first, then adds controls and connects them through callbacks that
 * hold links to one another. Those callbacks refer to the manager, so it must outlive the forms.
 * The settings form is made anew at each opening, and what it remembers lives in a shared Settings
 * object held by the menu item that opens it.
 */
#include "Gallery.h"

#include "DropDowns.h"
#include "MoreControls.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <kirra/controls/ActionButton.h>
#include <kirra/controls/Alert.h>
#include <kirra/controls/CheckBoxGroup.h>
#include <kirra/controls/EditField.h>
#include <kirra/controls/Form.h>
#include <kirra/controls/Label.h>
#include <kirra/controls/ListBox.h>
#include <kirra/controls/MenuBar.h>
#include <kirra/controls/RadioGroup.h>
#include <kirra/controls/Tabs.h>
#include <kirra/manager/LinkedGraphics.h>
#include <kirra/manager/WindowManager.h>
#include <kirra/window/Globals.h>

namespace gallery {

namespace {

std::vector<std::string> Fruits()
{
    return {"Apple",  "Apricot", "Banana",    "Blackberry", "Blueberry", "Cherry", "Coconut", "Damson",
            "Date",   "Fig",     "Gooseberry", "Grape",     "Guava",     "Kiwi",   "Lemon",   "Lime",
            "Mango",  "Melon",   "Nectarine", "Orange",     "Papaya",    "Peach",  "Pear",    "Plum",
            "Quince", "Raspberry", "Strawberry"};
}

// Counts from 1: a count of 3 gives "Item 1", "Item 2" and "Item 3", and 0 gives an empty list.
std::vector<std::string> Numbered(std::size_t count)
{
    std::vector<std::string> items;
    items.reserve(count);
    for (std::size_t i = 1; i <= count; ++i) items.push_back("Item " + std::to_string(i));
    return items;
}

// Adds `control` to `form` and gives back a link to it; the form owns it.
template <typename T> T* Add(kirra::Form& form, T* control)
{
    form.Insert(std::unique_ptr<kirra::Window>(control));
    return control;
}

// What the settings form keeps between its openings.
struct Settings {
    // One entry for each check box of the "On start" group, in the same order. The loops in
    // OpenSettings run over this vector, so a new box needs an entry here as well.
    std::vector<bool> startup{true, false, false};
    std::size_t theme = 0;
    std::string user;
    // The tab page that was showing when OK was last pressed.
    std::size_t page = 0;
};

// A small settings form of three tab pages over OK and Cancel; OK keeps
// what it shows in `kept`, Cancel and Esc leave it as it was.
void OpenSettings(kirra::WindowManager& manager, const std::shared_ptr<Settings>& kept)
{
    auto owned = std::unique_ptr<kirra::Form>(new kirra::Form(150, 90, 490, 390, "Settings"));
    kirra::Form* form = owned.get();
    // The form is inserted before its controls are made, so a refusal ends here, before the link
    // is followed.
    if (!manager.Insert(std::move(owned))) return;

    auto* tabs = Add(*form, new kirra::Tabs(10, 10, 318, 200));
    const std::size_t general = tabs->AddPage("&General");
    const std::size_t display = tabs->AddPage("&Display");
    const std::size_t account = tabs->AddPage("&Account");
    // The pages' controls may share one place on the form because each is put on its own page and
    // one page shows at a time.
    auto* startup = Add(*form, new kirra::CheckBoxGroup(24, 40, 304, 120, "On start",
                                                       {"Open the last list", "Show a tip", "Greet by name"}));
    tabs->Put(general, *startup);
    auto* theme = Add(*form, new kirra::RadioGroup(24, 40, 304, 120, "Theme", {"Grey", "Blue", "High contrast"}));
    tabs->Put(display, *theme);
    auto* userLabel = Add(*form, new kirra::Label(24, 44, 90, 60, "&User:"));
    tabs->Put(account, *userLabel);
    auto* user = Add(*form, new kirra::EditField(90, 42, 304, 62, 30));
    tabs->Put(account, *user);

    // The controls start from the kept values; from here on, changes live in the controls alone
    // until OK copies them back.
    for (std::size_t i = 0; i < kept->startup.size(); ++i) startup->SetChecked(i, kept->startup[i]);
    theme->SetChosen(kept->theme);
    user->SetText(kept->user);
    tabs->ShowPage(kept->page);

    // Asks for the close through the manager's request instead of removing the form here, while
    // one of its own buttons may still be running this.
    const auto close = [] { kirra::managerRequest = kirra::requestClose; };
    // Captured by value because the button is pressed after OpenSettings has returned. The copy of
    // `kept` also keeps the settings alive as long as the button.
    form->defaultButton = Add(*form, new kirra::ActionButton(90, 216, 200, 252, "&OK", [=] {
        for (std::size_t i = 0; i < kept->startup.size(); ++i) kept->startup[i] = startup->Checked(i);
        kept->theme = theme->chosen;
        kept->user = user->Text();
        kept->page = tabs->shown;
        close();
    }));
    Add(*form, new kirra::ActionButton(210, 216, 318, 252, "&Cancel", close));
    form->onCancel = close;
}

}  // namespace

void BuildGallery(kirra::WindowManager& manager)
{
    // The gallery's keys are its own: Alt+X alone ends it and Ctrl+Esc alone
    // reaches the manager's hook, so "<", Ctrl+N and "@" are typed into the
    // name field like any other key.
    manager.SetEndChords({kirra::keys::altX});
    manager.SetCtrlEscapeChords({kirra::keys::Chord{kirra::keys::WithCtrl(kirra::keys::Esc), kirra::keys::Modifier::ctrl}});

    auto owned = std::unique_ptr<kirra::Form>(new kirra::Form(10, 10, 630, 470, "Gallery"));
    // Once `owned` has been moved from, this link is the way to the form.
    kirra::Form* form = owned.get();
    if (!manager.Insert(std::move(owned))) return;

    auto* menu = Add(*form, new kirra::MenuBar(0, 0, 603));
    Add(*form, new kirra::Label(12, 28, 70, 44, "&Name:"));
    auto* name = Add(*form, new kirra::EditField(70, 26, 330, 46, 40));
    Add(*form, new kirra::Label(12, 58, 200, 72, "Fr&uit:"));
    auto* list = Add(*form, new kirra::ListBox(12, 74, 210, 300, Fruits()));
    auto* options = Add(*form, new kirra::CheckBoxGroup(230, 58, 420, 130, "Options", {"Bold", "Italic", "Underline"}));
    auto* size = Add(*form, new kirra::RadioGroup(230, 140, 420, 212, "Size", {"Small", "Medium", "Large"}));
    auto* status = Add(*form, new kirra::Label(12, 320, 600, 336, "Type a name, choose a fruit and press Greet."));

    // Maximized, the list takes the room the form gains; the groups and
    // the buttons keep to the right, the status line to the bottom.
    using kirra::Anchors;
    form->SetAnchors(*menu, Anchors::left | Anchors::top | Anchors::right);
    form->SetAnchors(*name, Anchors::left | Anchors::top | Anchors::right);
    form->SetAnchors(*list, Anchors::all);
    form->SetAnchors(*options, Anchors::top | Anchors::right);
    form->SetAnchors(*size, Anchors::top | Anchors::right);
    form->SetAnchors(*status, Anchors::left | Anchors::bottom | Anchors::right);

    // One command serves both the button and the File menu, each holding its own copy. The links
    // are captured by value, as these locals are gone by the time it runs. With "Ann" typed, Fig
    // chosen, the size Small and Bold ticked, the lines read "Hello, Ann!", "Your fruit: Fig",
    // "Size: Small" and "Bold".
    const auto greet = [&manager, name, list, options, size] {
        std::string text = "Hello, " + std::string(name->Text().empty() ? "stranger" : name->Text()) + "!";
        // The list may have no choice, and `none` is not an index, so it has to be ruled out
        // before the lookup.
        if (list->chosen != kirra::ListBox::none) text += "\nYour fruit: " + list->items[list->chosen];
        text += "\nSize: " + size->items[size->chosen];
        for (std::size_t i = 0; i < options->items.size(); ++i) {
            if (options->Checked(i)) text += "\n" + options->items[i];
        }
        kirra::Alert::Show(manager, "Greeting", text);
    };
    auto* greetButton = Add(*form, new kirra::ActionButton(440, 230, 590, 266, "&Greet", greet));
    form->defaultButton = greetButton;
    // This button asks before ending, while Quit in the File menu requests the end directly.
    auto* quitButton = Add(*form, new kirra::ActionButton(440, 276, 590, 312, "&Quit", [&manager] {
        if (kirra::Alert::Show(manager, "Quit", "End the gallery?", kirra::Alert::Buttons::yesNo) ==
            kirra::Alert::Choice::yes) {
            manager.RequestEnd();
        }
    }));
    form->SetAnchors(*greetButton, Anchors::right | Anchors::bottom);
    form->SetAnchors(*quitButton, Anchors::right | Anchors::bottom);
    // On this form Esc clears the name and leaves the form open, unlike in the settings and
    // drop-downs forms, where it closes them.
    form->onCancel = [name, status] {
        name->SetText("");
        status->SetText("Esc cleared the name.");
    };
    list->onActivate = [status, list](std::size_t i) { status->SetText("Chosen: " + list->items[i]); };

    const std::size_t file = menu->AddMenu("&File");
    menu->AddItem(file, "&Greet", "Enter", greet);
    menu->AddSeparator(file);
    menu->AddItem(file, "&Quit", "Alt+X", [&manager] { manager.RequestEnd(); });
    const std::size_t edit = menu->AddMenu("&Edit");
    // The item has no command behind it, so it is disabled at once. The number AddItem returns is
    // what names it within its menu.
    const std::size_t undo = menu->AddItem(edit, "&Undo", "", {});
    menu->SetItemEnabled(edit, undo, false);
    menu->AddItem(edit, "&Clear name", "Esc", [name] { name->SetText(""); });
    menu->AddSeparator(edit);
    menu->AddItem(edit, "&Many items", "", [list, status] {
        // Replaces the fruits altogether; "Fruit again" builds them anew.
        list->SetItems(Numbered(10000));
        status->SetText("The list holds 10000 items.");
    });
    menu->AddItem(edit, "&Fruit again", "", [list] { list->SetItems(Fruits()); });
    // Turns the present state round, so the same item locks and unlocks.
    menu->AddItem(edit, "&Lock the list", "", [list] { list->SetEnabled(!list->enabled); });
    const std::size_t help = menu->AddMenu("&Help");
    menu->AddItem(help, "&About", "F1", [&manager] {
        kirra::Alert::Show(manager, "About", "Kirra's controls gallery.\nEvery control, by mouse and by keyboard.");
    });
    menu->AddItem(help, "&More controls", "", [&manager] { OpenMoreControls(manager); });
    // Made once per gallery and shared with each settings form opened, so values kept by OK are
    // there at the next opening. They last no longer than the program, as nothing writes them to
    // disk.
    auto settings = std::make_shared<Settings>();
    menu->AddItem(help, "&Settings", "", [&manager, settings] { OpenSettings(manager, settings); });
    menu->AddItem(help, "&Drop-downs", "", [&manager] { OpenDropDowns(manager); });

    // The caret blinks on the form's ticks, drawn through the stack so a
    // window over the form is not painted over.
    name->repaint = [&manager](kirra::EditField& field) { manager.RepaintWindow(field, field.bounds); };
    // Started after `repaint` is set, so that the first blink already goes through the manager.
    manager.StartTicks(*name, kirra::EditField::blinkMilliseconds);
}

void RunGallery()
{
    // Registered before the manager is made. The manager is a local here and stays alive until Run
    // returns, which the callbacks set in BuildGallery rely on.
    kirra::RegisterLinkedGraphics();
    kirra::WindowManager manager;
    BuildGallery(manager);
    manager.Run();
}

}  // namespace gallery
