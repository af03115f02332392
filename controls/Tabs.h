#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "controls/Control.h"
#include "controls/Dialog.h"
#include "input/OneBasedArray.h"

namespace kirra {

// Pages of controls behind a row of tab headers, in the system menu's
// bevelled look and small font. The controls stay children of the form, in
// its Tab order and its state dump; Put marks each one as belonging to a
// page, and the form draws, focuses and hands presses and label hotkeys only
// to the controls of the page shown. The controls should lie inside the
// panel below the headers, which the Tabs paints and then draws the shown
// page's controls on.
//
// Ctrl+Tab shows the next page and Ctrl+Shift+Tab the one before, wherever
// the form's focus is; a press on a header shows its page, and Alt with the
// character after an "&" of a header's caption does too. With the focus on
// the Tabs itself, Left and Right step between the pages. A disabled page is
// greyed and cannot be chosen; while a page is disabled, or the whole Tabs
// is, the controls on it are disabled with it, and enabled again as they
// were before.
class Tabs : public Control {
public:
    // No page: returned for a page that could not be added.
    static constexpr std::size_t none = static_cast<std::size_t>(-1);
    // The most pages a Tabs holds.
    static constexpr std::size_t pageCapacity = 8;
    // The most controls its pages hold together: a form's children.
    static constexpr std::size_t memberCapacity = Dialog::childCapacity;
    // The height of the header row; the panel starts below it.
    static constexpr std::int16_t headerHeight = 18;
    // Tab with Ctrl, a scan code of its own in the BIOS; Ctrl's offset
    // gives the key code, and Shift as well leaves it the same.
    static constexpr std::uint16_t ctrlTabCode = 148 + 4;

    // `x1`..`y2` relative to the form's client area, with no page.
    Tabs(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2);

    // The window operations it replaces.

    // The headers, the panel, and the shown page's controls on it.
    void Draw() override;
    // A press on a header; Left, Right, Home and End with the focus.
    void HandleEvent(Event& event) override;
    // The shown page and which pages are enabled, besides the control's own.
    void WriteState(StateWriter& state) override;

    // The control operation it replaces.

    // Greys the headers and the controls of every page, or enables them
    // again as they were.
    void SetEnabled(bool flag) override;
    // Conceals the controls of every page with the Tabs.
    void Conceal() override;

    // Its own operations, appended in this order.

    // Adds a page with the header `caption` ("&" marks the hotkey) and
    // returns its index, counted from 0; the first page added is shown.
    // Past pageCapacity it beeps and returns none.
    virtual std::size_t AddPage(std::string_view caption);
    // Puts `control`, a child of the same form, on page `page`. A control
    // already on a page moves to the new one. False, with a beep, for a
    // page that does not exist, the Tabs itself, or a full table.
    virtual bool Put(std::size_t page, Window& control);
    // Takes `control` off its page, as the form does before it destroys it.
    virtual void Remove(const Window& control);
    // The page `control` is on, or none for a control on no page.
    [[nodiscard]] virtual std::size_t PageOf(const Window& control) const;
    // Whether `control` is on a page that is not shown.
    [[nodiscard]] virtual bool Hides(const Window& control) const;
    // Shows page `page` and draws it when the Tabs is on the screen; a
    // page that does not exist changes nothing. onChange runs when the
    // page changed.
    virtual void ShowPage(std::size_t page);
    // Enables or greys page `page`, with the controls on it.
    virtual void SetPageEnabled(std::size_t page, bool flag);
    // Whether page `page` exists and is enabled.
    [[nodiscard]] virtual bool PageEnabled(std::size_t page) const;
    // The keys the form hands the Tabs wherever its focus is: Ctrl+Tab,
    // Ctrl+Shift+Tab and Alt with a header's hotkey. True (and the key
    // cleared) when the Tabs took it; a disabled Tabs takes none.
    virtual bool TakeKey(Event& event);
    // The screen rectangle of page `page`'s header.
    [[nodiscard]] virtual Rect HeaderRect(std::size_t page) const;
    // How many pages there are.
    [[nodiscard]] virtual std::size_t PageCount() const;

    // The page shown, none before the first is added.
    std::size_t shown = none;
    // Runs with the new page after the user or the program changed it.
    std::function<void(std::size_t)> onChange;

private:
    struct Page {
        std::string caption;     // as shown, the "&" taken out
        std::size_t hotkeyAt = none;  // where the hotkey's character stands in it
        bool enabled = true;
    };
    struct Member {
        Window* control = nullptr;
        std::size_t page = 0;
        // The Tabs disabled the control while its page or the Tabs was
        // disabled; `ownEnabled` is what the control had before.
        bool greyed = false;
        bool ownEnabled = true;
    };

    // The enabled page `step` pages away from the shown one, going round
    // when `wrap`; none when there is no other.
    [[nodiscard]] std::size_t Step(int step, bool wrap) const;
    // Shows a page the user chose, if it is enabled and not shown already.
    void Choose(std::size_t page);
    // Disables the controls of disabled pages, or of all when the Tabs is
    // disabled, and gives the others back their own state.
    void ApplyEnabled();
    // The same, `depth` Tabs down from the one whose state changed.
    void ApplyEnabled(std::size_t depth);
    // Conceals the controls of the pages not shown.
    void ConcealHidden();
    // The header's text colour.
    [[nodiscard]] std::uint16_t HeaderInk(std::size_t page) const;

    std::vector<Page> pages_;
    OneBasedArray<Member, memberCapacity> members_{};
    std::size_t memberCount_ = 0;
};

}  // namespace kirra
