#include "input/Input.h"

#include <algorithm>

#include "input/ShortString.h"
#include "platform/Interrupts.h"
#include "platform/Registers.h"
#include "platform/console/Console.h"

namespace kirra {

bool mousePresent = false;
bool wheelMouse = false;
bool graphicsMouse = false;
std::uint16_t mouseCondition = 0;
std::uint16_t mouseX = 0;
std::uint16_t mouseY = 0;

namespace {

constexpr std::uint8_t mouseVector = 0x33;
constexpr std::uint8_t keyboardVector = 0x16;

// The driver reads the shape through ES:DX, so it gets a copy of its own
// that lives as long as the program and cannot change under it.
CursorShape driverShape{};

// Which of the six shapes was handed to the driver last, for the state dump.
std::string_view cursorName = "other";

std::string_view NameOf(const CursorShape& shape)
{
    if (shape == arrowCursor) return "arrow";
    if (shape == moveCursor) return "move";
    if (shape == sizeNWSECursor) return "sizeNWSE";
    if (shape == sizeNESWCursor) return "sizeNESW";
    if (shape == sizeNSCursor) return "sizeNS";
    if (shape == sizeWECursor) return "sizeWE";
    return "other";
}

void MouseCall(std::uint16_t function, std::uint16_t cx = 0, std::uint16_t dx = 0)
{
    pc::Registers regs;
    regs.ax = function;
    regs.cx = cx;
    regs.dx = dx;
    pc::Intr(mouseVector, regs);
}

// Function 9: the hot spot in BX and CX, the shape's copy in ES:DX.
void SetDriverShape(const CursorShape& copy, std::int16_t hotX, std::int16_t hotY)
{
    pc::Registers regs;
    regs.ax = 9;
    regs.bx = static_cast<std::uint16_t>(hotX);
    regs.cx = static_cast<std::uint16_t>(hotY);
    regs.farData = &copy;
    pc::Intr(mouseVector, regs);
}

}  // namespace

void ClearEvent(Event& ev)
{
    ev.command = 0;
    ev.keyCode = 0;
    ev.charCode = ' ';
    ev.printable = false;
    ev.modified = false;
    ev.mouseCode = 0;
    ev.where = Point{0, 0};
    ev.wheel = 0;
}

bool PollEvent(Event& ev)
{
    ClearEvent(ev);
    std::uint16_t x = 0;
    std::uint16_t y = 0;
    const std::uint16_t m = ReadMouse(x, y);
    ev.where = Point{static_cast<std::int16_t>(x), static_cast<std::int16_t>(y)};
    bool result = false;
    if (m != 0) {
        ev.mouseCode = m;
        result = true;
    }
    ev.wheel = ReadWheel();
    if (ev.wheel != 0) result = true;
    if (!pc::KeyPressed()) return result;
    ev.keyCode = ReadKeystroke(ev.charCode, ev.modified);
    ev.printable = IsPrintableKey(ev.keyCode);
    return true;
}

std::uint16_t ReadKeystroke(std::uint8_t& charCode, bool& modified)
{
    pc::Registers regs;
    regs.ax = 0x1000;
    pc::Intr(keyboardVector, regs);
    const auto scan = static_cast<std::uint16_t>(regs.ax >> 8);
    charCode = static_cast<std::uint8_t>(regs.ax & 0xFF);

    // Only one offset is added, Ctrl before Alt before either Shift key.
    const std::uint16_t flags = ReadShiftFlags();
    std::uint16_t offset = 0;
    if ((flags & 0x04) != 0) offset = 4;
    else if ((flags & 0x08) != 0) offset = 8;
    else if ((flags & 0x01) != 0) offset = 2;
    else if ((flags & 0x02) != 0) offset = 2;
    modified = offset != 0;
    return static_cast<std::uint16_t>(scan + offset);
}

std::uint16_t ReadShiftFlags()
{
    pc::Registers regs;
    regs.ax = 0x0200;
    pc::Intr(keyboardVector, regs);
    return static_cast<std::uint16_t>(regs.ax & 0xFF);
}

std::uint16_t ReadMouse(std::uint16_t& x, std::uint16_t& y)
{
    // Several condition bits from one driver call name no single condition.
    std::uint16_t code = 0;
    switch (mouseCondition) {
    case 2: code = mouseLeftPressed; break;
    case 4: code = mouseLeftReleased; break;
    case 8: code = mouseRightPressed; break;
    case 16: code = mouseRightReleased; break;
    case 1: code = mouseMoved; break;
    default: code = mouseNone; break;
    }
    x = mouseX;
    y = mouseY;
    return code;
}

std::int16_t ReadWheel()
{
    if (!mousePresent || !wheelMouse) return 0;
    pc::Registers regs;
    regs.ax = 3;
    pc::Intr(mouseVector, regs);
    return static_cast<std::int8_t>(regs.bx >> 8);
}

bool IsPrintableKey(std::uint16_t keyCode)
{
    const unsigned low = keyCode & 0xFFu;
    if ((low >= 2 && low <= 11) || (low >= 16 && low <= 50)) return true;
    switch (keyCode) {
    case 6: case 7: case 8: case 10: case 12: case 13: case 14: case 15:
    case 26: case 27: case 39: case 40: case 41: case 43:
    case 51: case 52: case 53: case 55: case 57:
        return true;
    default:
        return false;
    }
}

void MouseHandler(const pc::Registers& regs)
{
    mouseCondition = regs.ax;
    if (graphicsMouse) {
        mouseX = regs.cx;
        mouseY = regs.dx;
    } else {
        // In text modes the driver counts 8 positions per character cell.
        mouseX = static_cast<std::uint16_t>(regs.cx / 8);
        mouseY = static_cast<std::uint16_t>(regs.dx / 8);
    }
}

void ResetMouse()
{
    if (pc::GetIntVec(mouseVector).offset != 0) {
        pc::Registers regs;
        regs.ax = 0;
        pc::Intr(mouseVector, regs);
        mousePresent = regs.ax != 0;
    } else {
        mousePresent = false;
    }
    wheelMouse = false;
    if (!mousePresent) return;
    // Another driver may give function 11h a meaning of its own: only the
    // wheel drivers' signature says there is a wheel.
    pc::Registers regs;
    regs.ax = 0x11;
    pc::Intr(mouseVector, regs);
    wheelMouse = regs.ax == 0x574D && (regs.cx & 1) != 0;
}

void InstallMouseHandler()
{
    // Mask 31: movement, left press, left release, right press, right release.
    pc::Registers regs;
    regs.ax = 12;
    regs.cx = 31;
    regs.farCode = &MouseHandler;
    pc::Intr(mouseVector, regs);
}

void InitMouse()
{
    mouseCondition = 0;
    mousePresent = false;
    graphicsMouse = false;
    mouseX = 0;
    mouseY = 0;
    cursorName = "other";
    ResetMouse();
    if (mousePresent) {
        SetMousePos(0, 0);
        InstallMouseHandler();
    }
}

void InitGraphicsMouse(const CursorShape& shape, std::int16_t hotX, std::int16_t hotY)
{
    // The copy is taken first, so that a shape inside the module's own state
    // survives the reset below.
    const CursorShape copy = shape;
    InitMouse();
    if (mousePresent) {
        driverShape = copy;
        SetDriverShape(driverShape, hotX, hotY);
    }
    cursorName = NameOf(copy);
    graphicsMouse = true;
}

void ShowMouse()
{
    if (mousePresent) MouseCall(1);
}

void HideMouse()
{
    if (mousePresent) MouseCall(2);
}

void SetMousePos(std::int16_t x, std::int16_t y)
{
    if (mousePresent) MouseCall(4, static_cast<std::uint16_t>(x), static_cast<std::uint16_t>(y));
}

void SetMouseRange(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2)
{
    if (!mousePresent) return;
    MouseCall(7, static_cast<std::uint16_t>(x1), static_cast<std::uint16_t>(x2));
    MouseCall(8, static_cast<std::uint16_t>(y1), static_cast<std::uint16_t>(y2));
    // The driver brings its pointer into the range but reports nothing until
    // it moves, so the place kept from its last report is brought in the same
    // way: a loop that has just set a range never reads a place outside it.
    const int cell = graphicsMouse ? 1 : 8;
    const auto confine = [cell](std::uint16_t& kept, int a, int b) {
        const int low = std::max(std::min(a, b), 0) / cell;
        const int high = std::max(std::max(a, b), 0) / cell;
        kept = static_cast<std::uint16_t>(std::clamp(static_cast<int>(kept), low, high));
    };
    confine(mouseX, x1, x2);
    confine(mouseY, y1, y2);
}

void SetMouseCursor(const CursorShape& shape, std::int16_t hotX, std::int16_t hotY)
{
    // The name follows the program's choice even without a mouse, so that the
    // state dump shows which shape the frame under the pointer asked for.
    cursorName = NameOf(shape);
    if (!mousePresent) return;
    driverShape = shape;
    SetDriverShape(driverShape, hotX, hotY);
}

std::string_view CurrentCursorName()
{
    return cursorName;
}

bool PointInRect(const Point& p, const Rect& r)
{
    return r.x1 <= p.x && p.x <= r.x2 && r.y1 <= p.y && p.y <= r.y2;
}

void Beep()
{
    pc::Sound(500);
    pc::Delay(25);
    pc::NoSound();
}

void Pause(std::uint16_t ms)
{
    pc::Delay(ms);
}

namespace {

// The common end of the program, after its last line (if any) is written.
[[noreturn]] void WithdrawHandlerAndHalt(int exitCode)
{
    // The handler stays registered with the driver until it is withdrawn:
    // an empty mask and no handler mean the driver can never call into an
    // ended program, while the pointer stays where the user left it.
    if (mousePresent) {
        pc::Registers regs;
        regs.ax = 12;
        regs.cx = 0;
        regs.farCode = nullptr;
        pc::Intr(mouseVector, regs);
    }
    pc::Halt(exitCode);
}

}  // namespace

void FatalExit(std::string_view message, int exitCode)
{
    // The copy keeps the line intact even if the caller's text lives in
    // memory that the steps below release.
    const ShortString line(message);
    HideMouse();
    pc::ClrScr();
    pc::TextMode(pc::LastMode());
    if (exitCode == 0) pc::WriteLine(line);
    else pc::WriteErrorLine(line);
    WithdrawHandlerAndHalt(exitCode);
}

void EndWithoutLine(int exitCode)
{
    HideMouse();
    pc::ClrScr();
    pc::TextMode(pc::LastMode());
    WithdrawHandlerAndHalt(exitCode);
}

}  // namespace kirra
