#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "controls/Control.h"
#include "controls/MenuItem.h"
#include "controls/PopupMenu.h"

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
// ticks go on while the menu is open. The pulled-down menu is a PopupMenu,
// the same menu a control opens as its context menu.
class MenuBar : public Control {
public:
    // The bar's height.
    static constexpr std::int16_t barHeight = 16;
    // An item's height in a pulled-down menu.
    static constexpr std::int16_t itemHeight = PopupMenu::itemHeight;
    // A separator's height.
    static constexpr std::int16_t separatorHeight = PopupMenu::separatorHeight;

    // One entry of a menu.
    using Item = MenuItem;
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
    [[nodiscard]] Rect TitleRect(std::size_t index) const;
    // Where menu `index` is pulled down: under its title, and ending at the
    // screen's right edge when it would run past it.
    [[nodiscard]] Point PopupCorner(std::size_t index) const;
    [[nodiscard]] std::size_t TitleAt(const Point& p) const;
    void DrawTitleText(std::size_t index, bool raised);
};

}  // namespace kirra
