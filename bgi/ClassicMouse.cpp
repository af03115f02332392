// The Windows BGI's window, mouse and colour calls over the emulated PC: the
// mouse events come from the INT 33h driver, through an event handler that
// keeps the latest event of each kind, and the wheel from function 3's
// wheel count, so scripts drive such a program as any mouse program.
#include <array>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstdio>
#include <iostream>

#include "bgi/ClassicCalls.h"
#include "bgi/ClassicSession.h"
#include "platform/Interrupts.h"
#include "platform/Palette.h"
#include "platform/Registers.h"
#include "platform/console/Console.h"
#include "platform/graph/Graph.h"

#include "graphics.h"

namespace kirra {

namespace bgi {

namespace {

// Windows' own defaults: a second press within 500 ms, inside a box of 4
// pixels about the first, is a double click.
constexpr std::uint64_t doubleClickMs = 500;
constexpr int doubleClickReach = 2;

// The driver's condition bits, as it calls the handler with them.
constexpr std::uint16_t movedBit = 0x01;
constexpr std::uint16_t leftPressedBit = 0x02;
constexpr std::uint16_t leftReleasedBit = 0x04;
constexpr std::uint16_t rightPressedBit = 0x08;
constexpr std::uint16_t rightReleasedBit = 0x10;
constexpr std::uint16_t everyCondition = 0x1F;

// The latest event of one kind, until it is taken.
struct Waiting {
    bool pending = false;
    int x = 0;
    int y = 0;
};

// The Windows message kinds WM_MOUSEMOVE to WM_MOUSEWHEEL, then
// WM_WHEELUP and WM_WHEELDOWN.
constexpr int firstMessage = WM_MOUSEMOVE;
constexpr int lastMessage = WM_MOUSEWHEEL;
constexpr std::size_t messageKinds = lastMessage - firstMessage + 1;
std::array<Waiting, messageKinds + 2> waiting{};

// A button's last press, for telling a double click.
struct LastPress {
    bool counts = false;  // false after a double click: the next press is a new first
    std::uint64_t at = 0;
    int x = 0;
    int y = 0;
};
LastPress lastLeft;
LastPress lastRight;

bool pointerShown = false;
int windowWidth = pc::screenWidth;
int windowHeight = pc::screenHeight;

// The slot of `kind`, or -1 for a kind that is not a mouse event.
int Slot(int kind)
{
    if (kind >= firstMessage && kind <= lastMessage) return kind - firstMessage;
    if (kind == WM_WHEELUP) return static_cast<int>(messageKinds);
    if (kind == WM_WHEELDOWN) return static_cast<int>(messageKinds) + 1;
    return -1;
}

void Note(int kind, int x, int y)
{
    waiting[static_cast<std::size_t>(Slot(kind))] = {true, x, y};
}

// A press of a button: a double click when close enough to the one before.
void Pressed(LastPress& last, int downKind, int doubleKind, int x, int y)
{
    const std::uint64_t now = pc::Now();
    const bool isDouble = last.counts && now - last.at <= doubleClickMs && std::abs(x - last.x) <= doubleClickReach &&
                          std::abs(y - last.y) <= doubleClickReach;
    Note(isDouble ? doubleKind : downKind, x, y);
    last = {!isDouble, now, x, y};
}

// The driver's call at every move and button change.
void MouseEvent(const pc::Registers& regs)
{
    const int x = static_cast<std::int16_t>(regs.cx);
    const int y = static_cast<std::int16_t>(regs.dx);
    const std::uint16_t condition = regs.ax;
    if ((condition & movedBit) != 0) Note(WM_MOUSEMOVE, x, y);
    if ((condition & leftPressedBit) != 0) Pressed(lastLeft, WM_LBUTTONDOWN, WM_LBUTTONDBLCLK, x, y);
    if ((condition & leftReleasedBit) != 0) Note(WM_LBUTTONUP, x, y);
    if ((condition & rightPressedBit) != 0) Pressed(lastRight, WM_RBUTTONDOWN, WM_RBUTTONDBLCLK, x, y);
    if ((condition & rightReleasedBit) != 0) Note(WM_RBUTTONUP, x, y);
}

// Function 3: where the pointer is, and the wheel's turns since the last
// look (BH, signed, towards the user positive; 0 from a driver without a
// wheel), which become the wheel's events.
pc::Registers LookAtMouse()
{
    pc::Registers regs{};
    regs.ax = 0x0003;
    pc::Intr(0x33, regs);
    const auto turns = static_cast<std::int8_t>(regs.bx >> 8);
    if (turns != 0) {
        const int x = static_cast<std::int16_t>(regs.cx);
        const int y = static_cast<std::int16_t>(regs.dx);
        Note(WM_MOUSEWHEEL, x, y);
        Note(turns < 0 ? WM_WHEELUP : WM_WHEELDOWN, x, y);
    }
    return regs;
}

void ShowPointer()
{
    if (pointerShown) return;
    pointerShown = true;
    pc::Registers regs{};
    regs.ax = 0x0001;
    pc::Intr(0x33, regs);
}

// Every mouse call is a poll, so that a program waiting in a loop of them
// lets input in; the pointer shows from the first.
bool Look()
{
    if (!On()) return false;
    (void)pc::KeyPressed();
    if (!ClassicSession::Running()) return false;
    ShowPointer();
    return true;
}

}  // namespace

void WatchMouse()
{
    waiting = {};
    lastLeft = {};
    lastRight = {};
    pointerShown = false;
    windowWidth = pc::screenWidth;
    windowHeight = pc::screenHeight;
    pc::Registers regs{};
    regs.ax = 0x000C;
    regs.cx = everyCondition;
    regs.farCode = &MouseEvent;
    pc::Intr(0x33, regs);
}

int WindowMaxX()
{
    return windowWidth - 1;
}

int WindowMaxY()
{
    return windowHeight - 1;
}

}  // namespace bgi

}  // namespace kirra

