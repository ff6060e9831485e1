/*
 * Caps a body's speed at each physics step.
 */
#include "game/meta/CollectableItem.h"

#include "engine/physics/Rigidbody2D.h"

namespace zumbrel {

void CollectableItem::fixedUpdate() {
    auto* body = gameObject()->getComponent<Rigidbody2D>();
    if (!body) return;
    const Vec2 v = body->velocity();
    const float speed = v.length();
    // Scaling both components keeps the direction: (6, 8) has speed 10 and becomes (2.7, 3.6).
    if (speed > maxSpeed) body->setVelocity(v * (maxSpeed / speed));
}

} // namespace zumbrel
