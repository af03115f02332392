// X11 first, then every installed header of the toolkit: X11's own names
// (the Window type, the CursorShape and None macros, ...) must leave the
// toolkit's declarations intact, and both Window types stay usable.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

// Every installed header, listed when the test runs.
#include "all-headers.h"

::Window x11Window = 0;
kirra::Window* toolkitWindow = nullptr;
const kirra::CursorShape* shape = &kirra::arrowCursor;

int main()
{
    return x11Window == 0 && toolkitWindow == nullptr && shape != nullptr ? 0 : 1;
}
