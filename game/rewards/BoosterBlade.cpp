#include "game/rewards/BoosterBlade.h"

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/physics/Collider2D.h"
#include "game/gameplay/EnemyAI.h"
#include "game/gameplay/LevelPlay.h"

namespace zumbrel {

void BoosterBlade::fixedUpdate() {
    // The blades' bodies are placed from their objects before each physics step.
    if (upright) gameObject()->setRotation(0);
}

void BoosterBlade::update() {
    if (upright) gameObject()->setRotation(0);
    if (spinDegreesPerSecond == 0) return;
    GameObject* self = gameObject();
    float r = self->localRotation() + spinDegreesPerSecond * Time::deltaTime;
    if (r >= 360) r -= 360;
    if (r < 0) r += 360;
    self->setLocalRotation(r);
}

void BoosterBlade::onTriggerEnter2D(Collider2D* other) {
    GameObject* obj = other ? other->gameObject() : nullptr;
    if (!hits || !obj) return;
    if (obj->compareTag("bullet")) {
        GameObject::destroy(obj);
        return;
    }
    auto* enemy = obj->getComponent<EnemyAI>();
    if (!enemy) return;
    // The enemy takes a "spear" as a hit; the blade only has to hand it the touch.
    level_play::touchEnemy(*enemy, gameObject(), other);
}

} // namespace zumbrel
