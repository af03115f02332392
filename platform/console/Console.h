#pragma once

#include <cstdint>
#include <string_view>

namespace kirra {

namespace pc {

class Machine;

// Text modes for TextMode.
inline constexpr int BW40 = 0;
inline constexpr int CO40 = 1;
inline constexpr int BW80 = 2;
inline constexpr int CO80 = 3;
inline constexpr int Mono = 7;

// The console services of the emulated PC (the CRT unit's part a program
// uses): key-pressed test, speaker, delay, text screen, ending the program.
class Console {
public:
    explicit Console(Machine& machine);

    bool KeyPressed();
    void Sound(unsigned hz);
    void NoSound();
    void Delay(unsigned ms);
    // Milliseconds since the machine booted, by the host's clock: real time
    // in a window, the script's time headless.
    std::uint64_t Now();
    // Asks the host to come back from an idle poll by `atMs` (0: no need).
    void WakeBy(std::uint64_t atMs);
    void ClrScr();
    void TextMode(int mode);
    [[nodiscard]] int LastMode() const;
    [[nodiscard]] int CurrentMode() const;
    void WriteLine(std::string_view text);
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
bool KeyPressed();
void Sound(unsigned hz);
void NoSound();
void Delay(unsigned ms);
std::uint64_t Now();
void WakeBy(std::uint64_t atMs);
void ClrScr();
void TextMode(int mode);
int LastMode();
void WriteLine(std::string_view text);
void WriteErrorLine(std::string_view text);

// Ends the program with `code` once standard output is flushed. It ends the
// program under test, not the process running a test.
[[noreturn]] void Halt(int code);

}  // namespace pc

}  // namespace kirra
