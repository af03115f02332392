// A program's first file, compiled with nothing but what pkg-config says
// about the installed package.
#include <kirra/Version.h>
#include <kirra/controls/Dialog.h>
#include <kirra/hosts/Launcher.h>
#include <kirra/manager/LinkedGraphics.h>
#include <kirra/manager/WindowManager.h>

static_assert(KIRRA_VERSION_NUMBER >= KIRRA_VERSION_OF(0, 2, 0));

int main(int argc, char** argv)
{
    return kirra::hosts::Launch(argc, argv, {"consumer", KIRRA_VERSION_STRING}, [] {
        kirra::RegisterLinkedGraphics();
        kirra::WindowManager manager;
        manager.Run();
    });
}
