/*
 * Gives the engine its 2D and 3D vector arithmetic, angle conversion factors and scalar
 * interpolation and clamping. Operators return new values, and only the compound assignments
 * change their operand.
 */
#pragma once
// Small vector types for positions, scales and screen points. Plain data, value semantics.

#include <cmath>

namespace zumbrel {

constexpr float kPi = 3.14159265358979323846f;
constexpr float kDegToRad = kPi / 180.0f;
constexpr float kRadToDeg = 180.0f / kPi;

struct Vec2 {
    float x = 0;
    float y = 0;

    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}

    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    Vec2& operator+=(Vec2 o) { x += o.x; y += o.y; return *this; }
    Vec2& operator-=(Vec2 o) { x -= o.x; y -= o.y; return *this; }
    Vec2& operator*=(float s) { x *= s; y *= s; return *this; }
    // Compares exactly, without tolerance, so results of rounded arithmetic may differ from the
    // value expected.
    constexpr bool operator==(const Vec2&) const = default;

    float length() const { return std::sqrt(x * x + y * y); }
    // Saves the square root; compare it with a squared distance.
    constexpr float lengthSquared() const { return x * x + y * y; }
    Vec2 normalized() const {
        const float len = length();
        // A vector of length 1e-6 or less gives zero, which avoids dividing by zero; callers can't
        // count on a unit length.
        return len > 1e-6f ? Vec2{x / len, y / len} : Vec2{};
    }
    static constexpr float dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
    static float distance(Vec2 a, Vec2 b) { return (a - b).length(); }
    // Rotates counter-clockwise by degrees.
    Vec2 rotated(float degrees) const {
        // Most objects are upright; their transforms are walked many times a frame.
        if (degrees == 0.0f) return *this;
        // For example, (0, 1) rotated by 90 degrees has c = 0 and s = 1, giving (-1, 0) up to
        // rounding.
        const float r = degrees * kDegToRad;
        const float c = std::cos(r), s = std::sin(r);
        return {x * c - y * s, x * s + y * c};
    }
};

struct Vec3 {
    float x = 0;
    float y = 0;
    float z = 0;

    constexpr Vec3() = default;
    constexpr Vec3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
    // Not explicit, so a Vec2 passed where a Vec3 is expected converts silently with z = 0.
    constexpr Vec3(Vec2 v, float z_ = 0) : x(v.x), y(v.y), z(z_) {}

    constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vec3 operator-() const { return {-x, -y, -z}; }
    Vec3& operator+=(Vec3 o) { x += o.x; y += o.y; z += o.z; return *this; }
    constexpr bool operator==(const Vec3&) const = default;

    constexpr Vec2 xy() const { return {x, y}; }
    float length() const { return std::sqrt(x * x + y * y + z * z); }
    // z counts here, so points on different draw layers are apart even at the same x and y; use
    // xy() for flat distances.
    static float distance(Vec3 a, Vec3 b) { return (a - b).length(); }
    static constexpr Vec3 one() { return {1, 1, 1}; }
    // t is not clamped: from 0 to 10, t = 1.5 gives 15.
    static constexpr Vec3 lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }
};

inline float lerp(float a, float b, float t) { return a + (b - a) * t; }
inline float clamp01(float v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }
// Expects lo ≤ hi. If they are swapped, a value below lo gives lo and any other number gives hi.
inline float clampf(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }

} // namespace zumbrel
