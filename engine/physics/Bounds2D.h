/*
 * A pair of corners with overlap tests and merging; borders count as inside, so boxes that merely
 * touch intersect.
 */
#pragma once
// An axis-aligned box in world units: what a collider covers right now.

#include <algorithm>

#include "engine/Math.h"

namespace zumbrel {

struct Bounds2D {
    Vec2 min;
    Vec2 max;

    Vec2 center() const { return (min + max) * 0.5f; }
    Vec2 size() const { return max - min; }
    Vec2 extents() const { return size() * 0.5f; }
    bool contains(Vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
    bool intersects(const Bounds2D& o) const {
        return min.x <= o.max.x && o.min.x <= max.x && min.y <= o.max.y && o.min.y <= max.y;
    }
    // Takes the outer corner on each axis: x 0..2 joined with 5..6 gives 0..6, gap included.
    void encapsulate(const Bounds2D& o) {
        min = {std::min(min.x, o.min.x), std::min(min.y, o.min.y)};
        max = {std::max(max.x, o.max.x), std::max(max.y, o.max.y)};
    }
};

} // namespace zumbrel
