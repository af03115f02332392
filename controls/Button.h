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
    static constexpr std::int16_t minimumSide = 40;
    static constexpr std::uint16_t pressMilliseconds = 100;

    Button(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2, std::int16_t borderWidth,
           std::string_view title, std::int16_t color);

    // The window operations the button replaces.
    void Draw() override;
    void DrawTitle(bool active) override;
    void Move(Event& event) override;
    void HandleEvent(Event& event) override;

    // Its own operations, appended in this order.
    virtual void DrawPressed();
    virtual std::uint16_t ExtractHotkey();

    std::int16_t offsetX = 0;
    std::int16_t offsetY = 0;
    std::uint16_t color = 0;
    std::uint16_t captionColor = 8;
    std::uint16_t hotkey = 0;

private:
    enum class Look { raised, sunken };
    void Paint(Look look);
    [[nodiscard]] bool InsideOwner() const;
};

}  // namespace kirra
