// X11 first, then every public header of the toolkit: X11's own names
// (the Window type, the CursorShape and None macros, ...) must leave the
// toolkit's declarations intact, and both Window types stay usable.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <kirra/Version.h>
#include <kirra/controls/Button.h>
#include <kirra/controls/Dialog.h>
#include <kirra/controls/TextWindow.h>
#include <kirra/hosts/LaunchOptions.h>
#include <kirra/hosts/Launcher.h>
#include <kirra/hosts/headless/HeadlessHost.h>
#include <kirra/input/CursorShape.h>
#include <kirra/input/Event.h>
#include <kirra/input/Input.h>
#include <kirra/manager/Desktop.h>
#include <kirra/manager/LinkedGraphics.h>
#include <kirra/manager/StateDump.h>
#include <kirra/manager/WindowManager.h>
#include <kirra/platform/Machine.h>
#include <kirra/platform/graph/Graph.h>
#include <kirra/window/Globals.h>
#include <kirra/window/Window.h>
#ifdef WITH_SDL_HOST
#include <kirra/hosts/sdl/CreateSdlHost.h>
#include <kirra/hosts/sdl/SdlHost.h>
#endif

::Window x11Window = 0;
kirra::Window* toolkitWindow = nullptr;
const kirra::CursorShape* shape = &kirra::arrowCursor;

int main()
{
    return x11Window == 0 && toolkitWindow == nullptr && shape != nullptr ? 0 : 1;
}
