#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

#include <kirra/controls/Button.h>

namespace example {

// A push button that does something: it runs its action when the left
// button is released over it, or when Enter is struck while it is the active
// button. It goes into a Dialog, which hands it the presses on it and, while
// it is the dialog's last child, the keys.
class ActionButton : public kirra::Button {
public:
    ActionButton(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2, std::string_view caption,
                 std::function<void()> action);

    void HandleEvent(kirra::Event& event) override;

private:
    // Keeps the button sunken while the left button is held; true when it was
    // released over the button.
    bool FollowPress();

    std::function<void()> action_;
};

}  // namespace example
