// What the page's program takes in place of parts of the C++ runtime that
// it never needs but would otherwise carry in its download.
#include <cstddef>

// The runtime's name demangler: only the message of an exception that
// nothing caught uses it, and the page's program catches what it throws
// (a bad script line). Such a message then names the type as the compiler
// does; the demangler is a sixth of the page's code.
extern "C" char* __cxa_demangle(const char* /*mangled*/, char* /*buffer*/, std::size_t* /*length*/, int* status)
{
    // "Not a valid name under the C++ ABI mangling rules."
    if (status != nullptr) *status = -2;
    return nullptr;
}
