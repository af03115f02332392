#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string_view>

#include "input/Keys.h"
#include "input/OneBasedArray.h"
#include "input/Point.h"
#include "input/Rect.h"
#include "input/ShortString.h"
#include "controls/ProgramLoop.h"
#include "manager/RowKey.h"
#include "manager/TickTable.h"
#include "window/Window.h"

namespace kirra {

class Dialog;
class StateDump;

// The one object that owns the screen: it starts graphics, keeps every
// top-level window in a stack ordered bottom to top (the last one is the
// focused window), runs the only main loop and repaints what a window left.
// It is also the loop the controls poll through in loops of their own
// (ProgramLoop), registered while it lives.
class WindowManager : public ProgramLoop {
public:
    // The most top-level windows the stack holds, the desktop included.
    static constexpr std::size_t windowCapacity = 300;
    // Below this many free bytes of heap a window is not taken on.
    static constexpr std::size_t minimumFreeHeap = 100;

    // Whether the stack starts with the "KIRRA-Manager" desktop window.
    enum class DesktopChoice : std::uint8_t { withDesktop, withoutDesktop };

    // Starts graphics by autodetection, sets up the mouse and inserts the
    // desktop. A failure to start graphics ends the program.
    WindowManager();
    // The same, with the desktop left out of the stack when `choice` says
    // so: a program of its own need not show the toolkit's window.
    explicit WindowManager(DesktopChoice choice);
    // Releases every window still in the stack.
    ~WindowManager() override;
    // There is one manager; it is never copied.
    WindowManager(const WindowManager&) = delete;
    // There is one manager; it is never copied.
    WindowManager& operator=(const WindowManager&) = delete;

    // The operation table, in its fixed order.

    // Takes ownership of `window`, clamps it into the screen and draws it on
    // top, and returns true. No window, a full stack or a short heap is
    // refused with a beep and false, and the refused window is released.
    virtual bool Insert(std::unique_ptr<Window> window);
    // Fills the screen rectangle r with color, the pointer hidden and the settings kept.
    virtual void FillRect(const Rect& r, std::uint16_t color);
    // Destroys the top window and drops it from the stack.
    virtual void RemoveTop();
    // Sets the graphics viewport to r, clipping on.
    virtual void SetClip(const Rect& r);
    // The top (focused) window, or nullptr with an empty stack.
    virtual Window* Top();
    // Moves the window at stack position `index` to the top, the others keeping their order.
    virtual void BringToTop(std::int16_t index);
    // The stack position of the topmost window under point (0 for none), brought to the top
    // and drawn active when switching is allowed; a beep when it is not.
    virtual std::int16_t SelectAt(const Point& point);
    // Clears the screen and draws every window from the bottom up.
    virtual void RedrawAll();
    // Clears the screen rectangle r and draws every window again, clipped to it, from the bottom up.
    virtual void Repaint(const Rect& r);
    // Called by the main loop on every pass; does nothing in the base manager.
    virtual void Idle();
    // The reaction to Ctrl+Esc: a beep.
    virtual void CtrlEscape();
    // Opens a modal message box showing text; switching windows stops until it is closed.
    virtual void MessageBox(std::string_view text);
    // The main loop: polls input, hands it to the top window, carries out its request and
    // repaints; it ends the program through Shutdown.
    [[noreturn]] virtual void Run();

    // Closes graphics and ends the program with `endLine` (no line when it
    // is empty), exit code 0.
    [[noreturn]] void Shutdown();

    // Whether `window` is still alive in the manager's care: in the stack, or
    // a child (at any depth) of a dialog in it. A plain link to a window may
    // be followed only while this holds; the user may close a window at any
    // moment, and the manager then destroys it.
    [[nodiscard]] bool Contains(const Window* window) const;

    // Ticks: `window` (in the stack or a dialog's child) gets Tick() every
    // `periodMs` milliseconds of the host's clock from now on, between
    // events, whether it is on top or not; a second call changes the
    // period. A late tick fires once. False, with a beep, for a period of 0,
    // a window the manager does not hold, or more than tickCapacity windows
    // ticking. A window's ticks end with it.
    bool StartTicks(Window& window, std::uint32_t periodMs);
    // No more ticks for `window`.
    void StopTicks(const Window& window);
    // Windows that may tick at once.
    static constexpr std::size_t tickCapacity = TickTable::capacity;

    // Repaints `r` (screen coordinates), the part of `window` that changed,
    // through the stack: the window and every window above it are drawn
    // again clipped to `r`, in their order, so only what is visible of the
    // window changes. For a window drawing its own state anew outside
    // DrawContents (on a tick, from a button of another window). Nothing for
    // a window the manager does not hold.
    void RepaintWindow(const Window& window, const Rect& r);

    // The chords that end the program (at most endChordCapacity); false,
    // with nothing changed, for more. At the start it is the one chord
    // {53, Modifier::any}: Alt+X, and Ctrl+N and Shift with the comma key,
    // which share its code, even while the user types. No chord at all
    // leaves the program to end itself (RequestEnd).
    bool SetEndChords(std::initializer_list<keys::Chord> chords);
    // Chords that may end the program.
    static constexpr std::size_t endChordCapacity = 8;

    // Ends the program as an end chord does: asks `onEndRequest`, and when
    // it allows (or there is none), Shutdown. Returns only when refused.
    // While the question is open, the end chords do nothing (the question
    // is the one to answer), and a call from the program's own answer ends
    // the program without asking again.
    void RequestEnd();

