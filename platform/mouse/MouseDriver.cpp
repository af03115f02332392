#include "platform/mouse/MouseDriver.h"

#include <algorithm>
#include <array>
#include <bit>
#include <climits>
#include <cstring>
#include <string_view>

#include "platform/Host.h"
#include "platform/Machine.h"
#include "platform/Palette.h"
#include "platform/graph/Graphics.h"

namespace kirra {

namespace pc {

namespace {

constexpr int textScreenHeight = 200;
constexpr int textCell = 8;
constexpr int shapeSize = 16;
constexpr std::uint8_t whitePixel = 15;

// A mask byte spread over a word: its bit 7 - k becomes the colour bits
// (white, 0x0F) of byte k, so that eight pixels are masked at once, the
// leftmost in the lowest byte as a little-endian word holds them.
constexpr std::array<std::uint64_t, 256> spreadWhite = [] {
    std::array<std::uint64_t, 256> table{};
    for (unsigned b = 0; b < 256; ++b)
        for (unsigned k = 0; k < 8; ++k)
            if ((b >> (7 - k)) & 1u) table[b] |= std::uint64_t{0x0F} << (8 * k);
    return table;
}();

// Condition bits, as the handler's call mask and AX use them.
constexpr std::uint16_t movedBit = 0x01;
constexpr std::uint16_t leftPressedBit = 0x02;
constexpr std::uint16_t leftReleasedBit = 0x04;
constexpr std::uint16_t rightPressedBit = 0x08;
constexpr std::uint16_t rightReleasedBit = 0x10;
constexpr std::uint16_t wheelBit = 0x80;

// Function 11h's answer: "WM", the wheel drivers' signature.
constexpr std::uint16_t wheelSignature = 0x574D;
// A count kept between reads never runs past what an int holds.
constexpr int wheelLimit = 0x7FFF;

// The cursor a reset leaves, drawn as a picture so that it can be read:
// 'X' black, 'o' white, '.' the screen showing through. The hot spot is the
// tip at the top left.
constexpr std::string_view defaultArrow[shapeSize] = {
    "X...............",
    "XX..............",
    "XoX.............",
    "XooX............",
    "XoooX...........",
    "XooooX..........",
    "XoooooX.........",
    "XooooooX........",
    "XoooooooX.......",
    "XooooXXXXX......",
    "XooXoX..........",
    "XoX.XoX.........",
    "XX..XoX.........",
    "X....XoX........",
    ".....XoX........",
    "......X.........",
};

constexpr std::array<std::uint16_t, 32> MasksFromPicture(const std::string_view (&picture)[shapeSize])
{
    std::array<std::uint16_t, 32> masks{};
    for (int row = 0; row < shapeSize; ++row) {
        std::uint16_t screen = 0;
        std::uint16_t cursor = 0;
        for (int column = 0; column < shapeSize; ++column) {
            const auto bit = static_cast<std::uint16_t>(0x8000u >> column);
            const char c = picture[row][static_cast<std::size_t>(column)];
            if (c == '.') screen = static_cast<std::uint16_t>(screen | bit);
            if (c == 'o') cursor = static_cast<std::uint16_t>(cursor | bit);
        }
        masks[static_cast<std::size_t>(row)] = screen;
        masks[static_cast<std::size_t>(row + shapeSize)] = cursor;
    }
    return masks;
}

constexpr std::array<std::uint16_t, 32> defaultMasks = MasksFromPicture(defaultArrow);

// Registers carry 16-bit words; coordinates and hot spots are signed ones.
int Signed(std::uint16_t word)
{
    return static_cast<std::int16_t>(word);
}

std::uint16_t Word(int value)
{
    return static_cast<std::uint16_t>(value);
}

}  // namespace

MouseDriver::MouseDriver(Machine& machine)
    : machine_(machine), installed_(machine.host().HasMouse())
{
    Reset();
}

MouseDriver::~MouseDriver() = default;

template <typename Change>
void MouseDriver::ChangingCursor(Change change)
{
    const DirtyRect before = CursorRect();
    change();
    machine_.MarkDirty(before);
    machine_.MarkDirty(CursorRect());
}

void MouseDriver::Interrupt(Registers& regs)
{
    // A machine without a mouse has nothing behind the vector to answer.
    if (!installed_) return;
    FollowVideoMode();
    switch (regs.ax) {
    case 0x00:
        Reset();
        regs.ax = 0xFFFF;
        regs.bx = 2;
        break;
    case 0x01:
        ChangingCursor([this] {
            if (hideCounter_ < 0) ++hideCounter_;
        });
        break;
    case 0x02:
        ChangingCursor([this] {
            if (hideCounter_ > INT_MIN) --hideCounter_;
        });
        break;
    case 0x03:
        regs.bx = static_cast<std::uint16_t>(buttons_ | (WheelByte(wheelCount_) << 8));
        regs.cx = Word(x_);
        regs.dx = Word(y_);
        wheelCount_ = 0;
        break;
    case 0x04:
        MoveTo(Place(Signed(regs.cx), rangeX_), Place(Signed(regs.dx), rangeY_));
        break;
    case 0x07:
        SetRange(rangeX_, Signed(regs.cx), Signed(regs.dx));
        break;
    case 0x08:
        SetRange(rangeY_, Signed(regs.cx), Signed(regs.dx));
        break;
    case 0x09:
        SetShape(Signed(regs.bx), Signed(regs.cx), regs.farData);
        break;
    case 0x0C:
        handlerMask_ = regs.cx;
        handler_ = regs.farCode;
        break;
    case 0x11:
        regs.ax = wheelSignature;
        regs.bx = 0;
        regs.cx = 1;
        break;
    default:
        // Functions this driver does not offer leave the registers as they are.
        break;
    }
}

bool MouseDriver::Installed() const
{
    return installed_;
}

void MouseDriver::PointerMoved(int x, int y)
{
    if (!installed_) return;
    FollowVideoMode();
    const int newX = Place(x, rangeX_);
    const int newY = Place(y, rangeY_);
    if (newX == x_ && newY == y_) return;
    MoveTo(newX, newY);
    Notify(movedBit);
}

void MouseDriver::ButtonChanged(MouseButton button, bool down)
{
    if (!installed_) return;
    FollowVideoMode();
    const std::uint16_t bit = button == MouseButton::left ? 0x01 : 0x02;
    // A report of the state the button is already in is no change.
    if (down == ((buttons_ & bit) != 0)) return;
    buttons_ = static_cast<std::uint16_t>(down ? buttons_ | bit : buttons_ & ~bit);
    if (button == MouseButton::left) {
        Notify(down ? leftPressedBit : leftReleasedBit);
    } else {
        Notify(down ? rightPressedBit : rightReleasedBit);
    }
}

void MouseDriver::WheelTurned(int notches)
{
    if (!installed_ || notches == 0) return;
    FollowVideoMode();
    wheelCount_ = std::clamp(wheelCount_ + std::clamp(notches, -wheelLimit, wheelLimit), -wheelLimit, wheelLimit);
    handlerWheel_ = std::clamp(handlerWheel_ + std::clamp(notches, -wheelLimit, wheelLimit), -wheelLimit, wheelLimit);
    Notify(wheelBit);
}

std::uint16_t MouseDriver::WheelByte(int count)
{
    return static_cast<std::uint8_t>(static_cast<std::int8_t>(std::clamp(count, -128, 127)));
}

int MouseDriver::X() const
{
    return x_;
}

int MouseDriver::Y() const
{
    return y_;
}

bool MouseDriver::Shown() const
{
    return hideCounter_ == 0;
}

bool MouseDriver::ButtonDown(MouseButton button) const
{
    const std::uint16_t bit = button == MouseButton::left ? 0x01 : 0x02;
    return (buttons_ & bit) != 0;
}

void MouseDriver::DrawCursor(std::span<std::uint8_t> screen) const
{
    const DirtyRect box = CursorRect();
    if (box.Empty()) return;
    const int rows = static_cast<int>(screen.size() / screenWidth);
    const int left = x_ - hotX_;
    const int top = y_ - hotY_;
    // A cursor wholly inside the screen's width goes eight pixels a word.
    const bool words = std::endian::native == std::endian::little && box.x1 == left && box.x2 == left + shapeSize - 1;
    const int last = std::min(box.y2, rows - 1);
    for (int py = box.y1; py <= last; ++py) {
        const auto row = static_cast<std::size_t>(py - top);
        const std::uint16_t screenMask = masks_[row];
        const std::uint16_t cursorMask = masks_[row + shapeSize];
        if (words) {
            std::uint8_t* at = screen.data() + static_cast<std::size_t>(py) * screenWidth + static_cast<std::size_t>(left);
            // Each half: kept where the screen mask is set, flipped where
            // the cursor mask is, and no more than the colour bits.
            std::uint64_t pixels[2];
            std::memcpy(pixels, at, sizeof pixels);
            pixels[0] = (pixels[0] & spreadWhite[screenMask >> 8]) ^ spreadWhite[cursorMask >> 8];
            pixels[1] = (pixels[1] & spreadWhite[screenMask & 0xFF]) ^ spreadWhite[cursorMask & 0xFF];
            std::memcpy(at, pixels, sizeof pixels);
            continue;
        }
        for (int px = box.x1; px <= box.x2; ++px) {
            const auto bit = static_cast<std::uint16_t>(0x8000u >> (px - left));
            auto& pixel = screen[static_cast<std::size_t>(py) * screenWidth + static_cast<std::size_t>(px)];
            std::uint8_t value = (screenMask & bit) != 0 ? pixel : 0;
            if ((cursorMask & bit) != 0) value ^= whitePixel;
            pixel = static_cast<std::uint8_t>(value & whitePixel);
        }
    }
}

DirtyRect MouseDriver::CursorRect() const
{
    // Only the graphics cursor is drawn; a text screen is not composed here.
    if (!Shown() || !GraphicsMode()) return DirtyRect{};
    const int left = x_ - hotX_;
    const int top = y_ - hotY_;
    DirtyRect box{std::max(left, 0), std::max(top, 0), std::min(left + shapeSize - 1, screenWidth - 1),
                  std::min(top + shapeSize - 1, screenHeight - 1)};
    if (box.Empty()) return DirtyRect{};
    return box;
}

void MouseDriver::Reset()
{
    // Without a mouse there is no driver whose state could be reset: it all
    // stays at zero, pointer hidden at (0, 0).
    if (!installed_) return;
    ChangingCursor([this] {
        graphicsMode_ = GraphicsMode();
        hideCounter_ = -1;
        rangeX_ = Range{0, VirtualWidth() - 1};
        rangeY_ = Range{0, VirtualHeight() - 1};
        x_ = Place(VirtualWidth() / 2, rangeX_);
        y_ = Place(VirtualHeight() / 2, rangeY_);
        masks_ = defaultMasks;
        hotX_ = 0;
        hotY_ = 0;
        handlerMask_ = 0;
        handler_ = nullptr;
        wheelCount_ = 0;
        handlerWheel_ = 0;
    });
}

int MouseDriver::VirtualWidth() const
{
    return screenWidth;
}

int MouseDriver::VirtualHeight() const
{
    return GraphicsMode() ? screenHeight : textScreenHeight;
}

void MouseDriver::FollowVideoMode()
{
    if (GraphicsMode() == graphicsMode_) return;
    ChangingCursor([this] {
        graphicsMode_ = GraphicsMode();
        rangeX_ = Range{0, VirtualWidth() - 1};
        rangeY_ = Range{0, VirtualHeight() - 1};
        x_ = Place(x_, rangeX_);
        y_ = Place(y_, rangeY_);
    });
}

bool MouseDriver::GraphicsMode() const
{
    return machine_.graphics().Active();
}

int MouseDriver::Granularity() const
{
    return GraphicsMode() ? 1 : textCell;
}

int MouseDriver::Place(int value, const Range& range) const
{
    const int cell = Granularity();
    int placed = std::clamp(value, range.min, range.max);
    // In text mode positions are whole cells: the driver rounds down.
    placed -= ((placed % cell) + cell) % cell;
    return std::max(placed, range.min);
}

void MouseDriver::MoveTo(int x, int y)
{
    ChangingCursor([this, x, y] {
        x_ = x;
        y_ = y;
    });
}

void MouseDriver::SetRange(Range& range, int a, int b)
{
    range = Range{std::min(a, b), std::max(a, b)};
    // A pointer outside the new range moves just inside it.
    MoveTo(Place(x_, rangeX_), Place(y_, rangeY_));
}

void MouseDriver::SetShape(int hotX, int hotY, const void* shape)
{
    // Without a shape there is nothing to copy; the cursor stays as it was.
    if (shape == nullptr) return;
    ChangingCursor([this, hotX, hotY, shape] {
        std::memcpy(masks_.data(), shape, sizeof masks_);
        hotX_ = hotX;
        hotY_ = hotY;
    });
}

void MouseDriver::Notify(std::uint16_t condition)
{
    if (handler_ == nullptr || (handlerMask_ & condition) == 0) return;
    // The handler may call the driver again (even reset it), so it is
    // called with registers of its own.
    const FarProc handler = handler_;
    Registers regs;
    regs.ax = condition;
    regs.bx = static_cast<std::uint16_t>(buttons_ | (WheelByte(handlerWheel_) << 8));
    handlerWheel_ = 0;
    regs.cx = Word(x_);
    regs.dx = Word(y_);
    handler(regs);
}

}  // namespace pc

}  // namespace kirra
