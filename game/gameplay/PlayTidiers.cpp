/*
 * Reacts to contacts and elapsed time: a spear's touch is passed on through a playEvents() hook,
 * while the other two handlers destroy an object themselves.
 */
#include "game/gameplay/PlayTidiers.h"

#include <string>

#include "engine/physics/Collider2D.h"
#include "game/core/GlobalVariables.h"
#include "game/gameplay/PlayEvents.h"

namespace zumbrel {

void CollectableListener::onCollisionEnter2D(const Collision2D& collision) {
    if (!collision.gameObject || !collision.gameObject->compareTag("spear")) return;
    callHook(playEvents().itemTouched, "PlayEvents.itemTouched", gameObject());
}

void ParticleDestroyer::onTriggerEnter2D(Collider2D* other) {
    GameObject* obj = other ? other->gameObject() : nullptr;
    if (!obj || obj->tag().find("breakable") == std::string::npos) return;
    GameObject* parent = obj->parent();
    // Both tests look for a substring, so a tag like "breakablegun" passes, but only under a
    // parent whose tag contains "building".
    if (!parent || parent->tag().find("building") == std::string::npos) return;
    removed += 1;
    GameObject::destroy(obj);
}

void TimeAndDestroy::start() { startRoutine(countdown()); }

Routine TimeAndDestroy::countdown() {
    co_await WaitForSeconds(destroyTime == 0 ? 3.0f : destroyTime);
    GameObject::destroy(gameObject());
}

} // namespace zumbrel
