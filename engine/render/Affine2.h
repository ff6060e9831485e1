#pragma once
// A 2D affine map (x, y) → (a·x + c·y + tx, b·x + d·y + ty): how a local frame lands on
// screen, composed down the hierarchy.

#include <cmath>

#include "engine/Math.h"

namespace zumbrel {

struct Affine2 {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    static Affine2 translation(Vec2 t) { return {1, 0, 0, 1, t.x, t.y}; }
    static Affine2 scaling(Vec2 s) { return {s.x, 0, 0, s.y, 0, 0}; }
    static Affine2 rotation(float degrees) {
        // Most UI frames are not turned; these are the values cos and sin give for 0, to the bit.
        if (degrees == 0.0f) return {1, 0, -0.0f, 1, 0, 0};
        const float r = degrees * kDegToRad, cs = std::cos(r), sn = std::sin(r);
        return {cs, sn, -sn, cs, 0, 0};
    }
    // Translate, then rotate, then scale (applied to a point in reverse): a transform's frame.
    static Affine2 trs(Vec2 t, float degrees, Vec2 s) {
        return translation(t) * rotation(degrees) * scaling(s);
    }

    Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    Vec2 applyVector(Vec2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
    float determinant() const { return a * d - b * c; }
    // The uniform part of the scale (square root of the area factor).
    float uniformScale() const { return std::sqrt(std::fabs(determinant())); }

    Affine2 operator*(const Affine2& o) const {
        return {a * o.a + c * o.b, b * o.a + d * o.b, a * o.c + c * o.d, b * o.c + d * o.d,
                a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    // False when the map squashes everything to a line or a point (scale 0).
    bool invert(Affine2& out) const {
        const float det = determinant();
        if (std::fabs(det) < 1e-12f) return false;
        const float id = 1.0f / det;
        out = {d * id, -b * id, -c * id, a * id, (c * ty - d * tx) * id, (b * tx - a * ty) * id};
        return true;
    }
};

} // namespace zumbrel
