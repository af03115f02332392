#include "platform/graph/Graphics.h"

#include <algorithm>
#include <array>
#include <bit>
#include <climits>
#include <cstdint>
#include <cstring>

#include "platform/Host.h"
#include "platform/Machine.h"
#include "platform/fonts/BitmapFont.h"
#include "platform/fonts/TextLayout.h"
#include "platform/graph/ImagePlanes.h"
#include "platform/graph/LinkedDriver.h"

namespace kirra {

namespace graph {

namespace {

constexpr int maxX = Rasterizer::width - 1;
constexpr int maxY = Rasterizer::height - 1;  // The screen's, whatever the mode.

// The 16-bit words of the predefined line styles, the first end point at
// bit 15.
constexpr std::uint16_t linePatterns[4] = {0xFFFF, 0xCCCC, 0xFC78, 0xF8F8};

// The predefined fill patterns, row 0 first, the leftmost pixel in the most
// significant bit; they are laid on the screen from (0, 0), not from the
// shape, so neighbouring shapes join seamlessly.
constexpr std::uint8_t fillPatterns[12][8] = {
    {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00},  // EMPTY_FILL
    {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF},  // SOLID_FILL
    {0xFF, 0xFF, 0x00, 0x00, 0xFF, 0xFF, 0x00, 0x00},  // LINE_FILL
    {0x01, 0x02, 0x04, 0x08, 0x10, 0x20, 0x40, 0x80},  // LTSLASH_FILL
    {0xE0, 0xC1, 0x83, 0x07, 0x0E, 0x1C, 0x38, 0x70},  // SLASH_FILL
    {0xF0, 0x78, 0x3C, 0x1E, 0x0F, 0x87, 0xC3, 0xE1},  // BKSLASH_FILL
    {0xA5, 0xD2, 0x69, 0xB4, 0x5A, 0x2D, 0x96, 0x4B},  // LTBKSLASH_FILL
    {0xFF, 0x88, 0x88, 0x88, 0xFF, 0x88, 0x88, 0x88},  // HATCH_FILL
    {0x81, 0x42, 0x24, 0x18, 0x18, 0x24, 0x42, 0x81},  // XHATCH_FILL
    {0xCC, 0x33, 0xCC, 0x33, 0xCC, 0x33, 0xCC, 0x33},  // INTERLEAVE_FILL
    {0x80, 0x00, 0x08, 0x00, 0x80, 0x00, 0x08, 0x00},  // WIDE_DOT_FILL
    {0x88, 0x00, 0x22, 0x00, 0x88, 0x00, 0x22, 0x00},  // CLOSE_DOT_FILL
};

// Images hold the four bit planes of each row one after another, the
// intensity plane first (planes 3, 2, 1, 0), each padded to whole bytes.
constexpr int imagePlanes = 4;
constexpr std::int64_t imageHeaderBytes = 4;
constexpr std::int64_t imageTrailerBytes = 2;
constexpr std::int64_t maxImageBytes = 0xFFFF;

// The header keeps the width and height less one in a word each.
constexpr std::int64_t maxImageSide = 0x10000;

// The bytes of a w x h block (both at least 1), or maxImageBytes for one
// that no block can be: wider or higher than its header holds, or more bytes
// than the size's answer can give. Sides up to any int's span are taken
// without overflow, since the product is only formed once both are bounded.
std::int64_t ImageBytes(std::int64_t w, std::int64_t h)
{
    if (w > maxImageSide || h > maxImageSide) return maxImageBytes;
    return std::min(maxImageBytes, imageHeaderBytes + imagePlanes * h * ((w + 7) / 8) + imageTrailerBytes);
}

// One row of a block into its planes, pixel by pixel: columns from..to of
// the row whose column 0 is frame[base]; `out` is cleared.
void PackRowByPixels(const std::uint8_t* frame, std::int64_t base, std::int64_t from, std::int64_t to,
                     std::size_t rowBytes, std::uint8_t* out)
{
    for (std::int64_t col = from; col <= to; ++col) {
        const std::uint8_t v = frame[base + col];
        const auto byte = static_cast<std::size_t>(col >> 3);
        const auto bit = static_cast<std::uint8_t>(0x80u >> (col & 7));
        for (int plane = 0; plane < imagePlanes; ++plane) {
            if ((v >> (imagePlanes - 1 - plane)) & 1u) out[plane * rowBytes + byte] |= bit;
        }
    }
}

// Eight pixels read as one little-endian word hold pixel k in byte k.
static_assert(std::endian::native == std::endian::little, "the image packing reads pixels as little-endian words");
static_assert(imagePlanes == 4, "the word packing names each of the four planes");
constexpr std::uint64_t lowBits = 0x0101010101010101u;

// The same row eight pixels at a time: one bit of every byte of the word is
// gathered by one multiplication into the top byte, pixel 0 the most
// significant bit, as a plane stores it.
std::uint8_t PlaneByte(std::uint64_t pixels, int bit)
{
    return static_cast<std::uint8_t>((((pixels >> bit) & lowBits) * 0x8040201008040201u) >> 56);
}

void PackRowByWords(const std::uint8_t* frame, std::int64_t base, std::int64_t from, std::int64_t to,
                    std::size_t rowBytes, std::uint8_t* out)
{
    std::uint8_t* plane3 = out;
    std::uint8_t* plane2 = out + rowBytes;
    std::uint8_t* plane1 = out + 2 * rowBytes;
    std::uint8_t* plane0 = out + 3 * rowBytes;
    for (std::int64_t group = from >> 3; group <= to >> 3; ++group) {
        const std::int64_t first = group * 8;
        std::uint64_t pixels = 0;
        if (first >= from && first + 7 <= to) {
            std::memcpy(&pixels, frame + base + first, sizeof pixels);
        } else {
            for (std::int64_t col = std::max(first, from); col <= std::min(first + 7, to); ++col) {
                pixels |= static_cast<std::uint64_t>(frame[base + col]) << (8 * (col - first));
            }
        }
        const auto byte = static_cast<std::size_t>(group);
        plane3[byte] = PlaneByte(pixels, 3);
        plane2[byte] = PlaneByte(pixels, 2);
        plane1[byte] = PlaneByte(pixels, 1);
        plane0[byte] = PlaneByte(pixels, 0);
    }
}

std::uint8_t Combine(std::uint8_t screen, std::uint8_t image, int op)
{
    switch (op) {
    case COPY_PUT: return image;
    case XOR_PUT: return static_cast<std::uint8_t>(screen ^ image);
    case OR_PUT: return static_cast<std::uint8_t>(screen | image);
    case AND_PUT: return static_cast<std::uint8_t>(screen & image);
    default: return static_cast<std::uint8_t>(~image & 15);
    }
}

// One row of a block onto the screen, pixel by pixel: columns
// colFrom..colTo go to frame[base + column].
void UnpackRowByPixels(const std::uint8_t* planes, std::size_t rowBytes, std::uint8_t* frame, std::int64_t base,
                       std::int64_t colFrom, std::int64_t colTo, int op)
{
    for (std::int64_t col = colFrom; col <= colTo; ++col) {
        const auto byte = static_cast<std::size_t>(col >> 3);
        const int shift = 7 - static_cast<int>(col & 7);
        std::uint8_t v = 0;
        for (int plane = 0; plane < imagePlanes; ++plane) {
            v = static_cast<std::uint8_t>((v << 1) | ((planes[plane * rowBytes + byte] >> shift) & 1u));
        }
        std::uint8_t& p = frame[base + col];
        p = Combine(p, v, op);
    }
}

// A plane byte spread over a word: its bit 7 - k becomes bit 0 of byte k.
constexpr std::array<std::uint64_t, 256> spreadBits = [] {
    std::array<std::uint64_t, 256> table{};
    for (unsigned b = 0; b < 256; ++b) {
        for (unsigned k = 0; k < 8; ++k) {
            if ((b >> (7 - k)) & 1u) table[b] |= std::uint64_t{1} << (8 * k);
        }
    }
    return table;
}();

// The same row eight pixels at a time, a whole word written where all eight
// are visible; the operator is fixed for the whole block.
template <int op>
void UnpackRowByWords(const std::uint8_t* planes, std::size_t rowBytes, std::uint8_t* frame, std::int64_t base,
                      std::int64_t colFrom, std::int64_t colTo)
{
    const std::uint8_t* plane3 = planes;
    const std::uint8_t* plane2 = planes + rowBytes;
    const std::uint8_t* plane1 = planes + 2 * rowBytes;
    const std::uint8_t* plane0 = planes + 3 * rowBytes;
    for (std::int64_t group = colFrom >> 3; group <= colTo >> 3; ++group) {
        const auto byte = static_cast<std::size_t>(group);
        const std::uint64_t image = (spreadBits[plane3[byte]] << 3) | (spreadBits[plane2[byte]] << 2) |
                                    (spreadBits[plane1[byte]] << 1) | spreadBits[plane0[byte]];
        const std::int64_t first = group * 8;
        if (first < colFrom || first + 7 > colTo) {
            for (std::int64_t col = std::max(first, colFrom); col <= std::min(first + 7, colTo); ++col) {
                std::uint8_t& p = frame[base + col];
                p = Combine(p, static_cast<std::uint8_t>(image >> (8 * (col - first))), op);
            }
            continue;
        }
        std::uint8_t* dst = frame + base + first;
        std::uint64_t screen = 0;
        if constexpr (op != COPY_PUT && op != NOT_PUT) std::memcpy(&screen, dst, sizeof screen);
        if constexpr (op == COPY_PUT) {
            screen = image;
        } else if constexpr (op == XOR_PUT) {
            screen ^= image;
        } else if constexpr (op == OR_PUT) {
            screen |= image;
        } else if constexpr (op == AND_PUT) {
            screen &= image;
        } else {
            screen = ~image & (lowBits * 15);
        }
        std::memcpy(dst, &screen, sizeof screen);
    }
}

using UnpackRow = void (*)(const std::uint8_t*, std::size_t, std::uint8_t*, std::int64_t, std::int64_t, std::int64_t);
constexpr UnpackRow unpackRows[] = {UnpackRowByWords<COPY_PUT>, UnpackRowByWords<XOR_PUT>, UnpackRowByWords<OR_PUT>,
                                    UnpackRowByWords<AND_PUT>, UnpackRowByWords<NOT_PUT>};

// Stroked text placed further than this from the screen cannot reach it with
// a string of any sensible length, and keeping the text layout's arithmetic
// well inside int is worth more than drawing it.
constexpr int textReach = 1 << 24;

}  // namespace

Graphics::Graphics(pc::Machine& machine) : machine_(machine), mode_(&VideoMode::Default())
{
    SetDefaults();
}

void Graphics::SetDefaults()
{
    color_ = WHITE;
    bkColor_ = BLACK;
    lineStyle_ = SOLID_LINE;
    linePattern_ = 0xFFFF;
    thickness_ = NORM_WIDTH;
    fillPattern_ = SOLID_FILL;
    fillColor_ = WHITE;
    userFill_.fill(0xFF);
    writeMode_ = COPY_PUT;
    font_ = DEFAULT_FONT;
    direction_ = HORIZ_DIR;
    charSize_ = 1;
    horiz_ = LEFT_TEXT;
    vert_ = TOP_TEXT;
    multX_ = divX_ = multY_ = divY_ = 1;
    view_ = ViewPortType{0, 0, maxX, GetMaxY(), true};
    cpX_ = 0;
    cpY_ = 0;
    UpdatePen();
    UpdateClip();
}

void Graphics::UpdateClip()
{
    if (view_.clip) {
        raster_.SetClip({view_.left, view_.top, view_.right, view_.bottom});
    } else {
        // Without clipping, drawing may leave the viewport but never the
        // screen.
        raster_.SetClip({0, 0, maxX, GetMaxY()});
    }
}

// In text mode drawing is ignored without an error.
bool Graphics::Ready()
{
    if (drawing_) return true;
    if (!active_) Fail(grNoInitGraph);
    return false;
}

int Graphics::RegisterBGIdriver(const void* driverImage)
{
    const int number = CheckDriverImage(driverImage);
    if (number < 0) {
        Fail(number);
        return number;
    }
    driver_ = number;
    return number;
}

// This PC has one adapter, a VGA, which also runs the EGA driver's modes,
// and no driver files: the only driver is the linked one, which must have
// been registered; the path is searched only for font files. The checks run in
// the order a real start-up meets them: the hardware, the mode, then the
// driver.
//   DETECT    no display: grNotDetected; no registered driver:
//             grFileNotFound; otherwise VGA / VGAHI.
//   VGA, EGA  no display: grNotDetected; a mode the driver lacks:
//             grInvalidMode; no registered driver: grFileNotFound.
//   CGA .. PC3270 other than those: grNotDetected, there is no such adapter.
//   any other number: grInvalidDriver.
// On failure graphDriver receives the error code, graphMode is left alone and
// so is the state of the library.
void Graphics::InitGraph(int& graphDriver, int& graphMode, std::string_view driverPath)
{
    const bool display = machine_.host().HasDisplay();
    int code = grOk;
    const VideoMode* mode = &VideoMode::Default();
    if (graphDriver == DETECT) {
        if (!display) {
            code = grNotDetected;
        } else if (driver_ < 0) {
            code = grFileNotFound;
        }
    } else if (graphDriver == VGA || graphDriver == EGA) {
        mode = VideoMode::Find(graphDriver, graphMode);
        if (!display) {
            code = grNotDetected;
        } else if (mode == nullptr) {
            code = grInvalidMode;
        } else if (driver_ < 0) {
            code = grFileNotFound;
        }
    } else if (graphDriver >= CGA && graphDriver <= PC3270) {
        code = grNotDetected;
    } else {
        code = grInvalidDriver;
    }
    if (code != grOk) {
        graphDriver = code;
        result_ = code;
        return;
    }
    graphDriver = mode->driver;
    graphMode = mode->mode;
    active_ = true;
    fontFolder_ = driverPath;
    folderFonts_.fill(0);
    StartMode(*mode);
    result_ = grOk;
}

int Graphics::GraphResult()
{
    const int r = result_;
    result_ = grOk;
    return r;
}

void Graphics::CloseGraph()
{
    if (!active_) return;
    active_ = false;
    drawing_ = false;
    // The page keeps its pixels, as video memory does until the next mode
    // is set, so a screenshot taken as the program ends still shows its last
    // screen; InitGraph clears it.
    // Registrations stay: the linked driver and fonts are still in the
    // program, so a later InitGraph works without registering them again.
}

int Graphics::GetMaxX() const
{
    return maxX;
}

int Graphics::GetMaxY() const
{
    return mode_->height - 1;
}

void Graphics::SetColor(int color)
{
    color_ = color;
    linePen_.color = static_cast<std::uint8_t>(color & 15);
}

// The background is palette entry 0, given the colour that entry `color`
// shows (0 always black); pixels keep their value 0.
void Graphics::SetBkColor(int color)
{
    bkColor_ = color;
    colors_.SetEntry(0, (color & 15) == 0 ? EGA_BLACK : colors_.Entry(color & 15));
    MarkScreen();
}

void Graphics::SetLineStyle(int lineStyle, unsigned pattern, int thickness)
{
    if (lineStyle < SOLID_LINE || lineStyle > USERBIT_LINE ||
        (thickness != NORM_WIDTH && thickness != THICK_WIDTH)) {
        Fail(grError);
        return;
    }
    lineStyle_ = lineStyle;
    linePattern_ = pattern & 0xFFFFu;
    thickness_ = thickness;
    UpdatePen();
}

void Graphics::GetLineSettings(LineSettingsType& settings) const
{
    settings = {lineStyle_, linePattern_, thickness_};
}

void Graphics::SetFillStyle(int pattern, int color)
{
    // USER_FILL is chosen by SetFillPattern, which also supplies the pattern.
    if (pattern < EMPTY_FILL || pattern >= USER_FILL) {
        Fail(grError);
        return;
    }
    fillPattern_ = pattern;
    fillColor_ = color;
}

void Graphics::GetFillSettings(FillSettingsType& settings) const
{
    settings = {fillPattern_, fillColor_};
}

void Graphics::SetFillPattern(const std::uint8_t* pattern, int color)
{
    if (pattern == nullptr) {
        Fail(grError);
        return;
    }
    std::copy(pattern, pattern + userFill_.size(), userFill_.begin());
    fillPattern_ = USER_FILL;
    fillColor_ = color;
}

void Graphics::GetFillPattern(std::uint8_t* pattern) const
{
    if (pattern != nullptr) std::copy(userFill_.begin(), userFill_.end(), pattern);
}

// A stroked font must be registered or have a file to read (see LoadFont):
// selecting one that has neither fails with grFontNotFound, one whose file is
// damaged with grInvalidFont, and either leaves the whole text style as it
// was, so text keeps its size and direction. Font numbers outside 0..10 that
// no font was installed or registered under give grInvalidFontNum, a
// direction other than 0 or 1 or a size outside 0..10 gives grError, each
// changing nothing.
void Graphics::SetTextStyle(int font, int direction, int charSize)
{
    if ((font < DEFAULT_FONT || font > BOLD_FONT) && !UserFont(font) && !fonts_.Has(font)) {
        Fail(grInvalidFontNum);
        return;
    }
    if (direction != HORIZ_DIR && direction != VERT_DIR) {
        Fail(grError);
        return;
    }
    if (charSize < USER_CHAR_SIZE || charSize > 10) {
        Fail(grError);
        return;
    }
    if (font != DEFAULT_FONT) {
        const int loaded = LoadFont(font);
        if (loaded != grOk) {
            Fail(loaded);
            return;
        }
    }
    font_ = font;
    direction_ = direction;
    charSize_ = charSize;
}

void Graphics::SetTextJustify(int horiz, int vert)
{
    if (horiz < LEFT_TEXT || horiz > RIGHT_TEXT || vert < BOTTOM_TEXT || vert > TOP_TEXT) {
        Fail(grError);
        return;
    }
    horiz_ = horiz;
    vert_ = vert;
}

void Graphics::GetTextSettings(TextSettingsType& settings) const
{
    settings = {font_, direction_, charSize_, horiz_, vert_};
}

// The factors replace the size of a stroked font at once, which then reports
// USER_CHAR_SIZE; the bitmap-sized default font keeps its size, and the
// factors wait for a stroked font chosen with size 0. A factor of 0 is
// accepted (the text layout then draws at the native size), a negative one
// or a divisor of 0 gives grError and changes nothing.
void Graphics::SetUserCharSize(int multX, int divX, int multY, int divY)
{
    if (multX < 0 || multY < 0 || divX <= 0 || divY <= 0) {
        Fail(grError);
        return;
    }
    multX_ = multX;
    divX_ = divX;
    multY_ = multY;
    divY_ = divY;
    if (font_ != DEFAULT_FONT) charSize_ = USER_CHAR_SIZE;
}

void Graphics::SetWriteMode(int mode)
{
    if (mode != COPY_PUT && mode != XOR_PUT) {
        Fail(grError);
        return;
    }
    writeMode_ = mode;
    UpdatePen();
}

fonts::TextStyle Graphics::Style() const
{
    fonts::TextStyle style;
    style.font = font_;
    style.direction = direction_;
    style.charSize = charSize_;
    style.horiz = horiz_;
    style.vert = vert_;
    style.multX = multX_;
    style.divX = divX_;
    style.multY = multY_;
    style.divY = divY_;
    return style;
}

void Graphics::UpdatePen()
{
    linePen_.color = static_cast<std::uint8_t>(color_ & 15);
    linePen_.pattern = static_cast<std::uint16_t>(lineStyle_ == USERBIT_LINE ? linePattern_ : linePatterns[lineStyle_]);
    linePen_.thick = thickness_ == THICK_WIDTH;
    linePen_.exclusive = writeMode_ == XOR_PUT;
}

Rasterizer::Fill Graphics::FillSettings() const
{
    Rasterizer::Fill fill;
    if (fillPattern_ == USER_FILL) {
        fill.rows = userFill_;
    } else {
        std::copy(std::begin(fillPatterns[fillPattern_]), std::end(fillPatterns[fillPattern_]), fill.rows.begin());
    }
    fill.color = static_cast<std::uint8_t>(fillColor_ & 15);
    return fill;
}

// Viewports lie on the screen with their corners in order; a one-pixel
// viewport is allowed.
void Graphics::SetViewPort(int x1, int y1, int x2, int y2, bool clip)
{
    if (x1 < 0 || y1 < 0 || x2 > maxX || y2 > GetMaxY() || x1 > x2 || y1 > y2) {
        Fail(grError);
        return;
    }
    view_ = ViewPortType{x1, y1, x2, y2, clip};
    cpX_ = 0;
    cpY_ = 0;
    UpdateClip();
}

void Graphics::GetViewSettings(ViewPortType& viewport) const
{
    viewport = view_;
}

void Graphics::ClearViewPort()
{
    if (!Ready()) return;
    raster_.Clear({view_.left, view_.top, view_.right, view_.bottom}, 0);
    cpX_ = 0;
    cpY_ = 0;
}

void Graphics::ClearDevice()
{
    if (!Ready()) return;
    raster_.Clear({0, 0, maxX, GetMaxY()}, 0);
    cpX_ = 0;
    cpY_ = 0;
}

void Graphics::MoveTo(int x, int y)
{
    cpX_ = x;
    cpY_ = y;
}

void Graphics::LineTo(int x, int y)
{
    if (!Ready()) return;
    const std::int64_t fromX = AbsX(cpX_);
    const std::int64_t fromY = AbsY(cpY_);
    // The position moves before the line is drawn, which does not read it,
    // so that nothing is left to do after it.
    cpX_ = x;
    cpY_ = y;
    raster_.Line(fromX, fromY, AbsX(x), AbsY(y), linePen_);
}

void Graphics::Line(int x1, int y1, int x2, int y2)
{
    if (!Ready()) return;
    raster_.Line(AbsX(x1), AbsY(y1), AbsX(x2), AbsY(y2), linePen_);
}

void Graphics::Rectangle(int x1, int y1, int x2, int y2)
{
    if (!Ready()) return;
    raster_.Frame(AbsX(x1), AbsY(y1), AbsX(x2), AbsY(y2), linePen_);
}

void Graphics::Bar(int x1, int y1, int x2, int y2)
{
    if (!Ready()) return;
    raster_.FillBox(AbsX(x1), AbsY(y1), AbsX(x2), AbsY(y2), FillSettings());
}

// The fill comes first and the outline over it, so that the outline shows
// in the current colour even though the fill also covers the edges. The
// polygon is closed from the last point back to the first. The outline
// ignores the write mode, which applies to lines and rectangles only.
void Graphics::FillPoly(int numPoints, const PointType* points)
{
    if (!Ready()) return;
    if (numPoints <= 0 || points == nullptr) {
        Fail(grError);
        return;
    }
    const auto n = static_cast<std::size_t>(numPoints);
    polygon_.resize(n);
    for (std::size_t i = 0; i < n; ++i) polygon_[i] = {AbsX(points[i].x), AbsY(points[i].y)};
    raster_.FillPolygon(polygon_, FillSettings());
    const Rasterizer::Pen pen = LinePen(false);
    for (std::size_t i = 0; i < n; ++i) {
        const Rasterizer::Vertex& a = polygon_[i];
        const Rasterizer::Vertex& b = polygon_[i + 1 == n ? 0 : i + 1];
        raster_.Line(a.x, a.y, b.x, b.y, pen);
    }
}

void Graphics::PutPixel(int x, int y, int color)
{
    if (!Ready()) return;
    raster_.Pixel(AbsX(x), AbsY(y), static_cast<std::uint8_t>(color & 15));
}

int Graphics::GetPixel(int x, int y) const
{
    const std::int64_t ax = AbsX(x);
    const std::int64_t ay = AbsY(y);
    if (!active_ || ax < 0 || ay < 0 || ax > maxX || ay > GetMaxY()) return 0;
    return raster_.Pixels()[static_cast<std::size_t>(ay * Rasterizer::width + ax)];
}

// Glyph strokes are solid thin lines in the current colour, always copied:
// text follows neither the line style nor the write mode. The glyphs come
// from the cache as pixels; the general path plots every stroke.
void Graphics::DrawText(int x, int y, std::string_view text)
{
    if (x < -textReach || x > textReach || y < -textReach || y > textReach) return;
    Rasterizer::Pen pen;
    pen.color = static_cast<std::uint8_t>(color_ & 15);
    const std::int64_t ox = view_.left;
    const std::int64_t oy = view_.top;
    const auto stroke = [&](std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2) {
        raster_.Line(ox + x1, oy + y1, ox + x2, oy + y2, pen);
    };
    const fonts::TextStyle style = Style();
    fonts::TextPlacement place = fonts::MeasureText(fonts_, style);
    if (place.font == nullptr) {
        DrawBitmapText(place, style, x, y, text, pen.color);
        return;
    }
    if (raster_.UsesGeneralPaths()) {
        fonts::StrokeText(fonts_, style, x, y, text, stroke);
        return;
    }
    glyphs_.Select(place);
    // Only text placed by its end or middle, or running upwards from its
    // end, needs its width to find where it starts.
    std::int64_t width = 0;
    if (place.vertical || style.horiz != LEFT_TEXT)
        for (const char ch : text) width += glyphs_.Get(place, static_cast<unsigned char>(ch)).advance;
    fonts::JustifyText(place, style, width, x, y);
    std::int64_t along = 0;
    if (!place.vertical) {
        DrawLine(place, text, pen, stroke);
        return;
    }
    // What the glyphs wholly inside the clip box set, marked changed once.
    std::int64_t stampedX1 = INT64_MAX;
    std::int64_t stampedY1 = INT64_MAX;
    std::int64_t stampedX2 = INT64_MIN;
    std::int64_t stampedY2 = INT64_MIN;
    for (const char ch : text) {
        const auto code = static_cast<unsigned char>(ch);
        const GlyphCache::Glyph& glyph = glyphs_.Get(place, code);
        if (glyph.kept) {
            const std::int64_t gx = ox + place.left + (place.vertical ? 0 : along);
            const std::int64_t gy = oy + place.top + (place.vertical ? place.width - along : 0);
            if (glyph.bounds.x1 > glyph.bounds.x2) {
                // No pixels: nothing to set or to mark.
            } else if (raster_.StampInside(gx, gy, glyph.bounds, glyph.spots, pen.color)) {
                stampedX1 = std::min(stampedX1, gx + glyph.bounds.x1);
                stampedY1 = std::min(stampedY1, gy + glyph.bounds.y1);
                stampedX2 = std::max(stampedX2, gx + glyph.bounds.x2);
                stampedY2 = std::max(stampedY2, gy + glyph.bounds.y2);
            } else {
                raster_.Scatter(gx, gy, glyph.bounds, glyph.pixels, pen.color);
            }
        } else {
            fonts::GlyphStrokes(place, place.font->GlyphFor(code), along, stroke);
        }
        along += glyph.advance;
    }
    // Inside the clip box, so each fits an int.
    if (stampedX1 <= stampedX2)
        raster_.MarkDirty({static_cast<int>(stampedX1), static_cast<int>(stampedY1), static_cast<int>(stampedX2),
                           static_cast<int>(stampedY2)});
}

// The default font's glyphs are copied dot by dot in the current colour, the
// clear dots leaving the screen as it is. A character is drawn whole or not
// at all: one whose cell does not lie wholly inside the clip box is left
// out, as the bitmap font always clipped. Vertical text turns each cell a
// quarter turn counter-clockwise, the first character at the bottom.
void Graphics::DrawBitmapText(fonts::TextPlacement& place, const fonts::TextStyle& style, int x, int y,
                              std::string_view text, std::uint8_t color)
{
    const std::int64_t cell = place.cell;
    const auto count = static_cast<std::int64_t>(text.size());
    fonts::JustifyText(place, style, cell * count, x, y);
    const Rasterizer::Box& clip = raster_.Clip();
    const std::int64_t left = view_.left + place.left;
    const std::int64_t top = view_.top + place.top;
    // The cells run along x, or up from the box's bottom; across the line
    // they all lie at the same place, which the clip box takes or not.
    const std::int64_t across = place.vertical ? left : top;
    const std::int64_t acrossLo = place.vertical ? clip.x1 : clip.y1;
    const std::int64_t acrossHi = place.vertical ? clip.x2 : clip.y2;
    if (across < acrossLo || across + cell - 1 > acrossHi) return;
    // Cell i starts at start + i * step along the line.
    const std::int64_t start = place.vertical ? top + place.width - cell : left;
    const std::int64_t step = place.vertical ? -cell : cell;
    const std::int64_t lo = place.vertical ? clip.y1 : clip.x1;
    const std::int64_t hi = (place.vertical ? clip.y2 : clip.x2) - cell + 1;
    // The characters whose cells lie wholly between lo and hi.
    const auto floorDiv = [](std::int64_t a, std::int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); };
    const auto ceilDiv = [&](std::int64_t a, std::int64_t b) { return -floorDiv(-a, b); };
    std::int64_t first = 0;
    std::int64_t last = -1;
    if (hi >= lo) {
        first = place.vertical ? ceilDiv(hi - start, step) : ceilDiv(lo - start, step);
        last = place.vertical ? floorDiv(lo - start, step) : floorDiv(hi - start, step);
        first = std::max<std::int64_t>(first, 0);
        last = std::min<std::int64_t>(last, count - 1);
    }
    if (first > last) return;
    const unsigned char* font = fonts::DefaultFontRows();
    const int n = place.cell / 8;
    std::array<std::uint8_t, 8> turned{};
    for (std::int64_t i = first; i <= last; ++i) {
        const std::uint8_t* rows = font + 8 * static_cast<unsigned char>(text[static_cast<std::size_t>(i)]);
        const std::int64_t along = start + i * step;
        if (!place.vertical) {
            if (n == 1) {
                raster_.Bitmap8(along, across, rows, color);
            } else {
                raster_.Bitmap(along, across, rows, n, color);
            }
            continue;
        }
        // Column c of the glyph becomes row 7 - c of the turned cell, its
        // top row the leftmost column.
        for (int c = 0; c < 8; ++c) {
            unsigned bits = 0;
            for (int r = 0; r < 8; ++r)
                if (rows[r] & (0x80u >> c)) bits |= 0x80u >> r;
            turned[static_cast<std::size_t>(7 - c)] = static_cast<std::uint8_t>(bits);
        }
        raster_.Bitmap(across, along, turned.data(), n, color);
    }
    // The cells drawn, inside the clip box, so each edge fits an int.
    const std::int64_t a1 = std::min(start + first * step, start + last * step);
    const std::int64_t a2 = std::max(start + first * step, start + last * step) + cell - 1;
    const std::int64_t c2 = across + cell - 1;
    if (place.vertical)
        raster_.MarkDirty({static_cast<int>(across), static_cast<int>(a1), static_cast<int>(c2), static_cast<int>(a2)});
    else
        raster_.MarkDirty({static_cast<int>(a1), static_cast<int>(across), static_cast<int>(a2), static_cast<int>(c2)});
}

// Text along a row: every glyph's origin is on the same row, so the clip
// box's rows are found once, as distances from it, and only the columns move.
template <class Stroke>
void Graphics::DrawLine(const fonts::TextPlacement& place, std::string_view text, const Rasterizer::Pen& pen,
                        const Stroke& stroke)
{
    const Rasterizer::Box& clip = raster_.Clip();
    const std::int64_t gy = static_cast<std::int64_t>(view_.top) + place.top;
    const std::int64_t rowsFrom = clip.y1 - gy;
    const std::int64_t rowsTo = clip.y2 - gy;
    const std::int64_t start = static_cast<std::int64_t>(view_.left) + place.left;
    // What the glyphs wholly inside the clip box set, marked changed once.
    std::int64_t stampedX1 = INT64_MAX;
    std::int64_t stampedX2 = INT64_MIN;
    int stampedY1 = INT_MAX;
    int stampedY2 = INT_MIN;
    std::int64_t along = 0;
    for (const char ch : text) {
        const auto code = static_cast<unsigned char>(ch);
        const GlyphCache::Glyph& glyph = glyphs_.Get(place, code);
        const Rasterizer::Box& b = glyph.bounds;
        const std::int64_t gx = start + along;
        if (!glyph.kept) {
            fonts::GlyphStrokes(place, place.font->GlyphFor(code), along, stroke);
        } else if (b.x1 > b.x2) {
            // No pixels: nothing to set or to mark.
        } else if (b.y1 >= rowsFrom && b.y2 <= rowsTo && gx + b.x1 >= clip.x1 && gx + b.x2 <= clip.x2) {
            raster_.Stamp(gx, gy, glyph.spots, pen.color);
            stampedX1 = std::min(stampedX1, gx + b.x1);
            stampedX2 = std::max(stampedX2, gx + b.x2);
            stampedY1 = std::min(stampedY1, b.y1);
            stampedY2 = std::max(stampedY2, b.y2);
        } else {
            raster_.Scatter(gx, gy, b, glyph.pixels, pen.color);
        }
        along += glyph.advance;
    }
    // Inside the clip box, so each fits an int.
    if (stampedX1 <= stampedX2)
        raster_.MarkDirty({static_cast<int>(stampedX1), static_cast<int>(gy + stampedY1), static_cast<int>(stampedX2),
                           static_cast<int>(gy + stampedY2)});
}

void Graphics::OutTextXY(int x, int y, std::string_view text)
{
    if (!Ready()) return;
    DrawText(x, y, text);
}

void Graphics::OutText(std::string_view text)
{
    if (!Ready()) return;
    DrawText(cpX_, cpY_, text);
    if (horiz_ == LEFT_TEXT && direction_ == HORIZ_DIR) {
        cpX_ = fonts::Saturate(static_cast<std::int64_t>(cpX_) + TextWidth(text));
    }
}

int Graphics::TextWidth(std::string_view text) const
{
    return fonts::TextWidth(fonts_, Style(), text);
}

int Graphics::TextHeight(std::string_view text) const
{
    return fonts::TextHeight(fonts_, Style(), text);
}

unsigned Graphics::ImageSize(int x1, int y1, int x2, int y2)
{
    const std::int64_t w = (x2 >= x1 ? static_cast<std::int64_t>(x2) - x1 : static_cast<std::int64_t>(x1) - x2) + 1;
    const std::int64_t h = (y2 >= y1 ? static_cast<std::int64_t>(y2) - y1 : static_cast<std::int64_t>(y1) - y2) + 1;
    return static_cast<unsigned>(ImageBytes(w, h));
}

// The block is read from the screen as it stands, whatever the clip flag,
// and pixels off the screen read as 0. A block too large for ImageSize to
// give its size (0xFFFF), or too wide or high for its header, is refused
// with grError and nothing is written, since no buffer that ImageSize sized
// could hold it.
void Graphics::GetImage(int x1, int y1, int x2, int y2, void* bitmap)
{
    if (!Ready()) return;
    if (bitmap == nullptr) {
        Fail(grError);
        return;
    }
    const std::int64_t left = AbsX(std::min(x1, x2));
    const std::int64_t top = AbsY(std::min(y1, y2));
    const std::int64_t w = static_cast<std::int64_t>(std::max(x1, x2)) - std::min(x1, x2) + 1;
    const std::int64_t h = static_cast<std::int64_t>(std::max(y1, y2)) - std::min(y1, y2) + 1;
    if (ImageBytes(w, h) >= maxImageBytes) {
        Fail(grError);
        return;
    }
    auto* out = static_cast<std::uint8_t*>(bitmap);
    const auto putWord = [&out](std::int64_t v) {
        *out++ = static_cast<std::uint8_t>(v & 0xFF);
        *out++ = static_cast<std::uint8_t>((v >> 8) & 0xFF);
    };
    putWord(w - 1);
    putWord(h - 1);
    const auto rowBytes = static_cast<std::size_t>((w + 7) / 8);
    const std::uint8_t* pixels = raster_.Pixels().data();
    const bool general = raster_.UsesGeneralPaths();
    const std::int64_t from = std::max<std::int64_t>(0, -left);
    const std::int64_t to = std::min<std::int64_t>(w - 1, maxX - left);
    // The rows wholly on the screen, when the block's columns all are, go a
    // vector at a time, every byte of their planes written.
    std::int64_t vectorFrom = 0;
    std::int64_t vectorTo = -1;
    if (!general && from == 0 && to == w - 1 && VectorPlanes()) {
        vectorFrom = std::max<std::int64_t>(0, -top);
        vectorTo = std::min<std::int64_t>(h - 1, maxY - top);
        if (vectorFrom <= vectorTo) {
            const std::int64_t at = (top + vectorFrom) * Rasterizer::width + left;
            const ImagePlanes block{static_cast<std::size_t>(vectorTo - vectorFrom + 1), static_cast<std::size_t>(w),
                                    Rasterizer::width, rowBytes, rowBytes * imagePlanes};
            if (!PackPlanes(block, pixels + at, raster_.Pixels().size() - static_cast<std::size_t>(at),
                            out + static_cast<std::size_t>(vectorFrom) * rowBytes * imagePlanes)) {
                vectorTo = -1;
            } else if (vectorFrom == 0 && vectorTo == h - 1) {
                // Every row done: only the trailer is left.
                out += static_cast<std::size_t>(h) * rowBytes * imagePlanes;
                putWord(0);
                return;
            }
        }
    }
    for (std::int64_t row = 0; row < h; ++row) {
        if (row == vectorFrom && vectorFrom <= vectorTo) {
            out += static_cast<std::size_t>(vectorTo - vectorFrom + 1) * rowBytes * imagePlanes;
            row = vectorTo;
            continue;
        }
        std::memset(out, 0, rowBytes * imagePlanes);
        const std::int64_t y = top + row;
        if (y >= 0 && y <= maxY && from <= to) {
            const std::int64_t base = y * Rasterizer::width + left;
            if (general) {
                PackRowByPixels(pixels, base, from, to, rowBytes, out);
            } else {
                PackRowByWords(pixels, base, from, to, rowBytes, out);
            }
        }
        out += rowBytes * imagePlanes;
    }
    putWord(0);
}

// The block's upper-left corner goes to (x, y); each pixel is combined with
// the screen by the operator and clipped on its own to the clip box (the
// viewport when clipping is on, else the screen), so a block partly off the
// screen still shows its visible part. An unknown operator gives grError
// and draws nothing.
void Graphics::PutImage(int x, int y, const void* bitmap, int op)
{
    if (!Ready()) return;
    if (bitmap == nullptr || op < COPY_PUT || op > NOT_PUT) {
        Fail(grError);
        return;
    }
    const auto* in = static_cast<const std::uint8_t*>(bitmap);
    const std::int64_t w = (in[0] | (in[1] << 8)) + 1;
    const std::int64_t h = (in[2] | (in[3] << 8)) + 1;
    const auto rowBytes = static_cast<std::size_t>((w + 7) / 8);
    const std::uint8_t* data = in + imageHeaderBytes;

    const Rasterizer::Box& clip = raster_.Clip();
    const std::int64_t left = AbsX(x);
    const std::int64_t top = AbsY(y);
    const std::int64_t colFrom = std::max<std::int64_t>(0, clip.x1 - left);
    const std::int64_t colTo = std::min<std::int64_t>(w - 1, clip.x2 - left);
    const std::int64_t rowFrom = std::max<std::int64_t>(0, clip.y1 - top);
    const std::int64_t rowTo = std::min<std::int64_t>(h - 1, clip.y2 - top);
    if (colFrom > colTo || rowFrom > rowTo) return;

    std::uint8_t* frame = raster_.MutablePixels().data();
    const bool general = raster_.UsesGeneralPaths();
    // A block whose visible columns start on a whole plane byte goes a
    // vector at a time.
    if (!general && colFrom % 8 == 0 && VectorPlanes()) {
        const ImagePlanes block{static_cast<std::size_t>(rowTo - rowFrom + 1), static_cast<std::size_t>(colTo - colFrom + 1),
                                Rasterizer::width, rowBytes, rowBytes * imagePlanes};
        const std::int64_t at = (top + rowFrom) * Rasterizer::width + left + colFrom;
        const std::uint8_t* planes = data + static_cast<std::size_t>(rowFrom) * rowBytes * imagePlanes +
                                     static_cast<std::size_t>(colFrom / 8);
        const std::uint8_t* planesEnd = data + static_cast<std::size_t>(h) * rowBytes * imagePlanes;
        if (UnpackPlanes(block, planes, static_cast<std::size_t>(planesEnd - planes), frame + at,
                         raster_.MutablePixels().size() - static_cast<std::size_t>(at), op)) {
            raster_.MarkDirty({static_cast<int>(left + colFrom), static_cast<int>(top + rowFrom),
                               static_cast<int>(left + colTo), static_cast<int>(top + rowTo)});
            return;
        }
    }
    for (std::int64_t row = rowFrom; row <= rowTo; ++row) {
        const std::uint8_t* planes = data + static_cast<std::size_t>(row) * rowBytes * imagePlanes;
        const std::int64_t base = (top + row) * Rasterizer::width + left;
        if (general) {
            UnpackRowByPixels(planes, rowBytes, frame, base, colFrom, colTo, op);
        } else {
            unpackRows[op](planes, rowBytes, frame, base, colFrom, colTo);
        }
    }
    raster_.MarkDirty({static_cast<int>(left + colFrom), static_cast<int>(top + rowFrom),
                       static_cast<int>(left + colTo), static_cast<int>(top + rowTo)});
}

}  // namespace graph

}  // namespace kirra
