/*
 * A minimal program on kirra's headers: the launcher runs the callback, which registers the
 * graphics, creates the manager, inserts one window that draws itself and enters the main loop.
 */
#include <kirra/hosts/Launcher.h>
#include <kirra/manager/LinkedGraphics.h>
#include <kirra/manager/WindowManager.h>

struct Hello : kirra::Window {  // a window type of one's own
    Hello() : Window(200, 120, 440, 320, 3, "Hello") {}
    void DrawContents() override { Rectangle(10, 10, 200, 130); Line(10, 10, 200, 130); }
};

int main(int argc, char** argv)
{
    return kirra::hosts::Launch(argc, argv, {"hello", "1.0"}, [] {
        kirra::RegisterLinkedGraphics();
        kirra::WindowManager manager;
        manager.Insert(std::unique_ptr<kirra::Window>(new Hello));
        manager.Run();
    });
}
