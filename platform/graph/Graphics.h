#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/DirtyRect.h"
#include "platform/fonts/FontRegistry.h"
#include "platform/fonts/TextStyle.h"
#include "platform/Palette.h"
#include "platform/graph/ColorRegisters.h"
#include "platform/graph/CurvePlotter.h"
#include "platform/graph/FloodFiller.h"
#include "platform/graph/GlyphCache.h"
#include "platform/graph/Graph.h"
#include "platform/graph/Pages.h"
#include "platform/graph/Rasterizer.h"
#include "platform/graph/VideoMode.h"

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

    // The visual page as the adapter shows it, row by row, 640 x 480 (a
    // shorter mode in its top rows); all 0 while the text screen is shown.
    std::span<const std::uint8_t> Framebuffer() const;
    // The colours that the 16 pixel values show now.
    std::array<pc::Rgb, 16> Colors() const { return colors_.Colors(); }
    // The driver and mode in force (the last set, after CloseGraph too).
    int Driver() const { return mode_->driver; }
    int Mode() const { return mode_->mode; }
    // The union of the pixels written since the last call.
    pc::DirtyRect TakeDirty();
    // The dump's "graphics" member: driver, mode and its name, the active
    // and visual pages, whether the text screen is shown, and the palette's
    // 16 entries (EGA colour numbers).
    void Describe(nlohmann::json& out) const;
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

    void MoveRel(int dx, int dy);
    void LineRel(int dx, int dy);
    void DrawPoly(int numPoints, const PointType* points);
    void Bar3D(int x1, int y1, int x2, int y2, int depth, bool topFlag);
    void Arc(int x, int y, int stAngle, int endAngle, int radius);
    void Circle(int x, int y, int radius);
    void PieSlice(int x, int y, int stAngle, int endAngle, int radius);
    void Ellipse(int x, int y, int stAngle, int endAngle, int xRadius, int yRadius);
    void FillEllipse(int x, int y, int xRadius, int yRadius);
    void Sector(int x, int y, int stAngle, int endAngle, int xRadius, int yRadius);
    void GetArcCoords(ArcCoordsType& arcCoords) const { arcCoords = arc_; }
    void GetAspectRatio(int& xAsp, int& yAsp) const;
    void SetAspectRatio(int xAsp, int yAsp);
    void FloodFill(int x, int y, int border);

    const PaletteType* GetDefaultPalette() const;
    void GetPalette(PaletteType& palette) const;
    int GetPaletteSize() const { return MAXCOLORS + 1; }
    void SetPalette(int colorNum, int color);
    void SetAllPalette(const PaletteType& palette);
    void SetRGBPalette(int colorNum, int red, int green, int blue);

    void DetectGraph(int& graphDriver, int& graphMode);
    std::string GetDriverName() const;
    int GetGraphMode() const { return mode_->mode; }
    void SetGraphMode(int mode);
    int GetMaxMode() const;
    std::string GetModeName(int modeNumber);
    void GetModeRange(int graphDriver, int& loMode, int& hiMode) const;
    void GraphDefaults();
    void RestoreCrtMode();

    void SetActivePage(int page);
    void SetVisualPage(int page);
    int GetActivePage() const { return pages_.Active(); }
    int GetVisualPage() const { return pages_.Visual(); }

    int InstallUserFont(std::string_view name);
    int InstallUserDriver(std::string_view name, int (*detect)());
    unsigned SetGraphBufSize(unsigned bufSize);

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
    // Drawing before InitGraph (or after CloseGraph) draws nothing and says
    // so; in text mode it draws nothing.
    bool Ready();
    std::int64_t AbsX(int x) const { return static_cast<std::int64_t>(x) + view_.left; }
    std::int64_t AbsY(int y) const { return static_cast<std::int64_t>(y) + view_.top; }
    void DrawText(int x, int y, std::string_view text);
    // Sets `mode`: the screen and the pages cleared, the settings, palette
    // and aspect ratio to the mode's defaults.
    void StartMode(const VideoMode& mode);
    // The vertical radius of a circle of `radius` under the aspect ratio.
    int AspectRadius(int radius) const;
    // Curves take the line's colour, thickness and write mode, never its style.
    Rasterizer::Pen CurvePen() const;
    // A number InstallUserFont gave out.
    bool UserFont(int font) const;
    // The whole screen is to be shown again (another page or palette).
    void MarkScreen();
    // The curve of the routines that draw one, in absolute coordinates,
    // with its end points recorded for GetArcCoords when `record`.
    CurvePlotter::Shape MakeShape(int x, int y, int stAngle, int endAngle, int xRadius, int yRadius, bool record);

    pc::Machine& machine_;
    Rasterizer raster_;
    fonts::FontRegistry fonts_;
    GlyphCache glyphs_;
    std::vector<Rasterizer::Vertex> polygon_;  // FillPoly's scratch, kept between calls.
    CurvePlotter curves_;
    FloodFiller flood_;
    ColorRegisters colors_;
    Pages pages_;
    const VideoMode* mode_;
    bool textScreen_ = false;  // Between RestoreCrtMode and SetGraphMode.
    ArcCoordsType arc_{};
    int xAspect_ = 10000;
    int yAspect_ = 10000;
    unsigned bufSize_ = 4096;
    std::vector<std::string> userFonts_;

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
