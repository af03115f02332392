#pragma once

namespace kirra { class WindowManager; }

namespace gallery {

// Puts the gallery's second form on the desktop, over the first: the
// controls for numbers and progress (sliders lying and standing, a spin
// box, a progress bar that follows them), a table of planets that sorts by
// its columns, a small text editor, and a status bar that tells what
// changed. Help > More controls opens it.
void OpenMoreControls(kirra::WindowManager& manager);

}  // namespace gallery
