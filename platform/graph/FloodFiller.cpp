#include "platform/graph/FloodFiller.h"

namespace kirra {

namespace graph {

void FloodFiller::Fill(Rasterizer& /*raster*/, int /*x*/, int /*y*/, std::uint8_t /*border*/,
                       const Rasterizer::Box& /*box*/, const Rasterizer::Fill& /*fill*/)
{
}

}  // namespace graph

}  // namespace kirra
