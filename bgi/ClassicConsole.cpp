// The keyboard, time and speaker calls classic graphics programs take from
// their compiler's library, on the emulated PC while a machine runs. Before
// initgraph and after closegraph the program is on the real computer's text
// console: keys come from standard input and time is real.
//
// The calls that programs written for other BGI libraries often bring their
// own stand-ins for are weak, so that the program's definition is the one
// that runs and links without a clash, from the static library as from the
// shared one.
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <thread>

#include "bgi/ClassicSession.h"
#include "hosts/ComputerClock.h"
#include "platform/Host.h"
#include "platform/Interrupts.h"
#include "platform/Machine.h"
#include "platform/Registers.h"
#include "platform/clock/BiosClock.h"
#include "platform/console/Console.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#else
#include <poll.h>
#include <unistd.h>
#endif

#include "dos.h"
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

// The date and time now: the emulated PC's while a machine runs, else the
// computer's own.
kirra::pc::CalendarTime TimeNow()
{
    if (ClassicSession::Running()) return kirra::pc::LocalTime();
    return kirra::pc::CalendarTime::FromMoment(kirra::hosts::ComputerClock::LocalMoment());
}

}  // namespace

}  // namespace bgi

}  // namespace kirra

using kirra::bgi::ClassicSession;

// What a program's own definition of the same name replaces.
#define KIRRA_BGI_STAND_IN __attribute__((weak))

extern "C" {

KIRRA_BGI_STAND_IN int getch(void)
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

KIRRA_BGI_STAND_IN int kbhit(void)
{
    if (kirra::bgi::owedScan >= 0) return 1;
    if (!ClassicSession::Running()) return kirra::bgi::ConsoleKeyWaiting() ? 1 : 0;
    return kirra::pc::KeyPressed() ? 1 : 0;
}

KIRRA_BGI_STAND_IN void clrscr(void)
{
    if (ClassicSession::Running()) kirra::pc::ClrScr();
}

KIRRA_BGI_STAND_IN void gotoxy(int, int) {}

KIRRA_BGI_STAND_IN void delay(unsigned milliseconds)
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

void gettime(struct time* timep)
{
    if (timep == nullptr) return;
    const kirra::pc::CalendarTime now = kirra::bgi::TimeNow();
    timep->ti_hour = static_cast<unsigned char>(now.hour);
    timep->ti_min = static_cast<unsigned char>(now.minute);
    timep->ti_sec = static_cast<unsigned char>(now.second);
    timep->ti_hund = static_cast<unsigned char>(now.millisecond / 10);
}

void kirra_bgi_getdate(struct date* datep)
{
    if (datep == nullptr) return;
    const kirra::pc::CalendarTime now = kirra::bgi::TimeNow();
    datep->da_year = now.year;
    datep->da_mon = static_cast<char>(now.month);
    datep->da_day = static_cast<char>(now.day);
}

}  // extern "C"
