/*
 * Does colour arithmetic on 8-bit channels, rounding to the nearest step and clamping float input
 * so that a bright result stops at 255 instead of wrapping.
 */
#include "engine/render/Color.h"

#include <cmath>

#include "engine/Math.h"

namespace zumbrel {

namespace {
uint8_t byteOf(float v) { return uint8_t(std::lround(clamp01(v) * 255.0f)); }
} // namespace

Color Color::rgbaf(float r, float g, float b, float a) { return {byteOf(r), byteOf(g), byteOf(b), byteOf(a)}; }

Color Color::lerp(Color a, Color b, float t) {
    t = clamp01(t);
    auto mix = [t](uint8_t x, uint8_t y) { return uint8_t(std::lround(float(x) + (float(y) - float(x)) * t)); };
    return {mix(a.r, b.r), mix(a.g, b.g), mix(a.b, b.b), mix(a.a, b.a)};
}

Color Color::modulated(Color t) const {
    // Adding 127 before the division rounds to nearest: 255 times x gives x back, 128 times 128
    // gives 64.
    auto mul = [](uint8_t x, uint8_t y) { return uint8_t((unsigned(x) * unsigned(y) + 127) / 255); };
    return {mul(r, t.r), mul(g, t.g), mul(b, t.b), mul(a, t.a)};
}

Color Color::scaled(float k) const {
    auto s = [k](uint8_t x) { return byteOf(float(x) / 255.0f * k); };
    return {s(r), s(g), s(b), a};
}

} // namespace zumbrel
