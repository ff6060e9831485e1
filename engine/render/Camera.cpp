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
    // From the scene's kept list of cameras, in hierarchy order (bullets ask as they start: a
    // walk of the whole scene for the tag each time cost more than their flight). The first
    // shown object tagged "MainCamera" counts by its first camera, as a look-up by tag would.
    const auto& cameras = scene->componentsInOrder<Camera>();
    for (Component* c : cameras) {
        GameObject* o = c->gameObject();
        if (o->compareTag("MainCamera") && o->activeInHierarchy() && o->getComponent<Camera>() == c &&
            c->isActiveAndEnabled())
            return static_cast<Camera*>(c);
    }
    for (Component* c : cameras)
        if (c->isActiveAndEnabled()) return static_cast<Camera*>(c);
    return nullptr;
}

} // namespace zumbrel
