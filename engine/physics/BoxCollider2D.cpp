/*
 * Gives Collider2D a rectangle to build; resizing rebuilds the fixtures of an attached collider.
 */
#include "engine/physics/BoxCollider2D.h"

#include "engine/physics/ShapeBuilder.h"

namespace zumbrel {

void BoxCollider2D::setSize(Vec2 size) {
    size_ = size;
    shapeChanged();
}

void BoxCollider2D::buildShapes(ShapeBuilder& builder) const { builder.box(size_); }

} // namespace zumbrel
