/*
 * Measures the visible half-size of the world from the camera and sets each wall's centre just
 * past its screen edge. arrange() stores the bounds and offsets that arrangeLeft() and
 * arrangeRight() read, so it has to run before either is called alone. The walls follow the camera
 * in x and y and keep their own z.
 */
#include "game/level/WallBorderManager.h"

#include "engine/Input.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Camera.h"

namespace zumbrel {

namespace {
float colliderWidth(GameObject* border) {
    // lossyScale turns the box's local width into world units; a missing border or box counts as
    // zero width.
    auto* box = border ? border->getComponent<BoxCollider2D>() : nullptr;
    return box ? box->size().x * border->lossyScale().x : 0.0f;
}
} // namespace

void WallBorderManager::arrange() {
    GameObject* camObj = camera.get();
    Camera* cam = camObj ? camObj->getComponent<Camera>() : Camera::main(scene());
    if (!cam) return;
    // The top-right corner in world units relative to the camera's centre.
    const Vec2 corner = cam->screenToWorld({static_cast<float>(Input::screenWidth()), static_cast<float>(Input::screenHeight())});
    const Vec3 c = cam->gameObject()->position();
    screenBounds = {corner.x - c.x, corner.y - c.y};
    // The 0.2 leaves a gap: a centred collider 1 wide gives 1.2, so its centre stands 0.6 past the
    // edge and its inner face 0.1 past it.
    leftColliderOffset = colliderWidth(leftBorder.get()) + 0.2f;
    rightColliderOffset = colliderWidth(rightBorder.get()) + 0.2f;
    arrangeLeft();
    arrangeRight();
}

void WallBorderManager::arrangeLeft() {
    GameObject* left = leftBorder.get();
    GameObject* camObj = camera.get();
    if (!left || !camObj) return;
    const Vec3 c = camObj->position();
    left->setPosition({c.x - screenBounds.x - 0.5f * leftColliderOffset, c.y, left->position().z});
}

void WallBorderManager::arrangeRight() {
    GameObject* right = rightBorder.get();
    GameObject* camObj = camera.get();
    if (!right || !camObj) return;
    const Vec3 c = camObj->position();
    right->setPosition({c.x + screenBounds.x + 0.5f * rightColliderOffset, c.y, right->position().z});
}

} // namespace zumbrel
