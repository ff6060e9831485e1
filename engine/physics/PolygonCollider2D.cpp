/*
 * Stores the outline, reports each change through shapeChanged(), and leaves placing, checking and
 * splitting it to ShapeBuilder.
 */
#include "engine/physics/PolygonCollider2D.h"

#include "engine/physics/ShapeBuilder.h"

namespace zumbrel {

void PolygonCollider2D::setPoints(std::vector<Vec2> points) {
    points_ = std::move(points);
    shapeChanged();
}

void PolygonCollider2D::buildShapes(ShapeBuilder& builder) const { builder.polygon(points_); }

} // namespace zumbrel
