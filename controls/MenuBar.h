#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "controls/Control.h"

namespace kirra {

// A menu bar along the top of a form's client area: menu titles, each
// pulling down a menu of items, separators and greyed items, with an "&"
// hotkey in titles and items and a shortcut text at an item's right. A
// press on a title, F10 (the first menu) or Alt with a title's hotkey opens
// a menu; Up and Down walk its items, Left and Right the menus, and the
// lit item follows the pointer when it moves; Enter chooses the lit item,
// an item's hotkey its item, and a release over an item that item, when
// the press came while the menu was open (or opened it); Esc or a press
// outside closes it. The chosen item's action runs once the menu is closed.
// The program's end chords close the menu and end the program, and its
// ticks go on while the menu is open.
class MenuBar : public Control {
public:
    // The bar's height.
    static constexpr std::int16_t barHeight = 16;
    // An item's height in a pulled-down menu.
    static constexpr std::int16_t itemHeight = 14;
    // A separator's height.
    static constexpr std::int16_t separatorHeight = 6;

    // One entry of a menu.
    struct Item {
        std::string text;              // with an "&" before its hotkey; empty for a separator
        std::string shortcut;          // shown at the right, for the user to read
        std::function<void()> action;  // runs when the item is chosen
        bool enabled = true;           // greyed and not chosen when false
    };
    // A title and its items.
    struct Menu {
        std::string title;        // with an "&" before its hotkey
        std::vector<Item> items;  // top to bottom
    };

    // `x1`..`y2` relative to the form's client area; the bar's own height
    // is barHeight whatever `y2` says.
    MenuBar(std::int16_t x1, std::int16_t y1, std::int16_t x2);

    // The window operations it replaces.

    void Draw() override;
    // A press on a title opens its menu.
    void HandleEvent(Event& event) override;
    // The bar takes the focus only while a menu is open.
    bool CanFocus() override;
    // The menu open (none when none is) and its highlighted item, besides
    // the control's own.
    void WriteState(StateWriter& state) override;

    // Its own operations, appended in this order.

    // Adds a menu at the right end; returns its index.
    virtual std::size_t AddMenu(std::string_view title);
    // Adds an item to menu `menu`; returns its index, npos for no such menu.
    virtual std::size_t AddItem(std::size_t menu, std::string_view text, std::string_view shortcut,
                                std::function<void()> action);
    // Adds a separator line to menu `menu`.
    virtual void AddSeparator(std::size_t menu);
    // Greys or enables an item.
    virtual void SetItemEnabled(std::size_t menu, std::size_t item, bool flag);
    // F10 or Alt with a title's hotkey: opens the menu and returns true.
    virtual bool TakeKey(Event& event);
    // Opens menu `index` and runs it until it closes; `byPress` when a
    // press opened it (its release then does not close it over the title).
    virtual void Open(std::size_t index, bool byPress);

    // The menus, left to right.
    std::vector<Menu> menus;
    // The menu open now, npos when none is.
    std::size_t openMenu = static_cast<std::size_t>(-1);
    // The highlighted item of the open menu.
    std::size_t highlighted = 0;

private:
    // What the open menu knows of the mouse from one poll to the next: the
    // driver reports its last condition again on every poll, so a release
    // counts only after a press the menu saw, and the pointer has moved
    // only when its place changed.
    struct Pointer {
        bool held = false;             // the left button is down from a press the menu saw
        std::uint16_t lastCode = 0;    // the mouse code of the previous poll
        Point lastWhere{};             // the pointer's place at the previous poll
        std::uint64_t ticks = 0;       // ticks delivered by then
        bool endAsked = false;         // an end chord came
    };

    [[nodiscard]] Rect TitleRect(std::size_t index) const;
    [[nodiscard]] Rect PopupRect(std::size_t index) const;
    [[nodiscard]] int ItemTop(std::size_t menu, std::size_t item) const;
    [[nodiscard]] std::size_t TitleAt(const Point& p) const;
    [[nodiscard]] std::size_t ItemAt(const Point& p) const;
    [[nodiscard]] static bool Choosable(const Item& item);
    void DrawTitleText(std::size_t index, bool raised);
    void DrawPopup();
    void StepHighlight(int step);
    // Runs one open menu until it closes; returns the item chosen or npos,
    // and in `next` the menu to open instead (npos for none).
    std::size_t RunOpen(Pointer& pointer, std::size_t& next);
};

}  // namespace kirra
