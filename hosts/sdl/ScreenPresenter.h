#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include <SDL_render.h>
#include <SDL_surface.h>
#include <SDL_video.h>

#include "hosts/ScreenChanges.h"
#include "hosts/sdl/ScreenScaler.h"
#include "platform/DirtyRect.h"
#include "platform/Palette.h"

namespace kirra {

namespace pc { class Machine; }

namespace hosts {

// Brings a window up to date with the machine's screen, converting and
// sending only the part that changed, so that a moving pointer costs about
// its 16 x 16 cursor and not a whole frame.
//
// Two ways to the window: the window's own surface, drawn by the window
// system and scaled here on the changed rectangle only; or an SDL renderer,
// whose texture is scaled by the graphics card but whose whole frame is
// drawn again at every present. The surface is the way unless the user
// names a renderer in SDL_RENDER_DRIVER: no renderer, and no OpenGL driver,
// is opened to be put aside.
class ScreenPresenter {
public:
    enum class Path { none, windowSurface, renderer };

    ScreenPresenter();
    ~ScreenPresenter();
    ScreenPresenter(const ScreenPresenter&) = delete;
    ScreenPresenter& operator=(const ScreenPresenter&) = delete;

    // Sets up the way to `window`; false when there is none.
    bool Open(SDL_Window* window);
    void Close();
    [[nodiscard]] Path path() const { return path_; }

    // The window lost its picture: the next Present draws all of it.
    void Invalidate() { invalid_ = true; }
    // The window changed its size: its surface is a new one, drawn whole.
    void Resized();
    [[nodiscard]] bool Invalid() const { return invalid_; }

    // Shows what changed: `changed` is what the machine reported since the
    // last call (framebuffer and cursor). Returns whether anything new
    // reached the window; a redraw of an unchanged picture sends nothing.
    bool Present(pc::Machine& machine, const pc::DirtyRect& changed);

private:
    bool OpenRenderer();
    bool OpenSurface();
    void CloseRenderer();
    bool ToSurface(const pc::DirtyRect& box);
    bool ToRenderer(const pc::DirtyRect& box);

    SDL_Window* window_ = nullptr;
    Path path_ = Path::none;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    SDL_Surface* surface_ = nullptr;  // the window's, valid until its size changes
    std::optional<ScreenScaler> scaler_;
    std::array<pc::Rgb, 16> palette_ = pc::vgaPalette;  // The colours scaler_ was made for.
    bool invalid_ = true;

    ScreenChanges changes_;
    std::vector<std::uint32_t> staging_;   // a changed rectangle on its way into the texture
};

}  // namespace hosts

}  // namespace kirra
