#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "controls/Control.h"

namespace kirra {

// A line of static text on the form's face. The character after an "&" in
// the text is its hotkey, drawn underlined: Alt with it moves the focus to
// the control the label names, by default the one inserted after it.
class Label : public Control {
public:
    // `x1`..`y2` relative to the form's client area.
    Label(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2, std::string_view text);

    // The window operations it replaces.

    void Draw() override;
    // A label never takes the focus.
    bool CanFocus() override;

    // Its own operations, appended in this order.

    // Replaces the text (an "&" marks a new hotkey).
    virtual void SetText(std::string_view text);

    // The hotkey's character, 0 for none.
    char hotkey = 0;
    // The control the hotkey focuses; none names the one inserted next.
    Window* target = nullptr;

private:
    std::size_t hotkeyAt_ = std::string_view::npos;
};

}  // namespace kirra
