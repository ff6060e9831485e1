/*
 * Copies the image's settings into a ShapeDesc, tinted and fitted to the rectangle, and passes it
 * to the painter.
 */
#include "engine/ui/Image.h"

#include "engine/GameObject.h"
#include "engine/render/DrawContext.h"
#include "engine/render/Painter.h"
#include "engine/ui/Button.h"

namespace zumbrel {

void Image::draw(DrawContext& ctx) {
    ShapeDesc s;
    s.shape = shape;
    // Outside the UI there is no layout rectangle, so the shape fills a unit square centred on the
    // origin.
    s.rect = ctx.ui ? ctx.rect : Rect{-0.5f, -0.5f, 1, 1};
    Color tint = ctx.tint;
    // A held button dims, the cheapest feedback that the press registered.
    if (const Button* b = gameObject()->getComponent<Button>(); b && b->pressed() && b->interactable)
        tint = tint.scaled(b->pressedDim);
    s.color = color.modulated(tint);
    s.color2 = color2.modulated(tint);
    s.gradient = gradient;
    s.cornerRadius = cornerRadius;
    // Declared outside the branch because the shape keeps a pointer to it until fill() runs.
    std::vector<Vec2> pts;
    if (shape == Shape::Polygon) {
        for (Vec2 p : points) pts.push_back({s.rect.x + p.x * s.rect.w, s.rect.y + p.y * s.rect.h});
        s.points = &pts;
    }
    s.starPoints = starPoints;
    s.starInnerRatio = starInnerRatio;
    s.ringThickness = ringThickness;
    s.outlineColor = outlineColor.modulated(tint);
    s.outlineWidth = outlineWidth;
    // Takes the undimmed tint, so a held button's shadow does not change.
    s.shadowColor = shadowColor.modulated(ctx.tint);
    s.shadowOffset = shadowOffset;
    s.fill = clamp01(fillAmount);
    ctx.painter.fill(s, ctx.toPixels);
}

} // namespace zumbrel
