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
    // The adapter of machine, graphics not started.
    explicit Graphics(pc::Machine& machine);

    // The visual page as the adapter shows it, row by row, 640 x 480 (a
    // shorter mode in its top rows); all 0 while the text screen is shown.
    std::span<const std::uint8_t> Framebuffer() const;
    // The colours that the 16 pixel values show now.
    const std::array<pc::Rgb, 16>& Colors() const { return colors_.Colors(); }
    // The driver and mode in force (the last set, after CloseGraph too).
    int Driver() const { return mode_->driver; }
// The mode in force.
    int Mode() const { return mode_->mode; }
    // The union of the pixels written since the last call.
    pc::DirtyRect TakeDirty() { return raster_.TakeDirty(); }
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

    // Registers a driver image linked into the program; its driver number or an error code.
    int RegisterBGIdriver(const void* driverImage);
    // Registers a font image or the bytes of a font file; its font number or an error code.
    int RegisterBGIfont(const void* fontImage);
    // Registers a linked font image that the font's own file replaces.
    int RegisterStandInFont(const void* fontImage);
    // Starts graphics with the driver and mode (DETECT finds them and writes them back);
    // GraphResult says how it went.
    void InitGraph(int& graphDriver, int& graphMode, std::string_view driverPath);
    // The result code of the last operation, which is then reset to grOk.
    int GraphResult();
    // Ends graphics.
    void CloseGraph();
    // The largest column of the screen (639).
    int GetMaxX() const;
    // The largest row of the screen (479).
    int GetMaxY() const;

    // The colour of lines, outlines and text.
    void SetColor(int color);
    // The drawing colour.
    int GetColor() const { return color_; }
    // The largest colour number (15).
    int GetMaxColor() const { return 15; }
    // The background colour.
    void SetBkColor(int color);
    // The background colour.
    int GetBkColor() const { return bkColor_; }
    // The line style (pattern used for USERBIT_LINE) and width.
    void SetLineStyle(int lineStyle, unsigned pattern, int thickness);
    // The line style, pattern and width.
    void GetLineSettings(LineSettingsType& settings) const;
    // The fill pattern and colour of bars and filled polygons.
    void SetFillStyle(int pattern, int color);
    // The fill pattern and colour.
    void GetFillSettings(FillSettingsType& settings) const;
    // The font, direction and size of text.
    void SetTextStyle(int font, int direction, int charSize);
    // How text is placed around its point.
    void SetTextJustify(int horiz, int vert);
    // The font, direction, size and justification of text.
    void GetTextSettings(TextSettingsType& settings) const;
    // The factors of a stroked font at USER_CHAR_SIZE.
    void SetUserCharSize(int multX, int divX, int multY, int divY);
    // COPY_PUT or XOR_PUT for lines and rectangles.
    void SetWriteMode(int mode);
    // The user fill pattern: 8 rows, the most significant bit leftmost; it makes
    // the fill style USER_FILL in `color`.
    void SetFillPattern(const std::uint8_t* pattern, int color);
    // The user fill pattern, 8 rows.
    void GetFillPattern(std::uint8_t* pattern) const;

    // The viewport: drawing is relative to its corner and, with clip, kept inside it.
    void SetViewPort(int x1, int y1, int x2, int y2, bool clip);
    // The viewport and its clip flag.
    void GetViewSettings(ViewPortType& viewport) const;
    // Fills the viewport with the background colour; the current position goes to its corner.
    void ClearViewPort();
    // Clears the whole screen; the current position goes to (0, 0).
    void ClearDevice();

    // Moves the current position.
    void MoveTo(int x, int y);
    // The current position's column, in the viewport.
    int GetX() const { return cpX_; }
    // The current position's row, in the viewport.
    int GetY() const { return cpY_; }
    // A line from the current position to (x, y), which becomes the current position.
    void LineTo(int x, int y);
    // A line in the drawing colour, style and width.
    void Line(int x1, int y1, int x2, int y2);
    // A rectangle outline in the drawing colour, style and width.
    void Rectangle(int x1, int y1, int x2, int y2);
    // A filled rectangle in the fill pattern and colour, with no outline.
    void Bar(int x1, int y1, int x2, int y2);
    // A filled polygon with its outline.
    void FillPoly(int numPoints, const PointType* points);
    // Sets one pixel.
    void PutPixel(int x, int y, int color);
    // Reads one pixel.
    int GetPixel(int x, int y) const;
    // Draws text at (x, y) in the text settings.
    void OutTextXY(int x, int y, std::string_view text);
    // Draws text at the current position, moving it along for left-justified horizontal text.
    void OutText(std::string_view text);
    // The width of text in pixels, in the text settings.
    int TextWidth(std::string_view text) const;
    // The height of text in pixels, in the text settings.
    int TextHeight(std::string_view text) const;

    // The bytes GetImage needs for the rectangle.
    unsigned ImageSize(int x1, int y1, int x2, int y2);
    // Copies the rectangle of the screen into bitmap.
    void GetImage(int x1, int y1, int x2, int y2, void* bitmap);
    // Puts a bitmap from GetImage at (x, y), combined by op (COPY_PUT, XOR_PUT, ...).
    void PutImage(int x, int y, const void* bitmap, int op);

// Moves the current position by (dx, dy).
    void MoveRel(int dx, int dy);
// A line from the current position to the one (dx, dy) further, which becomes current.
    void LineRel(int dx, int dy);
// Connected lines through the points, not closed.
    void DrawPoly(int numPoints, const PointType* points);
// A filled, outlined bar with depth edges, the top face with topFlag.
    void Bar3D(int x1, int y1, int x2, int y2, int depth, bool topFlag);
// An arc of a circle round (x, y), counter-clockwise from stAngle to endAngle.
    void Arc(int x, int y, int stAngle, int endAngle, int radius);
