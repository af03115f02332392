#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "controls/Control.h"

namespace kirra {

// A row of sunken panels along a form's bottom, each with a line of text:
// what the program is doing, a key hint, a clock. A part is as wide as the
// program says, or (width 0) shares the room the others leave; its text is
// cut to the characters that fit. A part may be live: on each of the bar's
// ticks (WindowManager::StartTicks) it asks its source for the text and
// draws the parts whose text changed. The bar only shows: it never takes
// the focus nor reacts to input.
class StatusBar : public Control {
public:
    // The pixels between two parts.
    static constexpr std::int16_t gap = 2;
    // Pixels between a panel's edge and its text.
    static constexpr std::int16_t margin = 4;

    // One panel.
    struct Part {
        // What it shows.
        std::string text;
        // Its width in pixels; 0 shares what the others leave.
        std::int16_t width = 0;
        // Empty, or where a tick takes the text from.
        std::function<std::string()> source;
    };

    // `x1`..`y2` relative to the form's client area.
    StatusBar(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2);

    // The window operations it replaces.

    void Draw() override;
    // Takes the live parts' texts and draws those that changed.
    void Tick() override;
    // The parts' texts, "part1", "part2" and on, besides the control's own.
    void WriteState(StateWriter& state) override;

    // The control operations it replaces.

    // A bar that only shows never takes the focus.
    bool CanFocus() override;

    // Its own operations, appended in this order.

    // Adds a part at the right end; returns its index (0 for the first).
    virtual std::size_t AddPart(std::int16_t width, std::string_view text,
                                std::function<std::string()> source = {});
    // Replaces a part's text and draws that part; an index past the parts
    // does nothing.
    virtual void SetText(std::size_t index, std::string_view text);
    // The panel of part `index` on the screen (empty, x2 < x1, past the
    // parts or when the bar has no room for it).
    [[nodiscard]] virtual Rect PartRect(std::size_t index) const;

    // The parts, from the left.
    std::vector<Part> parts;

    // How a tick puts a changed part on the screen again: empty draws it
    // directly, which suits a form that stays on top; a program whose
    // windows may cover the bar passes the manager's RepaintWindow.
    std::function<void(StatusBar&, const Rect&)> repaint;

private:
    void DrawPart(std::size_t index);
};

}  // namespace kirra
