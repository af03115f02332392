#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/graph/Rasterizer.h"

namespace kirra {

namespace graph {

// The pages of video memory: the rasterizer draws on the active page, the
// adapter shows the visual one. The other pages wait here; switching the
// active page trades buffers with the rasterizer, so neither switch copies
// a pixel.
class Pages {
public:
    static constexpr int capacity = 4;  // The most pages a mode has.

    // `count` pages, all cleared, page 0 active and visual.
    void Reset(int count, Rasterizer& raster);
    // The mode's pages.
    int Count() const { return count_; }
    // The page drawn on.
    int Active() const { return active_; }
    // The page shown.
    int Visual() const { return visual_; }
    // False, changing nothing, for a page the mode lacks.
    bool SetActive(int page, Rasterizer& raster);
// Shows another page; false, changing nothing, for a page the mode lacks.
    bool SetVisual(int page);
    // The visual page's pixels.
    std::span<const std::uint8_t> Shown(const Rasterizer& raster) const;

private:
    // Page p's pixels while it is not the active page.
    std::array<std::vector<std::uint8_t>, capacity> waiting_;
    int count_ = 1;
    int active_ = 0;
    int visual_ = 0;
};

}  // namespace graph

}  // namespace kirra
