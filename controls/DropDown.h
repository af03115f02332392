#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "controls/Control.h"
#include "controls/ListBox.h"

namespace kirra {

// A field showing one item of a list, with a button at its right that
// opens the whole list below it (above when the screen has no room below),
// drawn over whatever lies there. A press on the field, Alt+Down or F4
// opens the list; in it Up, Down, PgUp, PgDn, Home, End and a letter move
// the lit item, and a press on an item or Enter chooses the item and
// closes the list; Esc, F4, Alt+Down, a press on the field or a press
// elsewhere (which does nothing else) close it without a choice. While the
// list is open the program's ticks go on and its end chords end it; when it
// closes the screen under it is drawn again. Closed, Up and Down step the
// choice and a letter chooses the next item starting with it. Greyed, it
// takes neither focus nor input.
class DropDown : public Control {
public:
    // No item chosen: the list is empty.
    static constexpr std::size_t none = static_cast<std::size_t>(-1);
    // The width of the button at the right.
    static constexpr std::int16_t buttonWidth = 16;
    // The most lines the open list shows; it scrolls through more.
    static constexpr std::size_t maxLines = 8;

    // `x1`..`y2` relative to the form's client area: the closed field.
    DropDown(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2, std::vector<std::string> items = {});

    // The window operations it replaces.

    // The field with the chosen item, and its button.
    void Draw() override;
    // Keys and presses, as above.
    void HandleEvent(Event& event) override;
    // The chosen item (none when nothing is), whether the list is open
    // and, while it is, its lit item, besides the control's own.
    void WriteState(StateWriter& state) override;

    // Its own operations, appended in this order.

    // Replaces the items; the first is chosen.
    virtual void SetItems(std::vector<std::string> newItems);
    // Chooses item `index` (cut to the list) without telling onChange.
    virtual void Choose(std::size_t index);
    // Opens the list and runs it until it closes; `byPress` when a press
    // opened it, whose release then chooses nothing.
    virtual void Open(bool byPress);
    // Where the open list lies on the screen.
    [[nodiscard]] virtual Rect ListRect() const;

    // The items.
    std::vector<std::string> items;
    // The chosen item, `none` only for an empty list.
    std::size_t chosen = none;
    // The list is open.
    bool open = false;
    // Runs with the chosen item when the user chose another.
    std::function<void(std::size_t)> onChange;

private:
    // Chooses as the user does: told.
    void ChooseByUser(std::size_t index);
    [[nodiscard]] std::size_t NextStartingWith(char c) const;
    // Whether `event` carries a key that opens the list (or closes it).
    [[nodiscard]] static bool IsToggleKey(const Event& event);
    // Runs the drawn list; returns the item chosen or none, and sets
    // `ended` when an end chord came.
    std::size_t RunOpen(bool byPress, bool& ended);

    // The open list, placed when it opens.
    ListBox list_;
};

}  // namespace kirra
