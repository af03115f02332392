#pragma once

#include <cstdint>

#include <kirra/window/Window.h>

namespace kirra { class WindowManager; }

namespace example {

// A window that keeps time: it asks the manager for a tick every second and
// shows the emulated PC's time of day as hh:mm:ss, the computer's own in a
// window. Headless the PC's clock starts at a fixed moment (midnight unless
// --clock sets another) and moves only by a script's `wait`, so every run
// shows the same time.
class Clock : public kirra::Window {
public:
    static constexpr std::uint32_t periodMs = 1000;

    Clock(kirra::WindowManager& manager, std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2);

    // Shows `shownSeconds` (since midnight) as hh:mm:ss in the client area.
    void DrawContents() override;

    // Reads the PC's clock and, when the second has changed, has the
    // manager repaint the window through the stack: where another window
    // lies over the clock, that window stays as it is.
    void Tick() override;

    std::uint64_t shownSeconds = 0;

private:
    kirra::WindowManager& manager_;
};

}  // namespace example
