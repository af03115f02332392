#pragma once

#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "platform/Machine.h"
#include "platform/Palette.h"
#include "platform/fonts/LinkedFonts.h"
#include "platform/graph/Graph.h"
#include "platform/graph/Graphics.h"
#include "platform/graph/LinkedDriver.h"
#include "tests/support/TestHost.h"

namespace kirra {

namespace graph_test {

// A machine in graphics mode with the linked driver and the four fonts
// registered, and ways to read its screen.
class GraphTest : public ::testing::Test {
protected:
    testing_support::TestHost host;
    pc::Machine machine{host};

    void SetUp() override
    {
        ASSERT_GE(graph::RegisterBGIdriver(graph::EgaVgaDriverImage()), 0);
        ASSERT_EQ(graph::RegisterBGIfont(fonts::TriplexFontImage()), graph::TRIPLEX_FONT);
        ASSERT_EQ(graph::RegisterBGIfont(fonts::SmallFontImage()), graph::SMALL_FONT);
        ASSERT_EQ(graph::RegisterBGIfont(fonts::SansSerifFontImage()), graph::SANS_SERIF_FONT);
        ASSERT_EQ(graph::RegisterBGIfont(fonts::GothicFontImage()), graph::GOTHIC_FONT);
        int driver = graph::DETECT;
        int mode = 0;
        graph::InitGraph(driver, mode, "");
        ASSERT_EQ(graph::GraphResult(), graph::grOk);
    }

    // The pixel at absolute screen coordinates.
    int At(int x, int y)
    {
        return machine.graphics().Framebuffer()[static_cast<std::size_t>(y) * pc::screenWidth +
                                                static_cast<std::size_t>(x)];
    }

    std::vector<std::uint8_t> Screen()
    {
        const auto frame = machine.graphics().Framebuffer();
        return {frame.begin(), frame.end()};
    }

    // Fills the screen with a busy pattern of every colour, so that a stray
    // or doubled write shows.
    static void Scribble()
    {
        for (int y = 0; y < pc::screenHeight; ++y) {
            for (int x = 0; x < pc::screenWidth; ++x) graph::PutPixel(x, y, (x * 7 + y * 3) % 16);
        }
    }

    // Pixels (absolute) that differ between two screens.
    static std::vector<int> Changed(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b)
    {
        std::vector<int> out;
        for (std::size_t i = 0; i < a.size(); ++i) {
            if (a[i] != b[i]) out.push_back(static_cast<int>(i));
        }
        return out;
    }
};

}  // namespace graph_test

}  // namespace kirra
