/*
 * Keeps a value within a range and shows it as a fraction of that range. With a fill object,
 * applyFill() stretches that object and draw() paints nothing; without one, draw() paints a track
 * and a bar itself. Both ways take their length from normalizedValue().
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/render/DrawContext.h"
#include "engine/render/Painter.h"
#include "engine/ui/RectTransform.h"

namespace zumbrel {

void Slider::setValue(float v) {
    // The ends may be given in reverse, but std::clamp needs the lower one first.
    const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    if (std::isnan(v)) v = lo; // a bad division upstream should show an empty bar, not garbage
    v = std::clamp(v, lo, hi);
    // Compared after clamping, so pushing past an end already reached notifies nobody, and a
    // listener that sets the same value again does not loop.
    if (v == value) return;
    value = v;
    const auto listeners = valueChanged_;
    for (const auto& l : listeners) l(value);
}

float Slider::normalizedValue() const {
    const float span = maxValue - minValue;
    if (std::isnan(value) || std::fabs(span) < 1e-9f) return 0;
    // A reversed range works because both signs flip: from 10 to 0, a value of 7.5 gives -2.5 /
    // -10 = 0.25.
    return clamp01((value - minValue) / span);
}

void Slider::addValueChangedListener(std::function<void(float)> listener) {
    if (listener) valueChanged_.push_back(std::move(listener));
}

void Slider::applyFill() {
    GameObject* fill = fillRect.get();
    if (!fill) return;
    RectTransform* rt = fill->getComponent<RectTransform>();
    if (!rt) rt = fill->addComponent<RectTransform>();
    rt->anchorMin.x = 0;
    // Only the horizontal anchors change, so a value of 0.4 spans the left 40% of the parent, plus
    // whatever sizeDelta adds.
    rt->anchorMax.x = normalizedValue();
}

void Slider::draw(DrawContext& ctx) {
    if (fillRect.get()) return; // the fill object and the scene's images are the look
    const Rect r = ctx.ui ? ctx.rect : Rect{-0.5f, -0.05f, 1, 0.1f};
    ShapeDesc track;
    track.shape = Shape::RoundedRectangle;
    track.rect = r;
    // A negative radius asks for fully round ends, half the height.
    track.cornerRadius = cornerRadius < 0 ? r.h * 0.5f : cornerRadius;
    track.color = trackColor.modulated(ctx.tint);
    track.shadowColor = Color(0, 0, 0, 60).modulated(ctx.tint);
    track.shadowOffset = {0, -r.h * 0.12f};
    ctx.painter.fill(track, ctx.toPixels);
    const float v = normalizedValue();
    // Zero must stop here, because the minimum width below would still paint a round stub.
    if (v <= 0) return;
    ShapeDesc fill = track;
    const float inset = r.h * 0.12f;
    // A 200 by 50 track has an inset of 6, so half full gives a bar 94 wide and 38 high. At 0.1
    // the width would be 18.8 and is raised to 38.
    fill.rect = {r.x + inset, r.y + inset, std::max(0.0f, (r.w - 2 * inset) * v), r.h - 2 * inset};
    // Keep the fill's ends round even when it is short.
    fill.rect.w = std::max(fill.rect.w, std::min(fill.rect.h, r.w - 2 * inset));
    fill.cornerRadius = cornerRadius < 0 ? fill.rect.h * 0.5f : std::max(0.0f, cornerRadius - inset);
    fill.color = fillColor.modulated(ctx.tint);
    fill.color2 = fillColor2.modulated(ctx.tint);
    fill.gradient = true;
    // The bar began as a copy of the track, so the shadow is cleared to keep a second one off the
    // track.
    fill.shadowColor = Color::clear();
    ctx.painter.fill(fill, ctx.toPixels);
}

} // namespace zumbrel
