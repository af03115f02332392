#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "hosts/HeldModifiers.h"
#include "hosts/headless/Script.h"
#include "hosts/InputQueue.h"
#include "hosts/InputRecorder.h"
#include "hosts/PixelConverter.h"
#include "hosts/ScreenChanges.h"
#include "hosts/ScriptPlayer.h"
#include "hosts/web/CursorPicture.h"
#include "platform/Host.h"
#include "platform/Palette.h"

namespace kirra {

namespace hosts {

// The emulated PC in a browser page: the screen in a canvas through the VGA
// palette, the page's mouse and keyboard events into the driver and the
// BIOS, the speaker through Web Audio, time by the browser's clock. The
// page's own part (hosts/web/kirra-page.js) keeps the events until the
// program polls.
//
// The program's loops block, so every wait yields to the browser (the build
// uses Asyncify): a poll with nothing to do waits until an event arrives or
// a short while passes, and a Delay sleeps. Only a yield lets the browser
// show the canvas, so the screen is drawn just before each one, and only the
// part that changed.
//
// With a script the page's input is ignored and the steps are paced as in a
// window, each one visible; when the script is done the run ends. Without
// one, what the user does is recorded as a script (/session.txt in the
// page's memory), which the page offers as a file.
//
// The mouse cursor is left to the browser, as its own pointer, while the
// browser shows it exactly where and as the driver would draw it: the canvas
// then stays unchanged while the hand moves, and the pointer never lags
// behind it. Otherwise (a script, a pointer the program placed or confined,
// a finger, a shape that inverts the screen) the cursor is drawn into the
// canvas; the page knows where its pointer is and decides.
class WebHost : public pc::Host {
public:
    explicit WebHost(std::optional<Script> script);

    // Ends the whole program in the page; the machine's exit path.
    [[noreturn]] static void LeaveProgram(int code);

    void Attach(pc::Machine& machine) override;
    bool HasDisplay() override { return true; }
    bool HasMouse() override { return true; }
    void Poll() override;
    void WaitForKey() override;
    void Delay(unsigned ms) override;
    std::uint64_t Now() override;
    // The computer's local time when the machine booted.
    std::int64_t BootMoment() override { return bootMoment_; }
    void WakeBy(std::uint64_t atMs) override { wakeAt_ = atMs; }
    void Tone(unsigned hz) override;
    // The browser's clipboard: what the last paste brought, and what the
    // program copies, handed to the browser where it allows it.
    std::string ClipboardText() override;
    void SetClipboardText(std::string_view text) override;
    // A page's files live in the browser's memory: each one saved is also
    // downloaded, so the user keeps it.
    void FileWritten(std::string_view path) override;
    void Ended(int code) override;
    void OfferKeys(std::span<const pc::OfferedKey> keys) override;
    void TextEntry(const pc::DirtyRect& field) override;

private:
    // Moves what the page collected into the queue, in the page's terms
    // turned into the devices'.
    void TakePageInput();
    void QueueKey(bool down, unsigned modifierBits, const char* code, const char* key);
    // A character the user's layout typed (or a phone's keyboard, with no
    // `code`), as the PC gets it; one the PC cannot show is refused.
    void QueueCharacter(int character, unsigned modifierBits, const char* code);
    // A key of the program's own row, by its BIOS table name.
    void QueueNamedKey(unsigned modifierBits, const char* name);

    // One round of a poll or a key wait: returns whether input reached the
    // devices.
    bool DeliverInput(bool programBlocked);
    void FollowProgramPointer();

    // Draws what changed since the last time into the canvas; `always`
    // draws the whole screen.
    enum class Redraw { ifChanged, always };
    void Present(Redraw redraw = Redraw::ifChanged);
    // Whether the page shows the driver's cursor as the browser's pointer
    // now, having offered it whatever it can show.
    bool ShowSystemCursor();

    // Yields to the browser until the page has input or `ms` pass, never
    // beyond the moment the next script step is due.
    void WaitForInput(std::uint64_t ms);
    [[noreturn]] void EndRun();

    std::optional<ScriptPlayer> script_;
    // Where a played script starts the PC's clock.
    std::int64_t scriptMoment_ = fixedBootMoment;
    pc::Machine* machine_ = nullptr;
    double bootMs_ = 0;
    std::int64_t bootMoment_ = fixedBootMoment;

    ScreenChanges screen_;
    PixelConverter pixels_;                    // colour indices to the canvas's pixels
    std::vector<std::uint32_t> canvasPixels_;  // the box being presented, row after row
    bool drawn_ = false;  // the canvas shows a first whole frame
    std::array<pc::Rgb, 16> colours_ = pc::vgaPalette;  // what the canvas's colour numbers show
    pc::DirtyRect cursorInCanvas_;  // where the canvas shows the cursor drawn into it
    // The cursor shape the page was last given, if any.
    bool cursorGiven_ = false;
    std::array<std::uint16_t, 32> cursorMasks_{};
    int cursorHotX_ = 0;
    int cursorHotY_ = 0;
    std::optional<CursorPicture> cursorPicture_;  // none for a shape a browser cannot show
    bool ending_ = false;  // the program has ended: the page's pointer is its own again

    InputQueue queue_;
    InputRecorder recorder_;
    std::optional<std::pair<int, int>> lastPointer_;    // screen pixel last queued
    std::optional<std::pair<int, int>> driverPointer_;  // driver position after the last poll
    unsigned idlePolls_ = 0;
    std::uint64_t wakeAt_ = 0;  // the program's next timer, 0 for none
};

}  // namespace hosts

}  // namespace kirra
