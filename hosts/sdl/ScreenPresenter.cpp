#include "hosts/sdl/ScreenPresenter.h"

#include <algorithm>
#include <array>
#include <cstring>

#include <SDL.h>

#include "hosts/sdl/Letterbox.h"
#include "platform/Machine.h"
#include "platform/Palette.h"
#include "platform/graph/Graphics.h"

namespace kirra {

namespace hosts {

namespace {

constexpr std::size_t screenPixels = static_cast<std::size_t>(pc::screenWidth) * pc::screenHeight;
constexpr pc::DirtyRect wholeScreen{0, 0, pc::screenWidth - 1, pc::screenHeight - 1};

std::array<std::uint32_t, 16> Colours(const SDL_PixelFormat* format, const std::array<pc::Rgb, 16>& palette)
{
    std::array<std::uint32_t, 16> colours{};
    for (std::size_t i = 0; i < colours.size(); ++i) {
        const pc::Rgb c = palette[i];
        colours[i] = format != nullptr ? SDL_MapRGB(format, c.r, c.g, c.b)
                                       : 0xFF000000u | static_cast<std::uint32_t>(c.r) << 16 |
                                             static_cast<std::uint32_t>(c.g) << 8 | c.b;
    }
    return colours;
}

int FloorDiv(int a, int b)
{
    return a >= 0 ? a / b : -((-a + b - 1) / b);
}

}  // namespace

ScreenPresenter::ScreenPresenter() = default;

ScreenPresenter::~ScreenPresenter()
{
    Close();
}

bool ScreenPresenter::Open(SDL_Window* window)
{
    Close();
    window_ = window;
    // A renderer is made only when the user names one: making it maps the
    // OpenGL driver (with Mesa's, LLVM as well: some 70 MB), which stays
    // mapped even when it is then put aside. The window's own surface serves
    // every whole scale with the same work or less, since only the changed
    // rectangle is scaled and sent, where a renderer draws the whole frame
    // at each present.
    if (SDL_GetHint(SDL_HINT_RENDER_DRIVER) != nullptr) {
        if (OpenRenderer() || OpenSurface()) return true;
    } else if (OpenSurface() || OpenRenderer()) {
        return true;
    }
    window_ = nullptr;
    return false;
}

bool ScreenPresenter::OpenRenderer()
{
    renderer_ = SDL_CreateRenderer(window_, -1, 0);
    if (renderer_ == nullptr) return false;
    texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                 pc::screenWidth, pc::screenHeight);
    if (texture_ == nullptr) {
        CloseRenderer();
        return false;
    }
    scaler_.emplace(Colours(nullptr, palette_));
    staging_.assign(screenPixels, 0);
    path_ = Path::renderer;
    invalid_ = true;
    return true;
}

bool ScreenPresenter::OpenSurface()
{
    // The window's surface drawn by the window system itself; SDL would
    // otherwise put it on a renderer of its own, whole frame by whole frame.
    // The user's own setting of this wins.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    surface_ = SDL_GetWindowSurface(window_);
    if (surface_ == nullptr || surface_->format->BytesPerPixel != 4) {
        surface_ = nullptr;
        return false;
    }
    scaler_.emplace(Colours(surface_->format, palette_));
    path_ = Path::windowSurface;
    invalid_ = true;
    return true;
}

void ScreenPresenter::CloseRenderer()
{
    if (texture_ != nullptr) SDL_DestroyTexture(texture_);
    if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
    texture_ = nullptr;
    renderer_ = nullptr;
}

void ScreenPresenter::Close()
{
    CloseRenderer();
    surface_ = nullptr;  // the window's own, gone with it
    path_ = Path::none;
    window_ = nullptr;
    invalid_ = true;
}

void ScreenPresenter::Resized()
{
    invalid_ = true;
    if (path_ == Path::windowSurface) surface_ = nullptr;
}

bool ScreenPresenter::Present(pc::Machine& machine, const pc::DirtyRect& changed)
{
    if (path_ == Path::none) return false;
    // The program changed what the pixel values show: every pixel anew.
    const std::array<pc::Rgb, 16>& palette = machine.graphics().Colors();
    if (std::memcmp(palette.data(), palette_.data(), sizeof palette) != 0) {
        palette_ = palette;
        // A window surface not yet taken again makes its own on the way.
        if (path_ == Path::renderer) scaler_.emplace(Colours(nullptr, palette_));
        if (path_ == Path::windowSurface && surface_ != nullptr) scaler_.emplace(Colours(surface_->format, palette_));
        invalid_ = true;
    }
    const pc::DirtyRect box = changes_.Compose(machine, changed, invalid_);
    if (box.Empty()) return false;
    const bool shown = path_ == Path::windowSurface ? ToSurface(box) : ToRenderer(box);
    if (!shown) return false;
    changes_.Shown(box);
    invalid_ = false;
    return true;
}

bool ScreenPresenter::ToSurface(const pc::DirtyRect& box)
{
    if (surface_ == nullptr) {
        surface_ = SDL_GetWindowSurface(window_);
        if (surface_ == nullptr || surface_->format->BytesPerPixel != 4) {
            surface_ = nullptr;
            return false;
        }
        scaler_.emplace(Colours(surface_->format, palette_));
        invalid_ = true;
    }
    const Letterbox fit = Letterbox::Fit(surface_->w, surface_->h);
    const int s = fit.scale;
    // Only screen pixels that land inside the window are drawn (a window
    // smaller than the screen crops it).
    pc::DirtyRect area = invalid_ ? wholeScreen : box;
    area.x1 = std::max(area.x1, FloorDiv(-fit.x + s - 1, s));
    area.y1 = std::max(area.y1, FloorDiv(-fit.y + s - 1, s));
    area.x2 = std::min(area.x2, FloorDiv(surface_->w - fit.x, s) - 1);
    area.y2 = std::min(area.y2, FloorDiv(surface_->h - fit.y, s) - 1);
    if (invalid_) {
        // The bars round the picture; the picture itself is drawn below.
        const SDL_Rect picture{fit.x, fit.y, pc::screenWidth * s, pc::screenHeight * s};
        const std::uint32_t black = SDL_MapRGB(surface_->format, 0, 0, 0);
        const std::array<SDL_Rect, 4> bars{{{0, 0, surface_->w, picture.y},
                                            {0, picture.y + picture.h, surface_->w, surface_->h - picture.y - picture.h},
                                            {0, picture.y, picture.x, picture.h},
                                            {picture.x + picture.w, picture.y, surface_->w - picture.x - picture.w, picture.h}}};
        for (const SDL_Rect& bar : bars)
            if (bar.w > 0 && bar.h > 0) SDL_FillRect(surface_, &bar, black);
    }
    if (!area.Empty()) {
        if (SDL_MUSTLOCK(surface_) && SDL_LockSurface(surface_) != 0) return false;
        auto* pixels = static_cast<std::uint8_t*>(surface_->pixels) +
                       static_cast<std::ptrdiff_t>(fit.y + area.y1 * s) * surface_->pitch +
                       static_cast<std::ptrdiff_t>(fit.x + area.x1 * s) * 4;
        scaler_->Convert(changes_.Composed(), area, s, pixels, surface_->pitch);
        if (SDL_MUSTLOCK(surface_)) SDL_UnlockSurface(surface_);
    }
    int result = 0;
    if (invalid_) {
        result = SDL_UpdateWindowSurface(window_);
    } else if (!area.Empty()) {
        const SDL_Rect sent{fit.x + area.x1 * s, fit.y + area.y1 * s, (area.x2 - area.x1 + 1) * s,
                            (area.y2 - area.y1 + 1) * s};
        result = SDL_UpdateWindowSurfaceRects(window_, &sent, 1);
    }
    if (result != 0) {
        // The surface went with a change of size not yet heard of.
        surface_ = nullptr;
        invalid_ = true;
        return false;
    }
    return true;
}

bool ScreenPresenter::ToRenderer(const pc::DirtyRect& box)
{
    const int width = box.x2 - box.x1 + 1;
    const int pitch = width * static_cast<int>(sizeof(std::uint32_t));
    scaler_->Convert(changes_.Composed(), box, 1, reinterpret_cast<std::uint8_t*>(staging_.data()), pitch);
    const SDL_Rect changed{box.x1, box.y1, width, box.y2 - box.y1 + 1};
    SDL_UpdateTexture(texture_, &changed, staging_.data(), pitch);
    // What the renderer showed before is gone after a present: the whole
    // picture is drawn each time, by the graphics card.
    int outputWidth = 0;
    int outputHeight = 0;
    SDL_GetRendererOutputSize(renderer_, &outputWidth, &outputHeight);
    const Letterbox fit = Letterbox::Fit(outputWidth, outputHeight);
    const SDL_Rect target{fit.x, fit.y, pc::screenWidth * fit.scale, pc::screenHeight * fit.scale};
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    SDL_RenderCopy(renderer_, texture_, nullptr, &target);
    SDL_RenderPresent(renderer_);
    return true;
}

}  // namespace hosts

}  // namespace kirra
