#include "ActionButton.h"

#include <utility>

#include <kirra/input/Input.h>

namespace example {

namespace {
constexpr std::uint16_t enterKey = 28;
constexpr std::int16_t bevelDepth = 2;
constexpr std::int16_t faceColor = 7;
}  // namespace

ActionButton::ActionButton(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2,
                           std::string_view caption, std::function<void()> action)
    : Button(x1, y1, x2, y2, bevelDepth, caption, faceColor), action_(std::move(action))
{
}

void ActionButton::HandleEvent(kirra::Event& event)
{
    if (event.mouseCode == kirra::mouseLeftPressed && kirra::PointInRect(event.where, bounds)) {
        if (FollowPress() && action_) action_();
    } else if (event.keyCode == enterKey) {
        // The base button's feedback: sunken for a moment, then raised.
        Button::HandleEvent(event);
        if (action_) action_();
    }
}

bool ActionButton::FollowPress()
{
    // The driver reports a held button on every poll, so acting on the press
    // itself would act again on each pass of the main loop until the
    // release. The button stays sunken until the release instead; sliding off
    // it first cancels, as on a window's zoom box.
    DrawPressed();
    kirra::Event next;
    do {
        kirra::PollEvent(next);
    } while (next.mouseCode != kirra::mouseLeftReleased && kirra::PointInRect(next.where, bounds));
    Draw();
    return kirra::PointInRect(next.where, bounds);
}

}  // namespace example
