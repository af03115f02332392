/*
 * Talks to Xlib directly about the X11 window behind an SDL window: asks whether a window manager
 * runs, and stretches the window over its display. Built without X11 support, Is answers false and
 * the other two do nothing. The error handler is shared by the whole process, so the one it
 * replaces is kept to pass errors on to.
 */
#include "hosts/sdl/BareX.h"

#include <string>

#include <SDL_syswm.h>

#if defined(SDL_VIDEO_DRIVER_X11) && defined(KIRRA_HAVE_X11)
#include <X11/Xlib.h>
#include <X11/Xproto.h>
#endif

namespace kirra {

namespace hosts {

namespace {

#if defined(SDL_VIDEO_DRIVER_X11) && defined(KIRRA_HAVE_X11)
XErrorHandler previousHandler = nullptr;

int ForgiveSendToGoneWindow(Display* display, XErrorEvent* error)
{
    if (error->error_code == BadWindow && error->request_code == X_SendEvent) return 0;
    return previousHandler != nullptr ? previousHandler(display, error) : 0;
}
#endif

bool X11Info(SDL_Window* window, SDL_SysWMinfo& info)
{
    // SDL checks this version before it fills info, so it must be set first or the query fails.
    SDL_VERSION(&info.version);
    return SDL_GetWindowWMInfo(window, &info) == SDL_TRUE && info.subsystem == SDL_SYSWM_X11;
}

}  // namespace

bool BareX::Is(SDL_Window* window)
{
#if defined(SDL_VIDEO_DRIVER_X11) && defined(KIRRA_HAVE_X11)
    SDL_SysWMinfo info;
    if (!X11Info(window, info)) return false;
    Display* display = info.info.x11.display;
    // A window manager owns the selection WM_Sn of the screen it manages.
    const std::string selection = "WM_S" + std::to_string(DefaultScreen(display));
    const Atom atom = XInternAtom(display, selection.c_str(), False);
    // On screen 0 the name is WM_S0; no owner means no window manager.
    return XGetSelectionOwner(display, atom) == None;
#else
    (void)window;
    return false;
#endif
}

void BareX::FillDisplay(SDL_Window* window)
{
#if defined(SDL_VIDEO_DRIVER_X11) && defined(KIRRA_HAVE_X11)
    SDL_SysWMinfo info;
    if (!X11Info(window, info)) return;
    SDL_Rect bounds{};
    if (SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(window), &bounds) != 0) return;
    Display* display = info.info.x11.display;
    XMoveResizeWindow(display, info.info.x11.window, bounds.x, bounds.y, static_cast<unsigned>(bounds.w),
                      static_cast<unsigned>(bounds.h));
    XRaiseWindow(display, info.info.x11.window);
    // Xlib queues requests; the flush sends them now.
    XFlush(display);
#else
    (void)window;
#endif
}

void BareX::ForgiveLateMessages()
{
#if defined(SDL_VIDEO_DRIVER_X11) && defined(KIRRA_HAVE_X11)
    const XErrorHandler current = XSetErrorHandler(ForgiveSendToGoneWindow);
    // A second call gets this handler back; storing it would make it call itself without end.
    if (current != ForgiveSendToGoneWindow) previousHandler = current;
#endif
}

}  // namespace hosts

}  // namespace kirra
