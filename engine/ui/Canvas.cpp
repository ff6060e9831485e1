#include "engine/ui/Canvas.h"

#include <cmath>

#include "engine/ui/UILayout.h"

namespace zumbrel {

float Canvas::scaleFactorFor(Vec2 reference, float match, int screenW, int screenH) {
    if (reference.x <= 0 || reference.y <= 0 || screenW <= 0 || screenH <= 0) return 1.0f;
    // Blending the two ratios in log space makes a screen twice as wide and half as tall as
    // the reference come out at 1 with match 0.5, which a straight average would not.
    const float lw = std::log2(float(screenW) / reference.x);
    const float lh = std::log2(float(screenH) / reference.y);
    return std::exp2(lerp(lw, lh, clamp01(match)));
}

float Canvas::scaleFactor(const Viewport& viewport) const {
    return scaleFactorFor(referenceResolution, matchWidthOrHeight, viewport.width, viewport.height);
}

Vec2 Canvas::canvasSize(const Viewport& viewport) const {
    const float s = scaleFactor(viewport);
    return {float(viewport.width) / s, float(viewport.height) / s};
}

void Canvas::layOut(const Viewport& viewport, ScreenItems& out) { UILayout::layOut(*this, viewport, out); }

} // namespace zumbrel
