/*
 * Converts between screen pixels, a 0..1 view square and world positions for an orthographic view,
 * and finds the main camera of a scene. The pixel conversions go through the 0..1 ones, which
 * apply or undo the object's position and rotation, so each direction must stay the inverse of the
 * other.
 */
#include "engine/render/Camera.h"

#include "engine/GameObject.h"
#include "engine/Scene.h"

namespace zumbrel {

void Camera::awake() {
    GameObject* o = gameObject();
    if (o && o->position().z == 0) {
        Vec3 p = o->position();
        p.z = -10;
        o->setPosition(p);
    }
}

Vec2 Camera::centre() const { return gameObject() ? gameObject()->position().xy() : Vec2{}; }
float Camera::turn() const { return gameObject() ? gameObject()->rotation() : 0.0f; }

float Camera::pixelsPerUnit(const Viewport& vp) const {
    return orthographicSize > 0 ? float(vp.height) / viewHeight() : 1.0f;
}

Vec2 Camera::viewportToWorld(Vec2 v, const Viewport& vp) const {
    // With orthographicSize 5 and a 2:1 picture the view is 20 by 10 units, so (1, 0.5) gives the
    // offset (10, 0) before the turn.
    const Vec2 offset((v.x - 0.5f) * viewWidth(vp), (v.y - 0.5f) * viewHeight());
    return centre() + offset.rotated(turn());
}

Vec2 Camera::worldToViewport(Vec3 world, const Viewport& vp) const {
    const Vec2 local = (world.xy() - centre()).rotated(-turn());
    const float w = viewWidth(vp), h = viewHeight();
    // A view without width or height maps to the middle rather than dividing by zero.
    return {w > 0 ? local.x / w + 0.5f : 0.5f, h > 0 ? local.y / h + 0.5f : 0.5f};
}

Vec2 Camera::screenToWorld(Vec2 s, const Viewport& vp) const {
    const float w = float(vp.width), h = float(vp.height);
    return viewportToWorld({w > 0 ? s.x / w : 0.5f, h > 0 ? s.y / h : 0.5f}, vp);
}

Vec2 Camera::worldToScreen(Vec3 world, const Viewport& vp) const {
    const Vec2 v = worldToViewport(world, vp);
    return {v.x * float(vp.width), v.y * float(vp.height)};
}

Camera* Camera::main(const Scene* scene) {
    if (!scene) scene = Scene::current();
    if (!scene) return nullptr;
    for (GameObject* o : scene->findWithTag("MainCamera"))
        if (Camera* c = o->getComponent<Camera>(); c && c->isActiveAndEnabled()) return c;
    for (Camera* c : scene->findComponents<Camera>(false))
        if (c->isActiveAndEnabled()) return c;
    return nullptr;
}

} // namespace zumbrel
