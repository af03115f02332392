#include <kirra/Version.h>
#include <kirra/hosts/Launcher.h>

#include "EditorApp.h"

// The launcher gives the emulated PC's command line; after `--` the file to
// open, if any.
int main(int argc, char** argv)
{
    return kirra::hosts::Launch(argc, argv, {"kirra-editor", KIRRA_VERSION_STRING},
                                [](kirra::hosts::ProgramArguments arguments) { editor::RunEditor(arguments); });
}
