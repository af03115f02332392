#include "demo/SampleDesktop.h"

#include <memory>
#include <utility>

#include "controls/Button.h"
#include "controls/Dialog.h"
#include "controls/TextWindow.h"
#include "manager/LinkedGraphics.h"
#include "manager/WindowManager.h"

namespace kirra {

void BuildSampleDesktop(WindowManager& manager)
{
    // The dialog goes on the screen before its buttons, since it lays its
    // children out in its client area, which exists once it has been drawn.
    auto dialog = std::unique_ptr<Dialog>(new Dialog(0, 100, 200, 300, 3, "This is a Dialog"));
    Dialog* dialogLink = dialog.get();
    const std::uint16_t before = manager.windowCount;
    manager.Insert(std::move(dialog));
    if (manager.windowCount != before) {
        dialogLink->Insert(std::unique_ptr<Window>(new Button(20, 20, 80, 50, 2, "#1", 7)));
        dialogLink->Insert(std::unique_ptr<Window>(new Button(20, 100, 80, 150, 4, "#2", 7)));
    }
    manager.Insert(std::unique_ptr<Window>(new TextWindow(200, 100, 300, 300, 3, "Type in this Window when focused")));
}

void RunSampleDesktop()
{
    RegisterLinkedGraphics();
    WindowManager manager;
    BuildSampleDesktop(manager);
    manager.Run();
}

}  // namespace kirra
