/*
 * Gives programs the drawing library as plain functions, with no object to pass around. Apart from
 * the error texts, a call finds the current machine, takes its Graphics object and hands the
 * arguments on unchanged, so colours, positions, styles and modes live in that object and not
 * here. Nothing is checked or converted on the way: ranges, clipping and errors are the business
 * of Graphics. A new function here therefore needs its counterpart there first.
 */
#include "platform/graph/Graph.h"

#include "platform/Machine.h"
#include "platform/graph/Graphics.h"

namespace kirra {

namespace graph {

namespace {
// Looked up anew at each call instead of being kept in a static, so that a call acts on whichever
// machine is current at that moment. A machine must be current before a function that uses this is
// called.
Graphics& G() { return pc::Machine::Current().graphics(); }
}  // namespace

// The image comes as a bare pointer with no length, so it has to point to a complete driver image;
// nothing here can check where it ends.
int RegisterBGIdriver(const void* driverImage)
{
    return G().RegisterBGIdriver(driverImage);
}

int RegisterBGIfont(const void* fontImage)
{
    return G().RegisterBGIfont(fontImage);
}

int RegisterStandInFont(const void* fontImage)
{
    return G().RegisterStandInFont(fontImage);
}

// Driver and mode are references to non-const, so the caller needs two int variables and has to
// expect them to be changed. There is no return value: as usual with BGI, the outcome is asked for
// with GraphResult.
void InitGraph(int& graphDriver, int& graphMode, std::string_view driverPath)
{
    G().InitGraph(graphDriver, graphMode, driverPath);
}

int GraphResult()
{
    return G().GraphResult();
}

void CloseGraph()
{
    G().CloseGraph();
}

int GetMaxX()
{
    return G().GetMaxX();
}

int GetMaxY()
{
    return G().GetMaxY();
}

void SetColor(int color)
{
    G().SetColor(color);
}

int GetColor()
{
    return G().GetColor();
}

int GetMaxColor()
{
    return G().GetMaxColor();
}

void SetBkColor(int color)
{
    G().SetBkColor(color);
}

int GetBkColor()
{
    return G().GetBkColor();
}

void SetLineStyle(int lineStyle, unsigned pattern, int thickness)
{
    G().SetLineStyle(lineStyle, pattern, thickness);
}

// Fills the caller's structure instead of returning one, as the other settings queries do, so
// settings can be saved in a local variable and put back later through the matching setter.
void GetLineSettings(LineSettingsType& settings)
{
    G().GetLineSettings(settings);
}

void SetFillStyle(int pattern, int color)
{
    G().SetFillStyle(pattern, color);
}

void GetFillSettings(FillSettingsType& settings)
{
    G().GetFillSettings(settings);
}

void SetTextStyle(int font, int direction, int charSize)
{
    G().SetTextStyle(font, direction, charSize);
}

void SetTextJustify(int horiz, int vert)
{
    G().SetTextJustify(horiz, vert);
}

void GetTextSettings(TextSettingsType& settings)
{
    G().GetTextSettings(settings);
}

void SetUserCharSize(int multX, int divX, int multY, int divY)
{
    G().SetUserCharSize(multX, divX, multY, divY);
}

void SetWriteMode(int mode)
{
    G().SetWriteMode(mode);
}

void SetViewPort(int x1, int y1, int x2, int y2, bool clip)
{
    G().SetViewPort(x1, y1, x2, y2, clip);
}

void GetViewSettings(ViewPortType& viewport)
{
    G().GetViewSettings(viewport);
}

void ClearViewPort()
{
    G().ClearViewPort();
}

void ClearDevice()
{
    G().ClearDevice();
}

void MoveTo(int x, int y)
{
    G().MoveTo(x, y);
}

int GetX()
{
    return G().GetX();
}

int GetY()
{
    return G().GetY();
}

// Only the end point is passed; the start is the current position held by Graphics, so the result
// depends on the calls made before. Line takes both ends instead.
void LineTo(int x, int y)
{
    G().LineTo(x, y);
}

void Line(int x1, int y1, int x2, int y2)
{
    G().Line(x1, y1, x2, y2);
}

void Rectangle(int x1, int y1, int x2, int y2)
{
    G().Rectangle(x1, y1, x2, y2);
}

void Bar(int x1, int y1, int x2, int y2)
{
    G().Bar(x1, y1, x2, y2);
}

// The array carries no length of its own: points must hold at least numPoints entries.
void FillPoly(int numPoints, const PointType* points)
{
    G().FillPoly(numPoints, points);
}

void PutPixel(int x, int y, int color)
{
    G().PutPixel(x, y, color);
}

int GetPixel(int x, int y)
{
    return G().GetPixel(x, y);
}

// The text travels as a view with its length, so it needs no terminating zero, but its characters
// must stay alive until the call returns.
void OutTextXY(int x, int y, std::string_view text)
{
    G().OutTextXY(x, y, text);
}

void OutText(std::string_view text)
{
    G().OutText(text);
}

int TextWidth(std::string_view text)
{
    return G().TextWidth(text);
}

int TextHeight(std::string_view text)
{
    return G().TextHeight(text);
}

unsigned ImageSize(int x1, int y1, int x2, int y2)
{
    return G().ImageSize(x1, y1, x2, y2);
}

// The buffer's size is not passed. In BGI use the caller first asks ImageSize about the same
// corners, allocates that many bytes and hands them in here; PutImage later reads the same buffer.
void GetImage(int x1, int y1, int x2, int y2, void* bitmap)
{
    G().GetImage(x1, y1, x2, y2, bitmap);
}

void PutImage(int x, int y, const void* bitmap, int op)
{
    G().PutImage(x, y, bitmap, op);
}

void SetFillPattern(const std::uint8_t* pattern, int color)
{
    G().SetFillPattern(pattern, color);
}

// Writes through a bare pointer, so the caller provides room for a whole pattern, which in BGI is
// 8 bytes, one for each row.
void GetFillPattern(std::uint8_t* pattern)
{
    G().GetFillPattern(pattern);
}

void MoveRel(int dx, int dy)
{
    G().MoveRel(dx, dy);
}

void LineRel(int dx, int dy)
{
    G().LineRel(dx, dy);
}

void DrawPoly(int numPoints, const PointType* points)
{
    G().DrawPoly(numPoints, points);
}

void Bar3D(int x1, int y1, int x2, int y2, int depth, bool topFlag)
{
    G().Bar3D(x1, y1, x2, y2, depth, topFlag);
}

// The angles come before the radius, here and in PieSlice, while Ellipse and Sector end with two
// radii. All arguments are int, so a swapped pair compiles without a warning.
void Arc(int x, int y, int stAngle, int endAngle, int radius)
{
    G().Arc(x, y, stAngle, endAngle, radius);
}

void Circle(int x, int y, int radius)
{
    G().Circle(x, y, radius);
}

void PieSlice(int x, int y, int stAngle, int endAngle, int radius)
{
    G().PieSlice(x, y, stAngle, endAngle, radius);
}

void Ellipse(int x, int y, int stAngle, int endAngle, int xRadius, int yRadius)
{
    G().Ellipse(x, y, stAngle, endAngle, xRadius, yRadius);
}

void FillEllipse(int x, int y, int xRadius, int yRadius)
{
    G().FillEllipse(x, y, xRadius, yRadius);
}

void Sector(int x, int y, int stAngle, int endAngle, int xRadius, int yRadius)
{
    G().Sector(x, y, stAngle, endAngle, xRadius, yRadius);
}

void GetArcCoords(ArcCoordsType& arcCoords)
{
    G().GetArcCoords(arcCoords);
}

void GetAspectRatio(int& xAsp, int& yAsp)
{
    G().GetAspectRatio(xAsp, yAsp);
}

void SetAspectRatio(int xAsp, int yAsp)
{
    G().SetAspectRatio(xAsp, yAsp);
}

void FloodFill(int x, int y, int border)
{
    G().FloodFill(x, y, border);
}

// Hands out a pointer to a read-only palette, unlike GetPalette, which fills an object of the
// caller's.
const PaletteType* GetDefaultPalette()
{
    return G().GetDefaultPalette();
}

void GetPalette(PaletteType& palette)
{
    G().GetPalette(palette);
}

int GetPaletteSize()
{
    return G().GetPaletteSize();
}

void SetPalette(int colorNum, int color)
{
    G().SetPalette(colorNum, color);
}

void SetAllPalette(const PaletteType& palette)
{
    G().SetAllPalette(palette);
}

void SetRGBPalette(int colorNum, int red, int green, int blue)
{
    G().SetRGBPalette(colorNum, red, green, blue);
}

void DetectGraph(int& graphDriver, int& graphMode)
{
    G().DetectGraph(graphDriver, graphMode);
}

std::string GetDriverName()
{
    return G().GetDriverName();
}

int GetGraphMode()
{
    return G().GetGraphMode();
}

void SetGraphMode(int mode)
{
    G().SetGraphMode(mode);
}

int GetMaxMode()
{
    return G().GetMaxMode();
}

std::string GetModeName(int modeNumber)
{
    return G().GetModeName(modeNumber);
}

// The driver is passed by value and only the two ends of the range are written back, unlike
// DetectGraph, where both arguments are results.
void GetModeRange(int graphDriver, int& loMode, int& hiMode)
{
    G().GetModeRange(graphDriver, loMode, hiMode);
}

void GraphDefaults()
{
    G().GraphDefaults();
}

void RestoreCrtMode()
{
    G().RestoreCrtMode();
}

void SetActivePage(int page)
{
    G().SetActivePage(page);
}

void SetVisualPage(int page)
{
    G().SetVisualPage(page);
}

int GetActivePage()
{
    return G().GetActivePage();
}

int GetVisualPage()
{
    return G().GetVisualPage();
}

int InstallUserFont(std::string_view name)
{
    return G().InstallUserFont(name);
}

unsigned SetGraphBufSize(unsigned bufSize)
{
    return G().SetGraphBufSize(bufSize);
}

// detect is a plain function pointer with no context argument, so a lambda can be passed only if
// it captures nothing.
int InstallUserDriver(std::string_view name, int (*detect)())
{
    return G().InstallUserDriver(name, detect);
}

// Works from its argument alone and never touches Graphics, so it can be called with no machine
// current. The text is returned as a string of its own, which the caller may keep.
std::string GraphErrorMsg(int errorCode)
{
    switch (errorCode) {
    case grOk: return "No error";
    case grNoInitGraph: return "(BGI) graphics not installed (use initgraph)";
    case grNotDetected: return "Graphics hardware not detected";
    case grFileNotFound: return "Device driver file not found";
    case grInvalidDriver: return "Invalid device driver file";
    case grNoLoadMem: return "Not enough memory to load driver";
    case grNoScanMem: return "Out of memory in scan fill";
    case grNoFloodMem: return "Out of memory in flood fill";
    case grFontNotFound: return "Font file not found";
    case grNoFontMem: return "Not enough memory to load font";
    case grInvalidMode: return "Invalid graphics mode for selected driver";
    case grError: return "Graphics error";
    case grIOerror: return "Graphics I/O error";
    case grInvalidFont: return "Invalid font file";
    case grInvalidFontNum: return "Invalid font number";
    case grInvalidDeviceNum: return "Invalid device number";
    case grInvalidVersion: return "Invalid version number";
    // The sign stays in the text: -16 gives "Unknown graphics error -16". This branch also means
    // that every code yields a string, so a new error code without its own case still prints
    // something.
    default:
        // Codes no operation returns (-16, -17, anything positive) still get
        // a text a program can print, with the code so that it can be traced.
        return "Unknown graphics error " + std::to_string(errorCode);
    }
}

}  // namespace graph

}  // namespace kirra
