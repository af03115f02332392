#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <SDL_events.h>
#include <SDL_video.h>

#include "hosts/LaunchOptions.h"
#include "hosts/headless/FinalFiles.h"
#include "hosts/headless/Script.h"
#include "hosts/InputQueue.h"
#include "hosts/InputRecorder.h"
#include "hosts/sdl/Letterbox.h"
#include "hosts/sdl/ScreenPresenter.h"
#include "hosts/ScriptPlayer.h"
#include "hosts/sdl/SquareWave.h"
#include "platform/Host.h"

namespace kirra {

namespace hosts {

// The emulated PC in a real window: the screen integer-scaled and crisp,
// the real keyboard into the BIOS, the real mouse into the driver, the
// speaker through SDL audio. When the program polls with nothing to do the
// host sleeps until the user does something, so an idle program costs no
// CPU.
class SdlHost : public pc::Host {
public:
    // `script`, when given, is played instead of the user's input; it has
    // checked its lines already (CheckAll).
    SdlHost(const LaunchOptions& options, std::string title, std::unique_ptr<ScriptReader> script);
    ~SdlHost() override;
    SdlHost(const SdlHost&) = delete;
    SdlHost& operator=(const SdlHost&) = delete;

    // Starts the recording asked for; the reason when its file cannot be
    // written, else an empty string.
    std::string StartRecording();

    // Files owed by the run (final screenshot and dump, the script's own)
    // that could not be written.
    [[nodiscard]] unsigned WriteFailures() const
    {
        return writeFailures_ + (script_ ? script_->Failures() : 0U);
    }

    void Attach(pc::Machine& machine) override;
    bool HasDisplay() override;
    bool HasMouse() override;
    void Poll() override;
    void WaitForKey() override;
    void Delay(unsigned ms) override;
    std::uint64_t Now() override;
    // The computer's local time when the machine booted.
    std::int64_t BootMoment() override { return bootMoment_; }
    void WakeBy(std::uint64_t atMs) override { wakeAt_ = atMs; }
    void Tone(unsigned hz) override;
    // The desktop's clipboard, through SDL.
    std::string ClipboardText() override;
    void SetClipboardText(std::string_view text) override;
    void Ended(int code) override;

private:
    bool StartVideo();
    static bool ShowsAnything();
    bool OpenWindow();
    int InitialScale() const;
    void CloseWindow();

    // Events from the window system: input is queued for the program's
    // next poll, window changes are handled at once.
    void Pump();
    void Handle(const SDL_Event& event);
    void HandleKey(const SDL_KeyboardEvent& key);
    void HandlePointer(int windowX, int windowY);

    // One round of a poll or a key wait: returns whether input reached the
    // devices.
    bool DeliverInput(bool programBlocked);
    void FollowProgramPointer();
    void NoteDeliveredPointer();

    // Shows what changed on the screen if a display refresh has passed
    // since the last frame; returns whether a frame was shown.
    bool PresentIfDue();
    [[nodiscard]] bool FrameWaiting() const { return !pendingChange_.Empty() || presenter_.Invalid(); }
    void ToggleFullScreen();
    void Relayout();

    // Sleeps until an event arrives or `ms` pass, whichever is first, never
    // beyond the moment the next frame or script step is due.
    void WaitForEvents(std::uint64_t ms);
    [[noreturn]] void EndRun();
    void EndIfClosed();

    std::uint64_t Ticks() const;

    LaunchOptions options_;
    std::string title_;
    std::optional<ScriptPlayer> script_;
    pc::Machine* machine_ = nullptr;
    std::chrono::steady_clock::time_point boot_ = std::chrono::steady_clock::now();
    std::int64_t bootMoment_ = fixedBootMoment;
    // When the program last had the machine back from a poll, a key wait or a
    // delay, on Ticks()'s clock.
    std::uint64_t backToProgramAt_ = 0;

    bool videoTried_ = false;
    bool videoReady_ = false;
    bool windowFailed_ = false;
    bool told_ = false;  // why there is no window has been said
    SDL_Window* window_ = nullptr;
    ScreenPresenter presenter_;
    Letterbox windowBox_;  // in window coordinates, for the pointer
    bool fullScreen_ = false;
    int windowedWidth_ = 0;   // the window's size before it went full screen
    int windowedHeight_ = 0;
    int windowedX_ = 0;       // and its place
    int windowedY_ = 0;

    pc::DirtyRect pendingChange_;  // reported by the machine, not yet shown
    std::uint64_t lastFrameAt_ = 0;
    std::uint64_t frameIntervalMs_ = 16;

    InputQueue queue_;
    InputRecorder recorder_;
    SquareWave speaker_;
    std::optional<std::pair<int, int>> lastPointer_;   // screen pixel last queued
    std::optional<std::pair<int, int>> driverPointer_; // driver position after the last poll
    bool closeRequested_ = false;
    unsigned idlePolls_ = 0;
    std::uint64_t wakeAt_ = 0;  // the program's next timer, 0 for none

    // Taken when the host ends the run (window closed, script done).
    FinalFiles finalFiles_;
    unsigned writeFailures_ = 0;
};

}  // namespace hosts

}  // namespace kirra
