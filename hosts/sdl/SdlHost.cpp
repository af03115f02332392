#include "hosts/sdl/SdlHost.h"

#include <algorithm>
#include <array>
#include <string>
#include <string_view>
#include <utility>
#include <thread>

#include <SDL.h>

#include "hosts/ComputerClock.h"
#include "hosts/headless/HostMessage.h"
#include "hosts/sdl/BareX.h"
#include "hosts/sdl/QuietStandardError.h"
#include "hosts/sdl/SdlKeyMap.h"
#include "platform/Machine.h"
#include "platform/Palette.h"
#include "platform/console/Console.h"
#include "platform/keyboard/BiosKeyboard.h"
#include "platform/mouse/MouseDriver.h"

namespace kirra {

namespace hosts {

namespace {

// A program that polls with nothing to do is given a few quick polls (it may
// be finishing what the last input started) before the host sleeps.
constexpr unsigned pollsBeforeSleep = 3;
// Short enough that a program counting time between polls still sees it
// pass, long enough that an idle program wakes rarely.
constexpr std::uint64_t idleSleepMs = 50;
// Room left for the window's title bar and the desktop's panels when the
// scale is chosen to fit the display.
constexpr int decorationAllowance = 64;

// SDL's video drivers that draw into memory and show nothing.
constexpr std::array<std::string_view, 3> invisibleVideoDrivers{"offscreen", "dummy", "evdev"};

}  // namespace

SdlHost::SdlHost(const LaunchOptions& options, std::string title, std::unique_ptr<ScriptReader> script)
    : options_(options),
      title_(std::move(title))
{
    finalFiles_.SetScreenshot(options_.screenshotPath);
    finalFiles_.SetDump(options_.dumpPath);
    if (script) script_.emplace(std::move(script));
}

SdlHost::~SdlHost()
{
    speaker_.Close();
    CloseWindow();
    if (videoReady_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

std::string SdlHost::StartRecording()
{
    if (options_.recordPath.empty()) return {};
    return recorder_.Open(options_.recordPath);
}

void SdlHost::Attach(pc::Machine& machine)
{
    // A machine booted again on the same host (a classic program's second
    // initgraph) goes on with the clock the script's pace is measured by.
    if (machine_ == nullptr) {
        boot_ = std::chrono::steady_clock::now();
        bootMoment_ = ComputerClock::LocalMoment();
        recorder_.RecordClock(bootMoment_);
    }
    machine_ = &machine;
}

bool SdlHost::HasDisplay()
{
    const bool video = StartVideo();
    if (video && OpenWindow()) return true;
    // The program goes on to its own start-up error (the library's "not
    // detected"), which says nothing of why or what to do: that is said
    // first, once, under the program's name.
    if (!told_) {
        told_ = true;
        HostMessage::Line(video ? "cannot open a window: " + std::string(SDL_GetError())
                                : "no display to open a window on; use --headless to run without one");
    }
    return false;
}

bool SdlHost::HasMouse()
{
    // The pointer comes with the window system: no video, no mouse.
    return StartVideo();
}

std::uint64_t SdlHost::Now()
{
    return Ticks();
}

std::uint64_t SdlHost::Ticks() const
{
    const auto elapsed = std::chrono::steady_clock::now() - boot_;
    return static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count());
}

void SdlHost::Tone(unsigned hz)
{
    speaker_.Tone(hz);
}

bool SdlHost::StartVideo()
{
    if (videoTried_) return videoReady_;
    videoTried_ = true;
    // Pixels stay square and sharp at every scale.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
    // The click that brings the window forward also reaches the program.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    {
        // Drivers that cannot reach a display say so on the terminal while
        // SDL tries them in turn; the one line that matters comes from the
        // program's own start-up.
        const QuietStandardError quiet;
        BareX::ForgiveLateMessages();
        videoReady_ = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    }
    if (videoReady_ && !ShowsAnything()) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        videoReady_ = false;
    }
    return videoReady_;
}

bool SdlHost::ShowsAnything()
{
    // With no display to reach, SDL falls back on drivers that draw into
    // memory only; a window there would be a program nobody can see or end.
    // A driver the user names is what the user wants, seen or not.
    if (SDL_GetHint(SDL_HINT_VIDEODRIVER) != nullptr) return true;
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver == nullptr) return false;
    const std::string_view name(driver);
    return std::none_of(invisibleVideoDrivers.begin(), invisibleVideoDrivers.end(),
                        [name](std::string_view invisible) { return name == invisible; });
}

