#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "platform/DirtyRect.h"
#include "platform/OfferedKey.h"

namespace kirra {

namespace pc {

class Machine;

// Text modes for TextMode.

inline constexpr int BW40 = 0;  // 40 columns, black and white
inline constexpr int CO40 = 1;  // 40 columns, colour
inline constexpr int BW80 = 2;  // 80 columns, black and white
inline constexpr int CO80 = 3;  // 80 columns, colour
inline constexpr int Mono = 7;  // 80 columns, monochrome adapter

// The console services of the emulated PC (the CRT unit's part a program
// uses): key-pressed test, speaker, delay, text screen, ending the program.
class Console {
public:
    // The console of machine.
    explicit Console(Machine& machine);

    // Whether a keystroke waits in the BIOS buffer; each call is one of the program's polls.
    bool KeyPressed();
    // Starts the speaker at hz.
    void Sound(unsigned hz);
    // Stops the speaker.
    void NoSound();
    // Waits ms milliseconds.
    void Delay(unsigned ms);
    // Milliseconds since the machine booted, by the host's clock: real time
    // in a window, the script's time headless.
    std::uint64_t Now();
    // Asks the host to come back from an idle poll by `atMs` (0: no need).
    void WakeBy(std::uint64_t atMs);
    // Tells the host which keys the program wants at hand (Host::OfferKeys).
    void OfferKeys(std::span<const OfferedKey> keys);
    // Tells the host where the program takes text now (Host::TextEntry).
    void TextEntry(const DirtyRect& field);
    // Clears the text screen.
    void ClrScr();
    // Switches to a text mode, remembering the one before in LastMode.
    void TextMode(int mode);
    // The text mode before the latest TextMode.
    [[nodiscard]] int LastMode() const;
    // The text mode now.
    [[nodiscard]] int CurrentMode() const;
    // Writes text and a line end to standard output.
    void WriteLine(std::string_view text);
    // Writes text and a line end to standard error.
    void WriteErrorLine(std::string_view text);

    // Tones started since the machine booted; the toolkit's only tone is its
    // beep, so this counts beeps.
    [[nodiscard]] unsigned ToneCount() const;

private:
    Machine& machine_;
    // The emulated PC starts, as most did, in 80-column colour text mode.
    int lastMode_ = CO80;
    int currentMode_ = CO80;
    unsigned toneCount_ = 0;
};

// The same services on the current machine, under their usual names.

bool KeyPressed();                         // Console::KeyPressed on the current machine
void Sound(unsigned hz);                   // Console::Sound on the current machine
void NoSound();                            // Console::NoSound on the current machine
void Delay(unsigned ms);                   // Console::Delay on the current machine
std::uint64_t Now();                       // Console::Now on the current machine
void WakeBy(std::uint64_t atMs);           // Console::WakeBy on the current machine
void OfferKeys(std::span<const OfferedKey> keys);  // Console::OfferKeys on the current machine
void TextEntry(const DirtyRect& field);               // Console::TextEntry on the current machine
void ClrScr();                             // Console::ClrScr on the current machine
void TextMode(int mode);                   // Console::TextMode on the current machine
int LastMode();                            // Console::LastMode on the current machine
void WriteLine(std::string_view text);       // Console::WriteLine on the current machine
void WriteErrorLine(std::string_view text);  // Console::WriteErrorLine on the current machine

// Ends the program with `code` once standard output is flushed. It ends the
// program under test, not the process running a test.
[[noreturn]] void Halt(int code);

}  // namespace pc

}  // namespace kirra
