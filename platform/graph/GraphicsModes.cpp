// The graphics library's modes, pages, palette and loadable parts.

#include <algorithm>
#include <array>

#include <nlohmann/json.hpp>

#include "platform/Host.h"
#include "platform/Machine.h"
#include "platform/graph/Graphics.h"

namespace kirra {

namespace graph {

namespace {

// Switches graphics modes and pages, changes the palette, and numbers the fonts that are loaded
// later by path. SetGraphMode looks a mode up and hands it to StartMode, which resets colours,
// pages and drawing defaults and then marks the screen for redrawing. RestoreCrtMode leaves the
// mode and its pages in place but hides them behind a blank text screen until a mode is started
// again. Most calls here depend on `active_`, `textScreen_` and `mode_`, and bad arguments are
// reported through Fail before anything is changed.
constexpr int maxUserFonts = 20;
// User fonts are numbered after the ten built-in ones.
constexpr int firstUserFont = BOLD_FONT + 1;

const PaletteType defaultPalette = [] {
    PaletteType p{};
    p.size = MAXCOLORS + 1;
    for (int i = 0; i <= MAXCOLORS; ++i) p.colors[i] = static_cast<signed char>(ColorRegisters::DefaultEntry(i));
    return p;
}();

// What the text screen shows of the graphics pages: nothing.
const std::vector<std::uint8_t>& BlankScreen()
{
    // Static because Framebuffer returns a span over it, which has to stay valid after the call.
    static const std::vector<std::uint8_t> blank(static_cast<std::size_t>(Rasterizer::width) * Rasterizer::height, 0);
    return blank;
}

}  // namespace

std::span<const std::uint8_t> Graphics::Framebuffer() const
{
    if (textScreen_) return BlankScreen();
    return pages_.Shown(raster_);
}

void Graphics::Describe(nlohmann::json& out) const
{
    out["driver"] = mode_->driver;
    out["mode"] = mode_->mode;
    out["modeName"] = mode_->name;
    out["activePage"] = pages_.Active();
    out["visualPage"] = pages_.Visual();
    out["textScreen"] = textScreen_;
    nlohmann::json palette = nlohmann::json::array();
    for (int i = 0; i <= MAXCOLORS; ++i) palette.push_back(colors_.Entry(i));
    out["palette"] = palette;
}

void Graphics::StartMode(const VideoMode& mode)
{
    // Only the address is kept, so `mode` must outlive its use as the current mode.
    mode_ = &mode;
    textScreen_ = false;
    // Turns drawing back on after RestoreCrtMode switched it off, but only where graphics are
    // active.
    drawing_ = active_;
    xAspect_ = mode.xAspect;
    yAspect_ = 10000;
    colors_.Reset(true);
    // Setting a mode clears video memory, every page of it.
    pages_.Reset(mode.pages, raster_);
    SetDefaults();
    MarkScreen();
}

void Graphics::MarkScreen()
{
    // The corners are inclusive, hence the minus one on each side.
    raster_.MarkDirty({0, 0, Rasterizer::width - 1, Rasterizer::height - 1});
}

void Graphics::DetectGraph(int& graphDriver, int& graphMode)
{
    // Without a display the caller's `graphMode` is left as it was; only the driver and the result
    // carry the error.
    if (!machine_.host().HasDisplay()) {
        graphDriver = grNotDetected;
        result_ = grNotDetected;
        return;
    }
    graphDriver = VGA;
    graphMode = VGAHI;
}

std::string Graphics::GetDriverName() const
{
    return active_ ? "EGAVGA" : "";
}

void Graphics::SetGraphMode(int mode)
{
    if (!active_) {
        Fail(grNoInitGraph);
        return;
    }
    // The search stays within the current driver, and a number it lacks leaves the running mode
    // untouched.
    const VideoMode* next = VideoMode::Find(mode_->driver, mode);
    if (next == nullptr) {
        Fail(grInvalidMode);
        return;
    }
    StartMode(*next);
}

int Graphics::GetMaxMode() const
{
    return static_cast<int>(VideoMode::Of(mode_->driver).size()) - 1;
}

std::string Graphics::GetModeName(int modeNumber)
{
    const VideoMode* mode = VideoMode::Find(mode_->driver, modeNumber);
    if (mode == nullptr) {
        Fail(grInvalidMode);
        return "";
    }
    return mode->name;
}

// The ranges of every driver of the interface, those this adapter cannot
// run too, by driver number from CGA.
void Graphics::GetModeRange(int graphDriver, int& loMode, int& hiMode) const
{
    static constexpr std::array<std::array<int, 2>, 10> ranges{{
        {0, 4}, {0, 5}, {0, 1}, {0, 1}, {3, 3}, {0, 1}, {0, 0}, {0, 5}, {0, 2}, {0, 0},
    }};
    const int driver = graphDriver == -1 ? mode_->driver : graphDriver;
    if (driver < CGA || driver > PC3270) {
        loMode = -1;
        hiMode = -1;
        return;
    }
    // The table starts at CGA, driver 1, so VGA, driver 9, takes entry 8: modes 0 to 2.
    loMode = ranges[static_cast<std::size_t>(driver - CGA)][0];
    hiMode = ranges[static_cast<std::size_t>(driver - CGA)][1];
}

void Graphics::GraphDefaults()
{
    if (!active_) {
        Fail(grNoInitGraph);
        return;
    }
    colors_.Reset(false);
    SetDefaults();
    MarkScreen();
}

void Graphics::RestoreCrtMode()
{
    // A second call does nothing, and neither case records an error.
    if (!active_ || textScreen_) return;
    textScreen_ = true;
    drawing_ = false;
    MarkScreen();
}

void Graphics::SetActivePage(int page)
{
    if (!Ready()) return;
    pages_.SetActive(page, raster_);
}

void Graphics::SetVisualPage(int page)
{
    if (!Ready()) return;
    // Choosing the page already shown skips both the switch and the redraw.
    if (page != pages_.Visual() && pages_.SetVisual(page)) MarkScreen();
}

const PaletteType* Graphics::GetDefaultPalette() const
{
    return &defaultPalette;
}

void Graphics::GetPalette(PaletteType& palette) const
{
    palette.size = MAXCOLORS + 1;
    for (int i = 0; i <= MAXCOLORS; ++i) palette.colors[i] = static_cast<signed char>(colors_.Entry(i));
}

void Graphics::SetPalette(int colorNum, int color)
{
    if (colorNum < 0 || colorNum > MAXCOLORS || color < 0 || color > 63) {
        Fail(grError);
        return;
    }
    colors_.SetEntry(colorNum, color);
    MarkScreen();
}

void Graphics::SetAllPalette(const PaletteType& palette)
{
    if (palette.size > MAXCOLORS + 1) {
        Fail(grError);
        return;
    }
    // Every entry is checked before the first is set, so colours {5, 64} fail without entry 0
    // becoming 5.
    for (int i = 0; i < palette.size; ++i) {
        if (palette.colors[i] < -1 || palette.colors[i] > 63) {
            Fail(grError);
            return;
        }
    }
    for (int i = 0; i < palette.size; ++i) {
        // An entry of -1 keeps its present colour.
        if (palette.colors[i] != -1) colors_.SetEntry(i, palette.colors[i]);
    }
    MarkScreen();
}

void Graphics::SetRGBPalette(int colorNum, int red, int green, int blue)
{
    // `colorNum` is a DAC register here, not one of the palette entries, so it runs to 255 rather
    // than MAXCOLORS.
    if (colorNum < 0 || colorNum > 255) {
        Fail(grError);
        return;
    }
    // The low byte of each component, of which the DAC keeps the top 6 bits.
    colors_.SetDac(colorNum, (red & 0xFF) >> 2, (green & 0xFF) >> 2, (blue & 0xFF) >> 2);
    MarkScreen();
}

int Graphics::InstallUserFont(std::string_view name)
{
    // An empty path marks a font registered from memory, so it names no file.
    if (name.empty()) {
        Fail(grFontNotFound);
        return grFontNotFound;
    }
    // Installing the same name again gives the number it already has, even when the table is full.
    const auto known = std::find(userFonts_.begin(), userFonts_.end(), name);
    if (known != userFonts_.end()) return firstUserFont + static_cast<int>(known - userFonts_.begin());
    // Fonts registered from memory take places in the same list, so they count towards this limit.
    if (static_cast<int>(userFonts_.size()) >= maxUserFonts) {
        Fail(grError);
        return grError;
    }
    userFonts_.emplace_back(name);
    // The number is the place in the list, which LoadFont turns back into an index, so entries
    // must never move. With ten built-in fonts the first user font is 11. The file is not opened
    // here; a missing one shows when LoadFont tries to read it.
    return firstUserFont + static_cast<int>(userFonts_.size()) - 1;
}

int Graphics::InstallUserDriver(std::string_view /*name*/, int (*/*detect*/)())
{
    // Drivers come only linked in; there is no file to load one from.
    Fail(grError);
    return grError;
}

unsigned Graphics::SetGraphBufSize(unsigned bufSize)
{
    const unsigned before = bufSize_;
    // Once graphics are active the new size is ignored, and the call just reports the current one.
    if (!active_) bufSize_ = bufSize;
    return before;
}

}  // namespace graph

}  // namespace kirra