int SdlHost::InitialScale() const
{
    if (options_.scale > 0) return options_.scale;
    SDL_Rect usable{};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) return 1;
    const int byWidth = usable.w / pc::screenWidth;
    const int byHeight = (usable.h - decorationAllowance) / pc::screenHeight;
    return std::max(1, std::min(byWidth, byHeight));
}

bool SdlHost::OpenWindow()
{
    if (window_ != nullptr) return true;
    // A window that could not be made once will not be made by trying at
    // every poll.
    if (!videoReady_ || windowFailed_) return false;
    windowFailed_ = true;
    const int scale = InitialScale();
    window_ = SDL_CreateWindow(title_.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               pc::screenWidth * scale, pc::screenHeight * scale,
                               SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE);
    if (window_ == nullptr) return false;
    if (!presenter_.Open(window_)) {
        CloseWindow();
        return false;
    }
    SDL_SetWindowMinimumSize(window_, pc::screenWidth, pc::screenHeight);
    // The driver draws its own cursor into the screen; a second one on top
    // would only lag behind it.
    SDL_ShowCursor(SDL_DISABLE);
    SDL_DisplayMode mode{};
    if (SDL_GetWindowDisplayMode(window_, &mode) == 0 && mode.refresh_rate > 0)
        frameIntervalMs_ = static_cast<std::uint64_t>((1000 + mode.refresh_rate - 1) / mode.refresh_rate);
    Relayout();
    windowFailed_ = false;
    return true;
}

void SdlHost::CloseWindow()
{
    presenter_.Close();
    if (window_ != nullptr) SDL_DestroyWindow(window_);
    window_ = nullptr;
}

void SdlHost::Relayout()
{
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(window_, &width, &height);
    windowBox_ = Letterbox::Fit(width, height);
}

void SdlHost::Poll()
{
    // A program that reads keys before it starts graphics still needs a
    // window to type into.
    if (StartVideo()) OpenWindow();
    Pump();
    EndIfClosed();
    const bool delivered = DeliverInput(false);
    const bool shown = PresentIfDue();
    if (delivered || shown || !queue_.Empty()) {
        idlePolls_ = 0;
        backToProgramAt_ = Ticks();
        return;
    }
    if (++idlePolls_ >= pollsBeforeSleep) WaitForEvents(idleSleepMs);
    backToProgramAt_ = Ticks();
}

void SdlHost::WaitForKey()
{
    if (StartVideo()) OpenWindow();
    while (true) {
        Pump();
        EndIfClosed();
        const bool delivered = DeliverInput(true);
        PresentIfDue();
        if (machine_->keyboard().KeyWaiting()) {
            backToProgramAt_ = Ticks();
            return;
        }
        if (!delivered) WaitForEvents(idleSleepMs);
    }
}

void SdlHost::Delay(unsigned ms)
{
    // Timed to well under a millisecond: a beep is a tone held for a delay,
    // and it is heard as long as the delay lasts.
    using Clock = std::chrono::steady_clock;
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(ms);
    PresentIfDue();
    while (true) {
        Pump();
        EndIfClosed();
        const Clock::duration left = deadline - Clock::now();
        if (left <= Clock::duration::zero()) break;
        // The event wait counts whole milliseconds and wakes late by about
        // one; the last two are slept to the point.
        const auto wholeMs = std::chrono::duration_cast<std::chrono::milliseconds>(left).count();
        if (wholeMs <= 2) {
            std::this_thread::sleep_for(left);
            continue;
        }
        WaitForEvents(static_cast<std::uint64_t>(wholeMs - 2));
        PresentIfDue();
    }
    backToProgramAt_ = Ticks();
}

void SdlHost::Pump()
{
    if (!videoReady_) return;
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) Handle(event);
}

std::string SdlHost::ClipboardText()
{
    if (!videoReady_ || SDL_HasClipboardText() != SDL_TRUE) return {};
    char* held = SDL_GetClipboardText();
    std::string text = held != nullptr ? held : "";
    SDL_free(held);
    return text;
}