    // The chords of the window-switching key (at most switchChordCapacity);
    // false, with nothing changed, for more. At the start it is {17,
    // Modifier::any}: Shift+Tab, and the keys that share its code. A
    // program that takes Shift+Tab for itself gives its forms the focus
    // backwards on it; no chord at all switches by the system menu alone.
    bool SetSwitchChords(std::initializer_list<keys::Chord> chords);
    // Chords that may switch windows.
    static constexpr std::size_t switchChordCapacity = 8;
    // The chords of the CtrlEscape hook (at most ctrlEscapeChordCapacity);
    // false, with nothing changed, for more. At the start it is {5,
    // Modifier::any}: Ctrl+Esc, and Shift with the 2 key, which shares its
    // code; {5, Modifier::ctrl} is Ctrl+Esc alone, and "@" is typed.
    bool SetCtrlEscapeChords(std::initializer_list<keys::Chord> chords);
    // Chords that may reach the CtrlEscape hook.
    static constexpr std::size_t ctrlEscapeChordCapacity = 8;

    // The controls' loops (ProgramLoop).
    // The ticks due now.
    void DeliverDueTicks() override;
    // One of the end chords.
    bool IsEndChord(const Event& event) override;
    // One of the switching chords.
    bool IsSwitchChord(const Event& event) override;
    // RequestEnd, unless it is being asked already.
    void EndByChord() override;
    // The modal loop of an alert, described in ProgramLoop.
    bool RunModal(std::unique_ptr<Window> box, const std::function<bool()>& done,
                  const std::function<void()>& closed) override;
    // Repaint of `r`, cut to the screen.
    void RepaintArea(const Rect& r) override;
    // Ticks delivered so far.
    [[nodiscard]] std::uint64_t TicksDelivered() const override;

    // The program's own keys for a host's row of keys (a page on a phone),
    // offered before the end chords, which the row always has; false, with
    // nothing changed, for more than rowKeyCapacity.
    bool SetRowKeys(std::initializer_list<RowKey> keys);
    // Keys a program may name for the row.
    static constexpr std::size_t rowKeyCapacity = 8;
    // The program's own keys for the row, entries 1 to rowKeyCount.
    OneBasedArray<RowKey, rowKeyCapacity> rowKeys{};
    // How many keys the program named.
    std::uint16_t rowKeyCount = 0;

    // The line written at the end; empty writes none.
    ShortString endLine{" Thanks for using Kirra"};
    // Asked before an end chord or RequestEnd ends the program; returning
    // false keeps it running (the program may show why, such as unsaved
    // data). Empty allows every end.
    std::function<bool()> onEndRequest;
    // The chords in use, entries 1 to endChordCount.
    OneBasedArray<keys::Chord, endChordCapacity> endChords{};
    // How many chords end the program.
    std::uint16_t endChordCount = 0;
    // The switching chords in use, entries 1 to switchChordCount.
    OneBasedArray<keys::Chord, switchChordCapacity> switchChords{};
    // How many chords switch windows.
    std::uint16_t switchChordCount = 0;
    // The CtrlEscape chords in use, entries 1 to ctrlEscapeChordCount.
    OneBasedArray<keys::Chord, ctrlEscapeChordCapacity> ctrlEscapeChords{};
    // How many chords reach CtrlEscape.
    std::uint16_t ctrlEscapeChordCount = 0;
    // The switching key (and "Switch" in the system menu) passes over the
    // desktop window when false; it stays in the stack and a press still
    // raises it.
    bool desktopSwitches = true;

    // Starts graphics: selector 0 autodetects, 1 uses `driver` and `mode`,
    // anything else starts nothing. Returns the library's result code.
    static std::int16_t StartGraphics(std::int16_t selector, int driver, int mode);

    Rect screenRect{};  // the whole screen
    Rect repaintRect{};  // the rectangle the main loop repaints next
    Dialog* messageWindow = nullptr;  // the open message box, or nullptr
    Window* desktop = nullptr;  // the desktop, the first window, while it lives
    OneBasedArray<std::unique_ptr<Window>, windowCapacity> windows{};  // the stack from the bottom; the last is on top
    // Scratch space of BringToTop; holds nothing between calls.
    OneBasedArray<std::unique_ptr<Window>, windowCapacity> reorderBuffer{};
    std::uint16_t windowCount = 0;  // windows in the stack, counted from 1

private:
    [[nodiscard]] bool CanTake(const Window* window) const;
    // The switching key's procedure; `switchIndex` is the main loop's cursor.
    void SwitchWindows(std::int16_t& switchIndex);
    void CarryOutRequest(std::int16_t& switchIndex);
    // The main loop's part for the program's own services: end chords
    // (a refused end clears the key) and due ticks, with the host told when
    // the next one is due.
    void TakeEndChord(Event& event);
    void DeliverTicks();
    // Whether `event` carries one of the CtrlEscape chords.
    [[nodiscard]] bool IsCtrlEscapeChord(const Event& event) const;

    // Tells the host the row's keys when they changed, and where the edit
    // field with the focus is when that changed.
    void OfferHostKeys();
    void TellTextEntry();
    // The stack position of `window`, or of the window in the stack that
    // holds it as a dialog's child; 0 when there is none.
    [[nodiscard]] std::uint16_t StackIndexOf(const Window* window) const;
    // Drops the ticks of windows the manager no longer holds.
    void ForgetGoneTicks();

    TickTable ticks_;
    std::uint64_t wakeHint_ = 0;
    std::uint64_t ticksDelivered_ = 0;
    // True while onEndRequest is being asked.
    bool askingToEnd_ = false;

    bool keysOffered_ = false;
    Rect textField_{};

    std::shared_ptr<StateDump> stateDump_;
};

}  // namespace kirra
