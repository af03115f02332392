#include "Clock.h"

#include <array>
#include <cstdio>

#include <kirra/manager/WindowManager.h>
#include <kirra/platform/clock/BiosClock.h>
#include <kirra/platform/graph/Graph.h>

namespace example {

namespace {

constexpr std::uint64_t secondsPerDay = 24 * 60 * 60;

std::uint64_t SecondsOfDay()
{
    const kirra::pc::CalendarTime time = kirra::pc::LocalTime();
    return static_cast<std::uint64_t>((time.hour * 60 + time.minute) * 60 + time.second);
}

}  // namespace

Clock::Clock(kirra::WindowManager& manager, std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2)
    : Window(x1, y1, x2, y2, 3, "Clock"), manager_(manager)
{
    // Nothing but the time to show, so the frame's buttons are of no use.
    SetCanMaximize(false);
    SetCanResize(false);
    clientColor = 0;
    // The time it is when the clock appears, not midnight until the first tick.
    shownSeconds = SecondsOfDay();
}

void Clock::DrawContents()
{
    namespace graph = kirra::graph;
    graph::TextSettingsType savedText{};
    graph::GetTextSettings(savedText);
    const int savedColor = graph::GetColor();

    // Wrapping at a day keeps the hours within 00 to 23: 90061 seconds leave 3661, shown as
    // 01:01:01.
    const std::uint64_t s = shownSeconds % secondsPerDay;
    std::array<char, 16> text{};
    std::snprintf(text.data(), text.size(), "%02u:%02u:%02u", static_cast<unsigned>(s / 3600),
                  static_cast<unsigned>(s / 60 % 60), static_cast<unsigned>(s % 60));

    // Centred in the client area, whose coordinates are those of the
    // viewport Draw runs in.
    graph::SetTextStyle(graph::SANS_SERIF_FONT, graph::HORIZ_DIR, 3);
    graph::SetTextJustify(graph::CENTER_TEXT, graph::CENTER_TEXT);
    graph::SetColor(10);
    graph::OutTextXY((client.x1 + client.x2) / 2, (client.y1 + client.y2) / 2, text.data());

    graph::SetColor(savedColor);
    graph::SetTextJustify(savedText.horiz, savedText.vert);
    graph::SetTextStyle(savedText.font, savedText.direction, savedText.charSize);
}

void Clock::Tick()
{
    // The next tick at the next second's turn, so the seconds change when
    // the computer's do, however late this tick came or the clock started.
    const int millisecond = kirra::pc::LocalTime().millisecond;
    manager_.StartTicks(*this, static_cast<std::uint32_t>(periodMs - millisecond));
    const std::uint64_t now = SecondsOfDay();
    if (now == shownSeconds) return;
    shownSeconds = now;
    manager_.RepaintWindow(*this, bounds);
}

}  // namespace example
