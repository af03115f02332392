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

}  // namespace graph

}  // namespace kirra
