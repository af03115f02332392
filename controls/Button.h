#pragma once

#include <cstdint>
#include <string_view>

#include "window/Window.h"

namespace kirra {

// A push button inside a dialog: a raised bevelled box with a centred
// caption, sunken for 100 ms when pressed by the left button or Enter. It is
// placed from its owner's rectangle plus a fixed offset, so it moves with the
// dialog. The character after the first "&" of the caption is its hotkey.
class Button : public Window {
public:
    // The smallest width and height of a button.
    static constexpr std::int16_t minimumSide = 40;
    // How long a pressed button stays sunken.
    static constexpr std::uint16_t pressMilliseconds = 100;

    // A button at (x1, y1)-(x2, y2) of its owner's rectangle, with a bevel borderWidth deep, the
    // caption `title` (its "&" marks the hotkey and is dropped) and the face colour `color`.
    Button(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2, std::int16_t borderWidth,
           std::string_view title, std::int16_t color);

    // The window operations the button replaces.

    void Draw() override;
    void DrawTitle(bool active) override;
    void Move(Event& event) override;
    void HandleEvent(Event& event) override;

    // Its own operations, appended in this order.

    // Paints the button sunken, as it looks while pressed.
    virtual void DrawPressed();
    // Takes the "&" out of the caption and returns the character after it (0 without one).
    virtual std::uint16_t ExtractHotkey();

    std::int16_t offsetX = 0;  // the button's left edge from its owner's, kept from the constructor
    std::int16_t offsetY = 0;  // the button's top edge from its owner's
    std::uint16_t color = 0;  // the face colour
    std::uint16_t captionColor = 8;  // the caption colour: 8 active, 15 while drawn inactive
    std::uint16_t hotkey = 0;  // the character after the "&" of the caption, 0 without one

private:
    enum class Look { raised, sunken };
    void Paint(Look look);
    [[nodiscard]] bool InsideOwner() const;
};

}  // namespace kirra
