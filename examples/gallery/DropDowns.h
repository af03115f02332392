#pragma once

namespace kirra { class WindowManager; }

namespace gallery {

// Puts the gallery's form of choosers on the desktop, over the first: drop-
// downs of colours and sizes (one near the form's foot, whose list opens
// upwards; one greyed), and a list of fruits with a context menu that sorts
// them, with a line that tells what was chosen. Help > Drop-downs opens it;
// Esc or its close box closes it.
void OpenDropDowns(kirra::WindowManager& manager);

}  // namespace gallery
