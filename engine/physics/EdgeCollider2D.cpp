/*
 * Holds an edge chain's points and passes them to the shape builder.
 */
#include "engine/physics/EdgeCollider2D.h"

#include "engine/physics/ShapeBuilder.h"

namespace zumbrel {

void EdgeCollider2D::setPoints(std::vector<Vec2> points) {
    points_ = std::move(points);
    // Comes after the assignment because buildShapes reads points_.
    shapeChanged();
}

void EdgeCollider2D::buildShapes(ShapeBuilder& builder) const { builder.edges(points_); }

} // namespace zumbrel
