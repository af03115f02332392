#include <memory>
#include <string>
#include <vector>

#include <CLI/CLI.hpp>

#include <kirra/hosts/Launcher.h>
#include <kirra/input/Keys.h>
#include <kirra/manager/LinkedGraphics.h>
#include <kirra/manager/WindowManager.h>

#include "Chart.h"

// own-chart [Kirra's options] [--bars H...] [-- TITLE...]: the bars' heights
// come from the program's own option, the window's title from the words
// after `--`. Ctrl+Q ends it, so Alt+X and a typed "<" do not.
int main(int argc, char** argv)
{
    std::vector<int> bars{3, 8, 5, 9, 6};
    kirra::hosts::ProgramInfo info{"own-chart", "1.0", [&](CLI::App& options) {
        options.add_option("--bars", bars, "the bars' heights in tenths of the chart (1 to 10)")
            ->check(CLI::Range(1, 10))
            ->expected(1, static_cast<int>(Chart::barCapacity));
    }};
    return kirra::hosts::Launch(argc, argv, info, [&](kirra::hosts::ProgramArguments words) {
        std::string title;
        for (const std::string& word : words) title += (title.empty() ? "" : " ") + word;
        if (title.empty()) title = "Chart";
        kirra::RegisterLinkedGraphics();
        kirra::WindowManager manager;
        manager.SetEndChords({{kirra::keys::WithCtrl(kirra::keys::Q), kirra::keys::Modifier::ctrl}});
        manager.endLine.Assign("own-chart closed");
        manager.Insert(std::unique_ptr<kirra::Window>(new Chart(bars, title)));
        manager.Run();
    });
}
