#pragma once
// A box collider: `size` in the object's local units, centred on the offset.

#include "engine/physics/Collider2D.h"

namespace zumbrel {

class BoxCollider2D : public Behaviour<BoxCollider2D, Collider2D> {
public:
    Vec2 size() const { return size_; }
    void setSize(Vec2 size);

protected:
    void buildShapes(ShapeBuilder& builder) const override;

private:
    Vec2 size_{1, 1};
};

} // namespace zumbrel
