#include <kirra/Version.h>
#include <kirra/hosts/Launcher.h>

#include "Gallery.h"

// The launcher gives the emulated PC's command line; the gallery is the
// function it runs.
int main(int argc, char** argv)
{
    return kirra::hosts::Launch(argc, argv, {"kirra-gallery", KIRRA_VERSION_STRING}, gallery::RunGallery);
}
