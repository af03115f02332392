#include "controls/Control.h"

#include "controls/PopupMenu.h"
#include "controls/ProgramLoop.h"
#include "controls/SavedArea.h"
#include "input/Input.h"
#include "platform/graph/Graph.h"

namespace kirra {

Control::Control(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2, std::string_view caption)
{
    // A control takes none of the framed window's defaults: it has no title
    // bar, no border and no zones of its own.
    bounds = Rect{x1, y1, x2, y2};
    client = bounds;
    title = caption;
    canClose = false;
}

void Control::DrawTitle(bool active)
{
    focused = active && CanFocus();
    Draw();
}

void Control::CalcFrame() { client = bounds; }

void Control::Move(Event&) {}

void Control::WriteState(StateWriter& state)
{
    state.Flag("focused", focused);
    state.Flag("enabled", enabled);
    if (contextOpen_) state.Number("contextMenu", static_cast<std::int64_t>(contextLit_));
}

bool Control::CanFocus() { return enabled; }

bool Control::TakesTab() { return false; }

void Control::SetEnabled(bool flag)
{
    enabled = flag;
    if (!enabled) focused = false;
    if (shown_) Draw();
}

void Control::Conceal() { shown_ = false; }

void Control::OpenContextMenu(const Point& at)
{
    if (!enabled || contextMenu.empty() || contextOpen_) return;
    // The menu runs over a copy: an item's action may change the items.
    const std::vector<MenuItem> items = contextMenu;
    PopupMenu menu(items, PopupMenu::CornerAt(at, PopupMenu::SizeOf(items)));
    SavedArea under;
    if (!under.Save(menu.bounds)) return;
    menu.Draw();
    PopupMenu::Pointer pointer;
    pointer.held = true;
    pointer.lastCode = mouseLeftPressed;
    pointer.lastWhere = at;
    PopupMenu::Surroundings around;
    around.rightButton = true;
    around.lit = [this](std::size_t item) { contextLit_ = item; };
    contextOpen_ = true;
    contextLit_ = menu.highlighted;
    const PopupMenu::Outcome outcome = menu.Run(pointer, around);
    contextOpen_ = false;
    under.Restore();
    // A button still down from a press in the menu is followed to its
    // release: the driver goes on reporting the press, which would open
    // the menu again.
    while (pointer.lastCode == mouseLeftPressed) {
        Event ev;
        PollEvent(ev);
        if (ev.mouseCode == mouseLeftReleased || ev.mouseCode == mouseRightReleased) pointer.lastCode = ev.mouseCode;
    }
    if (outcome == PopupMenu::Outcome::ended) {
        // Ends as everywhere; refused, the menu stays closed.
        if (ProgramLoop* loop = ProgramLoop::Current()) loop->EndByChord();
        return;
    }
    if (outcome == PopupMenu::Outcome::chosen && items[menu.chosen].action) items[menu.chosen].action();
}

void Control::DrawFocus(const Rect& r) const
{
    if (!focused) return;
    graph::SetLineStyle(graph::DOTTED_LINE, 0, graph::NORM_WIDTH);
    graph::SetColor(textColor);
    graph::Rectangle(r.x1 + 1, r.y1 + 1, r.x2 - 1, r.y2 - 1);
    graph::SetLineStyle(graph::SOLID_LINE, 0, graph::NORM_WIDTH);
}

Point Control::WaitForRelease()
{
    Event next;
    do {
        PollEvent(next);
    } while (next.mouseCode != mouseLeftReleased);
    return next.where;
}

std::uint16_t Control::InkColor() const { return enabled ? textColor : greyColor; }

}  // namespace kirra
