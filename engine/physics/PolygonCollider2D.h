#pragma once
// A polygon collider: an outline of points in the object's local units, in either winding.
// Box2D takes convex pieces of at most eight vertices, so a longer convex outline becomes a fan
// of pieces and a concave one becomes triangles (one collider all the same: one contact event
// per other collider). A degenerate outline makes no fixture and says so in the log.

#include <vector>

#include "engine/physics/Collider2D.h"

namespace zumbrel {

class PolygonCollider2D : public Behaviour<PolygonCollider2D, Collider2D> {
public:
    const std::vector<Vec2>& points() const { return points_; }
    void setPoints(std::vector<Vec2> points);

protected:
    void buildShapes(ShapeBuilder& builder) const override;

private:
    std::vector<Vec2> points_{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
};

} // namespace zumbrel
