#pragma once
// An 8-bit RGBA colour, the way the art is written down (0xRRGGBB hex codes).

#include <cstdint>

namespace zumbrel {

struct Color {
    uint8_t r = 255;
    uint8_t g = 255;
    uint8_t b = 255;
    uint8_t a = 255;

    constexpr Color() = default;
    constexpr Color(uint8_t r_, uint8_t g_, uint8_t b_, uint8_t a_ = 255) : r(r_), g(g_), b(b_), a(a_) {}

    // 0xRRGGBB, opaque.
    static constexpr Color hex(uint32_t rgb) {
        return {uint8_t(rgb >> 16), uint8_t(rgb >> 8), uint8_t(rgb), 255};
    }
    // 0xRRGGBBAA.
    static constexpr Color hexa(uint32_t rgba) {
        return {uint8_t(rgba >> 24), uint8_t(rgba >> 16), uint8_t(rgba >> 8), uint8_t(rgba)};
    }
    // Channels as 0..1 floats, as the game's tuning values are written (1, 0, 0, 1 = red).
    static Color rgbaf(float r, float g, float b, float a = 1.0f);

    static Color lerp(Color a, Color b, float t);
    constexpr Color withAlpha(uint8_t alpha) const { return {r, g, b, alpha}; }
    // Multiplies every channel (alpha included) by the other colour's, as a tint does.
    Color modulated(Color tint) const;
    // Brightness scaled by k (k < 1 darker, k > 1 lighter), alpha unchanged.
    Color scaled(float k) const;

    constexpr bool operator==(const Color&) const = default;

    static constexpr Color white() { return {255, 255, 255, 255}; }
    static constexpr Color black() { return {0, 0, 0, 255}; }
    static constexpr Color clear() { return {0, 0, 0, 0}; }
};

} // namespace zumbrel
