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

inline constexpr int DETECT = 0;            // InitGraph: find the adapter and its best mode
inline constexpr int CGA = 1;               // the CGA adapter
inline constexpr int MCGA = 2;              // the MCGA adapter
inline constexpr int EGA = 3;               // the EGA adapter
inline constexpr int EGA64 = 4;             // the EGA with 64 KB
inline constexpr int EGAMONO = 5;           // the monochrome EGA
inline constexpr int IBM8514 = 6;           // the IBM 8514 adapter
inline constexpr int HERCMONO = 7;          // the Hercules adapter
inline constexpr int ATT400 = 8;            // the AT&T 400-line adapter
inline constexpr int VGA = 9;               // the VGA adapter, the one this PC has
inline constexpr int PC3270 = 10;           // the 3270 PC adapter
inline constexpr int EGALO = 0;             // EGA 640 x 200
inline constexpr int EGAHI = 1;             // EGA 640 x 350
inline constexpr int VGALO = 0;             // VGA 640 x 200
inline constexpr int VGAMED = 1;            // VGA 640 x 350
inline constexpr int VGAHI = 2;             // VGA 640 x 480, 16 colours

// Result codes.

inline constexpr int grOk = 0;              // no error
inline constexpr int grNoInitGraph = -1;    // graphics not started
inline constexpr int grNotDetected = -2;    // no graphics adapter
inline constexpr int grFileNotFound = -3;   // driver file not found
inline constexpr int grInvalidDriver = -4;  // invalid driver
inline constexpr int grNoLoadMem = -5;      // no memory to load the driver
inline constexpr int grNoScanMem = -6;      // no memory for a scan fill
inline constexpr int grNoFloodMem = -7;     // no memory for a flood fill
inline constexpr int grFontNotFound = -8;   // font file not found
inline constexpr int grNoFontMem = -9;      // no memory to load the font
inline constexpr int grInvalidMode = -10;   // invalid graphics mode
inline constexpr int grError = -11;         // graphics error
inline constexpr int grIOerror = -12;       // graphics I/O error
inline constexpr int grInvalidFont = -13;   // invalid font file
inline constexpr int grInvalidFontNum = -14;// invalid font number
inline constexpr int grInvalidDeviceNum = -15;// invalid device number
inline constexpr int grInvalidVersion = -18;// invalid version

// Colours.

inline constexpr int BLACK = 0;             // colour 0
inline constexpr int BLUE = 1;              // colour 1
inline constexpr int GREEN = 2;             // colour 2
inline constexpr int CYAN = 3;              // colour 3
inline constexpr int RED = 4;               // colour 4
inline constexpr int MAGENTA = 5;           // colour 5
inline constexpr int BROWN = 6;             // colour 6
inline constexpr int LIGHTGRAY = 7;         // colour 7
inline constexpr int DARKGRAY = 8;          // colour 8
inline constexpr int LIGHTBLUE = 9;         // colour 9
inline constexpr int LIGHTGREEN = 10;       // colour 10
inline constexpr int LIGHTCYAN = 11;        // colour 11
inline constexpr int LIGHTRED = 12;         // colour 12
inline constexpr int LIGHTMAGENTA = 13;     // colour 13
inline constexpr int YELLOW = 14;           // colour 14
inline constexpr int WHITE = 15;            // colour 15
// The highest palette entry of the 16-colour modes.
inline constexpr int MAXCOLORS = 15;

// EGA colour numbers (rgbRGB: bits 5..3 the low-intensity red, green and
// blue, bits 2..0 the high ones), the values palette entries hold.

inline constexpr int EGA_BLACK = 0;         // EGA colour 0, black
inline constexpr int EGA_BLUE = 1;          // EGA colour 1, blue
inline constexpr int EGA_GREEN = 2;         // EGA colour 2, green
inline constexpr int EGA_CYAN = 3;          // EGA colour 3, cyan
inline constexpr int EGA_RED = 4;           // EGA colour 4, red
inline constexpr int EGA_MAGENTA = 5;       // EGA colour 5, magenta
inline constexpr int EGA_BROWN = 20;        // EGA colour 20, brown
inline constexpr int EGA_LIGHTGRAY = 7;     // EGA colour 7, light grey
inline constexpr int EGA_DARKGRAY = 56;     // EGA colour 56, dark grey
inline constexpr int EGA_LIGHTBLUE = 57;    // EGA colour 57, light blue
inline constexpr int EGA_LIGHTGREEN = 58;   // EGA colour 58, light green
inline constexpr int EGA_LIGHTCYAN = 59;    // EGA colour 59, light cyan
inline constexpr int EGA_LIGHTRED = 60;     // EGA colour 60, light red
inline constexpr int EGA_LIGHTMAGENTA = 61; // EGA colour 61, light magenta
inline constexpr int EGA_YELLOW = 62;       // EGA colour 62, yellow
inline constexpr int EGA_WHITE = 63;        // EGA colour 63, white

