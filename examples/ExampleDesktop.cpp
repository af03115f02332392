#include "ExampleDesktop.h"

#include <memory>
#include <utility>

#include <kirra/controls/Dialog.h>
#include <kirra/manager/LinkedGraphics.h>
#include <kirra/manager/WindowManager.h>

#include "ActionButton.h"
#include "Sketch.h"

namespace example {

namespace {

// The manager owns its windows and destroys one when the user closes it, so
// a plain link to a window is only followed while the window is still in
// the manager's stack.
bool InStack(const kirra::WindowManager& manager, const kirra::Window* window)
{
    for (std::uint16_t i = 1; i <= manager.windowCount; ++i) {
        if (manager.windows[i].get() == window) return true;
    }
    return false;
}

}  // namespace

void BuildExampleDesktop(kirra::WindowManager& manager)
{
    // Windows come from the emulated PC's heap: a new-expression gives
    // nullptr when it is exhausted, and Insert refuses that with a beep.
    auto sketch = std::unique_ptr<Sketch>(new Sketch(170, 20, 470, 250, "Sketch"));
    Sketch* sketchLink = sketch.get();
    manager.Insert(std::move(sketch));

    auto dialog = std::unique_ptr<kirra::Dialog>(new kirra::Dialog(20, 260, 280, 440, 3, "Actions"));
    kirra::Dialog* dialogLink = dialog.get();
    const std::uint16_t before = manager.windowCount;
    manager.Insert(std::move(dialog));
    // A dialog lays its children out in its client area, which exists once
    // the dialog has been inserted and drawn.
    if (manager.windowCount == before) return;

    dialogLink->Insert(std::unique_ptr<kirra::Window>(new ActionButton(20, 20, 130, 60, "Colour", [&manager, sketchLink] {
        if (!InStack(manager, sketchLink)) return;
        sketchLink->NextColor();
        // The manager redraws every window over that rectangle in stack
        // order, so the sketch is repainted under whatever covers it.
        manager.Repaint(sketchLink->bounds);
    })));
    // Inserted last, this button is the dialog's active child: Enter presses it.
    dialogLink->Insert(std::unique_ptr<kirra::Window>(new ActionButton(20, 80, 130, 120, "Message", [&manager] {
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
