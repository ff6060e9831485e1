/*
 * Places each outline in the body's frame, checks it and keeps the resulting Box2D shapes. Boxes
 * and polygons meet in addPieces(), which cleans the outline, makes it counter-clockwise and picks
 * a fan, triangles or the hull; addConvex() is the last gate before b2PolygonShape::Set. Circles
 * and edges have checks of their own. shapes_ points into this object's deques, so its pointers
 * last only as long as the builder.
 */
#include "engine/physics/ShapeBuilder.h"

#include <algorithm>
#include <cmath>

namespace zumbrel {
namespace {

// b2PolygonShape::Set welds points closer than this; we weld the same way so that what we
// count is what Box2D will count.
constexpr float kWeldDistance = 0.5f * b2_linearSlop;
// Box2D asserts area > b2_epsilon when it computes the centroid; stay well clear of that.
constexpr float kMinArea = 1e-6f;

// Positive when o, a, b turn left: (0, 0), (1, 0), (0, 1) gives 1. Zero means they lie on one
// line.
float cross(b2Vec2 o, b2Vec2 a, b2Vec2 b) { return b2Cross(a - o, b - o); }

float signedArea(const std::vector<b2Vec2>& p) {
    float twice = 0;
    // The shoelace sum, positive for counter-clockwise outlines. The unit square from the origin
    // gives 0 + 1 + 1 + 0 = 2, so an area of 1.
    for (size_t i = 0, n = p.size(); i < n; ++i) twice += b2Cross(p[i], p[(i + 1) % n]);
    return 0.5f * twice;
}

bool finite(b2Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

// Consecutive near-duplicates (and a closing point equal to the first) carry no outline.
std::vector<b2Vec2> dropRepeats(const std::vector<b2Vec2>& in) {
    // Each point is measured against the last one kept, not its neighbour in the input, so a long
    // run of tiny steps still leaves points behind.
    std::vector<b2Vec2> out;
    for (b2Vec2 v : in)
        if (out.empty() || b2DistanceSquared(v, out.back()) >= kWeldDistance * kWeldDistance) out.push_back(v);
    while (out.size() > 1 && b2DistanceSquared(out.front(), out.back()) < kWeldDistance * kWeldDistance) out.pop_back();
    return out;
}

bool isConvex(const std::vector<b2Vec2>& p) { // p is counter-clockwise
    for (size_t i = 0, n = p.size(); i < n; ++i)
        if (cross(p[i], p[(i + 1) % n], p[(i + 2) % n]) < -1e-7f) return false;
    return true;
}

bool insideTriangle(b2Vec2 p, b2Vec2 a, b2Vec2 b, b2Vec2 c) {
    // Needs a counter-clockwise triangle. Points on its border count as inside, so an ear that
    // touches another corner is refused.
    return cross(a, b, p) >= 0 && cross(b, c, p) >= 0 && cross(c, a, p) >= 0;
}

// Ear clipping of a simple counter-clockwise polygon; false when no ear can be found (the
// outline crosses itself).
bool triangulate(const std::vector<b2Vec2>& p, std::vector<std::vector<b2Vec2>>& out) {
    // The corners still to be cut, in outline order. Each ear removes one, so n points give n - 2
    // triangles: an L of six points gives four.
    std::vector<size_t> idx(p.size());
    for (size_t i = 0; i < idx.size(); ++i) idx[i] = i;
    while (idx.size() > 3) {
        bool clipped = false;
        for (size_t i = 0, n = idx.size(); i < n; ++i) {
            const b2Vec2 a = p[idx[(i + n - 1) % n]], b = p[idx[i]], c = p[idx[(i + 1) % n]];
            if (cross(a, b, c) <= 0) continue; // reflex or flat: not an ear
            bool empty = true;
            for (size_t j = 0; j < n && empty; ++j) {
                const size_t k = idx[j];
                if (k == idx[(i + n - 1) % n] || k == idx[i] || k == idx[(i + 1) % n]) continue;
                if (insideTriangle(p[k], a, b, c)) empty = false;
            }
            if (!empty) continue;
            out.push_back({a, b, c});
            idx.erase(idx.begin() + static_cast<std::ptrdiff_t>(i));
            clipped = true;
            // The erase made n and the neighbours stale, so the search starts again.
            break;
        }
        // Triangles cut so far stay in out; the caller must discard them.
        if (!clipped) return false;
    }
    out.push_back({p[idx[0]], p[idx[1]], p[idx[2]]});
    return true;
}

std::vector<b2Vec2> convexHull(std::vector<b2Vec2> p) { // Andrew's monotone chain, counter-clockwise
    if (p.size() < 3) return p;
    // Both passes rely on this order: the first builds the lower chain from left to right, the
    // second the upper chain back.
    std::sort(p.begin(), p.end(), [](b2Vec2 a, b2Vec2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    std::vector<b2Vec2> h(2 * p.size());
    size_t k = 0;
    for (size_t i = 0; i < p.size(); ++i) {
        while (k >= 2 && cross(h[k - 2], h[k - 1], p[i]) <= 0) --k;
        h[k++] = p[i];
    }
    // t keeps the second pass from popping the finished lower chain.
    for (size_t i = p.size() - 1, t = k + 1; i-- > 0;) {
        while (k >= t && cross(h[k - 2], h[k - 1], p[i]) <= 0) --k;
        h[k++] = p[i];
    }
    // The last point repeats the first. Points all on one line leave just two, which addConvex()
    // tests for.
    h.resize(k > 1 ? k - 1 : k);
    return h;
}

} // namespace

ShapeBuilder::ShapeBuilder(Vec2 offset, Vec2 scale, Vec2 framePosition, float frameDegrees)
    : offset_(offset), scale_(scale), framePosition_(framePosition),
      cos_(std::cos(frameDegrees * kDegToRad)), sin_(std::sin(frameDegrees * kDegToRad)) {}

b2Vec2 ShapeBuilder::place(Vec2 local) const {
    // Offset, scale, rotation, then translation. Local (1, 0) with offset (1, 0), scale (2, 1), 90
    // degrees and frame (5, 0) becomes (4, 0), then (0, 4), then (5, 4).
    const float x = (local.x + offset_.x) * scale_.x, y = (local.y + offset_.y) * scale_.y;
    return {framePosition_.x + x * cos_ - y * sin_, framePosition_.y + x * sin_ + y * cos_};
}

void ShapeBuilder::box(Vec2 size) {
    const float hx = 0.5f * size.x, hy = 0.5f * size.y;
    // A mirroring scale makes these corners run clockwise; addPieces() reverses them.
    addPieces({place({-hx, -hy}), place({hx, -hy}), place({hx, hy}), place({-hx, hy})});
}

void ShapeBuilder::circle(float radius) {
    const b2Vec2 center = place({0, 0});
    // A circle cannot become an ellipse, so the larger scale wins: radius 0.5 at scale (2, -3)
    // gives 1.5.
    const float r = std::fabs(radius) * std::max(std::fabs(scale_.x), std::fabs(scale_.y));
    if (!finite(center) || !std::isfinite(r) || r <= 0) {
        ++dropped_;
        return;
    }
    // A deque does not move its elements when it grows at the end, so pointers already in shapes_
    // stay valid.
    b2CircleShape& c = circles_.emplace_back();
    c.m_p = center;
    c.m_radius = r;
    shapes_.push_back(&c);
}

void ShapeBuilder::polygon(const std::vector<Vec2>& points) {
    std::vector<b2Vec2> placed;
    placed.reserve(points.size());
    for (Vec2 p : points) placed.push_back(place(p));
    addPieces(std::move(placed));
}

void ShapeBuilder::edges(const std::vector<Vec2>& points) {
    int made = 0;
    for (size_t i = 0; i + 1 < points.size(); ++i) {
        const b2Vec2 a = place(points[i]), b = place(points[i + 1]);
        if (!finite(a) || !finite(b) || b2DistanceSquared(a, b) < b2_linearSlop * b2_linearSlop) continue;
        b2EdgeShape& e = edges_.emplace_back();
        e.SetTwoSided(a, b);
        shapes_.push_back(&e);
        ++made;
    }
    // Skipped segments are not counted singly; a chain that yields none, also one with fewer than
    // two points, counts once.
    if (made == 0) ++dropped_;
}

void ShapeBuilder::addPieces(std::vector<b2Vec2> points) {
    for (b2Vec2 v : points)
        if (!finite(v)) {
            ++dropped_;
            return;
        }
    points = dropRepeats(points);
    if (points.size() < 3 || std::fabs(signedArea(points)) < kMinArea) {
        ++dropped_;
        return;
    }
    // isConvex() and triangulate() both read a left turn as convex.
    if (signedArea(points) < 0) std::reverse(points.begin(), points.end());
    if (isConvex(points)) {
        addFan(points);
        return;
    }
    // Collected apart from shapes_, so that a failed attempt leaves no partial result before the
    // hull is used.
    std::vector<std::vector<b2Vec2>> triangles;
    if (triangulate(points, triangles)) {
        for (const auto& t : triangles)
            if (!addConvex(t)) --dropped_; // a sliver of a larger outline is no loss worth counting
        return;
    }
    addFan(convexHull(points));
}

void ShapeBuilder::addFan(const std::vector<b2Vec2>& convex) {
    const size_t n = convex.size();
    if (n <= b2_maxPolygonVertices) {
        addConvex(convex);
        return;
    }
    // Pieces share the first vertex and one edge with the next piece; each is convex because it
    // is a run of a convex outline closed by a chord.
    for (size_t i = 1; i + 1 < n; i += b2_maxPolygonVertices - 2) {
        // Ten points give 0 with 1 to 7, then 0 with 7 to 9; edge 0-7 is shared. The loop
        // condition leaves at least two points to join the first.
        std::vector<b2Vec2> piece{convex[0]};
        for (size_t j = i; j < std::min(n, i + b2_maxPolygonVertices - 1); ++j) piece.push_back(convex[j]);
        addConvex(piece);
    }
}

bool ShapeBuilder::addConvex(const std::vector<b2Vec2>& piece) {
    // Weld as b2PolygonShape::Set does, over every pair.
    std::vector<b2Vec2> unique;
    for (b2Vec2 v : piece) {
        bool keep = true;
        for (b2Vec2 u : unique)
            if (b2DistanceSquared(u, v) < kWeldDistance * kWeldDistance) keep = false;
        if (keep) unique.push_back(v);
    }
    // Checked after welding, which can cost corners: a quad with two corners welded passes as a
    // triangle. The hull test catches points that Set would find to lie on one line.
    if (unique.size() < 3 || unique.size() > b2_maxPolygonVertices || std::fabs(signedArea(unique)) < kMinArea ||
        convexHull(unique).size() < 3) {
        ++dropped_;
        return false;
    }
    b2PolygonShape& s = polygons_.emplace_back();
    s.Set(unique.data(), static_cast<int32>(unique.size()));
    shapes_.push_back(&s);
    return true;
}

} // namespace zumbrel
