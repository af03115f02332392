#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "controls/Control.h"
#include "controls/MenuItem.h"

namespace kirra {

// A menu of items drawn over the windows and run until it closes: the one
// menu that a menu bar pulls down and that a control opens at the pointer
// as its context menu. Up and Down walk its items past the separators, the
// lit item follows the pointer when it moves, Enter chooses the lit item
// and an item's hotkey (alone or with Alt) its item; a release over an item
// chooses it when the press came while the menu was open (or opened it);
// Esc or a press outside closes it, and that press does nothing else. The
// program's end chords close it, and its ticks go on while it is open.
// The caller keeps the screen under it and runs the chosen item's action
// once it is gone.
class PopupMenu : public Control {
public:
    // An item's height.
    static constexpr std::int16_t itemHeight = 14;
    // A separator's height.
    static constexpr std::int16_t separatorHeight = 6;
    // No item: nothing chosen.
    static constexpr std::size_t none = static_cast<std::size_t>(-1);

    // How a run ended.
    enum class Outcome : std::uint8_t {
        chosen,     // an item was chosen: `chosen` names it
        closed,     // Esc or a press outside
        previous,   // Left, for a menu bar's menu to its left
        next,       // Right, for the menu to its right
        elsewhere,  // a press on, or the held pointer over, a place that opens another menu
        ended,      // an end chord came
    };

    // What the menu knows of the mouse from one poll to the next: the
    // driver reports its last condition again on every poll, so a release
    // counts only after a press the menu saw, and the pointer has moved
    // only when its place changed. A menu bar carries it from one of its
    // menus to the next.
    struct Pointer {
        bool held = false;           // a button is down from a press the menu saw
        std::uint16_t lastCode = 0;  // the mouse code of the previous poll, as the menu reads it
        Point lastWhere{};           // the pointer's place at the previous poll
    };

    // What lies around the menu, which a menu bar has and a context menu
    // has not.
    struct Surroundings {
        // Another menu's title at that place: a press there, or the held
        // pointer over it, ends the run with `elsewhere`.
        std::function<bool(const Point&)> opensAnother;
        // The place belongs to the menu though outside it (its own title):
        // a press there does not close it.
        std::function<bool(const Point&)> holds;
        // Draws what goes with the open menu outside it (its raised title),
        // again after a tick drew over it.
        std::function<void()> drawAround;
        // Told of every change of the lit item.
        std::function<void(std::size_t)> lit;
        // Left and Right end the run with `previous` and `next`.
        bool sideKeys = false;
        // The right button presses and releases as the left does (a menu
        // opened by a right press).
        bool rightButton = false;
    };

    // A menu of `items`, which the caller keeps unchanged while the menu
    // lives, with its top-left corner at `corner` on the screen; the first
    // item that is not a separator is lit.
    PopupMenu(const std::vector<MenuItem>& items, Point corner);

    // The width and height that a menu of `items` takes.
    [[nodiscard]] static Point SizeOf(const std::vector<MenuItem>& items);
    // The top-left corner of a menu of `size` opened at the pointer's
    // place `at`: right of and below it where the screen has room, left of
    // or above it where it has not, and inside the screen in any case.
    [[nodiscard]] static Point CornerAt(const Point& at, const Point& size);
    // Whether an item may be chosen: not a separator, not greyed.
    [[nodiscard]] static bool Choosable(const MenuItem& item);

    // The window operations it replaces.

    // The raised box with its items, the lit one in white on blue.
    void Draw() override;
    // A menu never takes the focus.
    bool CanFocus() override;
    // The lit item, besides the control's own.
    void WriteState(StateWriter& state) override;

    // Its own operations, appended in this order.

    // Runs the drawn menu until it closes and says how it did; the screen
    // under it is left as the menu drew it.
    virtual Outcome Run(Pointer& pointer, const Surroundings& around);

    // The lit item.
    std::size_t highlighted = 0;
    // The item chosen by the last run, `none` when it chose none.
    std::size_t chosen = none;

private:
    [[nodiscard]] int ItemTop(std::size_t item) const;
    [[nodiscard]] std::size_t ItemAt(const Point& p) const;
    void StepHighlight(int step);
    void Light(std::size_t item, const Surroundings& around);

    const std::vector<MenuItem>& items_;
};

}  // namespace kirra
