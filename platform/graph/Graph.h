#pragma once

// The BGI-style graphics library of the emulated PC: BGI's names, argument
// orders, constants and result codes, acting on the current machine's VGA
// adapter (one 640 x 480 page of colour indices 0..15). Coordinates are
// viewport-relative 16-bit values; any value is accepted and nothing is ever
// written outside the framebuffer or the clip rectangle.

#include <cstdint>
#include <string>
#include <string_view>

namespace kirra {

namespace graph {

// Drivers and modes.
inline constexpr int DETECT = 0;
inline constexpr int CGA = 1;
inline constexpr int MCGA = 2;
inline constexpr int EGA = 3;
inline constexpr int EGA64 = 4;
inline constexpr int EGAMONO = 5;
inline constexpr int IBM8514 = 6;
inline constexpr int HERCMONO = 7;
inline constexpr int ATT400 = 8;
inline constexpr int VGA = 9;
inline constexpr int PC3270 = 10;
inline constexpr int EGALO = 0;
inline constexpr int EGAHI = 1;
inline constexpr int VGALO = 0;
inline constexpr int VGAMED = 1;
inline constexpr int VGAHI = 2;

// Result codes.
inline constexpr int grOk = 0;
inline constexpr int grNoInitGraph = -1;
inline constexpr int grNotDetected = -2;
inline constexpr int grFileNotFound = -3;
inline constexpr int grInvalidDriver = -4;
inline constexpr int grNoLoadMem = -5;
inline constexpr int grNoScanMem = -6;
inline constexpr int grNoFloodMem = -7;
inline constexpr int grFontNotFound = -8;
inline constexpr int grNoFontMem = -9;
inline constexpr int grInvalidMode = -10;
inline constexpr int grError = -11;
inline constexpr int grIOerror = -12;
inline constexpr int grInvalidFont = -13;
inline constexpr int grInvalidFontNum = -14;
inline constexpr int grInvalidDeviceNum = -15;
inline constexpr int grInvalidVersion = -18;

// Colours.
inline constexpr int BLACK = 0;
inline constexpr int BLUE = 1;
inline constexpr int GREEN = 2;
inline constexpr int CYAN = 3;
inline constexpr int RED = 4;
inline constexpr int MAGENTA = 5;
inline constexpr int BROWN = 6;
inline constexpr int LIGHTGRAY = 7;
inline constexpr int DARKGRAY = 8;
inline constexpr int LIGHTBLUE = 9;
inline constexpr int LIGHTGREEN = 10;
inline constexpr int LIGHTCYAN = 11;
inline constexpr int LIGHTRED = 12;
inline constexpr int LIGHTMAGENTA = 13;
inline constexpr int YELLOW = 14;
inline constexpr int WHITE = 15;
// The highest palette entry of the 16-colour modes.
inline constexpr int MAXCOLORS = 15;

// EGA colour numbers (rgbRGB: bits 5..3 the low-intensity red, green and
// blue, bits 2..0 the high ones), the values palette entries hold.
inline constexpr int EGA_BLACK = 0;
inline constexpr int EGA_BLUE = 1;
inline constexpr int EGA_GREEN = 2;
inline constexpr int EGA_CYAN = 3;
inline constexpr int EGA_RED = 4;
inline constexpr int EGA_MAGENTA = 5;
inline constexpr int EGA_BROWN = 20;
inline constexpr int EGA_LIGHTGRAY = 7;
inline constexpr int EGA_DARKGRAY = 56;
inline constexpr int EGA_LIGHTBLUE = 57;
inline constexpr int EGA_LIGHTGREEN = 58;
inline constexpr int EGA_LIGHTCYAN = 59;
inline constexpr int EGA_LIGHTRED = 60;
inline constexpr int EGA_LIGHTMAGENTA = 61;
inline constexpr int EGA_YELLOW = 62;
inline constexpr int EGA_WHITE = 63;

// Line styles and widths.
inline constexpr int SOLID_LINE = 0;
inline constexpr int DOTTED_LINE = 1;
inline constexpr int CENTER_LINE = 2;
inline constexpr int DASHED_LINE = 3;
inline constexpr int USERBIT_LINE = 4;
inline constexpr int NORM_WIDTH = 1;
inline constexpr int THICK_WIDTH = 3;

// Fill styles.
inline constexpr int EMPTY_FILL = 0;
inline constexpr int SOLID_FILL = 1;
inline constexpr int LINE_FILL = 2;
inline constexpr int LTSLASH_FILL = 3;
inline constexpr int SLASH_FILL = 4;
inline constexpr int BKSLASH_FILL = 5;
inline constexpr int LTBKSLASH_FILL = 6;
inline constexpr int HATCH_FILL = 7;
inline constexpr int XHATCH_FILL = 8;
inline constexpr int INTERLEAVE_FILL = 9;
inline constexpr int WIDE_DOT_FILL = 10;
inline constexpr int CLOSE_DOT_FILL = 11;
inline constexpr int USER_FILL = 12;

// Write modes and PutImage operators.
inline constexpr int COPY_PUT = 0;
inline constexpr int XOR_PUT = 1;
inline constexpr int OR_PUT = 2;
inline constexpr int AND_PUT = 3;
inline constexpr int NOT_PUT = 4;

// Fonts, directions and justification.
inline constexpr int DEFAULT_FONT = 0;
inline constexpr int TRIPLEX_FONT = 1;
inline constexpr int SMALL_FONT = 2;
inline constexpr int SANS_SERIF_FONT = 3;
inline constexpr int GOTHIC_FONT = 4;
inline constexpr int HORIZ_DIR = 0;
inline constexpr int VERT_DIR = 1;
inline constexpr int USER_CHAR_SIZE = 0;
inline constexpr int LEFT_TEXT = 0;
inline constexpr int CENTER_TEXT = 1;
inline constexpr int RIGHT_TEXT = 2;
inline constexpr int BOTTOM_TEXT = 0;
inline constexpr int TOP_TEXT = 2;

struct PointType {
    int x;
    int y;
};

struct LineSettingsType {
    int lineStyle;
    unsigned upattern;
    int thickness;
};

struct FillSettingsType {
    int pattern;
    int color;
};

struct TextSettingsType {
    int font;
    int direction;
    int charSize;
    int horiz;
    int vert;
};

struct ViewPortType {
    int left;
    int top;
    int right;
    int bottom;
    bool clip;
};

// Where the last arc, ellipse, pie slice, sector or filled ellipse lay: its
// centre and the pixels it started and ended on, viewport-relative.
struct ArcCoordsType {
    int x;       // The centre.
    int y;       // The centre.
    int xStart;  // The point at the start angle.
    int yStart;  // The point at the start angle.
    int xEnd;    // The point at the end angle.
    int yEnd;    // The point at the end angle.
};

// The palette: `size` entries, each the EGA colour number (0..63) that the
// pixels of that value show; in SetAllPalette an entry of -1 leaves that
// entry as it is.
struct PaletteType {
    unsigned char size;                // Entries in use (16).
    signed char colors[MAXCOLORS + 1];  // One EGA colour number per pixel value.
};

// Start and stop.
int RegisterBGIdriver(const void* driverImage);
int RegisterBGIfont(const void* fontImage);
void InitGraph(int& graphDriver, int& graphMode, std::string_view driverPath);
int GraphResult();
std::string GraphErrorMsg(int errorCode);
void CloseGraph();
int GetMaxX();
int GetMaxY();

// Settings and their queries.
void SetColor(int color);
int GetColor();
int GetMaxColor();
void SetBkColor(int color);
int GetBkColor();
void SetLineStyle(int lineStyle, unsigned pattern, int thickness);
void GetLineSettings(LineSettingsType& settings);
void SetFillStyle(int pattern, int color);
void GetFillSettings(FillSettingsType& settings);
void SetTextStyle(int font, int direction, int charSize);
void SetTextJustify(int horiz, int vert);
void GetTextSettings(TextSettingsType& settings);
void SetUserCharSize(int multX, int divX, int multY, int divY);
void SetWriteMode(int mode);
// The user fill pattern: 8 rows, the most significant bit leftmost; it makes
// the fill style USER_FILL in `color`.
void SetFillPattern(const std::uint8_t* pattern, int color);
void GetFillPattern(std::uint8_t* pattern);

// Viewport.
void SetViewPort(int x1, int y1, int x2, int y2, bool clip);
void GetViewSettings(ViewPortType& viewport);
void ClearViewPort();
void ClearDevice();

// Drawing.
void MoveTo(int x, int y);
int GetX();
int GetY();
void LineTo(int x, int y);
void Line(int x1, int y1, int x2, int y2);
void Rectangle(int x1, int y1, int x2, int y2);
void Bar(int x1, int y1, int x2, int y2);
void FillPoly(int numPoints, const PointType* points);
void PutPixel(int x, int y, int color);
int GetPixel(int x, int y);
void OutTextXY(int x, int y, std::string_view text);
void OutText(std::string_view text);
int TextWidth(std::string_view text);
int TextHeight(std::string_view text);

// Images.
unsigned ImageSize(int x1, int y1, int x2, int y2);
void GetImage(int x1, int y1, int x2, int y2, void* bitmap);
void PutImage(int x, int y, const void* bitmap, int op);

// Relative moves and lines: the current position moves by (dx, dy); LineRel
// draws from the old position to the new one as LineTo does.
void MoveRel(int dx, int dy);
void LineRel(int dx, int dy);
// numPoints - 1 connected lines through the points, in the line style,
// thickness, colour and write mode; the figure is not closed (pass the first
// point again at the end). In XOR mode each pixel changes once, shared
// vertices included. Fewer than two points draw nothing.
void DrawPoly(int numPoints, const PointType* points);
// The front face filled as Bar does and outlined in the line style and
// colour, with the depth edges drawn 45 degrees up and to the right, `depth`
// pixels deep; without `topFlag` the top face is left off so bars can be
// stacked. Depth 0 gives an outlined flat bar. Always copied.
void Bar3D(int x1, int y1, int x2, int y2, int depth, bool topFlag);

// Curves. Angles are degrees counter-clockwise from 3 o'clock, taken modulo
// 360; the curve runs counter-clockwise from the start to the end angle
// (through 0 when the end is smaller); angles that differ but are equal
// modulo 360 (0 and 360) are a whole turn, and equal angles draw nothing
// but still record the arc coordinates. The outline is in the drawing colour
// and thickness (3 pixels across the curve for THICK_WIDTH), solid whatever
// the line style, and follows the write mode as lines do (each pixel changes
// once in XOR mode). Radius 0 plots the centre; a negative radius draws
// nothing. Arc, Circle and PieSlice take their vertical radius from the
// aspect ratio (radius * xAsp / yAsp, rounded); Ellipse, FillEllipse and
// Sector take both radii as given. Fills use the fill pattern and colour,
// inside the outline, and are copied.
void Arc(int x, int y, int stAngle, int endAngle, int radius);
void Circle(int x, int y, int radius);
void PieSlice(int x, int y, int stAngle, int endAngle, int radius);
void Ellipse(int x, int y, int stAngle, int endAngle, int xRadius, int yRadius);
void FillEllipse(int x, int y, int xRadius, int yRadius);
void Sector(int x, int y, int stAngle, int endAngle, int xRadius, int yRadius);
// The centre and end points of the last Arc, Ellipse, PieSlice, Sector or
// FillEllipse (a whole turn from 0); Circle leaves them. All zero at start.
void GetArcCoords(ArcCoordsType& arcCoords);
// The factors by which circles are made round: 10000 and 10000 on the
// square-pixel VGAHI, set from the mode by InitGraph and SetGraphMode and
// kept by GraphDefaults. A factor of 0 or less gives grError and changes
// nothing.
void GetAspectRatio(int& xAsp, int& yAsp);
void SetAspectRatio(int xAsp, int yAsp);
// Fills the region around (x, y) bounded by pixels of colour `border`
// (4-connected, within the viewport) with the fill pattern and colour;
// pixels of every other colour inside are filled too. A seed on the border
// or outside the viewport changes nothing. The work space is fixed, so any
// region fills in bounded memory.
void FloodFill(int x, int y, int border);

// The palette. Pixels keep their values; what each value shows changes at
// once on every host, screenshots included.
// The palette the mode starts with (EGA colours 0,1,2,3,4,5,20,7,56..63).
const PaletteType* GetDefaultPalette();
void GetPalette(PaletteType& palette);
int GetPaletteSize();
// Entry colorNum (0..15) shows EGA colour `color` (0..63); anything else
// gives grError and changes nothing.
void SetPalette(int colorNum, int color);
// Every entry of the first `size` (at most 16) that is not -1; one bad entry
// gives grError and changes nothing.
void SetAllPalette(const PaletteType& palette);
// Loads DAC register colorNum (0..255) with the top 6 bits of the low byte
// of each component; palette entries name DAC registers, so the default
// entry of pixel value p is register GetDefaultPalette()->colors[p].
void SetRGBPalette(int colorNum, int red, int green, int blue);

// Drivers and modes. The VGA driver has VGALO (640 x 200, four pages),
// VGAMED (640 x 350, two pages) and VGAHI (640 x 480, one page); the EGA
// driver EGALO (640 x 200, four pages) and EGAHI (640 x 350, two pages).
// A mode shorter than the screen shows in its top rows, black below.
// The adapter found: VGA and VGAHI, or grNotDetected in both without a display.
void DetectGraph(int& graphDriver, int& graphMode);
// "EGAVGA" once graphics are on, "" before.
std::string GetDriverName();
int GetGraphMode();
// Another mode of the driver in use: the screen is cleared, every page of
// it, and every setting returns to its default (the aspect ratio to the
// mode's). A mode the driver lacks gives grInvalidMode and changes nothing.
// Also the way back to graphics after RestoreCrtMode.
void SetGraphMode(int mode);
int GetMaxMode();
// The mode's name, e.g. "640 x 480 VGA"; a mode the driver lacks gives ""
// and grInvalidMode.
std::string GetModeName(int modeNumber);
// The lowest and highest mode of a driver (-1 for the one in use); -1 and -1
// for a driver that has none.
void GetModeRange(int graphDriver, int& loMode, int& hiMode);
// Every setting back to its default without changing the mode, the pages,
// the screen, the aspect ratio or the arc coordinates.
void GraphDefaults();
// Leaves graphics for the text screen until SetGraphMode: drawing is ignored
// meanwhile and the hosts show a blank screen.
void RestoreCrtMode();

// Pages: drawing, clearing and reading go to the active page, the hosts show
// the visual page. A page the mode lacks is ignored, with no error.
void SetActivePage(int page);
void SetVisualPage(int page);
int GetActivePage();
int GetVisualPage();

// Loadable fonts and drivers. There are no font or driver files: a user
// font gets a number (the first 5; the same name twice gives the same
// number) that SetTextStyle then refuses with grFontNotFound, and the table
// holds 20 (grError after). Drivers cannot be loaded: InstallUserDriver
// gives grError.
int InstallUserFont(std::string_view name);
int InstallUserDriver(std::string_view name, int (*detect)());
// The size of the graphics work buffer (4096 at start), kept and reported:
// it returns the size before the call; while graphics are on, calls change
// nothing.
unsigned SetGraphBufSize(unsigned bufSize);

}  // namespace graph

}  // namespace kirra
