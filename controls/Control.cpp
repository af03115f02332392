#include "controls/Control.h"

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