// Line styles and widths.

inline constexpr int SOLID_LINE = 0;        // an unbroken line
inline constexpr int DOTTED_LINE = 1;       // a dotted line
inline constexpr int CENTER_LINE = 2;       // a dash-dot line
inline constexpr int DASHED_LINE = 3;       // a dashed line
inline constexpr int USERBIT_LINE = 4;      // the 16-bit pattern given to SetLineStyle
inline constexpr int NORM_WIDTH = 1;        // lines one pixel wide
inline constexpr int THICK_WIDTH = 3;       // lines three pixels wide

// Fill styles.

inline constexpr int EMPTY_FILL = 0;        // the background colour
inline constexpr int SOLID_FILL = 1;        // the fill colour
inline constexpr int LINE_FILL = 2;         // horizontal lines
inline constexpr int LTSLASH_FILL = 3;      // thin slashes
inline constexpr int SLASH_FILL = 4;        // thick slashes
inline constexpr int BKSLASH_FILL = 5;      // thick backslashes
inline constexpr int LTBKSLASH_FILL = 6;    // thin backslashes
inline constexpr int HATCH_FILL = 7;        // a light hatch
inline constexpr int XHATCH_FILL = 8;       // a heavy cross-hatch
inline constexpr int INTERLEAVE_FILL = 9;   // interleaving lines
inline constexpr int WIDE_DOT_FILL = 10;    // widely spaced dots
inline constexpr int CLOSE_DOT_FILL = 11;   // closely spaced dots
inline constexpr int USER_FILL = 12;        // the pattern given to SetFillPattern

// Write modes and PutImage operators.

inline constexpr int COPY_PUT = 0;          // pixels replace the screen
inline constexpr int XOR_PUT = 1;           // pixels XOR the screen
inline constexpr int OR_PUT = 2;            // pixels OR the screen
inline constexpr int AND_PUT = 3;           // pixels AND the screen
inline constexpr int NOT_PUT = 4;           // the inverted pixels replace the screen

// Fonts, directions and justification.

inline constexpr int DEFAULT_FONT = 0;      // the 8 x 8 bitmap font
inline constexpr int TRIPLEX_FONT = 1;      // the stroked triplex font
inline constexpr int SMALL_FONT = 2;        // the stroked small font
inline constexpr int SANS_SERIF_FONT = 3;   // the stroked sans-serif font
inline constexpr int GOTHIC_FONT = 4;       // the stroked gothic font
inline constexpr int SCRIPT_FONT = 5;       // the stroked script font
inline constexpr int SIMPLEX_FONT = 6;      // the stroked simplex font
inline constexpr int TRIPLEX_SCR_FONT = 7;  // the stroked triplex script font
inline constexpr int COMPLEX_FONT = 8;      // the stroked complex font
inline constexpr int EUROPEAN_FONT = 9;     // the stroked european font
inline constexpr int BOLD_FONT = 10;        // the stroked bold font
inline constexpr int HORIZ_DIR = 0;         // text left to right
inline constexpr int VERT_DIR = 1;          // text bottom to top
inline constexpr int USER_CHAR_SIZE = 0;    // the size SetUserCharSize gives
inline constexpr int LEFT_TEXT = 0;         // the text starts at x
inline constexpr int CENTER_TEXT = 1;       // the text is centred on the point
inline constexpr int RIGHT_TEXT = 2;        // the text ends at x
inline constexpr int BOTTOM_TEXT = 0;       // the text sits on y
inline constexpr int TOP_TEXT = 2;          // the text hangs from y

// A point of a polygon, in viewport coordinates.
struct PointType {
    int x;  // the column
    int y;  // the row
};

