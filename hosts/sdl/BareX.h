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

    // Makes a message that SDL sends to a window already gone harmless:
    // SDL wakes a waiting event loop by sending to its window over a second
    // connection, and at the end that message can reach the server after the
    // window was destroyed. Xlib's own handler ends the process on any error,
    // which would turn a clean exit into code 1. Every other error still
    // reaches that handler. Called before SDL starts its video, so that the
    // handler SDL puts back when its video ends is this one.
    static void ForgiveLateMessages();
};

}  // namespace hosts

}  // namespace kirra
