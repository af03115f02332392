#include <kirra/Version.h>
#include <kirra/hosts/Launcher.h>

#include "ExampleDesktop.h"

// The emulated PC's command line (--headless, --script, --screenshot, --dump,
// --scale, --help, --version) comes with the launcher; the program itself is
// the function it runs.
int main(int argc, char** argv)
{
    return kirra::hosts::Launch(argc, argv, {"kirra-example", KIRRA_VERSION_STRING}, example::RunExample);
}
