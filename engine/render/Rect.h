/*
 * Holds a corner and a size and derives the far edges and the centre on demand, so changing x or y
 * moves the whole rectangle.
 */
#pragma once
// An axis-aligned rectangle: x/y is the lower-left corner.

#include "engine/Math.h"

namespace zumbrel {

struct Rect {
    float x = 0;
    float y = 0;
    float w = 0;
    float h = 0;

    constexpr float xMax() const { return x + w; }
    constexpr float yMax() const { return y + h; }
    constexpr Vec2 center() const { return {x + w * 0.5f, y + h * 0.5f}; }
    constexpr Vec2 min() const { return {x, y}; }
    constexpr Vec2 max() const { return {x + w, y + h}; }
    // All four edges count as inside.
    constexpr bool contains(Vec2 p) const { return p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h; }
    constexpr bool operator==(const Rect&) const = default;
};

} // namespace zumbrel
