/*
 * Gives Collider2D a circle to build; a new radius rebuilds the fixtures of an attached collider.
 */
#include "engine/physics/CircleCollider2D.h"

#include "engine/physics/ShapeBuilder.h"

namespace zumbrel {

void CircleCollider2D::setRadius(float radius) {
    radius_ = radius;
    shapeChanged();
}

void CircleCollider2D::buildShapes(ShapeBuilder& builder) const { builder.circle(radius_); }

} // namespace zumbrel
