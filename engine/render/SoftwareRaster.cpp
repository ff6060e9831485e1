#include "engine/render/SoftwareRaster.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

namespace zumbrel {

namespace {

inline uint32_t div255(uint32_t v) { return (v + 128 + ((v + 128) >> 8)) >> 8; }

inline void blend(uint32_t& dst, uint32_t r, uint32_t g, uint32_t b, uint32_t a) {
    if (a == 0) return;
    if (a >= 255) {
        dst = 0xFF000000u | r << 16 | g << 8 | b;
        return;
    }
    const uint32_t inv = 255 - a;
    const uint32_t d = dst;
    const uint32_t dr = (d >> 16) & 0xFF, dg = (d >> 8) & 0xFF, db = d & 0xFF, da = d >> 24;
    dst = div255(a * 255 + da * inv) << 24 | div255(r * a + dr * inv) << 16 | div255(g * a + dg * inv) << 8 |
          div255(b * a + db * inv);
}

} // namespace

bool SoftwareRaster::supports(const SDL_Surface* s) {
    return s && s->format && s->format->format == SDL_PIXELFORMAT_ARGB8888 && s->pixels;
}

SoftwareRaster::SoftwareRaster(SDL_Surface* surface) : surface_(surface) { setClip(nullptr); }

void SoftwareRaster::setClip(const SDL_Rect* clip) {
    x0_ = 0;
    y0_ = 0;
    x1_ = surface_->w;
    y1_ = surface_->h;
    if (!clip) return;
    x0_ = std::max(x0_, clip->x);
    y0_ = std::max(y0_, clip->y);
    x1_ = std::min(x1_, clip->x + clip->w);
    y1_ = std::min(y1_, clip->y + clip->h);
}

void SoftwareRaster::triangles(const SDL_Vertex* v, const int* idx, int count) {
    if (x1_ <= x0_ || y1_ <= y0_) return;
    for (int i = 0; i + 2 < count; i += 3) triangle(v[idx[i]], v[idx[i + 1]], v[idx[i + 2]]);
}

void SoftwareRaster::triangle(const SDL_Vertex& va, const SDL_Vertex& vb, const SDL_Vertex& vc) {
    const SDL_Vertex* p[3] = {&va, &vb, &vc};
    std::sort(p, p + 3, [](const SDL_Vertex* a, const SDL_Vertex* b) { return a->position.y < b->position.y; });
    const float x0 = p[0]->position.x, y0 = p[0]->position.y;
    const float x1 = p[1]->position.x, y1 = p[1]->position.y;
    const float x2 = p[2]->position.x, y2 = p[2]->position.y;
    const float det = (x1 - x0) * (y2 - y0) - (x2 - x0) * (y1 - y0);
    if (std::fabs(det) < 1e-6f) return;

    // Colour is a plane over the triangle: c(x, y) = c0 + dcdx·(x − x0) + dcdy·(y − y0).
    float c0[4], dcdx[4], dcdy[4];
    const SDL_Color* col[3] = {&p[0]->color, &p[1]->color, &p[2]->color};
    const bool flat = std::equal(reinterpret_cast<const uint8_t*>(col[0]), reinterpret_cast<const uint8_t*>(col[0]) + 4,
                                 reinterpret_cast<const uint8_t*>(col[1])) &&
                      std::equal(reinterpret_cast<const uint8_t*>(col[0]), reinterpret_cast<const uint8_t*>(col[0]) + 4,
                                 reinterpret_cast<const uint8_t*>(col[2]));
    for (int k = 0; k < 4; ++k) {
        const float a0 = float((&col[0]->r)[k]), a1 = float((&col[1]->r)[k]), a2 = float((&col[2]->r)[k]);
        c0[k] = a0;
        dcdx[k] = ((a1 - a0) * (y2 - y0) - (a2 - a0) * (y1 - y0)) / det;
        dcdy[k] = ((a2 - a0) * (x1 - x0) - (a1 - a0) * (x2 - x0)) / det;
    }

    const int rowStart = std::max(y0_, int(std::ceil(y0 - 0.5f)));
    const int rowEnd = std::min(y1_, int(std::ceil(y2 - 0.5f)));
    if (rowStart >= rowEnd) return;
    // Edge slopes once per triangle; each row then costs a few multiplies.
    const float sLong = (x2 - x0) / (y2 - y0);
    const float sTop = (y1 - y0) > 1e-9f ? (x1 - x0) / (y1 - y0) : 0.0f;
    const float sBottom = (y2 - y1) > 1e-9f ? (x2 - x1) / (y2 - y1) : 0.0f;
    auto* base = static_cast<uint8_t*>(surface_->pixels);
    const int pitch = surface_->pitch;
    const uint32_t fr = col[0]->r, fg = col[0]->g, fb = col[0]->b, fa = col[0]->a;
    const uint32_t opaque = 0xFF000000u | fr << 16 | fg << 8 | fb;
    // Gradients step in 16.16 fixed point along the row.
    int32_t step[4];
    for (int k = 0; k < 4; ++k) step[k] = int32_t(dcdx[k] * 65536.0f);
    for (int y = rowStart; y < rowEnd; ++y) {
        const float yc = float(y) + 0.5f;
        const float xl = x0 + sLong * (yc - y0);
        const float xs = yc < y1 ? x0 + sTop * (yc - y0) : x1 + sBottom * (yc - y1);
        const float left = std::min(xl, xs), right = std::max(xl, xs);
        const int xa = std::max(x0_, int(std::ceil(left - 0.5f)));
        const int xb = std::min(x1_, int(std::ceil(right - 0.5f)));
        if (xa >= xb) continue;
        auto* row = reinterpret_cast<uint32_t*>(base + size_t(y) * size_t(pitch));
        if (flat) {
            if (fa >= 255) std::fill(row + xa, row + xb, opaque);
            else
                for (int x = xa; x < xb; ++x) blend(row[x], fr, fg, fb, fa);
            continue;
        }
        const float fx = float(xa) + 0.5f - x0, fy = yc - y0;
        int32_t c[4];
        for (int k = 0; k < 4; ++k)
            c[k] = int32_t(std::clamp(c0[k] + dcdx[k] * fx + dcdy[k] * fy, 0.0f, 255.0f) * 65536.0f) + 32768;
        for (int x = xa; x < xb; ++x) {
            auto ch = [](int32_t v) { return uint32_t(std::clamp(v >> 16, 0, 255)); };
            blend(row[x], ch(c[0]), ch(c[1]), ch(c[2]), ch(c[3]));
            for (int k = 0; k < 4; ++k) c[k] += step[k];
        }
    }
}

} // namespace zumbrel
