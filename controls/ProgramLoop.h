#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "input/Event.h"
#include "input/Rect.h"
#include "window/Window.h"

namespace kirra {

// What the controls ask of the program's main loop, which lives above them
// (the window manager implements it and registers itself while it lives).
// A control that runs a loop of its own, an alert waiting for its answer or
// a pulled-down menu, polls through it so that the program's time goes on
// and its own keys keep their meaning there; a form asks it which keys the
// program has taken.
class ProgramLoop {
public:
    virtual ~ProgramLoop() = default;

    // Delivers the ticks that fell due, as the main loop does between its
    // events: a control's loop calls it before each poll, and draws again
    // what it shows over the windows if a tick drew under it
    // (TicksDelivered), so the screen is whole when the poll shows it.
    virtual void DeliverDueTicks() = 0;
    // Whether `event` carries one of the chords that end the program.
    virtual bool IsEndChord(const Event& event) = 0;
    // Whether `event` carries the program's window-switching key, which the
    // main loop takes before any window sees it.
    virtual bool IsSwitchChord(const Event& event) = 0;
    // An end chord came in a control's loop: asks to end the program,
    // unless that question is open already; returns only when the program
    // runs on.
    virtual void EndByChord() = 0;
    // Puts `box` on top with window switching locked and hands it every
    // event until `done` says so: an end chord asks to end the program, a
    // press outside the box beeps, and closing it through its system menu
    // calls `closed`. The ticks go on. Then the box goes and what it covered
    // is drawn again. False, with nothing shown, when the stack cannot take
    // it.
    virtual bool RunModal(std::unique_ptr<Window> box, const std::function<bool()>& done,
                          const std::function<void()>& closed) = 0;
    // Draws the screen rectangle `r` again from the windows in the stack,
    // for a loop whose own drawing (a menu over a form) went over it.
    virtual void RepaintArea(const Rect& r) = 0;
    // The ticks delivered since the program started: a loop that draws
    // over windows learns from a change that they drew themselves anew.
    [[nodiscard]] virtual std::uint64_t TicksDelivered() const = 0;

    // The registered loop, or nullptr when no manager runs.
    static ProgramLoop* Current();
    // Registers `loop` (nullptr for none); the manager does it.
    static void Register(ProgramLoop* loop);
    // The due ticks of the registered loop (if there is one), then
    // PollEvent. The program's end chords are left in the event for the
    // control's loop to act on (IsEndChord), so that it can close what it
    // shows first.
    static bool Poll(Event& event);
};

}  // namespace kirra
