#pragma once
// A fading ribbon behind a moving object: points are dropped as the object moves and live
// `time` seconds of game time; the ribbon narrows and fades from the start to the end colour.

#include <deque>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/render/Color.h"
#include "engine/render/Drawable.h"

namespace zumbrel {

class TrailRenderer : public Behaviour<TrailRenderer, Drawable> {
public:
    float time = 0.4f;
    float startWidth = 0.35f; // world units
    float endWidth = 0.0f;
    Color startColor = Color::white();
    Color endColor = Color::white().withAlpha(0);
    float minVertexDistance = 0.05f;
    bool emitting = true;

    // Forgets every point, so a teleported ball leaves no streak across the screen.
    void clear();
    size_t pointCount() const { return points_.size(); }

    void onEnable() override;
    void lateUpdate() override;
    void draw(DrawContext& ctx) override;

private:
    struct Point {
        Vec2 position;
        double born = 0;
    };
    void dropExpired(double now);
    std::deque<Point> points_;
};

} // namespace zumbrel
