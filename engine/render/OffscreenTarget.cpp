/*
 * Owns a memory surface and the SDL software renderer that draws into it, and reads the picture
 * back as single pixels or a PNG. A static map from renderer to surface, filled on creation and
 * cleared on destruction, lets other code reach the surface from the bare renderer pointer. Both
 * ways of reading flush the renderer first.
 */
#include "engine/render/OffscreenTarget.h"

#include <unordered_map>

#include <SDL.h>

#include "engine/Log.h"
#include "engine/render/PngWriter.h"

namespace zumbrel {

namespace {
std::unordered_map<SDL_Renderer*, SDL_Surface*>& registry() {
    static std::unordered_map<SDL_Renderer*, SDL_Surface*> map;
    return map;
}
} // namespace

SDL_Surface* OffscreenTarget::surfaceOf(SDL_Renderer* renderer) {
    auto it = registry().find(renderer);
    return it == registry().end() ? nullptr : it->second;
}

std::unique_ptr<OffscreenTarget> OffscreenTarget::create(int w, int h) {
    if (w <= 0 || h <= 0 || w > 16384 || h > 16384) {
        Log::debug("Offscreen: bad size " + std::to_string(w) + "x" + std::to_string(h));
        return nullptr;
    }
    // Owned from here on, so the early returns below release whatever was already made.
    std::unique_ptr<OffscreenTarget> t(new OffscreenTarget());
    // ARGB8888 is the software renderer's own format, so blits and blends take its fast paths.
    t->surface_ = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!t->surface_) {
        Log::debug(std::string("Offscreen: cannot make a surface: ") + SDL_GetError());
        return nullptr;
    }
    t->renderer_ = SDL_CreateSoftwareRenderer(t->surface_);
    if (!t->renderer_) {
        Log::debug(std::string("Offscreen: cannot make a software renderer: ") + SDL_GetError());
        return nullptr;
    }
    t->width_ = w;
    t->height_ = h;
    // Registered only once both halves exist, so a lookup never yields a half-made target.
    registry()[t->renderer_] = t->surface_;
    return t;
}

OffscreenTarget::~OffscreenTarget() {
    if (renderer_) {
        // The entry goes first, or a later renderer at the same address could be matched with a
        // freed surface. The renderer then goes before the surface it draws into.
        registry().erase(renderer_);
        SDL_DestroyRenderer(renderer_);
    }
    if (surface_) SDL_FreeSurface(surface_);
}

Color OffscreenTarget::pixel(int x, int y) const {
    if (!surface_ || x < 0 || y < 0 || x >= width_ || y >= height_) return Color::clear();
    SDL_RenderFlush(renderer_); // SDL queues draw calls; land them before reading
    // Rows lie pitch bytes apart, which may be more than width * 4, so the row is found in bytes
    // before indexing pixels.
    const auto* row = static_cast<const uint8_t*>(surface_->pixels) + size_t(y) * size_t(surface_->pitch);
    const uint32_t v = reinterpret_cast<const uint32_t*>(row)[x];
    uint8_t r, g, b, a;
    SDL_GetRGBA(v, surface_->format, &r, &g, &b, &a);
    return {r, g, b, a};
}

bool OffscreenTarget::savePng(const std::string& path) const {
    if (!surface_) return false;
    SDL_RenderFlush(renderer_);
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface_, SDL_PIXELFORMAT_RGBA32, 0);
    if (!rgba) {
        Log::debug(std::string("Offscreen: cannot convert for PNG: ") + SDL_GetError());
        return false;
    }
    // The frame is opaque: whatever the clear left in alpha, a screenshot should not show
    // through to the viewer's checkerboard.
    auto* px = static_cast<uint8_t*>(rgba->pixels);
    // RGBA32 means R, G, B, A in memory order on any machine, so alpha is byte 3.
    for (int y = 0; y < rgba->h; ++y)
        for (int x = 0; x < rgba->w; ++x) px[size_t(y) * size_t(rgba->pitch) + size_t(x) * 4 + 3] = 255;
    const bool ok = PngWriter::write(path, rgba->w, rgba->h, px, rgba->pitch);
    SDL_FreeSurface(rgba);
    return ok;
}

} // namespace zumbrel
