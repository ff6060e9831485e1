#pragma once
// An edge collider: an open chain of segments through the points, solid from both sides.
// It has no area, so it adds no mass to a body.

#include <vector>

#include "engine/physics/Collider2D.h"

namespace zumbrel {

class EdgeCollider2D : public Behaviour<EdgeCollider2D, Collider2D> {
public:
    const std::vector<Vec2>& points() const { return points_; }
    void setPoints(std::vector<Vec2> points);

protected:
    void buildShapes(ShapeBuilder& builder) const override;

private:
    std::vector<Vec2> points_{{-0.5f, 0}, {0.5f, 0}};
};

} // namespace zumbrel
