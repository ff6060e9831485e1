/*
 * Turns shape descriptions, ribbons and text into pixels by queueing coloured triangles and
 * handing them over in batches, so later calls cover earlier ones. A shape goes from local outline
 * to cleaned outline to filled loops for shadow, border and body. Triangles collect in one shared
 * vertex and index list until flush() sends them to the software raster, when the target is a
 * supported offscreen surface, or else to SDL. Work that bypasses the list, such as texts, clip
 * changes and direct convex fills, must empty it first or the painting order breaks. Built on a
 * fingerprint instead of a renderer, the same calls draw nothing and record their inputs.
 */
#include "engine/render/Painter.h"

#include <algorithm>
#include <cmath>

#include "engine/render/OffscreenTarget.h"
#include "engine/render/SoftwareRaster.h"
#include "engine/render/TextCache.h"

namespace zumbrel {

namespace {

SDL_Color sdlColor(Color c) { return SDL_Color{c.r, c.g, c.b, c.a}; }

// Segments for an arc of `radiusPx` pixels over `fraction` of a full turn: about one every
// five pixels of arc, so small dots stay cheap and big discs stay round.
int arcSegments(float radiusPx, float fraction) {
    // A full circle of radius 100 px gives n = 62.8, hence 63 segments.
    const float n = 2.0f * kPi * radiusPx * fraction / 10.0f;
    // Both bounds shrink with the fraction: a full turn gets 16 to 130 segments, a quarter 4 to
    // 34. The + 2 keeps the upper bound from falling below the lower one, which std::clamp
    // requires.
    const int lo = std::max(2, int(16 * fraction));
    return std::clamp(int(std::ceil(n)), lo, int(128 * fraction) + 2);
}

// Starts at angle 0 and does not repeat the first point at the end. Two calls with the same
// segment count put point i at the same parameter angle, which is how a ring's two loops pair up.
void ellipse(std::vector<Vec2>& out, Vec2 c, float rx, float ry, int segments) {
    for (int i = 0; i < segments; ++i) {
        const float a = 2.0f * kPi * float(i) / float(segments);
        out.push_back({c.x + rx * std::cos(a), c.y + ry * std::sin(a)});
    }
}

void roundedRect(std::vector<Vec2>& out, const Rect& r, float radius, float scalePx) {
    // Beyond half the shorter side the corner arcs would overlap.
    radius = std::clamp(radius, 0.0f, std::min(r.w, r.h) * 0.5f);
    if (radius * scalePx < 0.75f) {
        out.insert(out.end(), {{r.x, r.y}, {r.xMax(), r.y}, {r.xMax(), r.yMax()}, {r.x, r.yMax()}});
        return;
    }
    // Each corner gets n segments and so n + 1 points, both arc ends included; the straight sides
    // come from joining one arc's end to the next one's start.
    const int n = arcSegments(radius * scalePx, 0.25f);
    const Vec2 centres[4] = {{r.xMax() - radius, r.y + radius}, {r.xMax() - radius, r.yMax() - radius},
                             {r.x + radius, r.yMax() - radius}, {r.x + radius, r.y + radius}};
    for (int k = 0; k < 4; ++k) {
        // Corner 0 is the bottom right and sweeps from -90 to 0 degrees; each later corner starts
        // a quarter turn on, matching the order of the centres.
        const float start = -0.5f * kPi + 0.5f * kPi * float(k);
        for (int i = 0; i <= n; ++i) {
            const float a = start + 0.5f * kPi * float(i) / float(n);
            out.push_back({centres[k].x + radius * std::cos(a), centres[k].y + radius * std::sin(a)});
        }
    }
}

// The outline of a shape in local units, counter-clockwise (y up).
void outlineOf(const ShapeDesc& s, const Rect& r, float scalePx, std::vector<Vec2>& out) {
    // The buffer is reused between shapes, so old points have to go. A Polygon without points
    // leaves it empty, and fill() then gives up for want of three points.
    out.clear();
    const Vec2 c = r.center();
    switch (s.shape) {
    case Shape::Rectangle:
        out.insert(out.end(), {{r.x, r.y}, {r.xMax(), r.y}, {r.xMax(), r.yMax()}, {r.x, r.yMax()}});
        break;
    case Shape::RoundedRectangle: roundedRect(out, r, s.cornerRadius, scalePx); break;
    case Shape::Capsule: roundedRect(out, r, std::min(r.w, r.h) * 0.5f, scalePx); break;
    case Shape::Circle:
    case Shape::Ring:
        ellipse(out, c, r.w * 0.5f, r.h * 0.5f, arcSegments(std::max(r.w, r.h) * 0.5f * scalePx, 1.0f));
        break;
    case Shape::Triangle: out.insert(out.end(), {{r.x, r.y}, {r.xMax(), r.y}, {c.x, r.yMax()}}); break;
    case Shape::Polygon:
        if (s.points) out = *s.points;
        break;
    case Shape::Star: {
        // Tips and notches alternate, starting with a tip at the top: 5 star points make 10
        // vertices, 36 degrees apart, the odd ones pulled in by starInnerRatio.
        const int n = std::max(3, s.starPoints);
        for (int i = 0; i < 2 * n; ++i) {
            const float a = 0.5f * kPi + kPi * float(i) / float(n);
            const float k = (i % 2) ? s.starInnerRatio : 1.0f;
            out.push_back({c.x + r.w * 0.5f * k * std::cos(a), c.y + r.h * 0.5f * k * std::sin(a)});
        }
        break;
    }
    }
}

// Shoelace sum: positive when the loop runs counter-clockwise with y up. A map that mirrors, such
// as one to y-down pixels, flips the sign.
float signedArea(const std::vector<Vec2>& loop) {
    float a = 0;
    for (size_t i = 0, n = loop.size(); i < n; ++i) {
        const Vec2 p = loop[i], q = loop[(i + 1) % n];
        a += p.x * q.y - q.x * p.y;
    }
    return a * 0.5f;
}

// Moves every point of a loop outward by `d` along the corner's bisector (a miter, capped so
// that sharp star tips do not shoot off).
void offsetLoop(std::vector<Vec2>& loop, float d) {
    const size_t n = loop.size();
    if (n < 3 || d == 0) return;
    // Loops arrive both in local units and in pixels, so their winding differs; this sign makes
    // the edge normals point outward either way.
    const float orient = signedArea(loop) >= 0 ? 1.0f : -1.0f;
    // Each corner needs its neighbours' original positions, which the loop below overwrites.
    std::vector<Vec2> src = loop;
    for (size_t i = 0; i < n; ++i) {
        const Vec2 prev = src[(i + n - 1) % n], p = src[i], next = src[(i + 1) % n];
        const Vec2 e1 = (p - prev).normalized(), e2 = (next - p).normalized();
        const Vec2 n1 = Vec2(e1.y, -e1.x) * orient, n2 = Vec2(e2.y, -e2.x) * orient;
        Vec2 m = (n1 + n2).normalized();
        // The two normals cancel where the outline doubles back on itself, leaving no bisector.
        if (m.lengthSquared() == 0) m = n1;
        // Dividing by the cosine of half the turn keeps both edges at distance d: a square corner
        // moves by d / 0.707, about 1.41 d. The floor of 0.35 limits the move to about 2.86 d.
        const float cosHalf = std::max(Vec2::dot(m, n1), 0.35f);
        loop[i] = p + m * (d / cosHalf);
    }
}

// The plain average of the corners, not the centroid of the area, so closely spaced points pull it
// towards them.
Vec2 loopCentre(const std::vector<Vec2>& loop) {
    Vec2 c;
    for (Vec2 p : loop) c += p;
    return loop.empty() ? c : c / float(loop.size());
}

} // namespace

Painter::Painter(SDL_Renderer* target, TextCache& texts, int width, int height)
    : target_(target), texts_(texts), width_(width), height_(height) {
    vertices_.reserve(16384);
    indices_.reserve(32768);
    // SDL applies this mode to untextured geometry. Without it the fringe's zero-alpha vertices
    // would not fade into what lies beneath.
    SDL_SetRenderDrawBlendMode(target_, SDL_BLENDMODE_BLEND);
    // raster_ stays null for any other renderer, and that null is what selects the SDL path
    // everywhere below.
    if (SDL_Surface* surface = OffscreenTarget::surfaceOf(target_); SoftwareRaster::supports(surface))
        raster_ = std::make_unique<SoftwareRaster>(surface);
}

// There is no target here, so a path that could reach SDL has to test print_ first.
Painter::Painter(FrameFingerprint& print, TextCache& texts, int width, int height)
    : target_(nullptr), print_(&print), texts_(texts), width_(width), height_(height) {}

Painter::~Painter() {
    if (print_) return;
    // Queued triangles go out first, then SDL's own batch, so the renderer must still exist when
    // the painter is destroyed.
    flush();
    SDL_RenderFlush(target_);
}

// Records the values that decide how a shape looks. A new ShapeDesc field that affects drawing has
// to be added here as well, or a change in it alone would leave the print equal.
void Painter::note(const ShapeDesc& s, const Affine2& m) {
    FrameFingerprint& p = *print_;
    p.add(s.shape);
    p.add(s.rect);
    p.add(s.color);
    p.add(s.color2);
    p.add(s.gradient);
    p.add(s.cornerRadius);
    // The points are recorded by count and content, not by address, so an outline edited in place
    // changes the print.
    if (s.points) {
        p.add(s.points->size());
        p.addBytes(s.points->data(), s.points->size() * sizeof(Vec2));
    }
    p.add(s.starPoints);
    p.add(s.starInnerRatio);
    p.add(s.ringThickness);
    p.add(s.outlineColor);
    p.add(s.outlineWidth);
    p.add(s.shadowColor);
    p.add(s.shadowOffset);
    p.add(s.fill);
    p.add(m);
}

// The returned index holds only until the next flush(), which empties the list and restarts
// numbering at 0.
int Painter::vertex(Vec2 p, Color c) {
    vertices_.push_back(SDL_Vertex{SDL_FPoint{p.x, p.y}, sdlColor(c), SDL_FPoint{0, 0}});
    return int(vertices_.size()) - 1;
}

void Painter::triangle(int a, int b, int c) { indices_.insert(indices_.end(), {a, b, c}); }

void Painter::flush() {
    if (print_) return;
    // Vertices that no triangle uses are discarded without a draw call.
    if (indices_.empty()) {
        vertices_.clear();
        return;
    }
    if (raster_) {
        SDL_RenderFlush(target_); // the clear and texts SDL still holds go first
        raster_->triangles(vertices_.data(), indices_.data(), int(indices_.size()));
    } else {
        SDL_RenderGeometry(target_, nullptr, vertices_.data(), int(vertices_.size()), indices_.data(),
                           int(indices_.size()));
    }
    ++drawCalls_;
    vertices_.clear();
    indices_.clear();
}

void Painter::setClip(const SDL_Rect* clip) {
    if (print_) {
        print_->add('c');
        if (clip) print_->add(*clip);
        return;
    }
    // Triangles already queued belong to the old clip, so they must be drawn before it changes.
    flush();
    SDL_RenderSetClipRect(target_, clip);
    // The raster writes to the surface without going through SDL, so it needs the clip separately.
    if (raster_) raster_->setClip(clip);
}

// Tests the bounding box of the four mapped corners, not the shape itself. A turned shape near a
// corner of the picture can therefore be kept although none of it shows, which costs only time.
bool Painter::offTarget(const Rect& r, const Affine2& m, float margin) const {
    const Vec2 corners[4] = {m.apply({r.x, r.y}), m.apply({r.xMax(), r.y}), m.apply({r.xMax(), r.yMax()}),
                             m.apply({r.x, r.yMax()})};
    float x0 = corners[0].x, x1 = x0, y0 = corners[0].y, y1 = y0;
    for (const Vec2& p : corners) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    return x1 < -margin || y1 < -margin || x0 > float(width_) + margin || y0 > float(height_) + margin;
}

// A filled loop: a fan from its centre plus a fringe `feather` pixels wide fading to clear.
void Painter::fan(const std::vector<Vec2>& loop, Vec2 centre, const Affine2& m, const ShapeDesc& s, Color flat,
                  bool useGradient, float feather) {
    // The strip and the raster's convex fill below both depend on this; a new shape with notches
    // has to be excluded here too.
    const bool convex = s.shape != Shape::Star && s.shape != Shape::Polygon;
    const size_t n = loop.size();
    if (n < 3) return;
    auto colourAt = [&](Vec2 local) {
        if (!useGradient || s.rect.h <= 0) return flat;
        return Color::lerp(s.color, s.color2, clamp01((local.y - s.rect.y) / s.rect.h));
    };
    scratch2_.clear();
    for (Vec2 p : loop) scratch2_.push_back(m.apply(p));
    if (convex && raster_) {
        // Straight into our own surface, in order with whatever is still queued.
        ColourRamp ramp = ColourRamp::solid(sdlColor(flat));
        Affine2 inv;
        if (useGradient && s.rect.h > 0 && m.invert(inv)) {
            // The gradient runs with local y; local y is an affine function of the pixel.
            ramp.flat = false;
            const Color ends[2] = {s.color, s.color2};
            // The colour is c1 + per × (local y - rect.y), with local y = inv.b × px + inv.d × py
            // + inv.ty; base holds the constant part, dx and dy the change per pixel. A channel
            // going from 0 to 200 over a height of 50 has per = 4, so it is 40 at 10 units above
            // the bottom. lo and hi bound the value outside the rectangle. The indexing relies on
            // r, g, b, a lying in that order in Color.
            for (int k = 0; k < 4; ++k) {
                const float c1 = float((&ends[0].r)[k]), c2 = float((&ends[1].r)[k]), per = (c2 - c1) / s.rect.h;
                ramp.base[k] = c1 + per * (inv.ty - s.rect.y);
                ramp.dx[k] = per * inv.b;
                ramp.dy[k] = per * inv.d;
                ramp.lo[k] = std::min(c1, c2);
                ramp.hi[k] = std::max(c1, c2);
            }
        }
        // The convex fill writes pixels immediately, so both our queue and SDL's pending commands
        // have to land before it.
        if (!indices_.empty()) flush();
        SDL_RenderFlush(target_);
        // When the raster declines the shape, control falls through to the triangle version below.
        if (raster_->convex(scratch2_.data(), int(n), feather, ramp)) {
            ++drawCalls_;
            return;
        }
    }
    // Taken only now because the flush above may have emptied the list, which would make an
    // earlier index stale.
    const int first = int(vertices_.size());
    if (convex) {
        for (size_t i = 0; i < n; ++i) vertex(scratch2_[i], colourAt(loop[i]));
        // A zig-zag strip across the shape rather than a fan from its centre: the software
        // rasteriser scans each triangle's bounding box, and a fan's long thin slivers make
        // those boxes overlap many times over; the strip's boxes roughly tile the shape.
        int l = 0, r = int(n) - 1;
        bool fromLeft = true;
        // Cuts one ear from alternate ends until a single edge is left. Six points give (0,1,5),
        // (1,4,5), (1,2,4), (2,3,4): n - 2 triangles with no extra vertex.
        while (r - l >= 2) {
            if (fromLeft) {
                triangle(first + l, first + l + 1, first + r);
                ++l;
            } else {
                triangle(first + l, first + r - 1, first + r);
                --r;
            }
            fromLeft = !fromLeft;
        }
    } else {
        // A strip could cut across a star's notches; triangles from the centre to each edge follow
        // them.
        const int c = vertex(m.apply(centre), colourAt(centre));
        const int ring0 = int(vertices_.size());
        for (size_t i = 0; i < n; ++i) vertex(scratch2_[i], colourAt(loop[i]));
        for (size_t i = 0; i < n; ++i) triangle(c, ring0 + int(i), ring0 + int((i + 1) % n));
    }
    // The non-convex branch stored the centre first, so its outline begins one vertex later.
    const int loopStart = convex ? first : first + 1;
    if (feather <= 0) return;
    // scratch2_ is already in pixels, so the fringe keeps its width whatever the object's scale.
    offsetLoop(scratch2_, feather);
    const int fo = int(vertices_.size());
    // The same colour with alpha 0, so only the opacity fades and no other hue creeps into the
    // edge.
    for (size_t i = 0; i < n; ++i) vertex(scratch2_[i], colourAt(loop[i]).withAlpha(0));
    for (size_t i = 0; i < n; ++i) {
        const int a = loopStart + int(i), b = loopStart + int((i + 1) % n);
        const int oa = fo + int(i), ob = fo + int((i + 1) % n);
        triangle(a, b, ob);
        triangle(a, ob, oa);
    }
}

void Painter::ring(const std::vector<Vec2>& outerLoop, const std::vector<Vec2>& innerLoop, const Affine2& m,
                   const ShapeDesc& s, Color flat, bool useGradient) {
    const size_t n = outerLoop.size();
    // Point i of one loop is joined to point i of the other, so unequal counts cannot be paired
    // and draw nothing.
    if (n < 3 || innerLoop.size() != n) return;
    auto colourAt = [&](Vec2 local) {
        if (!useGradient || s.rect.h <= 0) return flat;
        return Color::lerp(s.color, s.color2, clamp01((local.y - s.rect.y) / s.rect.h));
    };
    const int o = int(vertices_.size());
    for (size_t i = 0; i < n; ++i) vertex(m.apply(outerLoop[i]), colourAt(outerLoop[i]));
    const int in = int(vertices_.size());
    for (size_t i = 0; i < n; ++i) vertex(m.apply(innerLoop[i]), colourAt(innerLoop[i]));
    for (size_t i = 0; i < n; ++i) {
        const int j = int((i + 1) % n);
        // Each step round the band is a four-sided piece split into two triangles, 2n in all.
        triangle(o + int(i), o + j, in + j);
        triangle(o + int(i), in + j, in + int(i));
    }
}

void Painter::fill(const ShapeDesc& s, const Affine2& m) {
    Rect r = s.rect;
    // A partial fill narrows the rectangle from the right and the outline is built anew inside it:
    // 0.25 of a width of 200 leaves 50, and a capsule still has round ends. Values above 1 do not
    // widen it.
    if (s.fill < 1.0f) r.w *= std::max(0.0f, s.fill);
    if (r.w <= 0 || r.h <= 0) {
        // A polygon takes its outline from its points, so an empty rectangle does not rule it out.
        if (s.shape != Shape::Polygon) return;
    }
    const float scalePx = m.uniformScale();
    // An object scaled to nothing is skipped here, before the division by scalePx below.
    if (scalePx <= 1e-6f) return;
    // How far border and shadow can reach past the shape, in local units. The 16 pixels added in
    // the test below also cover the shadow's soft edge, which is at most 12.
    const float grow = std::max(0.0f, s.outlineWidth) + std::fabs(s.shadowOffset.x) + std::fabs(s.shadowOffset.y);
    Rect bounds = r;
    if (s.shape == Shape::Polygon && s.points && !s.points->empty()) {
        Vec2 lo = (*s.points)[0], hi = lo;
        for (Vec2 p : *s.points) {
            lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
            hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
        }
        bounds = {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
    }
    if (offTarget(bounds, m, grow * scalePx + 16)) return;
    // The print notes only what would be drawn: a shape that moves far off the picture (a target
    // spinning at the top of a level while the menu shows its bottom) leaves the frame as it was.
    if (print_) {
        note(s, m);
        return;
    }

    outlineOf(s, r, scalePx, scratch_);
    // Points that nearly coincide (a capsule's arcs meet end to end) would leave sliver
    // triangles whose rounding lets a row of pixels be filled twice.
    const float eps = 0.05f / scalePx;
    // The tolerance is 0.05 pixel expressed in local units: at scale 2 it is 0.025.
    auto near = [eps](Vec2 a, Vec2 b) { return std::fabs(a.x - b.x) < eps && std::fabs(a.y - b.y) < eps; };
    // std::unique compares only along the list, so the loop after it handles the last points
    // meeting the first.
    scratch_.erase(std::unique(scratch_.begin(), scratch_.end(), near), scratch_.end());
    while (scratch_.size() > 1 && near(scratch_.front(), scratch_.back())) scratch_.pop_back();
    if (scratch_.size() < 3) return;
    // A polygon's points need not be centred on its rectangle, whose middle could even lie outside
    // them.
    const Vec2 centre = s.shape == Shape::Polygon ? loopCentre(scratch_) : r.center();
    // The copy carries the narrowed rectangle. The gradient reads only y and h, which the fill
    // amount leaves alone, so a partly filled bar keeps its colours.
    ShapeDesc g = s;
    g.rect = r;

    // Shadow first, soft-edged in proportion to the shape so it reads as depth, not a border.
    if (s.shadowColor.a > 0) {
        std::vector<Vec2> shadow = scratch_;
        for (Vec2& p : shadow) p += s.shadowOffset;
        // Six percent of the shorter side: 100 px gives 6, while 10 px is raised to 1.5 and 300 px
        // is held to 12.
        const float softPx = std::clamp(0.06f * std::min(r.w, r.h) * scalePx, 1.5f, 12.0f);
        fan(shadow, centre + s.shadowOffset, m, g, s.shadowColor, false, softPx);
    }
    if (s.outlineColor.a > 0 && s.outlineWidth > 0) {
        // The border is a larger filled copy beneath the body, not a stroke, so it shows through a
        // translucent body.
        std::vector<Vec2> outline = scratch_;
        // This offset is in local units, so the border scales with the object, unlike the fringe.
        offsetLoop(outline, s.outlineWidth);
        fan(outline, centre, m, g, s.outlineColor, false, 1.0f);
    }
    if (s.shape == Shape::Ring) {
        std::vector<Vec2> inner;
        // A thickness of 0.25 puts the inner edge at 75% of the outer radii; 1 closes the hole.
        const float k = 1.0f - clamp01(s.ringThickness);
        // Uses the count left after near-duplicates were removed, because ring() rejects loops of
        // different length.
        ellipse(inner, centre, r.w * 0.5f * k, r.h * 0.5f * k, int(scratch_.size()));
        ring(scratch_, inner, m, g, s.color, s.gradient);
        return;
    }
    fan(scratch_, centre, m, g, s.color, s.gradient, 1.0f);
}

// The points are used as target pixels with no map applied, so the caller converts them
// beforehand.
void Painter::ribbon(const std::vector<Vec2>& pts, const std::vector<float>& halfWidths,
                     const std::vector<Color>& colors) {
    if (print_) {
        print_->add('r');
        print_->add(pts.size());
        print_->addBytes(pts.data(), pts.size() * sizeof(Vec2));
        print_->addBytes(halfWidths.data(), halfWidths.size() * sizeof(float));
        print_->addBytes(colors.data(), colors.size() * sizeof(Color));
        return;
    }
    const size_t n = pts.size();
    if (n < 2 || halfWidths.size() != n || colors.size() != n) return;
    const int base = int(vertices_.size());
    for (size_t i = 0; i < n; ++i) {
        // The direction at a point spans both its neighbours, which makes adjoining pieces share
        // one edge at a bend; the two ends use their single neighbour.
        const Vec2 a = pts[i == 0 ? 0 : i - 1], b = pts[i + 1 < n ? i + 1 : n - 1];
        Vec2 dir = (b - a).normalized();
        if (dir.lengthSquared() == 0) dir = {1, 0};
        const Vec2 side(-dir.y, dir.x);
        vertex(pts[i] + side * halfWidths[i], colors[i]);
        vertex(pts[i] - side * halfWidths[i], colors[i]);
    }
    for (size_t i = 0; i + 1 < n; ++i) {
        // Each point owns two vertices, the even index on one side and the odd on the other, so
        // piece i spans a to a + 3.
        const int a = base + int(2 * i);
        triangle(a, a + 1, a + 3);
        triangle(a, a + 3, a + 2);
    }
}

// The corners come in the order top left, top right, bottom right, bottom left as seen in the
// text's own frame; both the upright test and the texture coordinates depend on it.
void Painter::texturedQuad(const TextCache::Entry& text, const Vec2 q[4], Color color) {
    // Text does not pass through the triangle list, so shapes queued earlier must be drawn now to
    // stay beneath it.
    flush();
    SDL_Texture* tex = text.texture;
    // Upright texts take the blitter, which is much faster on the software renderer than
    // textured triangles; turned or sheared ones need the triangles.
    const bool upright = std::fabs(q[0].y - q[1].y) < 0.01f && std::fabs(q[0].x - q[3].x) < 0.01f &&
                         q[1].x > q[0].x && q[3].y > q[0].y;
    if (upright) {
        const SDL_FRect dst{q[0].x, q[0].y, q[1].x - q[0].x, q[3].y - q[0].y};
        // On our own surface we blend the raster ourselves, the way the software renderer
        // would: it truncates the rectangle to whole pixels and copies unscaled when the
        // truncated size is the raster's; anything else (a stretch) is left to it.
        if (raster_ && text.raster && int(dst.w) == text.width && int(dst.h) == text.height &&
            std::fabs(dst.x) < 1e6f && std::fabs(dst.y) < 1e6f) {
            SDL_RenderFlush(target_); // the clear and anything else SDL still holds go first
            raster_->blit(text.raster, text.runs.data(), int(text.runs.size()), int(dst.x), int(dst.y),
                          sdlColor(color));
            ++drawCalls_;
            return;
        }
        // The modulation stays set on the texture, and one texture serves shadow, border and body
        // in turn, so it is set again for each copy.
        SDL_SetTextureColorMod(tex, color.r, color.g, color.b);
        SDL_SetTextureAlphaMod(tex, color.a);
        SDL_RenderCopyF(target_, tex, nullptr, &dst);
    } else {
        // Geometry ignores the texture's colour and alpha modulation: the tint goes on the
        // vertices, or a turned text (and its outline) comes out white.
        SDL_SetTextureColorMod(tex, 255, 255, 255);
        SDL_SetTextureAlphaMod(tex, 255);
        const SDL_Color tint = sdlColor(color);
        SDL_Vertex v[4] = {{{q[0].x, q[0].y}, tint, {0, 0}},
                           {{q[1].x, q[1].y}, tint, {1, 0}},
                           {{q[2].x, q[2].y}, tint, {1, 1}},
                           {{q[3].x, q[3].y}, tint, {0, 1}}};
        const int idx[6] = {0, 1, 2, 0, 2, 3};
        SDL_RenderGeometry(target_, tex, v, 4, idx, 6);
    }
    ++drawCalls_;
}

void Painter::text(const std::string& utf8, const TextStyle& st, TextAlign align, const Rect& rect,
                   const Affine2& m) {
    if (utf8.empty() || st.color.a == 0) return;
    if (print_) {
        print_->add('t');
        print_->add(utf8);
        print_->add(st.fontSize);
        print_->add(st.bold);
        print_->add(st.color);
        print_->add(st.wrap);
        print_->add(st.shrinkToFit);
        print_->add(st.outlineColor);
        print_->add(st.outlineWidth);
        print_->add(st.shadowColor);
        print_->add(st.shadowOffset);
        print_->add(align);
        print_->add(rect);
        print_->add(m);
        return;
    }
    const float s = m.uniformScale();
    // The font is rasterised at its final pixel size rather than stretched: size 20 under a scale
    // of 1.5 asks for 30 px.
    int px = int(std::lround(st.fontSize * s));
    if (px < 2) return;
    // Larger text is not stretched back up: its box below follows the texture's size, so it
    // appears at 480 px.
    px = std::min(px, 480);
    // Explicit line breaks: the widest line is what has to fit, and the text always goes
    // through the wrapping path, which is the one that breaks at them.
    const bool breaks = utf8.find('\n') != std::string::npos;
    auto measure = [&](int size, int& mw, int& mh) {
        if (!breaks) return texts_.measure(utf8, size, st.bold, mw, mh);
        mw = 0;
        mh = 0;
        size_t from = 0;
        while (from <= utf8.size()) {
            // With no further break, find returns npos and the minimum turns that into the end of
            // the text. After a trailing break one empty line remains; it is not measured and adds
            // no height.
            const size_t to = std::min(utf8.find('\n', from), utf8.size());
            int lw = 0, lh = 0;
            const std::string line = utf8.substr(from, to - from);
            if (!line.empty() && !texts_.measure(line, size, st.bold, lw, lh)) return false;
            mw = std::max(mw, lw);
            mh += lh;
            from = to + 1;
        }
        return true;
    };
    int w = 0, h = 0;
    if (!measure(px, w, h)) return;
    const float boxPx = rect.w * s;
    if (st.shrinkToFit && boxPx > 0 && float(w) > boxPx) {
        // Scales by the overshoot: 40 px text measuring 300 in a box of 150 becomes 20. Rounding
        // down favours fitting.
        px = std::max(2, int(std::floor(float(px) * boxPx / float(w))));
        // Glyph widths do not scale exactly with size, so the width is taken again before deciding
        // whether to wrap.
        measure(px, w, h);
    }
    // The alignments form rows of three: 5 gives hAlign 2 and vAlign 1, right and middle.
    const int hAlign = int(align) % 3, vAlign = int(align) / 3;
    const int wrapPx = (st.wrap && boxPx >= 1 && (breaks || float(w) > boxPx)) ? int(boxPx) : 0;
    const TextCache::Entry* e = texts_.get(utf8, px, st.bold, wrapPx, hAlign);
    if (!e || !e->texture) return;
    // Back to local units, because m applies the scale again when the corners are mapped.
    const float lw = float(e->width) / s, lh = float(e->height) / s;
    float x0 = rect.x;
    if (hAlign == 1) x0 = rect.center().x - lw * 0.5f;
    if (hAlign == 2) x0 = rect.xMax() - lw;
    float y0 = rect.center().y - lh * 0.5f;
    if (vAlign == 0) y0 = rect.yMax() - lh;
    if (vAlign == 2) y0 = rect.y;
    auto quadAt = [&](Vec2 off, Vec2 q[4]) {
        // Local y points up, so the top edge is y0 + lh. The offset is added before mapping and
        // therefore turns and scales with the text.
        q[0] = m.apply({x0 + off.x, y0 + lh + off.y});
        q[1] = m.apply({x0 + lw + off.x, y0 + lh + off.y});
        q[2] = m.apply({x0 + lw + off.x, y0 + off.y});
        q[3] = m.apply({x0 + off.x, y0 + off.y});
    };
    Vec2 q[4];
    const Vec2 bl = m.apply({x0, y0}), tr = m.apply({x0 + lw, y0 + lh});
    if (std::max(bl.x, tr.x) < 0 || std::min(bl.x, tr.x) > float(width_) || std::max(bl.y, tr.y) < 0 ||
        std::min(bl.y, tr.y) > float(height_))
        return;
    if (st.shadowColor.a > 0) {
        quadAt(st.shadowOffset, q);
        texturedQuad(*e, q, st.shadowColor);
    }
    if (st.outlineColor.a > 0 && st.outlineWidth > 0) {
        const float o = st.outlineWidth;
        // The border is eight tinted copies around the text. The factor 0.7, near 1/√2, puts the
        // diagonal ones about as far out as the straight ones.
        const Vec2 dirs[8] = {{o, 0}, {-o, 0}, {0, o}, {0, -o}, {o * 0.7f, o * 0.7f}, {-o * 0.7f, o * 0.7f},
                              {o * 0.7f, -o * 0.7f}, {-o * 0.7f, -o * 0.7f}};
        for (const Vec2& d : dirs) {
            quadAt(d, q);
            texturedQuad(*e, q, st.outlineColor);
        }
    }
    // The body comes last so that it covers the middle of the shadow and border copies.
    quadAt({0, 0}, q);
    texturedQuad(*e, q, st.color);
}

} // namespace zumbrel
