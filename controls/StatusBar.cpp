/*
 * Keeps a row of text panels and repaints them one at a time as their texts change. Tick asks the
 * live parts for their texts and hands them to SetText, which stores a new text and either draws
 * the panel through DrawPart or leaves that to repaint. PartRect works each panel's place out
 * afresh from the widths and the bar's bounds. Until Draw has run, parts and texts are stored
 * without drawing.
 */
#include "controls/StatusBar.h"

#include <algorithm>
#include <utility>

#include "controls/GraphicsScope.h"
#include "platform/graph/Graph.h"
#include "window/StateWriter.h"

namespace kirra {

namespace {
std::int16_t S16(int v) { return static_cast<std::int16_t>(v); }
}  // namespace

StatusBar::StatusBar(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2)
    : Control(x1, y1, x2, y2, "")
{
}

bool StatusBar::CanFocus() { return false; }

std::size_t StatusBar::AddPart(std::int16_t width, std::string_view text, std::function<std::string()> source)
{
    parts.push_back(Part{std::string(text), std::max<std::int16_t>(0, width), std::move(source)});
    // A new part can narrow and move the shared ones, so the whole bar is drawn.
    if (shown_) Draw();
    return parts.size() - 1;
}

Rect StatusBar::PartRect(std::size_t index) const
{
    // This also keeps the loop below, which has no end test of its own, from running past the
    // parts.
    if (index >= parts.size()) return Rect{bounds.x1, bounds.y1, S16(bounds.x1 - 1), bounds.y2};
    const int whole = bounds.x2 - bounds.x1 + 1;
    int fixed = 0;
    std::size_t shared = 0;
    for (const Part& p : parts) {
        fixed += p.width;
        if (p.width == 0) ++shared;
    }
    const int gaps = gap * static_cast<int>(parts.size() - 1);
    const int left = std::max(0, whole - fixed - gaps);
    // The room left is shared evenly; the first shared parts take the
    // odd pixels, so the parts meet the bar's right end exactly.
    int x = bounds.x1;
    std::size_t sharedSoFar = 0;
    for (std::size_t i = 0;; ++i) {
        int w = parts[i].width;
        if (w == 0) {
            // For a bar from 0 to 99 with widths 0, 31 and 0, 65 pixels are left: the shared parts
            // get 33 and 32, and the panels run 0..32, 35..65 and 68..99. The divisor is at least
            // 1, since this part was itself counted in shared.
            const int each = static_cast<int>(left / static_cast<int>(shared));
            const int odd = static_cast<int>(left % static_cast<int>(shared));
            w = each + (static_cast<int>(sharedSoFar) < odd ? 1 : 0);
            ++sharedSoFar;
        }
        // A part that starts past the bar's end gets x2 < x1, and DrawPart then skips it.
        const int x2 = std::min<int>(bounds.x2, x + w - 1);
        if (i == index) return Rect{S16(x), bounds.y1, S16(x2), bounds.y2};
        x += w + gap;
    }
}

void StatusBar::DrawPart(std::size_t index)
{
    const Rect r = PartRect(index);
    if (r.x2 < r.x1) return;
    DrawBevel(r.x1, r.y1, r.x2, r.y2, darkColor, lightColor, faceColor, 1);
    // Whole characters only, as many as the panel holds.
    const std::string& text = parts[index].text;
    const int room = r.x2 - r.x1 + 1 - 2 * margin;
    std::size_t n = text.size();
    while (n > 0 && graph::TextWidth(std::string_view(text).substr(0, n)) > room) --n;
    const int h = graph::TextHeight("M");
    const int y = r.y1 + (r.y2 - r.y1) / 2 - h / 2 - 2;
    graph::SetColor(InkColor());
    graph::OutTextXY(r.x1 + margin, y, std::string_view(text).substr(0, n));
}

void StatusBar::Draw()
{
    shown_ = true;
    GraphicsScope scope;
    FillRect(bounds, faceColor);
    for (std::size_t i = 0; i < parts.size(); ++i) DrawPart(i);
}

void StatusBar::SetText(std::size_t index, std::string_view text)
{
    if (index >= parts.size() || parts[index].text == text) return;
    parts[index].text = text;
    if (!shown_) return;
    if (repaint) {
        repaint(*this, PartRect(index));
        return;
    }
    GraphicsScope scope;
    DrawPart(index);
}

void StatusBar::WriteState(StateWriter& state)
{
    Control::WriteState(state);
    for (std::size_t i = 0; i < parts.size(); ++i) state.Text("part" + std::to_string(i + 1), parts[i].text);
}

void StatusBar::Tick()
{
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (parts[i].source) SetText(i, parts[i].source());
    }
}

}  // namespace kirra