// A circle round (x, y), made round by the aspect ratio.
    void Circle(int x, int y, int radius);
// A filled slice of a circle, outlined with its two radii.
    void PieSlice(int x, int y, int stAngle, int endAngle, int radius);
// An elliptical arc with both radii as given.
    void Ellipse(int x, int y, int stAngle, int endAngle, int xRadius, int yRadius);
// A filled, outlined ellipse.
    void FillEllipse(int x, int y, int xRadius, int yRadius);
// A filled slice of an ellipse, outlined with its two radii.
    void Sector(int x, int y, int stAngle, int endAngle, int xRadius, int yRadius);
// The centre and end points of the last arc-like shape.
    void GetArcCoords(ArcCoordsType& arcCoords) const { arcCoords = arc_; }
// The factors by which circles are made round.
    void GetAspectRatio(int& xAsp, int& yAsp) const;
// Sets those factors; one of 0 or less gives grError.
    void SetAspectRatio(int xAsp, int yAsp);
// Fills the region round (x, y) bounded by colour border, in bounded memory.
    void FloodFill(int x, int y, int border);

// The palette the mode starts with.
    const PaletteType* GetDefaultPalette() const;
// The palette in force.
    void GetPalette(PaletteType& palette) const;
// The entries of the palette (16).
    int GetPaletteSize() const { return MAXCOLORS + 1; }
// Entry colorNum shows EGA colour color.
    void SetPalette(int colorNum, int color);
// Every entry of palette that is not -1.
    void SetAllPalette(const PaletteType& palette);
// Loads a DAC register with a colour.
    void SetRGBPalette(int colorNum, int red, int green, int blue);

// The adapter found and its best mode.
    void DetectGraph(int& graphDriver, int& graphMode);
// The driver's name once graphics are on.
    std::string GetDriverName() const;
// The mode in force.
    int GetGraphMode() const { return mode_->mode; }
// Another mode of the driver in use, the screen cleared and every setting reset.
    void SetGraphMode(int mode);
// The highest mode of the driver in use.
    int GetMaxMode() const;
// The name of a mode of the driver in use.
    std::string GetModeName(int modeNumber);
// The lowest and highest mode of a driver.
    void GetModeRange(int graphDriver, int& loMode, int& hiMode) const;
// Every setting back to its default, the mode kept.
    void GraphDefaults();
// Leaves graphics for the text screen until SetGraphMode.
    void RestoreCrtMode();

// The page drawing goes to.
    void SetActivePage(int page);
// The page the hosts show.
    void SetVisualPage(int page);
// The page drawing goes to.
    int GetActivePage() const { return pages_.Active(); }
// The page the hosts show.
    int GetVisualPage() const { return pages_.Visual(); }

// A number for a font file, which SetTextStyle reads when it selects it.
    int InstallUserFont(std::string_view name);
// Loadable drivers are refused with grError.
    int InstallUserDriver(std::string_view name, int (*detect)());
// Keeps the work buffer's size; returns the one before.
    unsigned SetGraphBufSize(unsigned bufSize);

private:
    // The settings as the text layout and the rasterizer take them; the
    // write mode counts only where the caller says so (lines, rectangles).
    fonts::TextStyle Style() const;
    Rasterizer::Pen LinePen(bool honourWriteMode) const
    {
        Rasterizer::Pen pen = linePen_;
        pen.exclusive = honourWriteMode && pen.exclusive;
        return pen;
    }
    // Makes linePen_ follow the colour, line style, width and write mode.
    void UpdatePen();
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
    // The default font's glyphs of `text`, placed by `place` justified at (x, y).
    void DrawBitmapText(fonts::TextPlacement& place, const fonts::TextStyle& style, int x, int y,
                        std::string_view text, std::uint8_t color);
    // The glyphs of text along a row, placed by `place`; `stroke` draws a
    // glyph too large to be kept.
    template <class Stroke>
    void DrawLine(const fonts::TextPlacement& place, std::string_view text, const Rasterizer::Pen& pen,
                  const Stroke& stroke);
    // Sets `mode`: the screen and the pages cleared, the settings, palette
    // and aspect ratio to the mode's defaults.
    void StartMode(const VideoMode& mode);
    // The vertical radius of a circle of `radius` under the aspect ratio.
    int AspectRadius(int radius) const;
    // Curves take the line's colour, thickness and write mode, never its style.
    Rasterizer::Pen CurvePen() const;
    // A number InstallUserFont or the registration of a font file gave out.
    bool UserFont(int font) const;
    // Makes font 1..30 ready to draw with, reading its file where it has
    // one to read; grOk or the error that selecting it gives.
    int LoadFont(int font);
    // Registers the font file `bytes` as font `number`; its number or an error code.
    int RegisterFontFile(const std::uint8_t* bytes, std::size_t size, int number);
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
    bool drawing_ = false;     // Active and not on the text screen: drawing calls draw.
    ArcCoordsType arc_{};
    int xAspect_ = 10000;
    int yAspect_ = 10000;
    unsigned bufSize_ = 4096;
    // The fonts of the program's own, numbered from 11: the path of a
    // file, or empty for one registered from memory.
    std::vector<std::string> userFonts_;
    // The folder InitGraph named, where the fonts' files are looked for,
    // and for fonts 1..10 what looking there found: 0 not looked yet, 1
    // nothing to read, else the error its file gave.
    std::string fontFolder_;
    std::array<int, 11> folderFonts_{};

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
    // The pen of lines and rectangles, the write mode honoured, made again
    // whenever one of its settings changes rather than on every line.
    Rasterizer::Pen linePen_;
    int cpX_ = 0;
    int cpY_ = 0;
};

}  // namespace graph

}  // namespace kirra
