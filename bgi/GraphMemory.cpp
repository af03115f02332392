// The graphics library's memory hooks, alone in their file: a program that
// defines its own, as the classic library allows, links those instead of
// these. The emulated PC's graphics take their memory elsewhere, so the
// hooks are offered for programs that call them.
#include <cstdlib>

#include "graphics.h"

extern "C" {

void* _graphgetmem(unsigned size)
{
    return std::malloc(size);
}

void _graphfreemem(void* ptr, unsigned /*size*/)
{
    std::free(ptr);
}

}  // extern "C"
