#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "platform/DirtyRect.h"
#include "platform/OfferedKey.h"

namespace kirra {

namespace pc {

class Machine;

// The one boundary between the emulated PC and a real computer. A host shows
// the screen, feeds input into the emulated devices through their entry
// points (MouseDriver::PointerMoved/ButtonChanged/WheelTurned,
// BiosKeyboard::KeyStruck), keeps time, makes the tone and holds the real
// computer's clipboard. No host type appears here.
class Host {
public:
    virtual ~Host() = default;

    // Called once, by the Machine's constructor, before anything else.
    virtual void Attach(Machine& machine) = 0;

    // Asked by InitGraph's autodetection: is there a VGA display? False makes
    // InitGraph fail with "graphics hardware not detected".
    virtual bool HasDisplay() = 0;

    // Asked once, when the Machine boots: false leaves the INT 33h vector null.
    virtual bool HasMouse() = 0;

    // The program polled for input (the console's KeyPressed, which every
    // event poll calls). The host hands waiting input to the devices, at most
    // one button change per call, and shows a changed screen. It returns
    // promptly; it may sleep when the program polls with nothing to do. It may
    // end the program (a closed window, a finished script) through Halt.
    virtual void Poll() = 0;

    // The program reads a keystroke while the BIOS buffer is empty. The host
    // returns once a key has been delivered, or ends the program.
    virtual void WaitForKey() = 0;

    // `ms` milliseconds pass: real time in a window, virtual time headless.
    // A host shows a changed screen first.
    virtual void Delay(unsigned ms) = 0;

    // Milliseconds since the machine booted, by the host's clock.
    virtual std::uint64_t Now() = 0;

    // The fixed moment a host whose time is its own (the headless one)
    // boots at unless told another: midnight of the day DOS's calendar
    // starts, 1980-01-01T00:00:00, as a PC whose clock was never set booted.
    static constexpr std::int64_t fixedBootMoment = 315'532'800'000;

    // The date and time of day when the machine booted, in milliseconds
    // since 1970-01-01 00:00:00 of the PC's calendar, which has no time
    // zone (CalendarTime): a window's host gives the computer's local time,
    // so that the PC's clock shows it; by default fixedBootMoment.
    virtual std::int64_t BootMoment() { return fixedBootMoment; }

    // The program has something to do at `atMs` on Now()'s clock (a timer),
    // or nothing timed when `atMs` is 0. A host that sleeps while the program
    // polls with nothing to do wakes by then; a moment already past asks for
    // no wake-up, so a program busy elsewhere does not make the host spin.
    // Until the next call the hint stands. A host whose clock moves only when
    // it says so (virtual time) has nothing to wake for and may ignore it.
    virtual void WakeBy(std::uint64_t atMs) = 0;

    // Start a square-wave tone of `hz`, or stop it when `hz` is 0.
    virtual void Tone(unsigned hz) = 0;

    // The real computer's clipboard as UTF-8 text, empty when it holds no
    // text. A host without one keeps what the program put there last.
    virtual std::string ClipboardText() { return clipboard_; }

    // Puts UTF-8 text on the real computer's clipboard.
    virtual void SetClipboardText(std::string_view text) { clipboard_.assign(text); }

    // The program wrote the whole of the file at `path` on the PC's disk
    // (WriteTextFile). A host whose files are out of the user's reach (a
    // page's, in the browser's memory) offers it to them; others have
    // nothing to do.
    virtual void FileWritten(std::string_view /*path*/) {}

    // The program has ended with `code` (Halt, or a finished script). The host
    // writes what it owes (screenshot, dump) and lets go of its window. Called
    // once, by Machine::Run, before it returns.
    virtual void Ended(int code) = 0;

    // The keys the program wants at hand (its end chords, say), replacing
    // any offered before. A host with the whole keyboard has nothing to add
    // and ignores them.
    virtual void OfferKeys(std::span<const OfferedKey> /*keys*/) {}

    // Where the program now takes text (the edit field with the focus, in
    // screen pixels), or an empty box when it takes none, so that a host
    // whose keyboard comes up on demand (a phone's) brings it up for a tap
    // there and lets it go for a tap elsewhere. Said only when it changes.
    virtual void TextEntry(const DirtyRect& /*field*/) {}

private:
    std::string clipboard_;
};

}  // namespace pc

}  // namespace kirra
