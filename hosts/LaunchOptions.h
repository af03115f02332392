#pragma once

#include <string>

namespace kirra {

namespace hosts {

// The emulated PC's own options, read before the program starts, like the
// settings of the machine it runs on. The program's own options and arguments
// are its own (ProgramInfo::addOptions, ProgramArguments).
struct LaunchOptions {
    bool headless = false;  // no window: the headless host
    std::string scriptPath;      // empty: no script; "-": standard input
    std::string screenshotPath;  // written when the program ends
    std::string dumpPath;        // written when the program ends
    std::string recordPath;      // SDL host: what the user did, as a script
    int scale = 0;               // SDL host: 0 picks the largest that fits
    // Headless host: the date and time the emulated PC's clock starts at,
    // as --clock gave it (YYYY-MM-DDTHH:MM:SS); empty for the fixed default.
    std::string clock;
};

}  // namespace hosts

}  // namespace kirra
