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
extern bool mousePresent;
extern bool graphicsMouse;
extern std::uint16_t mouseCondition;
extern std::uint16_t mouseX;
extern std::uint16_t mouseY;

// Events.
bool PollEvent(Event& ev);
void ClearEvent(Event& ev);
std::uint16_t ReadKeystroke(std::uint8_t& charCode, bool& modified);
std::uint16_t ReadShiftFlags();
std::uint16_t ReadMouse(std::uint16_t& x, std::uint16_t& y);
bool IsPrintableKey(std::uint16_t keyCode);

// The mouse driver's event handler: stores the latest condition and position.
void MouseHandler(const pc::Registers& regs);

// The mouse.
void InitMouse();
void InitGraphicsMouse(const CursorShape& shape, std::int16_t hotX, std::int16_t hotY);
void ResetMouse();
void InstallMouseHandler();
void ShowMouse();
void HideMouse();
void SetMousePos(std::int16_t x, std::int16_t y);
void SetMouseRange(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2);
void SetMouseCursor(const CursorShape& shape, std::int16_t hotX, std::int16_t hotY);

// The name the state dump gives the shape set last ("arrow", "move",
// "sizeNWSE", "sizeNESW", "sizeNS", "sizeWE" or "other").
std::string_view CurrentCursorName();

// Small services.
bool PointInRect(const Point& p, const Rect& r);
void Beep();
void Pause(std::uint16_t ms);

// How the program ends. The normal end and the messages of the system leave
// with code 0; a start-up failure passes its own code, and its line then goes
// to standard error.
[[noreturn]] void FatalExit(std::string_view message, int exitCode = 0);

// The same end as FatalExit, writing no line: a program that says nothing as
// it ends.
[[noreturn]] void EndWithoutLine(int exitCode = 0);

}  // namespace kirra