void SdlHost::SetClipboardText(std::string_view text)
{
    if (!videoReady_) return;
    SDL_SetClipboardText(std::string(text).c_str());
}

void SdlHost::Handle(const SDL_Event& event)
{
    switch (event.type) {
    case SDL_QUIT:
        closeRequested_ = true;
        break;
    case SDL_WINDOWEVENT:
        switch (event.window.event) {
        case SDL_WINDOWEVENT_CLOSE:
            closeRequested_ = true;
            break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            Relayout();
            presenter_.Resized();
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            // Modifiers may have changed while another window had the keys.
            if (!script_) queue_.PushShiftFlags(SdlKeyMap::HeldOf(static_cast<std::uint16_t>(SDL_GetModState())));
            presenter_.Invalidate();
            break;
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_RESTORED:
            presenter_.Invalidate();
            break;
        default:
            break;
        }
        break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        HandleKey(event.key);
        break;
    case SDL_MOUSEMOTION:
        if (!script_) HandlePointer(event.motion.x, event.motion.y);
        break;
    case SDL_MOUSEWHEEL: {
        if (script_ || event.wheel.y == 0) break;
        // SDL counts away from the user as positive, the driver towards;
        // a flipped wheel (natural scrolling) is turned back.
        const int away = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -event.wheel.y : event.wheel.y;
        queue_.Push(WheelTurn{-away});
        break;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        if (script_) break;
        const std::uint8_t which = event.button.button;
        if (which != SDL_BUTTON_LEFT && which != SDL_BUTTON_RIGHT) break;
        HandlePointer(event.button.x, event.button.y);
        queue_.Push(ButtonChange{which == SDL_BUTTON_LEFT ? pc::MouseButton::left : pc::MouseButton::right,
                                 event.type == SDL_MOUSEBUTTONDOWN});
        break;
    }
    default:
        break;
    }
}

void SdlHost::HandleKey(const SDL_KeyboardEvent& key)
{
    const std::uint16_t mod = key.keysym.mod;
    const bool down = key.type == SDL_KEYDOWN;
    // Alt+Enter belongs to the window, not to the program.
    if (key.keysym.scancode == SDL_SCANCODE_RETURN && (mod & KMOD_ALT) != 0) {
        if (down && key.repeat == 0) ToggleFullScreen();
        return;
    }
    if (script_) return;
    const HeldModifiers held = SdlKeyMap::HeldOf(mod);
    queue_.PushShiftFlags(held);
    if (!down || SdlKeyMap::IsModifierKey(key.keysym.scancode)) return;
    // A held key repeats as the PC keyboard's typematic does: each repeat is
    // another keystroke.
    const std::string_view name = SdlKeyMap::NameOf(key.keysym);
    if (!name.empty()) queue_.PushKey(name, held);
}

void SdlHost::HandlePointer(int windowX, int windowY)
{
    const std::pair<int, int> at{windowBox_.ScreenX(windowX), windowBox_.ScreenY(windowY)};
    // Several window pixels make one screen pixel when scaled: only a move
    // to another screen pixel is a move.
    if (lastPointer_ == at) return;
    lastPointer_ = at;
    queue_.Push(PointerMove{at.first, at.second});
}

bool SdlHost::DeliverInput(bool programBlocked)
{
    if (machine_ == nullptr) return false;
    if (script_) {
        const ScriptPlayer::Result result =
            programBlocked ? script_->Unblocked(*machine_, Ticks()) : script_->Poll(*machine_, Ticks());
        if (result == ScriptPlayer::Result::finished) EndRun();
        return result == ScriptPlayer::Result::delivered;
    }
    FollowProgramPointer();
    const std::vector<PendingInput> delivered = queue_.Deliver(*machine_);
    recorder_.Record(delivered, Ticks());
    NoteDeliveredPointer();
    return !delivered.empty();
}

