// The keyboard, time, speaker and random-number calls classic graphics
// programs take from their compiler's library, on the emulated PC while a
// machine runs. Before initgraph and after closegraph the program is on the
// real computer's text console: keys come from standard input and time is
// real.
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <thread>

#include "bgi/ClassicSession.h"
#include "platform/Host.h"
#include "platform/Interrupts.h"
#include "platform/Machine.h"
#include "platform/Registers.h"
#include "platform/console/Console.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#else
#include <poll.h>
#include <unistd.h>
#endif

#include "graphics.h"

namespace kirra {

namespace bgi {

namespace {

// The scan code still owed by getch after the 0 of a key without a
// character; none when negative.
int owedScan = -1;

// The BIOS keyboard's read function, which waits for a key.
constexpr std::uint16_t readKeyFunction = 0x1000;
// The character code the enhanced keyboard gives the grey keys (arrows,
// Home, ...) beside their scan code; classic programs expect 0 for them.
constexpr std::uint8_t greyKeyCharacter = 0xE0;

int ReadConsoleKey()
{
#ifdef __EMSCRIPTEN__
    // The page has no text console to read (the browser would ask in a
    // dialog): its input is over.
    return EOF;
#else
    const int c = std::getchar();
    return c == EOF ? EOF : static_cast<unsigned char>(c);
#endif
}

bool ConsoleKeyWaiting()
{
#ifdef __EMSCRIPTEN__
    return false;
#else
    // Also true at the end of input, so that a loop waiting for a key ends
    // there; getch then gives EOF.
    pollfd input{STDIN_FILENO, POLLIN, 0};
    return poll(&input, 1, 0) > 0;
#endif
}

void ConsoleDelay(unsigned ms)
{
#ifdef __EMSCRIPTEN__
    emscripten_sleep(ms);
#else
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
#endif
}

// A 64-bit linear congruential generator whose top bits are the numbers:
// the same sequence on every host and C library, so a page and a headless
// run of one program draw the same.
std::uint64_t randomState = 1;

std::uint32_t NextRandom()
{
    randomState = randomState * 6364136223846793005ULL + 1442695040888963407ULL;
    return static_cast<std::uint32_t>(randomState >> 33);
}

}  // namespace

}  // namespace bgi

}  // namespace kirra

using kirra::bgi::ClassicSession;

extern "C" {

int getch(void)
{
    if (kirra::bgi::owedScan >= 0) {
        const int scan = kirra::bgi::owedScan;
        kirra::bgi::owedScan = -1;
        return scan;
    }
    if (!ClassicSession::Running()) return kirra::bgi::ReadConsoleKey();
    kirra::pc::Registers regs{};
    regs.ax = kirra::bgi::readKeyFunction;
    kirra::pc::Intr(0x16, regs);
    const auto character = static_cast<std::uint8_t>(regs.ax & 0xFF);
    const auto scan = static_cast<std::uint8_t>(regs.ax >> 8);
    if ((character == 0 || character == kirra::bgi::greyKeyCharacter) && scan != 0) {
        kirra::bgi::owedScan = scan;
        return 0;
    }
    return character;
}

int kbhit(void)
{
    if (kirra::bgi::owedScan >= 0) return 1;
    if (!ClassicSession::Running()) return kirra::bgi::ConsoleKeyWaiting() ? 1 : 0;
    return kirra::pc::KeyPressed() ? 1 : 0;
}

void clrscr(void)
{
    if (ClassicSession::Running()) kirra::pc::ClrScr();
}

void delay(unsigned milliseconds)
{
    if (ClassicSession::Running()) {
        kirra::pc::Delay(milliseconds);
    } else {
        kirra::bgi::ConsoleDelay(milliseconds);
    }
}

void sound(unsigned frequency)
{
    if (ClassicSession::Running()) kirra::pc::Sound(frequency);
}

void nosound(void)
{
    if (ClassicSession::Running()) kirra::pc::NoSound();
}

int kirra_bgi_random(int n)
{
    if (n <= 0) return 0;
    return static_cast<int>((static_cast<std::uint64_t>(kirra::bgi::NextRandom()) * static_cast<unsigned>(n)) >> 31);
}

void kirra_bgi_randomize(void)
{
    // The emulated PC's clock where there is one: virtual, so the same for
    // every run of a script.
    const std::uint64_t seed = ClassicSession::Running() ? kirra::pc::Machine::Current().host().Now()
                                                          : static_cast<std::uint64_t>(std::time(nullptr));
    kirra::bgi::randomState = seed * 2 + 1;
}

}  // extern "C"
