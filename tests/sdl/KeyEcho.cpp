// Prints every keystroke the program reads through the BIOS, with the shift
// flags at that moment, so that an end-to-end test can check what real key
// presses in a window turn into. Esc ends it.
#include <cstdio>
#include <memory>

#include "hosts/LaunchOptions.h"
#include "hosts/sdl/CreateSdlHost.h"
#include "platform/Interrupts.h"
#include "platform/Machine.h"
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

int main()
{
    hosts::LaunchOptions options;
    options.scale = 1;
    std::unique_ptr<pc::Host> host = hosts::CreateSdlHost(options, "kirra-keyecho");
    pc::Machine machine(*host);
    return machine.Run(EchoKeys);
}
