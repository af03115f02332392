#include <array>

#include "input/Input.h"
#include "platform/graph/Graph.h"
#include "window/Window.h"

namespace kirra {

namespace {

std::int16_t S16(int value) { return static_cast<std::int16_t>(value); }

// The corners handed to FillPoly. One buffer serves every window, since a
// fill never outlives its call, so painting allocates nothing.
std::array<graph::PointType, 4> fillCorners{};

// Graphics settings that a painting operation changes and must give back.
void RestoreLineSettings(const graph::LineSettingsType& s)
{
    graph::SetLineStyle(s.lineStyle, s.upattern, s.thickness);
}

void RestoreFillSettings(const graph::FillSettingsType& s) { graph::SetFillStyle(s.pattern, s.color); }

void RestoreTextSettings(const graph::TextSettingsType& s)
{
    graph::SetTextJustify(s.horiz, s.vert);
    graph::SetTextStyle(s.font, s.direction, s.charSize);
}

// The frame is built from L-shaped strokes at an inset from the window's edge.
enum class Stroke { topLeft, bottomRight };

struct FrameStroke {
    Stroke kind;
    int firstInset;
    int lastInset;
    int color;
};

// In drawing order: the bottom-right strokes come later and win where they
// cross the top-left ones, which gives the diagonal seams at the bottom-left
// and top-right corners.
constexpr std::array<FrameStroke, 7> frameStrokes{{
    {Stroke::topLeft, 0, 2, 15},
    {Stroke::topLeft, 3, 4, 7},
    {Stroke::topLeft, 5, 7, 8},
    {Stroke::bottomRight, 0, 2, 8},
    {Stroke::bottomRight, 3, 4, 7},
    {Stroke::bottomRight, 5, 7, 15},
    {Stroke::bottomRight, 8, 8, 8},
}};

void DrawStroke(Stroke kind, const Rect& b, int k)
{
    if (kind == Stroke::topLeft) {
        graph::MoveTo(b.x1 + k, b.y2);
        graph::LineTo(b.x1 + k, b.y1 + k);
        graph::LineTo(b.x2 - k, b.y1 + k);
    } else {
        graph::MoveTo(b.x1 + k, b.y2 - k);
        graph::LineTo(b.x2 - k, b.y2 - k);
        graph::LineTo(b.x2 - k, b.y1 + k);
    }
}

}  // namespace

void Window::FillRect(const Rect& r, std::uint16_t color)
{
    HideMouse();
    graph::FillSettingsType savedFill{};
    graph::GetFillSettings(savedFill);
    const int savedColor = graph::GetColor();
    graph::SetFillStyle(graph::SOLID_FILL, color);
    graph::SetColor(color);
    // Outline and fill in the same colour cover every pixel, edges included.
    fillCorners[0] = {r.x1, r.y1};
    fillCorners[1] = {r.x2, r.y1};
    fillCorners[2] = {r.x2, r.y2};
    fillCorners[3] = {r.x1, r.y2};
    graph::FillPoly(4, fillCorners.data());
    RestoreFillSettings(savedFill);
    graph::SetColor(savedColor);
    ShowMouse();
}

void Window::DrawBevel(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2,
                       std::uint16_t lightColor, std::uint16_t darkColor, std::uint16_t faceColor,
                       std::uint16_t depth)
{
    HideMouse();
    graph::FillSettingsType savedFill{};
    graph::GetFillSettings(savedFill);
    graph::LineSettingsType savedLine{};
    graph::GetLineSettings(savedLine);
    const int savedColor = graph::GetColor();
    graph::SetLineStyle(graph::SOLID_LINE, 0, graph::NORM_WIDTH);

    FillRect(Rect{x1, y1, x2, y2}, faceColor);
    const int d = depth;
    graph::SetColor(0);
    graph::Rectangle(x1, y1, x2, y2);
    graph::Rectangle(x1 + d, y1 + d, x2 - d, y2 - d);
    // The rings between the two outlines: light on the top and left, dark on
    // the bottom and right.
    for (int i = 1; i <= d - 1; ++i) {
        graph::SetColor(lightColor);
        graph::Line(x1 + i, y1 + i, x2 - i, y1 + i);
        graph::SetColor(darkColor);
        graph::Line(x1 + i, y2 - i, x2 - i, y2 - i);
        graph::SetColor(lightColor);
        graph::Line(x1 + i, y1 + i, x1 + i, y2 - i);
        graph::SetColor(darkColor);
        graph::Line(x2 - i, y1 + i, x2 - i, y2 - i);
    }
    // The mitres cover the pixels where the rings' lines meet, so the order
    // in which the rings were drawn does not show.
    graph::SetColor(0);
    graph::Line(x1, y1, x1 + d, y1 + d);
    graph::Line(x1, y2, x1 + d, y2 - d);
    graph::Line(x2, y1, x2 - d, y1 + d);
    graph::Line(x2, y2, x2 - d, y2 - d);

    graph::SetColor(savedColor);
    RestoreLineSettings(savedLine);
    RestoreFillSettings(savedFill);
    ShowMouse();
}

void Window::Draw()
{
    HideMouse();
    graph::LineSettingsType savedLine{};
    graph::GetLineSettings(savedLine);
    graph::SetLineStyle(graph::SOLID_LINE, 0, graph::NORM_WIDTH);
    const int savedColor = graph::GetColor();

    CalcFrame();
    FillRect(client, clientColor);
    DrawTitle(true);
    DrawFrame();

    graph::SetColor(savedColor);
    RestoreLineSettings(savedLine);
    // Derived types paint their client area while the cursor is still hidden.
    DrawContents();
    ShowMouse();
}

void Window::DrawFrame()
{
    HideMouse();
    graph::LineSettingsType savedLine{};
    graph::GetLineSettings(savedLine);
    graph::SetLineStyle(graph::SOLID_LINE, 0, graph::NORM_WIDTH);
    const int savedColor = graph::GetColor();

    const Rect b = bounds;
    for (const FrameStroke& stroke : frameStrokes) {
        graph::SetColor(stroke.color);
        for (int k = stroke.firstInset; k <= stroke.lastInset; ++k) DrawStroke(stroke.kind, b, k);
    }
    // Darkens the outermost top and left line.
    graph::SetColor(8);
    graph::Rectangle(b.x1, b.y1, b.x2 - 1, b.y2 - 1);

    graph::SetColor(savedColor);
    RestoreLineSettings(savedLine);
    ShowMouse();
}

void Window::DrawTitle(bool active)
{
    HideMouse();
    graph::TextSettingsType savedText{};
    graph::GetTextSettings(savedText);
    const int savedColor = graph::GetColor();
    graph::SetTextStyle(graph::SMALL_FONT, graph::HORIZ_DIR, 5);

    const int w = S16(bounds.x2 - bounds.x1);
    const int cw = graph::TextWidth("M");
    const int ch = graph::TextHeight("M");
    // The title is cut to what fits; a cell width of 0 (no font) fits nothing.
    ShortString shown = title;
    shown.Cut(cw > 0 ? w / cw - borderWidth : 0);
    const int tw = static_cast<int>(shown.size()) * cw;
    const int x = w / 2 + bounds.x1 - tw / 2;
    const int y = ch / 2 + bounds.y1 + borderWidth;

    FillRect(titleBar, active ? titleColor : 15);
    graph::SetColor(0);
    graph::OutTextXY(x, y, shown.view());
    DrawZoomBox(true);
    DrawMenuBox(true);

    RestoreTextSettings(savedText);
    graph::SetColor(savedColor);
    ShowMouse();
}

void Window::DrawZoomBox(bool raised)
{
    HideMouse();
    graph::TextSettingsType savedText{};
    graph::GetTextSettings(savedText);
    graph::SetTextJustify(graph::LEFT_TEXT, graph::TOP_TEXT);
    const int savedColor = graph::GetColor();
    graph::SetColor(0);

    if (raised) DrawBevel(zoomBox.x1, zoomBox.y1, zoomBox.x2, zoomBox.y2, 15, 8, 7, 2);
    else DrawBevel(zoomBox.x1, zoomBox.y1, zoomBox.x2, zoomBox.y2, 8, 15, 7, 2);
    // Vertical text is turned a quarter turn counter-clockwise, so the upper
    // glyph points up and the lower one down.
    graph::SetTextStyle(graph::SMALL_FONT, graph::VERT_DIR, 5);
    graph::SetColor(0);
    graph::OutTextXY(zoomBox.x1 + 2, zoomBox.y1 + 3, ">");
    graph::OutTextXY(zoomBox.x1 + 2, zoomBox.y2 - 13, "<");

    RestoreTextSettings(savedText);
    graph::SetColor(savedColor);
    ShowMouse();
}

void Window::DrawMenuBox(bool raised)
{
    HideMouse();
    const int savedColor = graph::GetColor();

    if (raised) DrawBevel(menuBox.x1, menuBox.y1, menuBox.x2, menuBox.y2, 15, 8, 7, 2);
    else DrawBevel(menuBox.x1, menuBox.y1, menuBox.x2, menuBox.y2, 8, 15, 7, 2);
    // Two outlines of one size, the second 2 pixels right of and below the first.
    graph::SetColor(0);
    graph::Rectangle(menuBox.x1 + 4, menuBox.y1 + 4, menuBox.x2 - 6, menuBox.y2 - 6);
    graph::Rectangle(menuBox.x1 + 6, menuBox.y1 + 6, menuBox.x2 - 4, menuBox.y2 - 4);

    graph::SetColor(savedColor);
    ShowMouse();
}

void Window::ZoomEffect()
{
    HideMouse();
    const Rect b = bounds;
    const int w = S16(b.x2 - b.x1);
    const int h = S16(b.y2 - b.y1);
    const int cx = b.x1 + w / 2;
    const int cy = b.y1 + h / 2;
    const int limit = w > h ? w : h;

    // XOR drawing: each rectangle is erased by drawing it again, so the
    // screen ends as it began without saving any pixels.
    int x1 = cx - zoomStep;
    int y1 = cy - zoomStep;
    int x2 = cx + zoomStep;
    int y2 = cy + zoomStep;
    int grown = 2 * zoomStep;
    graph::SetWriteMode(graph::XOR_PUT);
    graph::SetLineStyle(graph::SOLID_LINE, 0, graph::THICK_WIDTH);
    graph::Rectangle(x1, y1, x2, y2);
    do {
        graph::Rectangle(x1, y1, x2, y2);
        x1 -= zoomStep;
        y1 -= zoomStep;
        x2 += zoomStep;
        y2 += zoomStep;
        if (x1 < b.x1) x1 = b.x1;
        if (y1 < b.y1) y1 = b.y1;
        if (x2 > b.x2) x2 = b.x2;
        if (y2 > b.y2) y2 = b.y2;
        grown += 2 * zoomStep;
        graph::Rectangle(x1, y1, x2, y2);
    } while (grown < limit);
    graph::Rectangle(x1, y1, x2, y2);
    graph::SetLineStyle(graph::SOLID_LINE, 0, graph::NORM_WIDTH);
    graph::SetWriteMode(graph::COPY_PUT);
    ShowMouse();
}

}  // namespace kirra
