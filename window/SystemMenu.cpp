#include <array>
#include <string_view>

#include "input/Input.h"
#include "platform/graph/Graph.h"
#include "platform/heap/Heap.h"
#include "window/Globals.h"
#include "window/Window.h"

namespace kirra {

namespace {

std::int16_t S16(int value) { return static_cast<std::int16_t>(value); }

constexpr std::uint16_t upKey = 72;
constexpr std::uint16_t downKey = 80;
constexpr std::uint16_t enterKey = 28;
constexpr std::uint16_t escKey = 1;

constexpr int menuWidth = 80;
constexpr int menuHeight = 110;
// The menu's border: the inner rectangle lies this far inside it.
constexpr int menuInset = 3;

// Each item with the rule that enables it, evaluated when the menu opens,
// and what choosing it does. The window's operations are called through its
// table and check their own conditions again.
struct MenuItem {
    std::string_view text;
    bool (*enabled)(const Window&);
    void (*action)(Window&, Event&);
};

const std::array<MenuItem, Window::menuItemCount> menuItems{{
    {"Restore", [](const Window& w) { return w.maximized && w.canMaximize; },
     [](Window& w, Event& e) {
         e.command = cmRestore;
         w.Restore(e);
     }},
    {"Maximize", [](const Window& w) { return !w.maximized && w.canMaximize; },
     [](Window& w, Event& e) {
         e.command = cmMaximize;
         w.Maximize(e);
     }},
    {"Close", [](const Window& w) { return w.canClose; },
     [](Window&, Event&) { managerRequest = requestClose; }},
    {"Move", [](const Window& w) { return w.canMove && !w.maximized; },
     [](Window& w, Event& e) {
         e.command = cmMove;
         w.Move(e);
     }},
    {"Resize", [](const Window& w) { return w.canResize && !w.maximized; },
     [](Window& w, Event& e) {
         e.command = cmResize;
         w.Resize(e);
     }},
    {"Switch", [](const Window&) { return true; }, [](Window&, Event&) { managerRequest = requestSwitch; }},
}};

// What the open menu holds: its place, which items are enabled and which is
// highlighted. Items are numbered from 1.
struct OpenMenu {
    Window& window;
    Rect outer;
    Rect inner;
    int itemHeight;
    std::array<bool, Window::menuItemCount + 1> enabled;
    int sel;

    [[nodiscard]] int ItemTop(int k) const { return inner.y1 + (k - 1) * itemHeight; }
    [[nodiscard]] Rect Bar(int k) const
    {
        return Rect{inner.x1, S16(ItemTop(k)), inner.x2, S16(ItemTop(k) + itemHeight)};
    }
    [[nodiscard]] int TextColor(int k) const { return enabled[static_cast<std::size_t>(k)] ? 15 : 8; }
    [[nodiscard]] std::string_view Text(int k) const { return menuItems[static_cast<std::size_t>(k - 1)].text; }
    [[nodiscard]] bool SelEnabled() const { return enabled[static_cast<std::size_t>(sel)]; }

    // The item under the pointer, strictly inside its rows; 0 on a boundary
    // row between two items and on the rows below the last.
    [[nodiscard]] int ItemAt(const Point& p) const
    {
        if (!PointInRect(p, inner)) return 0;
        for (int k = 1; k <= Window::menuItemCount; ++k) {
            if (ItemTop(k) < p.y && p.y < ItemTop(k) + itemHeight) return k;
        }
        return 0;
    }

    void DrawHighlight()
    {
        const Rect h = Bar(sel);
        window.DrawBevel(h.x1, h.y1, h.x2, h.y2, 15, 8, 7, 2);
        graph::SetColor(TextColor(sel));
        graph::OutTextXY(h.x1 + 9, h.y1 + 2, Text(sel));
    }

