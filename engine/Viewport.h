#pragma once
// The size in pixels of the picture being made. Painting hands it to cameras and canvases, so
// that a picture of another size than the window (an off-screen screenshot) is laid out and
// projected for its own size while Input keeps the window's size for the pointer.

namespace zumbrel {

struct Viewport {
    int width = 0;
    int height = 0;

    constexpr bool empty() const { return width <= 0 || height <= 0; }
    // Width over height; 1 for an empty viewport so that nothing divides by zero.
    constexpr float aspect() const { return height > 0 ? float(width) / float(height) : 1.0f; }
    constexpr bool operator==(const Viewport&) const = default;
};

} // namespace zumbrel
