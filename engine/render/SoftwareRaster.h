#pragma once
// Fills coloured triangles straight into an ARGB8888 memory surface. SDL's software renderer
// draws geometry through a general per-pixel path that costs several times what a plain
// scanline fill does; off-screen frames (headless runs, screenshots) are all geometry, so
// the painter hands its batches here when it draws into one of our own surfaces.
//
// Pixel centres decide coverage (a pixel is in when its centre lies in the triangle, left and
// top edges inclusive), so triangles that share an edge never blend a pixel twice.

#include <SDL.h>

namespace zumbrel {

class SoftwareRaster {
public:
    explicit SoftwareRaster(SDL_Surface* surface);

    void setClip(const SDL_Rect* clip);
    // Triangles given as index triples into `v`; colours blend source-over.
    void triangles(const SDL_Vertex* v, const int* indices, int indexCount);

    static bool supports(const SDL_Surface* surface);

private:
    void triangle(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c);

    SDL_Surface* surface_;
    int x0_, y0_, x1_, y1_; // clip, half-open
};

} // namespace zumbrel
