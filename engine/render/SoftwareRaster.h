#pragma once
// Fills coloured triangles straight into an ARGB8888 memory surface. SDL's software renderer
// draws geometry through a general per-pixel path that costs several times what a plain
// scanline fill does; off-screen frames (headless runs, screenshots) are all geometry, so
// the painter hands its batches here when it draws into one of our own surfaces.
//
// Pixel centres decide coverage (a pixel is in when its centre lies in the triangle, left and
// top edges inclusive), so triangles that share an edge never blend a pixel twice.
//
// Convex shapes skip the triangles altogether: one span per row for the inside, and the
// fading fringe worked out from the distance to the outline, so a shape costs about one pass
// over its rows however finely its arcs are cut.

#include <cstdint>
#include <vector>

#include <SDL.h>

#include "engine/Math.h"

namespace zumbrel {

// A colour that varies linearly over the target: channel k (r, g, b, a on 0..255) at pixel
// position (x, y) is base[k] + dx[k]·x + dy[k]·y, held within [lo[k], hi[k]].
struct ColourRamp {
    float base[4] = {0, 0, 0, 0};
    float dx[4] = {0, 0, 0, 0};
    float dy[4] = {0, 0, 0, 0};
    float lo[4] = {0, 0, 0, 0};
    float hi[4] = {255, 255, 255, 255};
    bool flat = true; // dx and dy are all zero

    static ColourRamp solid(SDL_Color c);
};

class SoftwareRaster {
public:
    explicit SoftwareRaster(SDL_Surface* surface);

    void setClip(const SDL_Rect* clip);
    // Triangles given as index triples into `v`; colours blend source-over.
    void triangles(const SDL_Vertex* v, const int* indices, int indexCount);

    // A convex loop (pixels, either winding) and a fringe `feather` pixels wide outside it
    // whose alpha falls linearly to zero with the distance from the outline; corners of the
    // fringe are mitred. That is exactly what a fan of the loop plus a ring of quads out to
    // the mitred offset loop draws, minus the per-triangle cost. False, with nothing drawn,
    // when the loop is not convex or has a corner sharp enough that the mitre would be cut
    // short: the caller then draws triangles.
    bool convex(const Vec2* loop, int n, float feather, const ColourRamp& colour);

    // An ARGB8888 image with its top-left pixel at (x, y), tinted by `tint` (colour and alpha
    // multiply the image's) and blended over: bit for bit what SDL's blitter gives for an
    // unscaled copy of a texture made from that image with those colour and alpha mods.
    // `runs` (row, first column, end column triples) lists the only pixels that can change
    // anything.
    void blit(const SDL_Surface* image, const int* runs, int runCount, int x, int y, SDL_Color tint);

    static bool supports(const SDL_Surface* surface);

private:
    void triangle(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c);

    struct Edge {
        float nx, ny, e;    // outward unit normal; distance to the edge's line = nx·x + ny·y + e
        float inx;          // 1 / nx, or 0 for an edge along a row
        float top, bottom;  // rows its part of the fringe (and of the outline) spans
    };

    SDL_Surface* surface_;
    int x0_, y0_, x1_, y1_; // clip, half-open
    // Scratch reused from shape to shape.
    std::vector<Edge> edges_;
    std::vector<int> byTop_;
    std::vector<int> active_;
    std::vector<float> leftN_, leftD_, rightN_, rightD_, flatD_; // one row's edges, by facing
};

} // namespace zumbrel
