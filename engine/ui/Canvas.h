#pragma once
// The root of a screen-space UI. Everything below it is laid out on a canvas that keeps the
// 1080×1920 reference's proportions of text to screen: the scale is a blend, in log space, of
// the width ratio and the height ratio (matchWidthOrHeight 0 = match width, 1 = height), and
// the canvas's size in reference units follows the screen's aspect. Canvases draw in order of
// sortingOrder, then of the hierarchy.

#include "engine/Component.h"
#include "engine/Math.h"

namespace zumbrel {

class Canvas : public Behaviour<Canvas> {
public:
    Vec2 referenceResolution{1080, 1920};
    float matchWidthOrHeight = 0.5f;
    int sortingOrder = 0;

    // Screen pixels per canvas unit, for the current screen size.
    float scaleFactor() const;
    // The canvas's size in canvas units for the current screen size.
    Vec2 canvasSize() const;

    static float scaleFactorFor(Vec2 reference, float match, int screenW, int screenH);
};

} // namespace zumbrel