void SdlHost::FollowProgramPointer()
{
    pc::MouseDriver& mouse = machine_->mouse();
    if (!mouse.Installed() || window_ == nullptr) return;
    const std::pair<int, int> now{mouse.X(), mouse.Y()};
    if (!driverPointer_) {
        // The first poll: the driver learns where the real pointer is, if it
        // is over the window.
        driverPointer_ = now;
        if ((SDL_GetWindowFlags(window_) & SDL_WINDOW_MOUSE_FOCUS) != 0) {
            int x = 0;
            int y = 0;
            SDL_GetMouseState(&x, &y);
            HandlePointer(x, y);
        }
        return;
    }
    if (now == *driverPointer_) return;
    // The program has put the pointer somewhere (SetMousePos, a new range):
    // the real pointer follows, and movements made before it are void.
    driverPointer_ = now;
    lastPointer_ = now;
    queue_.DropMoves();
    if ((SDL_GetWindowFlags(window_) & SDL_WINDOW_INPUT_FOCUS) != 0)
        SDL_WarpMouseInWindow(window_, windowBox_.WindowX(now.first), windowBox_.WindowY(now.second));
}

void SdlHost::NoteDeliveredPointer()
{
    pc::MouseDriver& mouse = machine_->mouse();
    if (mouse.Installed() && driverPointer_) driverPointer_ = std::pair<int, int>{mouse.X(), mouse.Y()};
}

bool SdlHost::PresentIfDue()
{
    if (window_ == nullptr || machine_ == nullptr) return false;
    pendingChange_.Add(machine_->TakeDirty());
    if (!FrameWaiting()) return false;
    if (lastFrameAt_ != 0 && Ticks() < lastFrameAt_ + frameIntervalMs_) return false;
    const pc::DirtyRect change = pendingChange_;
    pendingChange_ = pc::DirtyRect{};
    // A program that redraws the same picture over and over has nothing new
    // to show, and must not keep the host from sleeping.
    if (!presenter_.Present(*machine_, change)) return false;
    lastFrameAt_ = std::max<std::uint64_t>(Ticks(), 1);
    return true;
}

void SdlHost::ToggleFullScreen()
{
    if (window_ == nullptr) return;
    fullScreen_ = !fullScreen_;
    if (fullScreen_) {
        SDL_GetWindowSize(window_, &windowedWidth_, &windowedHeight_);
        SDL_GetWindowPosition(window_, &windowedX_, &windowedY_);
        SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP);
        if (BareX::Is(window_)) BareX::FillDisplay(window_);
    } else {
        SDL_SetWindowFullscreen(window_, 0);
        // Not every window manager (nor the lack of one) gives the old size
        // and place back by itself.
        SDL_SetWindowSize(window_, windowedWidth_, windowedHeight_);
        SDL_SetWindowPosition(window_, windowedX_, windowedY_);
    }
    Relayout();
    presenter_.Resized();
}

void SdlHost::WaitForEvents(std::uint64_t ms)
{
    speaker_.Settle();
    const std::uint64_t now = Ticks();
    std::uint64_t until = now + ms;
    if (FrameWaiting() && window_ != nullptr)
        until = std::min(until, std::max(now, lastFrameAt_ + frameIntervalMs_));
    // A script waiting for the program's polls must not be held up; one
    // waiting for its moment sleeps until then.
    if (script_) until = std::min(until, std::max(now + 1, script_->NextStepAt()));
    // A timer of the program's is due before the sleep would end.
    if (wakeAt_ > now) until = std::min(until, wakeAt_);
    if (until <= now) return;
    const auto timeout = static_cast<int>(until - now);
    if (!videoReady_) {
        std::this_thread::sleep_for(std::chrono::milliseconds(timeout));
        return;
    }
    SDL_Event event;
    if (SDL_WaitEventTimeout(&event, timeout) != 0) Handle(event);
}

void SdlHost::EndIfClosed()
{
    if (closeRequested_) EndRun();
}

void SdlHost::EndRun()
{
    // The recording ends at the moment the final files show: the program's
    // state as it was when it last had the machine back, so a tick that
    // fell due since, and that it never saw, is not in the replay either.
    recorder_.WaitUntil(backToProgramAt_);
    finalFiles_.Capture(*machine_);
    pc::Halt(0);
}

void SdlHost::Ended(int /*code*/)
{
    // A program that ended by itself shows its last screen now (nothing is
    // written when the run's end already wrote its time).
    recorder_.WaitUntil(Ticks());
    writeFailures_ += finalFiles_.Write(*machine_);
    if (const std::string error = recorder_.Close(); !error.empty()) {
        HostMessage::Line("cannot write recording '" + options_.recordPath + "': " + error);
        ++writeFailures_;
    }
    speaker_.Close();
    CloseWindow();
}

}  // namespace hosts

}  // namespace kirra
