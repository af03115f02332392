#include "platform/console/Console.h"

#include <cstdio>

#include "platform/Host.h"
#include "platform/Machine.h"
#include "platform/keyboard/BiosKeyboard.h"

namespace kirra {

namespace pc {

namespace {

void WriteLineTo(std::FILE* stream, std::string_view text)
{
    std::fwrite(text.data(), 1, text.size(), stream);
    std::fputc('\n', stream);
}

bool IsTextMode(int mode)
{
    return mode == BW40 || mode == CO40 || mode == BW80 || mode == CO80 || mode == Mono;
}

}  // namespace

Console::Console(Machine& machine) : machine_(machine) {}

bool Console::KeyPressed()
{
    // Every event poll passes here, so this is where the host delivers input.
    machine_.host().Poll();
    return machine_.keyboard().KeyWaiting();
}

void Console::Sound(unsigned hz)
{
    // A tone of 0 Hz is silence, not a beep.
    if (hz != 0) ++toneCount_;
    machine_.host().Tone(hz);
}

void Console::NoSound()
{
    machine_.host().Tone(0);
}

void Console::Delay(unsigned ms)
{
    machine_.host().Delay(ms);
}

std::uint64_t Console::Now()
{
    return machine_.host().Now();
}

void Console::WakeBy(std::uint64_t atMs)
{
    machine_.host().WakeBy(atMs);
}

void Console::OfferKeys(std::span<const OfferedKey> keys)
{
    machine_.host().OfferKeys(keys);
}

void Console::TextEntry(const DirtyRect& field)
{
    machine_.host().TextEntry(field);
}

void Console::ClrScr()
{
    // The text screen of this PC is standard output, whose earlier lines are
    // the user's to keep: there is nothing on it to clear.
}

void Console::TextMode(int mode)
{
    // A number that names no text mode would leave no sensible screen; the
    // mode stays as it was.
    if (IsTextMode(mode)) currentMode_ = mode;
}

int Console::LastMode() const
{
    return lastMode_;
}

int Console::CurrentMode() const
{
    return currentMode_;
}

void Console::WriteLine(std::string_view text)
{
    WriteLineTo(stdout, text);
}

void Console::WriteErrorLine(std::string_view text)
{
    WriteLineTo(stderr, text);
}

unsigned Console::ToneCount() const
{
    return toneCount_;
}

bool KeyPressed()
{
    return Machine::Current().console().KeyPressed();
}

void Sound(unsigned hz)
{
    Machine::Current().console().Sound(hz);
}

void NoSound()
{
    Machine::Current().console().NoSound();
}

void Delay(unsigned ms)
{
    Machine::Current().console().Delay(ms);
}

std::uint64_t Now()
{
    return Machine::Current().console().Now();
}

void WakeBy(std::uint64_t atMs)
{
    Machine::Current().console().WakeBy(atMs);
}

void OfferKeys(std::span<const OfferedKey> keys)
{
    Machine::Current().console().OfferKeys(keys);
}

void TextEntry(const DirtyRect& field)
{
    Machine::Current().console().TextEntry(field);
}

void ClrScr()
{
    Machine::Current().console().ClrScr();
}

void TextMode(int mode)
{
    Machine::Current().console().TextMode(mode);
}

int LastMode()
{
    return Machine::Current().console().LastMode();
}

void WriteLine(std::string_view text)
{
    Machine::Current().console().WriteLine(text);
}

void WriteErrorLine(std::string_view text)
{
    Machine::Current().console().WriteErrorLine(text);
}

void Halt(int code)
{
    // Whatever the program wrote must reach the user before it ends; the
    // standard streams write through these (they keep in step with stdio).
    std::fflush(stdout);
    std::fflush(stderr);
    if (Machine::HasCurrent()) Machine::Current().TakeExitPath(code);
    throw ProgramExit{code};
}

}  // namespace pc

}  // namespace kirra
