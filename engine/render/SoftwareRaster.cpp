#include "engine/render/SoftwareRaster.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "engine/Log.h"

namespace zumbrel {

namespace {

// Source-over of one colour, bit for bit what blending each channel on its own with a rounded
// division by 255 gives, but red with blue and alpha with green share a 32-bit multiply (each
// product fits the 16-bit half it sits in).
struct Source {
    uint32_t a;
    uint32_t inv;    // 255 − a
    uint32_t rb, ag; // channel·a + 128, packed as the pixel holds them
    uint32_t opaque; // the pixel itself, for a = 255
};

inline Source source(uint32_t r, uint32_t g, uint32_t b, uint32_t a) {
    return {a, 255 - a, (r * a + 128) << 16 | (b * a + 128), (255 * a + 128) << 16 | (g * a + 128),
            0xFF000000u | r << 16 | g << 8 | b};
}

inline uint32_t over(uint32_t d, const Source& s) {
    uint32_t rb = (d & 0x00FF00FFu) * s.inv + s.rb;
    uint32_t ag = ((d >> 8) & 0x00FF00FFu) * s.inv + s.ag;
    rb = ((rb + ((rb >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
    ag = ((ag + ((ag >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
    return ag << 8 | rb;
}

[[maybe_unused]] inline void blend(uint32_t& dst, const Source& s) {
    if (s.a == 0) return;
    dst = s.a >= 255 ? s.opaque : over(dst, s);
}

inline void blend(uint32_t& dst, uint32_t r, uint32_t g, uint32_t b, uint32_t a) {
    if (a == 0) return;
    dst = a >= 255 ? 0xFF000000u | r << 16 | g << 8 | b : over(dst, source(r, g, b, a));
}

// One colour over a run of pixels.
void fillSpan(uint32_t* row, int xa, int xb, const Source& s) {
    if (xa >= xb || s.a == 0) return;
    if (s.a >= 255) {
        std::fill(row + xa, row + xb, s.opaque);
        return;
    }
    int x = xa;
#if defined(__SSE2__)
    // Four pixels at a time: each channel gets a 16-bit lane, where its product fits.
    const __m128i mask = _mm_set1_epi32(0x00FF00FF), inv = _mm_set1_epi16(short(s.inv));
    const __m128i srb = _mm_set1_epi32(int(s.rb)), sag = _mm_set1_epi32(int(s.ag));
    for (; x + 4 <= xb; x += 4) {
        const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + x));
        __m128i rb = _mm_add_epi16(_mm_mullo_epi16(_mm_and_si128(d, mask), inv), srb);
        __m128i ag = _mm_add_epi16(_mm_mullo_epi16(_mm_and_si128(_mm_srli_epi32(d, 8), mask), inv), sag);
        rb = _mm_srli_epi16(_mm_add_epi16(rb, _mm_srli_epi16(rb, 8)), 8);
        ag = _mm_srli_epi16(_mm_add_epi16(ag, _mm_srli_epi16(ag, 8)), 8);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(row + x), _mm_or_si128(rb, _mm_slli_epi16(ag, 8)));
    }
#endif
    for (; x < xb; ++x) row[x] = over(row[x], s);
}

// The first pixel whose centre is at or past `edge` (pixel x has its centre at x + 0.5), for
// an edge held within [lo, hi] first so the conversion cannot overflow. Without SSE4.1
// std::ceil is a library call, and this runs a few times per row.
inline int firstPixelAt(float edge, float lo, float hi) {
    const float v = std::clamp(edge, lo, hi) - 0.5f;
    const int i = int(v);
    return i + (float(i) < v ? 1 : 0);
}

// Rounds half up; lo is never negative, so truncating after adding a half does it.
inline uint32_t channel(float v, float lo, float hi) { return uint32_t(std::clamp(v, lo, hi) + 0.5f); }

// One colour at many alphas (a fringe): the packed products for an alpha are one multiply
// each, as no channel product spills out of its 16-bit half.
struct FadingColour {
    uint32_t rb, g; // the colour's red and blue, and (alpha-channel) 255 and green, packed
    FadingColour(uint32_t r, uint32_t gr, uint32_t b) : rb(r << 16 | b), g(255u << 16 | gr) {}
    void blendInto(uint32_t& dst, uint32_t a) const {
        if (a == 0) return;
        if (a >= 255) {
            dst = 0xFF000000u | rb | (g & 0xFFu) << 8;
            return;
        }
        dst = over(dst, Source{a, 255 - a, rb * a + 0x00800080u, g * a + 0x00800080u, 0});
    }
};

// An image pixel over a target pixel the way SDL's blitter does it, which is two different
// roundings. Untinted and unfaded, its per-pixel-alpha blit: a clear pixel leaves the target,
// an opaque one replaces it, and between, each channel is (s·a >> 8) + (d·(255 − a) >> 8),
// alpha taking 255 for a on the image side.
inline uint32_t overUntinted(uint32_t d, uint32_t s) {
    const uint32_t a = s >> 24;
    if (a == 0) return d;
    if (a == 255) return s;
    uint32_t out = 0;
    for (int k = 0; k < 32; k += 8) {
        const uint32_t sc = s >> k & 0xFF, dc = d >> k & 0xFF;
        out |= ((sc * (k == 24 ? 255 : a) >> 8) + (dc * (255 - a) >> 8)) << k;
    }
    return out;
}

// Tinted or faded, its general blit, with truncating divisions by 255: the image's colour and
// alpha times the tint's, the colour then times that alpha, plus the target times what is left.
struct Tint {
    uint32_t m[4]; // b, g, r, a as the pixel holds them
};

inline uint32_t overTinted(uint32_t d, uint32_t s, const Tint& t) {
    const uint32_t a = (s >> 24) * t.m[3] / 255, inv = 255 - a;
    uint32_t out = (a + inv * (d >> 24) / 255) << 24;
    for (int k = 0; k < 3; ++k) {
        const uint32_t sc = (s >> (8 * k) & 0xFF) * t.m[k] / 255 * a / 255;
        out |= (sc + inv * (d >> (8 * k) & 0xFF) / 255) << (8 * k);
    }
    return out;
}

#if defined(__SSE2__)
// floor(x / 255) for each 16-bit lane, exact for x up to 255·255.
inline __m128i div255(__m128i x) {
    return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(x, _mm_set1_epi16(1)), _mm_srli_epi16(x, 8)), 8);
}

// Each pixel's alpha lane copied to its four lanes (two pixels, 16 bits a channel).
inline __m128i alphaLanes(__m128i p) {
    return _mm_shufflehi_epi16(_mm_shufflelo_epi16(p, _MM_SHUFFLE(3, 3, 3, 3)), _MM_SHUFFLE(3, 3, 3, 3));
}

// Two pixels (16-bit lanes) of overUntinted's middle case.
inline __m128i untintedPair(__m128i s, __m128i d, __m128i alphaOne) {
    const __m128i a = alphaLanes(s);
    const __m128i inv = _mm_sub_epi16(_mm_set1_epi16(255), a);
    return _mm_add_epi16(_mm_srli_epi16(_mm_mullo_epi16(s, _mm_or_si128(a, alphaOne)), 8),
                         _mm_srli_epi16(_mm_mullo_epi16(d, inv), 8));
}

// Two pixels (16-bit lanes) of overTinted.
inline __m128i tintedPair(__m128i s, __m128i d, __m128i tint, __m128i alphaOne) {
    const __m128i t = div255(_mm_mullo_epi16(s, tint)); // colour and alpha times the tint's
    const __m128i a = alphaLanes(t);
    const __m128i pre = div255(_mm_mullo_epi16(t, _mm_or_si128(a, alphaOne))); // alpha times 255 / 255
    return _mm_add_epi16(pre, div255(_mm_mullo_epi16(d, _mm_sub_epi16(_mm_set1_epi16(255), a))));
}
#endif

} // namespace

ColourRamp ColourRamp::solid(SDL_Color c) {
    ColourRamp r;
    const float ch[4] = {float(c.r), float(c.g), float(c.b), float(c.a)};
    for (int k = 0; k < 4; ++k) r.base[k] = r.lo[k] = r.hi[k] = ch[k];
    return r;
}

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
    if (!(std::fabs(det) >= 1e-6f)) return; // also the NaN a non-finite vertex gives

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

    const float rowLo = float(y0_) - 1.0f, rowHi = float(y1_) + 1.0f;
    const int rowStart = std::max(y0_, firstPixelAt(y0, rowLo, rowHi));
    const int rowEnd = std::min(y1_, firstPixelAt(y2, rowLo, rowHi));
    if (rowStart >= rowEnd) return;
    // Edge slopes once per triangle; each row then costs a few multiplies.
    const float colLo = float(x0_) - 1.0f, colHi = float(x1_) + 1.0f;
    const float sLong = (x2 - x0) / (y2 - y0);
    const float sTop = (y1 - y0) > 1e-9f ? (x1 - x0) / (y1 - y0) : 0.0f;
    const float sBottom = (y2 - y1) > 1e-9f ? (x2 - x1) / (y2 - y1) : 0.0f;
    auto* base = static_cast<uint8_t*>(surface_->pixels);
    const int pitch = surface_->pitch;
    const uint32_t fr = col[0]->r, fg = col[0]->g, fb = col[0]->b, fa = col[0]->a;
    const Source flatSource = source(fr, fg, fb, fa);
    // Gradients step in 16.16 fixed point along the row.
    int32_t step[4];
    for (int k = 0; k < 4; ++k) step[k] = int32_t(dcdx[k] * 65536.0f);
    for (int y = rowStart; y < rowEnd; ++y) {
        const float yc = float(y) + 0.5f;
        const float xl = x0 + sLong * (yc - y0);
        const float xs = yc < y1 ? x0 + sTop * (yc - y0) : x1 + sBottom * (yc - y1);
        const float left = std::min(xl, xs), right = std::max(xl, xs);
        const int xa = std::max(x0_, firstPixelAt(left, colLo, colHi));
        const int xb = std::min(x1_, firstPixelAt(right, colLo, colHi));
        if (xa >= xb) continue;
        auto* row = reinterpret_cast<uint32_t*>(base + size_t(y) * size_t(pitch));
        if (flat) {
            fillSpan(row, xa, xb, flatSource);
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

void SoftwareRaster::blit(const SDL_Surface* image, const int* runs, int runCount, int x, int y, SDL_Color tint) {
    if (!image || !image->pixels || tint.a == 0 || x1_ <= x0_ || y1_ <= y0_) return;
    const bool untinted = tint.r == 255 && tint.g == 255 && tint.b == 255 && tint.a == 255;
    const Tint t{{tint.b, tint.g, tint.r, tint.a}};
    const auto* src = static_cast<const uint8_t*>(image->pixels);
    auto* dst = static_cast<uint8_t*>(surface_->pixels);
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i alphaOne = _mm_set_epi16(255, 0, 0, 0, 255, 0, 0, 0);
    const __m128i tintLanes = _mm_set_epi16(short(tint.a), short(tint.r), short(tint.g), short(tint.b), short(tint.a),
                                            short(tint.r), short(tint.g), short(tint.b));
#endif
    for (int i = 0; i + 2 < runCount; i += 3) {
        const int ty = y + runs[i];
        if (ty < y0_ || ty >= y1_) continue;
        const int xa = std::max(x0_, x + runs[i + 1]), xb = std::min(x1_, x + runs[i + 2]);
        if (xa >= xb) continue;
        // Both from the run's first pixel on the target.
        const auto* s = reinterpret_cast<const uint32_t*>(src + size_t(runs[i]) * size_t(image->pitch)) + (xa - x);
        auto* d = reinterpret_cast<uint32_t*>(dst + size_t(ty) * size_t(surface_->pitch)) + xa;
        const int n = xb - xa;
        int px = 0;
#if defined(__SSE2__)
        for (; px + 4 <= n; px += 4) {
            const __m128i sp = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + px));
            const __m128i alpha = _mm_srli_epi32(sp, 24);
            const __m128i clear = _mm_cmpeq_epi32(alpha, zero);
            if (_mm_movemask_epi8(clear) == 0xFFFF) continue;
            const __m128i dp = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + px));
            const __m128i slo = _mm_unpacklo_epi8(sp, zero), shi = _mm_unpackhi_epi8(sp, zero);
            const __m128i dlo = _mm_unpacklo_epi8(dp, zero), dhi = _mm_unpackhi_epi8(dp, zero);
            __m128i out;
            if (untinted) {
                out = _mm_packus_epi16(untintedPair(slo, dlo, alphaOne), untintedPair(shi, dhi, alphaOne));
                const __m128i opaque = _mm_cmpeq_epi32(alpha, _mm_set1_epi32(255));
                out = _mm_or_si128(_mm_and_si128(opaque, sp), _mm_andnot_si128(opaque, out));
                out = _mm_or_si128(_mm_and_si128(clear, dp), _mm_andnot_si128(clear, out));
            } else {
                out = _mm_packus_epi16(tintedPair(slo, dlo, tintLanes, alphaOne),
                                       tintedPair(shi, dhi, tintLanes, alphaOne));
            }
            _mm_storeu_si128(reinterpret_cast<__m128i*>(d + px), out);
        }
#endif
        for (; px < n; ++px) d[px] = untinted ? overUntinted(d[px], s[px]) : overTinted(d[px], s[px], t);
    }
}

bool SoftwareRaster::convex(const Vec2* p, int n, float feather, const ColourRamp& colour) {
    if (n < 3 || x1_ <= x0_ || y1_ <= y0_) return true;
    for (int i = 0; i < n; ++i)
        if (!std::isfinite(p[i].x) || !std::isfinite(p[i].y)) {
            Log::debug("SoftwareRaster: a shape with a non-finite point is not drawn");
            return true;
        }
    float area = 0;
    for (int i = 0; i < n; ++i) {
        const Vec2 a = p[i], b = p[(i + 1) % n];
        area += a.x * b.y - b.x * a.y;
    }
    // Slivers with next to no inside are mostly fringe; the triangles handle them as before.
    if (std::fabs(area) < 1.0f) return false;
    const float orient = area > 0 ? 1.0f : -1.0f;
    const float f = std::max(feather, 0.0f);

    edges_.resize(size_t(n));
    for (int j = 0; j < n; ++j) {
        const Vec2 a = p[j], b = p[(j + 1) % n];
        const float ex = b.x - a.x, ey = b.y - a.y, len = std::sqrt(ex * ex + ey * ey);
        if (len < 1e-4f) return false;
        Edge& e = edges_[size_t(j)];
        e.nx = ey / len * orient;
        e.ny = -ex / len * orient;
        e.e = -(e.nx * a.x + e.ny * a.y);
        e.inx = std::fabs(e.nx) > 1e-6f ? 1.0f / e.nx : 0.0f;
    }
    // Convex means every corner turns the same way and the turns add up to one full turn
    // (a pentagram turns one way too, but twice round). With the normals mirrored so that
    // they turn anticlockwise, a turn of less than half a circle that takes a normal up
    // across the positive x axis is one more time round, one that takes it back down is one
    // less: the count of full turns without an angle per corner.
    int turns = 0;
    for (int j = 0; j < n; ++j) {
        const Edge& a = edges_[size_t((j + n - 1) % n)];
        const Edge& b = edges_[size_t(j)];
        const float cross = (a.nx * b.ny - a.ny * b.nx) * orient;
        if (cross < -1e-4f) return false;
        const float ay = a.ny * orient, by = b.ny * orient;
        if (ay < 0 && by >= 0 && cross > 0) ++turns;
        if (ay >= 0 && by < 0 && cross < 0) --turns;
    }
    if (turns != 1) return false;

    // Where the mitred fringe ends round each corner, and so which rows each edge's share of
    // the fringe covers.
    float yMin = p[0].y, yMax = p[0].y;
    for (int j = 0; j < n; ++j) {
        Edge& e = edges_[size_t(j)];
        const Vec2 a = p[j], b = p[(j + 1) % n];
        e.top = std::min(a.y, b.y);
        e.bottom = std::max(a.y, b.y);
        yMin = std::min(yMin, e.top);
        yMax = std::max(yMax, e.bottom);
    }
    if (f > 0) {
        for (int j = 0; j < n; ++j) {
            const Edge& prev = edges_[size_t((j + n - 1) % n)];
            const Edge& e = edges_[size_t(j)];
            float mx = prev.nx + e.nx, my = prev.ny + e.ny;
            const float ml = std::sqrt(mx * mx + my * my);
            if (ml < 1e-6f) return false;
            mx /= ml;
            my /= ml;
            // The triangles cap a sharper mitre, which this fill does not reproduce.
            const float cosHalf = mx * e.nx + my * e.ny;
            if (cosHalf < 0.35f) return false;
            const float oy = p[j].y + my * (f / cosHalf);
            for (Edge* touching : {&edges_[size_t((j + n - 1) % n)], &edges_[size_t(j)]}) {
                touching->top = std::min(touching->top, oy);
                touching->bottom = std::max(touching->bottom, oy);
            }
            yMin = std::min(yMin, oy);
            yMax = std::max(yMax, oy);
        }
    }

    const float rowLo = float(y0_) - 1.0f, rowHi = float(y1_) + 1.0f;
    const int rowStart = std::max(y0_, firstPixelAt(yMin, rowLo, rowHi));
    const int rowEnd = std::min(y1_, firstPixelAt(yMax, rowLo, rowHi));
    if (rowStart >= rowEnd) return true;

    byTop_.resize(size_t(n));
    for (int j = 0; j < n; ++j) byTop_[size_t(j)] = j;
    std::sort(byTop_.begin(), byTop_.end(), [this](int a, int b) { return edges_[size_t(a)].top < edges_[size_t(b)].top; });
    active_.clear();
    for (auto* v : {&leftN_, &leftD_, &rightN_, &rightD_, &flatD_}) v->resize(size_t(n));

    const bool flat = colour.flat;
    const Source flatSource = source(channel(colour.base[0], 0, 255), channel(colour.base[1], 0, 255),
                                     channel(colour.base[2], 0, 255), channel(colour.base[3], 0, 255));
    const uint32_t fr = flatSource.opaque >> 16 & 0xFF, fg = flatSource.opaque >> 8 & 0xFF,
                   fb = flatSource.opaque & 0xFF, fa = flatSource.a;
    const FadingColour fading(fr, fg, fb);
    int lo[4], hi[4];
    for (int k = 0; k < 4; ++k) {
        lo[k] = int(std::lround(std::clamp(colour.lo[k], 0.0f, 255.0f)));
        hi[k] = std::max(lo[k], int(std::lround(std::clamp(colour.hi[k], 0.0f, 255.0f))));
    }
    auto colourAt = [&](float x, float y, uint32_t c[4]) {
        for (int k = 0; k < 4; ++k)
            c[k] = channel(colour.base[k] + colour.dx[k] * x + colour.dy[k] * y, float(lo[k]), float(hi[k]));
    };

    auto* base = static_cast<uint8_t*>(surface_->pixels);
    const int pitch = surface_->pitch;
    const float invF = f > 0 ? 1.0f / f : 0.0f;
    const float clipLo = float(x0_) - 1.0f, clipHi = float(x1_) + 1.0f;
    auto firstPixel = [&](float edge) { return firstPixelAt(edge, clipLo, clipHi); };
    size_t next = 0;
    for (int y = rowStart; y < rowEnd; ++y) {
        const float yc = float(y) + 0.5f;
        while (next < byTop_.size() && edges_[size_t(byTop_[next])].top <= yc + 1e-3f) active_.push_back(byTop_[next++]);
        active_.erase(std::remove_if(active_.begin(), active_.end(),
                                     [&](int j) { return edges_[size_t(j)].bottom < yc - 1e-3f; }),
                      active_.end());

        // Along this row the distance to edge j is nx·x + d; the outline and the fringe's outer
        // rim are where the largest of those reaches 0 and f. Only edges facing left can be
        // the farthest for a pixel left of the inside (and the other way round), so each side
        // keeps its own list; a row with no inside needs them all.
        float outL = -INFINITY, outR = INFINITY, inL = -INFINITY, inR = INFINITY;
        bool outside = false, inEmpty = false;
        int nl = 0, nr = 0, nh = 0;
        for (int j : active_) {
            const Edge& e = edges_[size_t(j)];
            const float d = e.ny * yc + e.e;
            if (e.nx > 1e-6f) {
                outR = std::min(outR, (f - d) * e.inx);
                inR = std::min(inR, -d * e.inx);
                rightN_[size_t(nr)] = e.nx;
                rightD_[size_t(nr++)] = d;
            } else if (e.nx < -1e-6f) {
                outL = std::max(outL, (f - d) * e.inx);
                inL = std::max(inL, -d * e.inx);
                leftN_[size_t(nl)] = e.nx;
                leftD_[size_t(nl++)] = d;
            } else {
                outside = outside || d >= f;
                inEmpty = inEmpty || d > 0;
                flatD_[size_t(nh++)] = d;
            }
        }
        if (outside) continue;
        const int xa = std::max(x0_, firstPixel(outL)), xb = std::min(x1_, firstPixel(outR));
        if (xa >= xb) continue;
        int ia = xb, ib = xb;
        if (!inEmpty && inL < inR) {
            ia = std::clamp(firstPixel(inL), xa, xb);
            ib = std::clamp(firstPixel(inR), ia, xb);
        }
        auto* row = reinterpret_cast<uint32_t*>(base + size_t(y) * size_t(pitch));

        if (f > 0 && (xa < ia || ib < xb)) {
            // Edges lying along the row are the same distance from every pixel on it.
            float flatFar = -INFINITY;
            for (int k = 0; k < nh; ++k) flatFar = std::max(flatFar, flatD_[size_t(k)]);
            // The left run then the right one; with no inside on the row, one run needs both.
            const bool joined = ia == xb;
            for (int side = 0; side < (joined ? 1 : 2); ++side) {
                const int from = side == 0 ? xa : ib, to = side == 0 ? ia : xb;
                const int nLeft = side == 0 ? nl : 0, nRight = (side == 1 || joined) ? nr : 0;
                for (int x = from; x < to; ++x) {
                    const float xc = float(x) + 0.5f;
                    float far = flatFar;
                    for (int k = 0; k < nLeft; ++k) far = std::max(far, leftN_[size_t(k)] * xc + leftD_[size_t(k)]);
                    for (int k = 0; k < nRight; ++k) far = std::max(far, rightN_[size_t(k)] * xc + rightD_[size_t(k)]);
                    const float cover = std::clamp(1.0f - far * invF, 0.0f, 1.0f);
                    if (flat) {
                        fading.blendInto(row[x], uint32_t(float(fa) * cover + 0.5f));
                    } else {
                        uint32_t c[4];
                        colourAt(xc, yc, c);
                        blend(row[x], c[0], c[1], c[2], uint32_t(float(c[3]) * cover + 0.5f));
                    }
                }
            }
        }
        if (ia >= ib) continue;
        if (flat) {
            fillSpan(row, ia, ib, flatSource);
            continue;
        }
        // Gradients step in 16.16 fixed point along the row (64-bit: a steep ramp over a
        // long row must not wrap). Inside the shape the ramp stays within its two colours, so
        // when both ends of the span do, no pixel needs holding back.
        int64_t c[4], step[4];
        const float xc = float(ia) + 0.5f;
        bool inRange = true;
        const int64_t last = ib - ia - 1;
        for (int k = 0; k < 4; ++k) {
            const float v = std::clamp(colour.base[k] + colour.dx[k] * xc + colour.dy[k] * yc, float(lo[k]), float(hi[k]));
            c[k] = int64_t(v * 65536.0f) + 32768;
            step[k] = int64_t(colour.dx[k] * 65536.0f);
            const int64_t end = (c[k] + step[k] * last) >> 16;
            inRange = inRange && end >= lo[k] && end <= hi[k];
        }
        if (inRange && hi[3] == 255 && lo[3] == 255) {
            // In range the whole way, so 32 bits hold every step.
            int32_t r = int32_t(c[0]), g = int32_t(c[1]), b = int32_t(c[2]);
            const int32_t sr = int32_t(step[0]), sg = int32_t(step[1]), sb = int32_t(step[2]);
            for (int x = ia; x < ib; ++x, r += sr, g += sg, b += sb)
                row[x] = 0xFF000000u | uint32_t(r >> 16) << 16 | uint32_t(g >> 16) << 8 | uint32_t(b >> 16);
            continue;
        }
        for (int x = ia; x < ib; ++x) {
            uint32_t ch[4];
            for (int k = 0; k < 4; ++k) {
                ch[k] = uint32_t(std::clamp(int(c[k] >> 16), lo[k], hi[k]));
                c[k] += step[k];
            }
            blend(row[x], ch[0], ch[1], ch[2], ch[3]);
        }
    }
    return true;
}

} // namespace zumbrel
