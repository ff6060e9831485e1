/*
 * Fills a ShapeDesc from the sprite's current fields at every draw and hands it to the painter
 * with the context's transform, so a changed field or a colour set by name shows at the next draw.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/Log.h"
#include "engine/render/DrawContext.h"
#include "engine/render/Painter.h"

namespace zumbrel {

void SpriteRenderer::setColor(const std::string& property, Color c) {
    if (property == "_Color") {
        color = c;
    } else if (property == "_Color2") {
        color2 = c;
        // A later "_Color" write leaves this on; going back to a flat fill means clearing the
        // gradient field directly.
        gradient = true;
    } else {
        Log::debug("SpriteRenderer: no colour named \"" + property + "\" on " + name());
    }
}

Color SpriteRenderer::getColor(const std::string& property) const {
    if (property == "_Color") return color;
    if (property == "_Color2") return color2;
    Log::debug("SpriteRenderer: no colour named \"" + property + "\" on " + name());
    return Color::clear();
}

void SpriteRenderer::draw(DrawContext& ctx) {
    ShapeDesc s;
    s.shape = shape;
    // On a canvas a sprite sits in its rectangle's centre; in the world, on the object.
    const Vec2 c = ctx.ui ? ctx.rect.center() : Vec2{};
    // Minimum corner, then extent: a 2 by 1 sprite centred on (10, 5) gives {9, 4.5, 2, 1}.
    s.rect = {c.x - size.x * 0.5f, c.y - size.y * 0.5f, size.x, size.y};
    s.color = color.modulated(ctx.tint);
    s.color2 = color2.modulated(ctx.tint);
    s.gradient = gradient;
    s.cornerRadius = cornerRadius;
    // Points at this object's own vector, so the descriptor must not be kept beyond the sprite.
    s.points = &points;
    s.starPoints = starPoints;
    s.starInnerRatio = starInnerRatio;
    s.ringThickness = ringThickness;
    s.outlineColor = outlineColor.modulated(ctx.tint);
    s.outlineWidth = outlineWidth;
    s.shadowColor = shadowColor.modulated(ctx.tint);
    s.shadowOffset = shadowOffset;
    Affine2 m = ctx.toPixels;
    if (flipX || flipY) m = m * Affine2::scaling({flipX ? -1.0f : 1.0f, flipY ? -1.0f : 1.0f});
    ctx.painter.fill(s, m);
}

} // namespace zumbrel
