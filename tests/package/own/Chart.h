#pragma once

#include <cstddef>
#include <span>
#include <string_view>
#include <vector>

#include <kirra/window/Window.h>

// A bar chart that fills its client area, so a resize redraws it to the new
// size.
class Chart : public kirra::Window {
public:
    // The most bars a chart shows; more would be thinner than their gaps.
    static constexpr std::size_t barCapacity = 12;

    // A chart of `bars`, each a height in tenths of the client area's
    // (1 to 10, at most barCapacity of them), under `caption`.
    Chart(std::span<const int> bars, std::string_view caption);
    void DrawContents() override;
    // The bars' heights, so a script test's dump shows what is charted.
    void WriteState(kirra::StateWriter& state) override;

private:
    std::vector<int> tenths_;
};
