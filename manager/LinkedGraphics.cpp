/*
 * Hands the linked driver and font images to the graphics library in turn and ends the program at
 * the first one it rejects; a caller may pass its own set of images instead.
 */
#include "manager/LinkedGraphics.h"

#include "input/Input.h"
#include "platform/fonts/LinkedFonts.h"
#include "platform/graph/Graph.h"
#include "platform/graph/LinkedDriver.h"

namespace kirra {

namespace {

constexpr int linkFailureCode = 1;

void Check(int result)
{
    // Zero and positive results pass; only a negative one is an error.
    if (result < 0) FatalExit("Error linking file", linkFailureCode);
}

}  // namespace

LinkedGraphics LinkedGraphics::Builtin()
{
    return LinkedGraphics{graph::EgaVgaDriverImage(),
                          {fonts::GothicFontImage(), fonts::SansSerifFontImage(), fonts::SmallFontImage(),
                           fonts::TriplexFontImage()}};
}

void RegisterLinkedGraphics(const LinkedGraphics& images)
{
    Check(graph::RegisterBGIdriver(images.driver));
    for (const void* font : images.fonts) Check(graph::RegisterBGIfont(font));
}

}  // namespace kirra
