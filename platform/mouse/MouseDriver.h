#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "platform/DirtyRect.h"
#include "platform/Registers.h"

namespace pc {

class Machine;

enum class MouseButton { left, right };

// The INT 33h mouse driver: functions 0, 1, 2, 4, 7, 8, 9 and 0Ch with their
// registers, a show counter, a range, a graphics cursor drawn over the screen
// from its screen and cursor masks, and an event handler called with the
// condition bits. Hosts report the real pointer through the two entry points;
// the driver changes its state there and nowhere else.
class MouseDriver {
public:
    explicit MouseDriver(Machine& machine);
    ~MouseDriver();

    // Software interrupt 33h with the function number in AX.
    void Interrupt(Registers& regs);

    // Whether the machine has a mouse, so that the INT 33h vector is set.
    [[nodiscard]] bool Installed() const;

    // Host entry points. Positions are the driver's virtual coordinates
    // (screen pixels in graphics mode) and are clamped into the range.
    void PointerMoved(int x, int y);
    void ButtonChanged(MouseButton button, bool down);

    // State read by hosts and the state dump.
    [[nodiscard]] int X() const;
    [[nodiscard]] int Y() const;
    [[nodiscard]] bool Shown() const;
    [[nodiscard]] bool ButtonDown(MouseButton button) const;

    // Draws the cursor, if shown, over a composed screen of colour indices
    // (screenWidth * screenHeight); the framebuffer itself is never touched.
    void DrawCursor(std::span<std::uint8_t> screen) const;

    // The screen rectangle the cursor covers now (empty when hidden).
    [[nodiscard]] DirtyRect CursorRect() const;

    // Function 0: back to the state after a reset, handler removed.
    void Reset();

private:
    Machine& machine_;
};

}  // namespace pc
