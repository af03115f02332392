// The old compilers' random numbers: rand and srand of their C library,
// which random(n) and randomize() of graphics.h are made of, so that srand
// reseeds random and a seed gives the same numbers on every host and C
// library (a page, a window and a headless run draw alike). They take the
// place of the C library's rand and srand in a program linked with the
// classic library, which is what makes srand reach random.
//
// The generator is theirs: seed = seed * 22695477 + 1 (mod 2^32), and rand
// is bits 30 to 16 of the new seed, 0 to RAND_MAX (32767); the first seed
// is 1. random(n) scales rand into 0 .. n - 1 as rand * n / 32768.
#include <chrono>
#include <cstdint>
#include <cstdlib>

#include "bgi/ClassicSession.h"
#include "platform/Machine.h"
#include "platform/clock/BiosClock.h"

namespace kirra {

namespace bgi {

namespace {

std::uint32_t seed = 1;

constexpr std::uint32_t multiplier = 22695477;
constexpr int randMax = 0x7FFF;

// The seconds of the clock as time() counts them: the emulated PC's while a
// machine runs, virtual headless, so a scripted run draws the same numbers
// every time; the computer's otherwise.
std::uint32_t ClockSeconds()
{
    if (ClassicSession::Running())
        return static_cast<std::uint32_t>(pc::Machine::Current().clock().Moment() / 1000);
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    return static_cast<std::uint32_t>(std::chrono::duration_cast<std::chrono::seconds>(now).count());
}

}  // namespace

}  // namespace bgi

}  // namespace kirra

// The definitions say what the C library's own declarations say of
// exceptions, as clang insists: glibc's __THROW (noexcept in C++), nothing
// where a C library says nothing (the page's).
#ifndef __THROW
#define __THROW
#endif

extern "C" {

int kirra_bgi_random(int n);
void kirra_bgi_randomize(void);

int rand(void) __THROW
{
    kirra::bgi::seed = kirra::bgi::seed * kirra::bgi::multiplier + 1U;
    return static_cast<int>((kirra::bgi::seed >> 16) & kirra::bgi::randMax);
}

void srand(unsigned seed) __THROW
{
    kirra::bgi::seed = seed;
}

int kirra_bgi_random(int n)
{
    if (n <= 0) return 0;
    return static_cast<int>(static_cast<std::int64_t>(rand()) * n / (kirra::bgi::randMax + 1));
}

void kirra_bgi_randomize(void)
{
    srand(kirra::bgi::ClockSeconds());
}

}  // extern "C"
