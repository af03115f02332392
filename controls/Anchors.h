#pragma once

#include <cstdint>

namespace kirra {

// How a child of a resizable dialog follows its client area's size: each
// edge named is kept at its distance from that edge of the client area. A
// child anchored left and right stretches with the width, one anchored right
// alone keeps its width and moves with the right edge, one anchored to
// neither side keeps its width and stays centred as it was; the same holds
// for top and bottom. A child nobody anchored keeps its place from the
// client area's top-left corner, as left | top does.
enum class Anchors : std::uint8_t {
    none = 0,
    left = 1,
    top = 2,
    right = 4,
    bottom = 8,
    all = 15,
};

// Both sets of edges.
constexpr Anchors operator|(Anchors a, Anchors b)
{
    return static_cast<Anchors>(static_cast<std::uint8_t>(a) | static_cast<std::uint8_t>(b));
}

// Whether `set` holds every edge of `edges`.
constexpr bool Holds(Anchors set, Anchors edges)
{
    return (static_cast<std::uint8_t>(set) & static_cast<std::uint8_t>(edges)) == static_cast<std::uint8_t>(edges);
}

}  // namespace kirra
