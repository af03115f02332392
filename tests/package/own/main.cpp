#include <memory>

#include <kirra/hosts/Launcher.h>
#include <kirra/manager/LinkedGraphics.h>
#include <kirra/manager/WindowManager.h>

#include "Chart.h"

int main(int argc, char** argv)
{
    return kirra::hosts::Launch(argc, argv, {"own-chart", "1.0"}, [] {
        kirra::RegisterLinkedGraphics();
        kirra::WindowManager manager;
        manager.Insert(std::unique_ptr<kirra::Window>(new Chart));
        manager.Run();
    });
}
