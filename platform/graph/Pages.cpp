#include "platform/graph/Pages.h"

namespace kirra {

namespace graph {

void Pages::Reset(int count, Rasterizer& raster)
{
    if (active_ != 0) {
        // Page 0's buffer back in the rasterizer, so that a one-page mode
        // holds no other.
        raster.SwapFrame(waiting_[static_cast<std::size_t>(active_)]);
        raster.SwapFrame(waiting_[0]);
    }
    count_ = count;
    active_ = 0;
    visual_ = 0;
    for (int p = 1; p < capacity; ++p) {
        std::vector<std::uint8_t>& page = waiting_[static_cast<std::size_t>(p)];
        if (p < count) {
            page.assign(raster.Pixels().size(), 0);
        } else {
            page = std::vector<std::uint8_t>();
        }
    }
    raster.Clear({0, 0, Rasterizer::width - 1, Rasterizer::height - 1}, 0);
}

bool Pages::SetActive(int page, Rasterizer& raster)
{
    if (page < 0 || page >= count_) return false;
    if (page == active_) return true;
    // The rasterizer's buffer (the active page) goes to its slot, whose
    // spare buffer goes briefly to the rasterizer, and then trades with the
    // new page's pixels.
    raster.SwapFrame(waiting_[static_cast<std::size_t>(active_)]);
    raster.SwapFrame(waiting_[static_cast<std::size_t>(page)]);
    active_ = page;
    return true;
}

bool Pages::SetVisual(int page)
{
    if (page < 0 || page >= count_) return false;
    visual_ = page;
    return true;
}

std::span<const std::uint8_t> Pages::Shown(const Rasterizer& raster) const
{
    if (visual_ == active_) return raster.Pixels();
    return waiting_[static_cast<std::size_t>(visual_)];
}

}  // namespace graph

}  // namespace kirra