    // The item losing the highlight is drawn at an offset of its own, so an
    // item highlighted once sits slightly left of and below its first place.
    void MoveHighlight(int to)
    {
        HideMouse();
        const Rect old = Bar(sel);
        window.FillRect(old, 7);
        graph::SetColor(TextColor(sel));
        graph::OutTextXY(old.x1 + 7, old.y1 + 2, Text(sel));
        sel = to;
        DrawHighlight();
        ShowMouse();
    }
};

Rect PlaceMenu(const Rect& menuBox)
{
    Rect m{menuBox.x1, menuBox.y2, S16(menuBox.x1 + menuWidth), S16(menuBox.y2 + menuHeight)};
    // Near the right edge the menu ends at the box's right edge; near the
    // bottom it ends at the box's top edge, above the box.
    if (graph::GetMaxX() < m.x2) {
        m.x2 = menuBox.x2;
        m.x1 = S16(m.x2 - menuWidth);
    }
    if (graph::GetMaxY() < m.y2) {
        m.y2 = menuBox.y1;
        m.y1 = S16(m.y2 - menuHeight);
    }
    return m;
}

// The key that reached the menu was the menu's own: it opened, moved,
// chose or dismissed. Left in the event it would act a second time on
// whatever handles the event after the window (a dialog's active child
// pressed by the Enter that chose "Close", say).
void DropKey(Event& event)
{
    event.keyCode = 0;
    event.charCode = ' ';
    event.printable = false;
    event.modified = false;
}

}  // namespace

void Window::SystemMenu(Event& event)
{
    const Rect m = PlaceMenu(menuBox);
    // Without a block for the screen under it the menu cannot be closed
    // cleanly, so it does not open: a beep, and nothing else changes.
    void* saved = pc::GetMem(graph::ImageSize(m.x1, m.y1, m.x2, m.y2));
    if (saved == nullptr) {
        Beep();
        DropKey(event);
        return;
    }

    SetMouseCursor(arrowCursor, 1, 1);
    graph::TextSettingsType savedText{};
    graph::GetTextSettings(savedText);
    const int savedColor = graph::GetColor();

    const Rect inner{S16(m.x1 + menuInset), S16(m.y1 + menuInset), S16(m.x2 - menuInset), S16(m.y2 - menuInset)};
    OpenMenu menu{*this, m, inner, (inner.y2 - inner.y1) / menuItemCount, {}, 1};
    for (int k = 1; k <= menuItemCount; ++k) {
        menu.enabled[static_cast<std::size_t>(k)] = menuItems[static_cast<std::size_t>(k - 1)].enabled(*this);
    }

    DrawMenuBox(false);
    HideMouse();
    graph::GetImage(m.x1, m.y1, m.x2, m.y2, saved);
    DrawBevel(m.x1, m.y1, m.x2, m.y2, 15, 15, 7, 2);
    graph::SetTextStyle(graph::SMALL_FONT, graph::HORIZ_DIR, 5);
    graph::SetTextJustify(graph::LEFT_TEXT, graph::TOP_TEXT);
    for (int k = 1; k <= menuItemCount; ++k) {
        graph::SetColor(menu.TextColor(k));
        graph::OutTextXY(inner.x1 + 10, menu.ItemTop(k), menu.Text(k));
    }
    menu.DrawHighlight();
    ShowMouse();

    // Opened by a press, the menu waits for its release (or a key), so that
    // the opening press does not choose an item.
    if (event.mouseCode == mouseLeftPressed) {
        do {
            PollEvent(event);
        } while (event.keyCode == 0 && event.mouseCode != mouseLeftReleased);
    }
    ClearEvent(event);

    bool chosen = false;
    for (;;) {
        PollEvent(event);
        const bool inside = PointInRect(event.where, inner);
        // The pointer position comes with every poll, so the item under it
        // takes the highlight back on the next pass after a key moved it.
        const int under = menu.ItemAt(event.where);
        if (under != 0 && under != menu.sel) menu.MoveHighlight(under);
        if (event.keyCode == upKey) menu.MoveHighlight(menu.sel == 1 ? menuItemCount : menu.sel - 1);
        else if (event.keyCode == downKey) menu.MoveHighlight(menu.sel == menuItemCount ? 1 : menu.sel + 1);

        const bool pressed = event.mouseCode == mouseLeftPressed;
        chosen = event.keyCode == enterKey || (pressed && inside);
        const bool closes = (event.keyCode == enterKey && menu.SelEnabled()) || event.keyCode == escKey ||
                            (pressed && menu.SelEnabled()) || (pressed && !inside);
        if (closes) break;
    }

    HideMouse();
    graph::PutImage(m.x1, m.y1, saved, graph::COPY_PUT);
    ShowMouse();
    pc::FreeMem(saved);
    DrawMenuBox(true);
    graph::SetTextJustify(savedText.horiz, savedText.vert);
    graph::SetTextStyle(savedText.font, savedText.direction, savedText.charSize);
    graph::SetColor(savedColor);

    // The operation runs on this window with the event's mouse part alone;
    // its own keyboard mode polls for keys of its own.
    DropKey(event);
    if (chosen) menuItems[static_cast<std::size_t>(menu.sel - 1)].action(*this, event);
}

}  // namespace kirra
