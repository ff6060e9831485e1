#pragma once
// The base of every component the Renderer draws (sprites, trails, particles, UI images and
// texts). The Renderer finds them on shown objects, decides where they go (world by z, or the
// UI canvas in hierarchy order) and hands each one a DrawContext to put its triangles in.

#include <cstdint>

#include "engine/Component.h"

namespace zumbrel {

struct DrawContext;

class Drawable : public Component {
public:
    // Among drawables at the same z, a higher order is drawn later (on top).
    int sortingOrder = 0;

    virtual void draw(DrawContext& ctx) = 0;

    // Equal z and order fall back to creation order; clones count as newly created.
    uint64_t creationSerial() const { return serial_; }

protected:
    Drawable();
    Drawable(const Drawable& other);

private:
    uint64_t serial_ = 0;
};

} // namespace zumbrel
