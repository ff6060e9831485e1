#include "engine/render/WindowSurface.h"

#include <string>

#include <SDL.h>

#include "engine/Log.h"
#include "engine/render/OffscreenTarget.h"

namespace zumbrel {

namespace {

// The window's size in pixels (its surface's, which on high-density displays is not the size
// in screen points).
bool surfaceSize(SDL_Window* window, int& w, int& h) {
    SDL_Surface* s = SDL_GetWindowSurface(window);
    if (!s) return false;
    w = s->w;
    h = s->h;
    return w > 0 && h > 0;
}

} // namespace

std::unique_ptr<WindowSurface> WindowSurface::create(SDL_Window* window) {
    if (!window) return nullptr;
    // Left to itself SDL backs a window's surface with a texture of an accelerated renderer,
    // which is the GL driver we mean to keep out; X11's shared-memory image is what we want.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    int w = 0, h = 0;
    if (!surfaceSize(window, w, h)) {
        Log::debug(std::string("window: no window surface: ") + SDL_GetError());
        return nullptr;
    }
    std::unique_ptr<WindowSurface> ws(new WindowSurface(window));
    ws->frame_ = OffscreenTarget::create(w, h);
    if (!ws->frame_) return nullptr;
    return ws;
}

WindowSurface::WindowSurface(SDL_Window* window) : window_(window) {}
WindowSurface::~WindowSurface() = default;

SDL_Renderer* WindowSurface::renderer() const { return frame_->renderer(); }
int WindowSurface::width() const { return frame_->width(); }
int WindowSurface::height() const { return frame_->height(); }

bool WindowSurface::fitWindow(const std::function<void(SDL_Renderer*)>& retarget) {
    int w = 0, h = 0;
    if (!surfaceSize(window_, w, h) || (w == frame_->width() && h == frame_->height())) return false;
    auto next = OffscreenTarget::create(w, h);
    if (!next) return false; // keep drawing at the old size; the copy below clips it
    if (retarget) retarget(next->renderer());
    frame_ = std::move(next);
    return true;
}

bool WindowSurface::present() {
    SDL_Surface* screen = SDL_GetWindowSurface(window_);
    if (!screen) {
        Log::debug(std::string("window: no window surface: ") + SDL_GetError());
        return false;
    }
    SDL_RenderFlush(frame_->renderer()); // SDL may still hold queued draw calls
    SDL_Surface* src = frame_->surface();
    SDL_SetSurfaceBlendMode(src, SDL_BLENDMODE_NONE); // a copy: the frame's alpha is not see-through
    if (SDL_BlitSurface(src, nullptr, screen, nullptr) != 0 || SDL_UpdateWindowSurface(window_) != 0) {
        Log::debug(std::string("window: cannot show the frame: ") + SDL_GetError());
        return false;
    }
    return true;
}

} // namespace zumbrel
