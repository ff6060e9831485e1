#pragma once
// Where a UI object sits inside its parent's rectangle, in units of the 1080×1920 reference
// canvas. The anchors are fractions of the parent's rectangle; when they coincide the object
// has a fixed size (sizeDelta), when they differ it stretches with the parent and sizeDelta is
// what it adds. The pivot is the point (as a fraction of the object's own rectangle) that
// anchoredPosition places, and the point the object scales and turns about.
//
// The object's own transform still applies on top: its local position (x, y) adds to
// anchoredPosition, its local scale and rotation scale and turn the rectangle about the pivot,
// so move, scale and rotate tweens work on UI objects like on any other.

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/render/Affine2.h"
#include "engine/ui/Rect.h"

namespace zumbrel {

class Canvas;

class RectTransform : public Behaviour<RectTransform> {
public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 sizeDelta{100, 100};
    Vec2 anchoredPosition;

    // Fixed size at a point of the parent.
    void place(Vec2 anchor, Vec2 position, Vec2 size);
    // Fills the parent, inset by the given margins (left, bottom, right, top).
    void stretch(float left = 0, float bottom = 0, float right = 0, float top = 0);

    // The size in canvas units, given the parent's.
    Vec2 sizeIn(Vec2 parentSize) const;
    // This object's rectangle in its own units, relative to the pivot.
    Rect rect() const;
    // The bounding box on screen, in pixels with the origin at the bottom left.
    Rect screenRect() const;
    // Maps this object's own units (pivot at 0,0) to screen pixels (origin bottom left).
    Affine2 localToScreen() const;
    bool containsScreenPoint(Vec2 screen) const;
    // The four corners in world space through the main camera: bottom left, top left, top right,
    // bottom right.
    void worldCorners(Vec3 out[4]) const;

    Canvas* canvas() const;
};

} // namespace zumbrel
