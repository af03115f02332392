#pragma once

#include <string>
#include <vector>

namespace kirra {

namespace bgi {

// The emulated PC under a classic BGI program, which keeps its own main:
// initgraph boots it on the host that the environment variable
// KIRRA_OPTIONS asks for (the options every Kirra program takes on its
// command line, which such a program reads for itself), and closegraph or
// the program's exit ends it, writing the final screenshot and dump.
//
// The host is driven by the program's own calls: every poll (kbhit, getch,
// delay) hands it control. When the host ends the run itself (a finished
// script, a closed window) the process exits there with the run's code,
// after the files it owed are written.
class ClassicSession {
public:
    static constexpr const char* optionsVariable = "KIRRA_OPTIONS";

    // Boots the machine unless one runs already; a bad option ends the
    // process with code 2 after its line on standard error, as on a Kirra
    // program's command line, and --help or --version end it with code 0.
    static void Start();

    // Whether a machine runs: graphics calls act only then.
    static bool Running();

    // The program's name, for its window's title and its lines on standard
    // error.
    static const std::string& ProgramName();

    // Ends the run as a program's return does: the host writes the files
    // it owes and lets go of its window. Nothing happens without a run.
    static void End();

    // Keeps a font that the program registers before initgraph (a font
    // image or a .CHR file's bytes), checked now and registered whenever
    // initgraph boots a machine. Returns the number it will have, or
    // grInvalidFont (grError when twenty fonts of its own are kept).
    static int KeepFont(const void* font);

    // The words of an options string, split as a shell splits plain words:
    // at blanks, with '...' and "..." quoting and backslash escaping.
    // Returns false for an unclosed quote.
    static bool SplitWords(const std::string& text, std::vector<std::string>& words);
};

}  // namespace bgi

}  // namespace kirra
