#include "platform/graph/VideoMode.h"

#include "platform/graph/Graph.h"

namespace kirra {

namespace graph {

namespace {

// The aspect factors of the non-square modes are those of a 4:3 screen
// showing 640 pixels across and the mode's rows down: 10000 * (rows * 4) /
// (640 * 3).
constexpr VideoMode vgaModes[] = {
    {VGA, VGALO, 200, 4, 4167, "640 x 200 VGA"},
    {VGA, VGAMED, 350, 2, 7292, "640 x 350 VGA"},
    {VGA, VGAHI, 480, 1, 10000, "640 x 480 VGA"},
};

constexpr VideoMode egaModes[] = {
    {EGA, EGALO, 200, 4, 4167, "640 x 200 EGA"},
    {EGA, EGAHI, 350, 2, 7292, "640 x 350 EGA"},
};

}  // namespace

std::span<const VideoMode> VideoMode::Of(int driver)
{
    if (driver == VGA) return vgaModes;
    if (driver == EGA) return egaModes;
    return {};
}

const VideoMode* VideoMode::Find(int driver, int mode)
{
    const std::span<const VideoMode> modes = Of(driver);
    if (mode < 0 || static_cast<std::size_t>(mode) >= modes.size()) return nullptr;
    return &modes[static_cast<std::size_t>(mode)];
}

const VideoMode& VideoMode::Default()
{
    return vgaModes[VGAHI];
}

}  // namespace graph

}  // namespace kirra
