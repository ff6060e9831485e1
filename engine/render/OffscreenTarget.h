#pragma once
// An SDL software renderer over a plain memory surface: needs no display and no video driver,
// so headless runs and tests draw exactly what the window would show and save it as a PNG.

#include <memory>
#include <string>

#include "engine/render/Color.h"

struct SDL_Renderer;
struct SDL_Surface;

namespace zumbrel {

class OffscreenTarget {
public:
    // Null (with a log line) when SDL cannot make the surface or the renderer.
    static std::unique_ptr<OffscreenTarget> create(int w, int h);
    ~OffscreenTarget();
    OffscreenTarget(const OffscreenTarget&) = delete;
    OffscreenTarget& operator=(const OffscreenTarget&) = delete;

    SDL_Renderer* renderer() const { return renderer_; }
    SDL_Surface* surface() const { return surface_; }
    int width() const { return width_; }
    int height() const { return height_; }

    // The pixel at column x, row y of the image (row 0 is the top); clear when out of range.
    Color pixel(int x, int y) const;
    bool savePng(const std::string& path) const;

    // The surface behind a renderer made here, or null for any other renderer; the painter
    // uses it to fill geometry directly.
    static SDL_Surface* surfaceOf(SDL_Renderer* renderer);

private:
    OffscreenTarget() = default;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    int width_ = 0;
    int height_ = 0;
};

} // namespace zumbrel
