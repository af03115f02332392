/*
 * Passes the command line and RunSampleDesktop to the launcher, whose result becomes the exit
 * code.
 */
#include "demo/SampleDesktop.h"
#include "hosts/Launcher.h"

using namespace kirra;

#ifndef KIRRA_VERSION
#define KIRRA_VERSION "0"
#endif

int main(int argc, char** argv)
{
    return hosts::Launch(argc, argv, {"kirra-demo", KIRRA_VERSION}, RunSampleDesktop);
}
