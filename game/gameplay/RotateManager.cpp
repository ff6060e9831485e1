/*
 * Adds six degrees a second for each rotation per minute, scaled by game time, without wrapping
 * the angle at 360.
 */
#include "game/gameplay/RotateManager.h"

#include "engine/Time.h"

namespace zumbrel {

void RotateManager::update() {
    GameObject* o = gameObject();
    o->setLocalRotation(o->localRotation() + rotationsPerMinute * 6.0f * Time::deltaTime);
}

} // namespace zumbrel
