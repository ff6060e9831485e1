#pragma once
// A circle collider around the offset. Under a non-uniform scale the radius follows the larger
// of the two axes.

#include "engine/physics/Collider2D.h"

namespace zumbrel {

class CircleCollider2D : public Behaviour<CircleCollider2D, Collider2D> {
public:
    float radius() const { return radius_; }
    void setRadius(float radius);

protected:
    void buildShapes(ShapeBuilder& builder) const override;

private:
    float radius_ = 0.5f;
};

} // namespace zumbrel
