#include "engine/render/TrailRenderer.h"

#include <vector>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/render/DrawContext.h"
#include "engine/render/Painter.h"

namespace zumbrel {

void TrailRenderer::clear() { points_.clear(); }

void TrailRenderer::onEnable() { clear(); }

void TrailRenderer::dropExpired(double now) {
    while (!points_.empty() && now - points_.front().born > double(time)) points_.pop_front();
}

void TrailRenderer::lateUpdate() {
    const double now = Time::time;
    dropExpired(now);
    if (!emitting) return;
    const Vec2 p = gameObject()->position().xy();
    if (points_.empty() || Vec2::distance(points_.back().position, p) >= minVertexDistance)
        points_.push_back({p, now});
}

void TrailRenderer::draw(DrawContext& ctx) {
    if (points_.empty() || time <= 0) return;
    const double now = Time::time;
    std::vector<Vec2> pts;
    std::vector<float> halfWidths;
    std::vector<Color> colors;
    auto add = [&](Vec2 world, double born) {
        const float f = clamp01(float((now - born) / double(time)));
        // Oldest first in the list, so the ribbon runs from the tail to the head.
        pts.push_back(ctx.worldToPixels.apply(world));
        halfWidths.push_back(lerp(endWidth, startWidth, 1 - f) * 0.5f * ctx.framePixels);
        colors.push_back(Color::lerp(startColor, endColor, f).modulated(ctx.tint));
    };
    for (const Point& p : points_) add(p.position, p.born);
    // The head always sits on the object, so the ribbon never lags a frame behind it.
    if (emitting) add(gameObject()->position().xy(), now);
    ctx.painter.ribbon(pts, halfWidths, colors);
}

} // namespace zumbrel
