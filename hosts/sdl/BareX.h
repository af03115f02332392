#pragma once

#include <SDL_video.h>

namespace kirra {

namespace hosts {

// What an X server without a window manager leaves to the program. There,
// nobody acts on SDL's request for full screen: SDL takes the window to be
// as large as the display while it stays as it was, and a picture laid out
// for the display shows cropped in it.
class BareX {
public:
    // Whether `window` is on an X server that no window manager runs.
    static bool Is(SDL_Window* window);

    // Gives `window` the whole of its display, as a window manager would
    // for full screen.
    static void FillDisplay(SDL_Window* window);

    // Makes a message that SDL sends to a window already gone harmless.
    // Xlib's own handler ends the process on any error, so a race between
    // SDL's last message and the window's destruction would otherwise turn a
    // clean exit into code 1. Every other error still reaches that handler.
    static void ForgiveLateMessages(SDL_Window* window);
};

}  // namespace hosts

}  // namespace kirra
