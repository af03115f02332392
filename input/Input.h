#pragma once

#include <cstdint>
#include <string_view>

#include "input/CursorShape.h"
#include "input/Event.h"
#include "input/Point.h"
#include "input/Rect.h"

namespace kirra {

namespace pc { struct Registers; }

// The input module's globals. Only MouseHandler and InitMouse write
// mouseCondition, mouseX and mouseY; the poll reads them without clearing.

extern bool mousePresent;             // the mouse driver answered its reset
extern bool wheelMouse;               // the driver reports a wheel (function 11h)
extern bool graphicsMouse;            // the pointer is a graphics cursor, positions in pixels
extern std::uint16_t mouseCondition;  // the condition bits of the driver's latest report
extern std::uint16_t mouseX;          // the pointer's column at the driver's latest report
extern std::uint16_t mouseY;          // the pointer's row at the driver's latest report

// Events.

// Fills ev with the mouse condition and position, the wheel's notches since
// the last poll and at most one waiting key; false when neither the mouse nor
// the keyboard had anything.
bool PollEvent(Event& ev);
// Resets ev to "nothing happened".
void ClearEvent(Event& ev);
// Waits for a key and returns its code (scan code plus the modifier offset), with its
// character and whether an offset was added.
std::uint16_t ReadKeystroke(std::uint8_t& charCode, bool& modified);
// The BIOS shift flags: bit 0 right Shift, 1 left Shift, 2 Ctrl, 3 Alt.
std::uint16_t ReadShiftFlags();
// The latest mouse condition as one of the mouse... values, with the pointer's position.
std::uint16_t ReadMouse(std::uint16_t& x, std::uint16_t& y);
// The wheel's notches since the last read (function 3's BH), 0 without a wheel.
std::int16_t ReadWheel();
// Whether keyCode types a character.
bool IsPrintableKey(std::uint16_t keyCode);

// The mouse driver's event handler: stores the latest condition and position.
void MouseHandler(const pc::Registers& regs);

// The mouse.

// Resets the driver and installs MouseHandler when a mouse is there; text positions.
void InitMouse();
// As InitMouse, then the graphics cursor shape with its hot spot; positions in pixels.
void InitGraphicsMouse(const CursorShape& shape, std::int16_t hotX, std::int16_t hotY);
// Resets the mouse driver; mousePresent says whether it answered.
void ResetMouse();
// Makes MouseHandler the driver's event handler for every condition.
void InstallMouseHandler();
// Shows the pointer (the driver counts shows against hides).
void ShowMouse();
// Hides the pointer; every drawing routine hides it first and shows it last.
void HideMouse();
// Moves the pointer to (x, y).
void SetMousePos(std::int16_t x, std::int16_t y);
// Keeps the pointer inside (x1, y1)-(x2, y2), bringing the place last reported into it.
void SetMouseRange(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2);
// Gives the pointer a new shape and hot spot.
void SetMouseCursor(const CursorShape& shape, std::int16_t hotX, std::int16_t hotY);

// The name the state dump gives the shape set last ("arrow", "move",
// "sizeNWSE", "sizeNESW", "sizeNS", "sizeWE" or "other").
std::string_view CurrentCursorName();

// Small services.

// Whether p lies in r, edges included.
bool PointInRect(const Point& p, const Rect& r);
// A short tone of the PC speaker.
void Beep();
// Waits ms milliseconds of the machine's time.
void Pause(std::uint16_t ms);

// How the program ends. The normal end and the messages of the system leave
// with code 0; a start-up failure passes its own code, and its line then goes
// to standard error.
[[noreturn]] void FatalExit(std::string_view message, int exitCode = 0);

// The same end as FatalExit, writing no line: a program that says nothing as
// it ends.
[[noreturn]] void EndWithoutLine(int exitCode = 0);

}  // namespace kirra