using kirra::bgi::ClassicSession;
namespace graph = kirra::graph;
namespace pc = kirra::pc;

extern "C" {

int initwindow(int width, int height);

int initwindow(int width, int height)
{
    return kirra_bgi_initwindow(width, height, nullptr, 0, 0, 0, 1);
}

int kirra_bgi_initwindow(int width, int height, const char*, int, int, int, int)
{
    if (width == 0) width = pc::screenWidth;
    if (height == 0) height = pc::screenHeight;
    if (width < 0 || height < 0 || width > pc::screenWidth || height > pc::screenHeight) {
        std::cerr << ClassicSession::ProgramName() << ": initwindow(" << width << ", " << height
                  << "): the screen is " << pc::screenWidth << " x " << pc::screenHeight
                  << ", so a window can be no larger" << std::endl;
        std::fflush(nullptr);
        std::exit(2);
    }
    int driver = VGA;
    int mode = VGAHI;
    initgraph(&driver, &mode, "");
    if (!ClassicSession::Running() || graph::GraphResult() != grOk) return -1;
    kirra::bgi::windowWidth = width;
    kirra::bgi::windowHeight = height;
    if (width < pc::screenWidth || height < pc::screenHeight) graph::SetViewPort(0, 0, width - 1, height - 1, true);
    kirra::bgi::ShowPointer();
    return 0;
}

int getmaxwidth(void) { return pc::screenWidth; }
int getmaxheight(void) { return pc::screenHeight; }

int ismouseclick(int kind)
{
    const int slot = kirra::bgi::Slot(kind);
    if (slot < 0 || !kirra::bgi::Look()) return 0;
    (void)kirra::bgi::LookAtMouse();
    return kirra::bgi::waiting[static_cast<std::size_t>(slot)].pending ? 1 : 0;
}

void getmouseclick(int kind, int* x, int* y)
{
    const int slot = kirra::bgi::Slot(kind);
    if (slot < 0) return;
    kirra::bgi::Waiting taken{false, NO_CLICK, NO_CLICK};
    if (kirra::bgi::Look()) {
        (void)kirra::bgi::LookAtMouse();
        auto& event = kirra::bgi::waiting[static_cast<std::size_t>(slot)];
        if (event.pending) taken = event;
        event.pending = false;
    }
    if (!taken.pending) taken.x = taken.y = NO_CLICK;
    if (x != nullptr) *x = taken.x;
    if (y != nullptr) *y = taken.y;
}

void clearmouseclick(int kind)
{
    const int slot = kirra::bgi::Slot(kind);
    if (slot < 0 || !kirra::bgi::Look()) return;
    (void)kirra::bgi::LookAtMouse();
    kirra::bgi::waiting[static_cast<std::size_t>(slot)].pending = false;
}

int mousex(void)
{
    if (!kirra::bgi::Look()) return 0;
    return static_cast<std::int16_t>(kirra::bgi::LookAtMouse().cx);
}

int mousey(void)
{
    if (!kirra::bgi::Look()) return 0;
    return static_cast<std::int16_t>(kirra::bgi::LookAtMouse().dx);
}

int COLOR(int r, int g, int b)
{
    int best = 0;
    long bestDistance = LONG_MAX;
    for (std::size_t i = 0; i < pc::vgaPalette.size(); ++i) {
        const pc::Rgb& c = pc::vgaPalette[i];
        const long dr = r - c.r;
        const long dg = g - c.g;
        const long db = b - c.b;
        const long distance = dr * dr + dg * dg + db * db;
        if (distance < bestDistance) {
            bestDistance = distance;
            best = static_cast<int>(i);
        }
    }
    return best;
}

}  // extern "C"
