/*
 * Each fixed step moves the camera by the spring first, then tests the new height against the
 * hub's limits and puts the camera back at the previous step's height if one is crossed.
 */
#include "game/gameplay/CamMover.h"

#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/render/Camera.h"
#include "game/core/GlobalVariables.h"
#include "game/gameplay/Smoothing.h"

namespace zumbrel {

void CamMover::awake() { camera_ = getComponent<Camera>(); }

void CamMover::start() {
    if (!target) target = scene()->find("player");
}

void CamMover::fixedUpdate() {
    GlobalVariables& hub = theHub();
    if (hub.camlock) return;
    GameObject* cam = gameObject();
    if (GameObject* t = target.get()) {
        Camera* camera = camera_;
        const Vec3 tp = t->position();
        const Vec2 c2 = camera ? camera->viewportToWorld({0.5f, 0.5f}) : cam->position().xy();
        const Vec3 c{c2.x, c2.y, tp.z};
        // Shifts the camera by the target's distance from the view centre: with camera and centre
        // at y 5, the target at 8 and no offset, the destination is y 8.
        const Vec3 destination = cam->position() + (tp - c) + offset;
        const Vec3 p = smoothDamp(cam->position(), destination, velocity, dampTime, Time::fixedDeltaTime);
        cam->setPosition({0, p.y, -10});
    }
    auto holdAt = [&](float y) {
        const Vec3 p = cam->position();
        cam->setPosition({p.x, y, p.z});
    };
    const float y = cam->position().y;
    trackDirection(y, previous, climbing, falling);
    GameObject* top = camTop.get();
    GameObject* bottom = camBottom.get();
    // On the first step previous is still kNoStep, and holding there would throw the camera to
    // -1000.
    if (previous != kNoStep && climbing && top && top->position().y > hub.levelUpY) {
        hub.checkUpperLockForCurrentArea();
        holdAt(previous);
    }
    if (falling && bottom && bottom->position().y < hub.checkpointY) holdAt(previous);
    if (previous != kNoStep && climbing && hub.camlockUp) holdAt(previous);
    if (falling && hub.camlockDown) holdAt(previous);
    // Read again after the holds, so the next step compares with the held height.
    previous = cam->position().y;
}

} // namespace zumbrel
