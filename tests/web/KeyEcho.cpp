// Prints every keystroke the program reads through the BIOS, with the shift
// flags at that moment, so that the browser test can check what real key
// presses in the page turn into. Esc ends it.
#include <cstdio>

#include "hosts/Launcher.h"
#include "platform/Interrupts.h"
#include "platform/Registers.h"
#include "platform/console/Console.h"

using namespace kirra;

namespace {

void EchoKeys()
{
    std::puts("ready");
    std::fflush(stdout);
    while (true) {
        pc::Registers key;
        key.ax = 0x1000;
        pc::Intr(0x16, key);
        pc::Registers flags;
        flags.ax = 0x0200;
        pc::Intr(0x16, flags);
        const unsigned scan = key.ax >> 8;
        const unsigned character = key.ax & 0xFFu;
        std::printf("%u %u %u\n", scan, character, flags.ax & 0xFFu);
        std::fflush(stdout);
        if (scan == 1 && character == 27) pc::Halt(0);
    }
}

}  // namespace

int main(int argc, char** argv)
{
    return hosts::Launch(argc, argv, {"kirra-web-keyecho", "0"}, EchoKeys);
}
