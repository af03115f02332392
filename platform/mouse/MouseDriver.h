#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "platform/DirtyRect.h"
#include "platform/Registers.h"

namespace kirra {

namespace pc {

class Machine;

// A mouse button.
enum class MouseButton { left, right };

// The INT 33h mouse driver: functions 0, 1, 2, 3, 4, 7, 8, 9 and 0Ch with their
// registers, a show counter, a range, a graphics cursor drawn over the screen
// from its screen and cursor masks, and an event handler called with the
// condition bits. Hosts report the real pointer through the entry points;
// the driver changes its state there and nowhere else.
//
// It is a wheel mouse as the DOS wheel drivers made one: function 11h
// answers AX = 574Dh with CX bit 0 set (a wheel is there); function 3 gives
// in BH the notches turned since the last call, as a signed byte, positive
// towards the user, and clears the count; a handler whose call mask has bit
// 7 is called on a turn with that bit in AX and its own count in BH.
class MouseDriver {
public:
    // The driver of machine, installed when its host has a mouse.
    explicit MouseDriver(Machine& machine);
    // Ends the driver.
    ~MouseDriver();

    // Software interrupt 33h with the function number in AX.
    void Interrupt(Registers& regs);

    // Whether the machine has a mouse, so that the INT 33h vector is set.
    [[nodiscard]] bool Installed() const;

    // Host entry point: the pointer moved. Positions are the driver's virtual
    // coordinates (screen pixels in graphics mode) and are clamped into the range.
    void PointerMoved(int x, int y);
    // The host saw button go down or up.
    void ButtonChanged(MouseButton button, bool down);
    // The host saw the wheel turn `notches`: positive towards the user
    // (scrolling down), negative away from the user.
    void WheelTurned(int notches);

    // The pointer's column, read by hosts and the state dump.
    [[nodiscard]] int X() const;
    // The pointer's row.
    [[nodiscard]] int Y() const;
    // The cursor is shown.
    [[nodiscard]] bool Shown() const;
    // button is held down.
    [[nodiscard]] bool ButtonDown(MouseButton button) const;

    // Draws the cursor, if shown, over a composed screen of colour indices
    // (screenWidth * screenHeight); the framebuffer itself is never touched.
    void DrawCursor(std::span<std::uint8_t> screen) const;

    // The screen rectangle the cursor covers now (empty when hidden).
    [[nodiscard]] DirtyRect CursorRect() const;

    // Function 0: back to the state after a reset, handler removed.
    void Reset();

    // The virtual screen of the current video mode: 640 x 480 pixels in
    // graphics mode, 640 x 200 (8 per character cell) in text mode. Hosts
    // scale the real pointer into it.
    [[nodiscard]] int VirtualWidth() const;
    // The height of the virtual screen.
    [[nodiscard]] int VirtualHeight() const;

    // The graphics cursor as function 9 last set it: 16 words of screen mask
    // followed by 16 words of cursor mask, and its hot spot.
    [[nodiscard]] const std::array<std::uint16_t, 32>& CursorMasks() const { return masks_; }
    // The hot spot's column in the cursor.
    [[nodiscard]] int HotSpotX() const { return hotX_; }
    // The hot spot's row in the cursor.
    [[nodiscard]] int HotSpotY() const { return hotY_; }

private:
    struct Range {
        int min;
        int max;
    };

    // A change of the video mode since the driver last looked brings the
    // range back to the whole virtual screen of the new mode.
    void FollowVideoMode();
    [[nodiscard]] bool GraphicsMode() const;
    [[nodiscard]] int Granularity() const;
    [[nodiscard]] int Place(int value, const Range& range) const;
    void MoveTo(int x, int y);
    void SetRange(Range& range, int a, int b);
    void SetShape(int hotX, int hotY, const void* shape);
    void Notify(std::uint16_t condition);
    // The count as a signed byte, the most that BH can carry.
    [[nodiscard]] static std::uint16_t WheelByte(int count);

    // Runs `change` and marks the cursor's rectangles before and after it as
    // changed, so that a host presents whatever the change did to the cursor.
    template <typename Change>
    void ChangingCursor(Change change);

    Machine& machine_;
    bool installed_;
    bool graphicsMode_ = false;
    // Shown exactly when 0; show calls stop there, hide calls go on down.
    int hideCounter_ = -1;
    int x_ = 0;
    int y_ = 0;
    Range rangeX_{0, 0};
    Range rangeY_{0, 0};
    std::array<std::uint16_t, 32> masks_{};
    int hotX_ = 0;
    int hotY_ = 0;
    std::uint16_t buttons_ = 0;
    std::uint16_t handlerMask_ = 0;
    // Notches since function 3 last read them, and since the handler was
    // last called.
    int wheelCount_ = 0;
    int handlerWheel_ = 0;
    FarProc handler_ = nullptr;
};

}  // namespace pc

}  // namespace kirra
