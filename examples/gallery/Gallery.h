#pragma once

namespace kirra { class WindowManager; }

namespace gallery {

// Puts the gallery's form on the manager's desktop: a menu bar, a name
// field, a list with its scroll bar, check boxes, radio buttons and two
// buttons, wired so the menus open alerts and change the form.
void BuildGallery(kirra::WindowManager& manager);

// The program's main block: registers the linked graphics, starts the
// manager, builds the form and runs until the user ends it.
void RunGallery();

}  // namespace gallery
