#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/DirtyRect.h"
#include "platform/fonts/FontRegistry.h"
#include "platform/fonts/TextStyle.h"
#include "platform/graph/GlyphCache.h"
#include "platform/graph/Graph.h"
#include "platform/graph/Rasterizer.h"

namespace kirra {

namespace pc { class Machine; }

namespace graph {

// The VGA adapter of one emulated PC together with the state of the graphics
// library that drives it: one 640 x 480 page of colour indices, the
// registered driver and fonts, the current settings, viewport and current
// position, and the result of the last operation. The free functions of
// Graph.h forward to the current machine's instance.
class Graphics {
public:
    explicit Graphics(pc::Machine& machine);

    // The page as the adapter shows it, row by row.
    std::span<const std::uint8_t> Framebuffer() const { return raster_.Pixels(); }
    // The union of the pixels written since the last call.
    pc::DirtyRect TakeDirty();
    // Graphics mode is on (between a successful InitGraph and CloseGraph).
    bool Active() const { return active_; }
    // Draws lines, rectangles, images and text by their general paths only
    // (text stroke by stroke, without the glyph cache), for comparing the
    // quick paths with them (see Rasterizer).
    void UseGeneralPaths(bool on) { raster_.UseGeneralPaths(on); }

    int RegisterBGIdriver(const void* driverImage);
    int RegisterBGIfont(const void* fontImage);
    void InitGraph(int& graphDriver, int& graphMode, std::string_view driverPath);
    int GraphResult();
    void CloseGraph();
    int GetMaxX() const;
    int GetMaxY() const;

    void SetColor(int color);
    int GetColor() const { return color_; }
    int GetMaxColor() const { return 15; }
    void SetBkColor(int color);
    int GetBkColor() const { return bkColor_; }
    void SetLineStyle(int lineStyle, unsigned pattern, int thickness);
    void GetLineSettings(LineSettingsType& settings) const;
    void SetFillStyle(int pattern, int color);
    void GetFillSettings(FillSettingsType& settings) const;
    void SetTextStyle(int font, int direction, int charSize);
    void SetTextJustify(int horiz, int vert);
    void GetTextSettings(TextSettingsType& settings) const;
    void SetUserCharSize(int multX, int divX, int multY, int divY);
    void SetWriteMode(int mode);
    void SetFillPattern(const std::uint8_t* pattern, int color);
    void GetFillPattern(std::uint8_t* pattern) const;

    void SetViewPort(int x1, int y1, int x2, int y2, bool clip);
    void GetViewSettings(ViewPortType& viewport) const;
    void ClearViewPort();
    void ClearDevice();

    void MoveTo(int x, int y);
    int GetX() const { return cpX_; }
    int GetY() const { return cpY_; }
    void LineTo(int x, int y);
    void Line(int x1, int y1, int x2, int y2);
    void Rectangle(int x1, int y1, int x2, int y2);
    void Bar(int x1, int y1, int x2, int y2);
    void FillPoly(int numPoints, const PointType* points);
    void PutPixel(int x, int y, int color);
    int GetPixel(int x, int y) const;
    void OutTextXY(int x, int y, std::string_view text);
    void OutText(std::string_view text);
    int TextWidth(std::string_view text) const;
    int TextHeight(std::string_view text) const;

    unsigned ImageSize(int x1, int y1, int x2, int y2);
    void GetImage(int x1, int y1, int x2, int y2, void* bitmap);
    void PutImage(int x, int y, const void* bitmap, int op);

private:
    // The settings as the text layout and the rasterizer take them; the
    // write mode counts only where the caller says so (lines, rectangles).
    fonts::TextStyle Style() const;
    Rasterizer::Pen LinePen(bool honourWriteMode) const;
    Rasterizer::Fill FillSettings() const;
    void SetDefaults();
    // Applies the viewport and its clip flag to the rasterizer.
    void UpdateClip();
    // Records a failed operation for GraphResult.
    void Fail(int code) { result_ = code; }
    // Drawing before InitGraph (or after CloseGraph) draws nothing and says so.
    bool Ready();
    std::int64_t AbsX(int x) const { return static_cast<std::int64_t>(x) + view_.left; }
    std::int64_t AbsY(int y) const { return static_cast<std::int64_t>(y) + view_.top; }
    void DrawText(int x, int y, std::string_view text);

    pc::Machine& machine_;
    Rasterizer raster_;
    fonts::FontRegistry fonts_;
    GlyphCache glyphs_;
    std::vector<Rasterizer::Vertex> polygon_;  // FillPoly's scratch, kept between calls.

    bool active_ = false;
    int driver_ = -1;  // The registered driver's number, or -1 when none is.
    int result_ = grOk;

    int color_ = WHITE;
    int bkColor_ = BLACK;
    int lineStyle_ = SOLID_LINE;
    unsigned linePattern_ = 0xFFFF;
    int thickness_ = NORM_WIDTH;
    int fillPattern_ = SOLID_FILL;
    int fillColor_ = WHITE;
    std::array<std::uint8_t, 8> userFill_{};
    int writeMode_ = COPY_PUT;
    int font_ = DEFAULT_FONT;
    int direction_ = HORIZ_DIR;
    int charSize_ = 1;
    int horiz_ = LEFT_TEXT;
    int vert_ = TOP_TEXT;
    int multX_ = 1;
    int divX_ = 1;
    int multY_ = 1;
    int divY_ = 1;
    ViewPortType view_{0, 0, 639, 479, true};
    int cpX_ = 0;
    int cpY_ = 0;
};

}  // namespace graph

}  // namespace kirra
