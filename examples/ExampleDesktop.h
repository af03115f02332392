#pragma once

namespace kirra { class WindowManager; }

namespace example {

// Puts the example's windows next to the manager's desktop: the sketch, and
// on top a dialog whose buttons open a message box and recolour the sketch.
void BuildExampleDesktop(kirra::WindowManager& manager);

// The program's main block: registers the linked graphics, starts the
// manager, builds the windows and runs until the user presses Alt+X.
void RunExample();

}  // namespace example