// The line settings, as GetLineSettings gives them.
struct LineSettingsType {
    int lineStyle;  // SOLID_LINE ... USERBIT_LINE
    unsigned upattern;  // the USERBIT_LINE pattern
    int thickness;  // NORM_WIDTH or THICK_WIDTH
};

// The fill settings, as GetFillSettings gives them.
struct FillSettingsType {
    int pattern;  // EMPTY_FILL ... USER_FILL
    int color;  // the fill colour
};

// The text settings, as GetTextSettings gives them.
struct TextSettingsType {
    int font;  // the font number
    int direction;  // HORIZ_DIR or VERT_DIR
    int charSize;  // the size, USER_CHAR_SIZE for the user factors
    int horiz;  // LEFT_TEXT, CENTER_TEXT or RIGHT_TEXT
    int vert;  // BOTTOM_TEXT, CENTER_TEXT or TOP_TEXT
};

// The viewport, as GetViewSettings gives it.
struct ViewPortType {
    int left;  // the left edge on the screen
    int top;  // the top edge on the screen
    int right;  // the right edge on the screen
    int bottom;  // the bottom edge on the screen
    bool clip;  // drawing is kept inside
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

// Registers a driver image linked into the program; its driver number or an error code.
int RegisterBGIdriver(const void* driverImage);
// Registers a font linked into the program or read into memory: a font image,
// or the bytes of a stroked font file (.CHR). Returns its font number (a file
// whose name is not one of the ten fonts' gets a number of its own, 11..30),
// grInvalidFont for bytes that are neither, grError when no number is free.
int RegisterBGIfont(const void* fontImage);
// Registers a linked font image as a stand-in for font 1..10: SetTextStyle
// then reads the font's own file (TRIP.CHR ...) from the folder that
// InitGraph names when there is one, and takes the stand-in when not.
int RegisterStandInFont(const void* fontImage);
// Starts graphics with the driver and mode (DETECT finds them and writes them back);
// GraphResult says how it went.
void InitGraph(int& graphDriver, int& graphMode, std::string_view driverPath);
// The result code of the last operation, which is then reset to grOk.
int GraphResult();
// The message for a result code.
std::string GraphErrorMsg(int errorCode);
// Ends graphics.
void CloseGraph();
// The largest column of the screen (639).
int GetMaxX();
// The largest row of the screen (479).
int GetMaxY();

// Settings and their queries.

// The colour of lines, outlines and text.
void SetColor(int color);
// The drawing colour.
int GetColor();
// The largest colour number (15).
int GetMaxColor();
// The background colour.
void SetBkColor(int color);
// The background colour.
int GetBkColor();
// The line style (pattern used for USERBIT_LINE) and width.
void SetLineStyle(int lineStyle, unsigned pattern, int thickness);
// The line style, pattern and width.
void GetLineSettings(LineSettingsType& settings);
// The fill pattern and colour of bars and filled polygons.
void SetFillStyle(int pattern, int color);
// The fill pattern and colour.
void GetFillSettings(FillSettingsType& settings);
// The font, direction and size of text.
void SetTextStyle(int font, int direction, int charSize);
// How text is placed around its point.
void SetTextJustify(int horiz, int vert);
// The font, direction, size and justification of text.
void GetTextSettings(TextSettingsType& settings);
// The factors of a stroked font at USER_CHAR_SIZE.
void SetUserCharSize(int multX, int divX, int multY, int divY);
// COPY_PUT or XOR_PUT for lines and rectangles.
void SetWriteMode(int mode);
// The user fill pattern: 8 rows, the most significant bit leftmost; it makes
// the fill style USER_FILL in `color`.
void SetFillPattern(const std::uint8_t* pattern, int color);
// The user fill pattern, 8 rows.
void GetFillPattern(std::uint8_t* pattern);

// Viewport.

// The viewport: drawing is relative to its corner and, with clip, kept inside it.
void SetViewPort(int x1, int y1, int x2, int y2, bool clip);
// The viewport and its clip flag.
void GetViewSettings(ViewPortType& viewport);
// Fills the viewport with the background colour; the current position goes to its corner.
void ClearViewPort();
// Clears the whole screen; the current position goes to (0, 0).
void ClearDevice();

// Drawing.

// Moves the current position.
void MoveTo(int x, int y);
// The current position's column, in the viewport.
int GetX();
// The current position's row, in the viewport.
int GetY();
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
int GetPixel(int x, int y);
// Draws text at (x, y) in the text settings.
void OutTextXY(int x, int y, std::string_view text);
// Draws text at the current position, moving it along for left-justified horizontal text.
void OutText(std::string_view text);
// The width of text in pixels, in the text settings.
int TextWidth(std::string_view text);
// The height of text in pixels, in the text settings.
int TextHeight(std::string_view text);

// Images.

// The bytes GetImage needs for the rectangle; 0xFFFF for one GetImage
// refuses (64K bytes or more, or a side over 65536 pixels).
unsigned ImageSize(int x1, int y1, int x2, int y2);
// Copies the rectangle of the screen into bitmap; grError and nothing
// written for a rectangle whose size ImageSize cannot give.
void GetImage(int x1, int y1, int x2, int y2, void* bitmap);
// Puts a bitmap from GetImage at (x, y), combined by op (COPY_PUT, XOR_PUT, ...).
void PutImage(int x, int y, const void* bitmap, int op);

// Relative moves and lines: the current position moves by (dx, dy); LineRel
// draws from the old position to the new one as LineTo does.

// Moves the current position by (dx, dy).
void MoveRel(int dx, int dy);
// A line from the current position to the one (dx, dy) further, which becomes current.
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

// An arc of a circle round (x, y), from stAngle to endAngle.
void Arc(int x, int y, int stAngle, int endAngle, int radius);
// A circle round (x, y).
void Circle(int x, int y, int radius);
// A filled slice of a circle, outlined with its two radii.
void PieSlice(int x, int y, int stAngle, int endAngle, int radius);
// An elliptical arc round (x, y), from stAngle to endAngle.
void Ellipse(int x, int y, int stAngle, int endAngle, int xRadius, int yRadius);
// A filled, outlined ellipse round (x, y).
void FillEllipse(int x, int y, int xRadius, int yRadius);
// A filled slice of an ellipse, outlined with its two radii.
void Sector(int x, int y, int stAngle, int endAngle, int xRadius, int yRadius);
// The centre and end points of the last Arc, Ellipse, PieSlice, Sector or
// FillEllipse (a whole turn from 0); Circle leaves them. All zero at start.
void GetArcCoords(ArcCoordsType& arcCoords);
// The factors by which circles are made round: 10000 and 10000 on the
// square-pixel VGAHI, set from the mode by InitGraph and SetGraphMode and
// kept by GraphDefaults. A factor of 0 or less gives grError and changes
// nothing.

// The two factors in force.
void GetAspectRatio(int& xAsp, int& yAsp);
// Sets the two factors.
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
// The palette in force.
void GetPalette(PaletteType& palette);
// The entries of the palette (16).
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
// The mode in force.
int GetGraphMode();
// Another mode of the driver in use: the screen is cleared, every page of
// it, and every setting returns to its default (the aspect ratio to the
// mode's). A mode the driver lacks gives grInvalidMode and changes nothing.
// Also the way back to graphics after RestoreCrtMode.
void SetGraphMode(int mode);
// The highest mode of the driver in use.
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

// The page drawing goes to.
void SetActivePage(int page);
// The page the hosts show.
void SetVisualPage(int page);
// The page drawing goes to.
int GetActivePage();
// The page the hosts show.
int GetVisualPage();

// Loadable fonts and drivers. There are no font or driver files: a user
// font gets a number (the first 5; the same name twice gives the same
// number) that SetTextStyle then refuses with grFontNotFound, and the table
// holds 20 (grError after). Drivers cannot be loaded: InstallUserDriver
// gives grError.

// A number (11..30) for the stroked font file at path `name`, which
// SetTextStyle reads when it first selects the font; the same path again
// gives the same number, and grError comes when twenty are installed.
int InstallUserFont(std::string_view name);
// A loadable driver: always grError.
int InstallUserDriver(std::string_view name, int (*detect)());
// The size of the graphics work buffer (4096 at start), kept and reported:
// it returns the size before the call; while graphics are on, calls change
// nothing.
unsigned SetGraphBufSize(unsigned bufSize);

}  // namespace graph

}  // namespace kirra
