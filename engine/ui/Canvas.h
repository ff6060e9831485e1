#pragma once
// The root of a screen-space UI. Everything below it is laid out on a canvas that keeps the
// 1080×1920 reference's proportions of text to screen: the scale is a blend, in log space, of
// the width ratio and the height ratio (matchWidthOrHeight 0 = match width, 1 = height), and
// the canvas's size in reference units follows the screen's aspect. Canvases draw in order of
// sortingOrder, then of the hierarchy.

#include "engine/Input.h"
#include "engine/Math.h"
#include "engine/Viewport.h"
#include "engine/render/ScreenSpace.h"

namespace zumbrel {

class Canvas : public Behaviour<Canvas, ScreenSpaceRoot> {
public:
    Vec2 referenceResolution{1080, 1920};
    float matchWidthOrHeight = 0.5f;
    // sortingOrder (from ScreenSpaceRoot): canvases draw in this order, then in hierarchy order.

    // Screen pixels per canvas unit, for a picture of this size.
    float scaleFactor(const Viewport& viewport) const;
    // The canvas's size in canvas units, for a picture of this size.
    Vec2 canvasSize(const Viewport& viewport) const;
    // The same for the window (Input's screen size), for queries outside painting.
    float scaleFactor() const { return scaleFactor(Input::viewport()); }
    Vec2 canvasSize() const { return canvasSize(Input::viewport()); }

    // The frame's layout step for this canvas (see UILayout::layOut).
    void layOut(const Viewport& viewport, ScreenItems& out) override;

    static float scaleFactorFor(Vec2 reference, float match, int screenW, int screenH);
};

} // namespace zumbrel
