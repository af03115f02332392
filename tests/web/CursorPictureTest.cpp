#include "hosts/web/CursorPicture.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <vector>

#include "input/CursorShape.h"
#include "platform/Machine.h"
#include "platform/Palette.h"
#include "platform/Registers.h"
#include "platform/graph/Graph.h"
#include "platform/mouse/MouseDriver.h"
#include "tests/support/ScriptedMachine.h"

namespace kirra {

namespace {

using hosts::CursorPicture;
using Masks = std::array<std::uint16_t, 32>;

// Canvas pixels that say which colour number they stand for.
constexpr std::array<std::uint32_t, 16> colours = [] {
    std::array<std::uint32_t, 16> c{};
    for (std::uint32_t i = 0; i < 16; ++i) c[i] = 0xFF000000U | (i * 0x111111U + 0x20U);
    return c;
}();

int NumberOf(std::uint32_t pixel)
{
    for (std::size_t i = 0; i < colours.size(); ++i)
        if (colours[i] == pixel) return static_cast<int>(i);
    return -1;
}

Masks MasksOf(const CursorShape& shape)
{
    Masks masks{};
    std::memcpy(masks.data(), &shape, sizeof masks);
    return masks;
}

void Call(pc::MouseDriver& mouse, std::uint16_t function, std::uint16_t bx = 0, std::uint16_t cx = 0,
          const void* data = nullptr)
{
    pc::Registers regs;
    regs.ax = function;
    regs.bx = bx;
    regs.cx = cx;
    regs.farData = data;
    mouse.Interrupt(regs);
}

// The picture laid over a screen gives what the driver draws over it: every
// cursor of the toolkit, the driver's own arrow and a few made up, over a
// screen of every colour, at the screen's edges too.
TEST(CursorPicture, LaidOverTheScreenGivesWhatTheDriverDraws)
{
    testing_support::ScriptedMachine scripted;
    scripted.BootGraphics();
    pc::Machine& machine = scripted.machine;
    pc::MouseDriver& mouse = machine.mouse();
    const Masks driverArrow = mouse.CursorMasks();
    Masks stripes{};
    for (std::size_t row = 0; row < 16; ++row) {
        stripes[row] = row % 2 == 0 ? 0x0F0F : 0xFFFF;
        stripes[row + 16] = row % 2 == 0 ? 0xA0A0 : 0x0000;
    }
    const Masks solid{};  // all black
    const std::vector<Masks> shapes = {
        driverArrow, MasksOf(arrowCursor), MasksOf(moveCursor), MasksOf(sizeNWSECursor), MasksOf(sizeNESWCursor),
        MasksOf(sizeNSCursor), MasksOf(sizeWECursor), stripes, solid};
    Call(mouse, 1);  // shown
    std::vector<std::uint8_t> background(static_cast<std::size_t>(pc::screenWidth) * pc::screenHeight);
    for (std::size_t p = 0; p < background.size(); ++p) background[p] = static_cast<std::uint8_t>((p * 7 + p / 640) % 16);
    for (const Masks& masks : shapes) {
        const auto picture = CursorPicture::Of(masks, colours);
        ASSERT_TRUE(picture.has_value()) << "a plain cursor has a picture";
        Call(mouse, 9, 3, 2, masks.data());
        for (const auto& [x, y] : {std::pair{100, 100}, std::pair{0, 0}, std::pair{639, 479}, std::pair{633, 20}}) {
            mouse.PointerMoved(x, y);
            std::vector<std::uint8_t> drawn = background;
            mouse.DrawCursor(drawn);
            std::vector<std::uint8_t> laid = background;
            for (int row = 0; row < CursorPicture::size; ++row) {
                for (int column = 0; column < CursorPicture::size; ++column) {
                    const int sx = mouse.X() - 3 + column;
                    const int sy = mouse.Y() - 2 + row;
                    const std::uint32_t pixel = picture->Pixels()[static_cast<std::size_t>(row * 16 + column)];
                    if (pixel == 0 || sx < 0 || sy < 0 || sx >= pc::screenWidth || sy >= pc::screenHeight) continue;
                    laid[static_cast<std::size_t>(sy * pc::screenWidth + sx)] = static_cast<std::uint8_t>(NumberOf(pixel));
                }
            }
            ASSERT_EQ(laid, drawn) << "at (" << x << ", " << y << ")";
        }
    }
    graph::CloseGraph();
}

// A cursor that inverts any pixel of the screen, even one, cannot be a
// picture; one that only clears or sets pixels can.
TEST(CursorPicture, NoneForACursorThatInverts)
{
    Masks masks{};
    masks.fill(0);
    EXPECT_TRUE(CursorPicture::Of(masks, colours).has_value());
    masks[5] = 0x0100;       // screen kept there
    masks[5 + 16] = 0x0100;  // and flipped: inverted
    EXPECT_FALSE(CursorPicture::Of(masks, colours).has_value());
    masks[5 + 16] = 0x0080;  // flipped beside it instead: white on black
    const auto picture = CursorPicture::Of(masks, colours);
    ASSERT_TRUE(picture.has_value());
    EXPECT_EQ(picture->Pixels()[5 * 16 + 7], 0U);
    EXPECT_EQ(picture->Pixels()[5 * 16 + 8], colours[15]);
    EXPECT_EQ(picture->Pixels()[0], colours[0]);
}

}  // namespace

}  // namespace kirra
