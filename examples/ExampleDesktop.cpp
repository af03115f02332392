#include "ExampleDesktop.h"

#include <memory>
#include <utility>

#include <kirra/controls/ActionButton.h>
#include <kirra/controls/Dialog.h>
#include <kirra/manager/LinkedGraphics.h>
#include <kirra/manager/WindowManager.h>

#include "Clock.h"
#include "Sketch.h"

namespace example {

void BuildExampleDesktop(kirra::WindowManager& manager)
{
    // A program chooses its own keys: Alt+X alone ends this one and Ctrl+Esc
    // alone reaches the manager's hook, where the toolkit's defaults also
    // take the keys that share their codes (Ctrl+N and "<", "@").
    manager.SetEndChords({kirra::keys::altX});
    manager.SetCtrlEscapeChords({kirra::keys::Chord{kirra::keys::WithCtrl(kirra::keys::Esc), kirra::keys::Modifier::ctrl}});

    // Windows come from the emulated PC's heap: a new-expression gives
    // nullptr when it is exhausted, and Insert refuses that with a beep.
    auto sketch = std::unique_ptr<Sketch>(new Sketch(170, 20, 470, 250, "Sketch"));
    Sketch* sketchLink = sketch.get();
    manager.Insert(std::move(sketch));

    // The clock ticks from the moment it is in the stack, on top or not.
    auto clock = std::unique_ptr<Clock>(new Clock(manager, 480, 20, 630, 100));
    Clock* clockLink = clock.get();
    if (manager.Insert(std::move(clock))) manager.StartTicks(*clockLink, Clock::periodMs);

    auto dialog = std::unique_ptr<kirra::Dialog>(new kirra::Dialog(20, 260, 280, 440, 3, "Actions"));
    kirra::Dialog* dialogLink = dialog.get();
    // A dialog lays its children out in its client area, which exists once
    // the dialog has been inserted and drawn.
    if (!manager.Insert(std::move(dialog))) return;

    // Alt+C presses it wherever the focus is, as the "&" in its caption says.
    dialogLink->Insert(std::unique_ptr<kirra::Window>(new kirra::ActionButton(20, 20, 130, 60, "&Colour", [&manager, sketchLink] {
        // The user may have closed the sketch: a plain link is followed
        // only while the manager still holds the window.
        if (!manager.Contains(sketchLink)) return;
        sketchLink->NextColor();
        // Repainted through the stack, the sketch changes only where it shows.
        manager.RepaintWindow(*sketchLink, sketchLink->bounds);
    })));
    // Inserted last, this button has the focus: Enter or Space presses it.
    dialogLink->Insert(std::unique_ptr<kirra::Window>(new kirra::ActionButton(20, 80, 130, 120, "&Message", [&manager] {
        manager.MessageBox("Hello from a button of your own");
    })));
}

void RunExample()
{
    kirra::RegisterLinkedGraphics();
    kirra::WindowManager manager;
    BuildExampleDesktop(manager);
    manager.Run();
}

}  // namespace example
