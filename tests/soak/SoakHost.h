#pragma once

#include <cstddef>
#include <functional>
#include <string_view>

#include "hosts/headless/HeadlessHost.h"

namespace kirra {

namespace soak {

// The headless host with a script that grows while the program runs: before
// each poll, when fewer than `lowWater` steps are left to take, it asks its
// feeder for more, wherever the program is polling from (the main loop or a
// modal loop inside a window). When the feeder adds nothing the script runs
// out and the run ends as any headless run does.
class SoakHost : public hosts::HeadlessHost {
public:
    static constexpr std::size_t lowWater = 4;

    using Feeder = std::function<void(SoakHost&)>;
    void SetFeeder(Feeder feeder) { feeder_ = std::move(feeder); }

    // Parses script lines and queues them; a line the parser refuses is a
    // fault of the feeder and throws.
    void Add(std::string_view lines);

    [[nodiscard]] std::size_t StepsQueued() const { return queued_; }

    void Poll() override;

private:
    Feeder feeder_;
    std::size_t queued_ = 0;
};

}  // namespace soak

}  // namespace kirra
