#pragma once

namespace kirra {

class WindowManager;

// Puts the demonstration's windows next to the desktop: a dialog holding the
// buttons "#1" and "#2", then a text window on top.
void BuildSampleDesktop(WindowManager& manager);

// The demonstration's main block: registers the linked graphics, starts the
// manager, builds the sample and runs until the user presses Alt+X.
void RunSampleDesktop();

}  // namespace kirra
