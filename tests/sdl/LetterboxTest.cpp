/*
 * Checks how the 640x480 screen sits in a window: the largest whole scale that fits, centred, and
 * the window-to-screen mapping that follows from it.
 */
#include "hosts/sdl/Letterbox.h"

#include <gtest/gtest.h>

namespace kirra {

namespace {

using hosts::Letterbox;

TEST(Letterbox, LargestWholeScaleCentred)
{
    struct Case {
        int width, height, scale, x, y;
    };
    // 1920x1080 has room for 3 across but only 2 down, so the scale is 2, with margins (1920 -
    // 1280) / 2 = 320 and (1080 - 960) / 2 = 60.
    const Case cases[] = {
        {640, 480, 1, 0, 0},      {1280, 960, 2, 0, 0},  {1920, 1080, 2, 320, 60},
        {1279, 959, 1, 319, 239}, {3840, 2160, 4, 640, 120},
        {600, 400, 1, -20, -40},  // smaller than the screen: cropped, never scale 0
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        const Letterbox box = Letterbox::Fit(c.width, c.height);
        EXPECT_EQ(box.scale, c.scale);
        EXPECT_EQ(box.x, c.x);
        EXPECT_EQ(box.y, c.y);
    }
}

TEST(Letterbox, WindowAndScreenPositionsRoundTrip)
{
    const Letterbox box = Letterbox::Fit(1920, 1080);  // scale 2 at (320, 60)
    // Both window columns of a doubled pixel map to it. Division must round down: 319 gives -1/2,
    // which truncation would turn into 0, a column on the screen.
    EXPECT_EQ(box.ScreenX(320), 0);
    EXPECT_EQ(box.ScreenX(321), 0);
    EXPECT_EQ(box.ScreenX(322), 1);
    EXPECT_EQ(box.ScreenY(60 + 2 * 479 + 1), 479);
    // The black bars lie off the screen, on the side they are.
    EXPECT_EQ(box.ScreenX(319), -1);
    EXPECT_EQ(box.ScreenX(0), -160);
    EXPECT_EQ(box.ScreenY(60 + 2 * 480), 480);
    for (const int x : {0, 1, 317, 639}) EXPECT_EQ(box.ScreenX(box.WindowX(x)), x);
    for (const int y : {0, 1, 240, 479}) EXPECT_EQ(box.ScreenY(box.WindowY(y)), y);
}

}  // namespace

}  // namespace kirra
