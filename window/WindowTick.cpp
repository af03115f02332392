#include "window/Window.h"

namespace kirra {

void Window::Tick()
{
    // A window that asked for no ticks gets none, and one that asked but
    // did not replace this has nothing to show for them.
}

void Window::WriteState(StateWriter& /*state*/)
{
    // The record's fields are in the dump already; a plain window holds nothing more.
}

}  // namespace kirra
