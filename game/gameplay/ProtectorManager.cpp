/*
 * Flies drones along the height of a camera point, under the ball's x, while a routine fires their
 * bullets; a manager spawns drones from numbered templates. Each frame picks a direction, each
 * physics step advances place_ along it, and lateUpdate writes place_ back over any motion
 * inherited from the parent. place_ is therefore the drone's real position, and it means nothing
 * until onEnable has filled it.
 */
#include "game/gameplay/ProtectorManager.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <exception>
#include <string>

#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Camera.h"
#include "engine/scene/Operations.h"
#include "game/core/GlobalVariables.h"
#include "game/gameplay/BulletMover.h"
#include "game/gameplay/EnemyAI.h"
#include "game/gameplay/LevelPlay.h"
#include "game/gameplay/Shake.h"
#include "game/level/LevelGenerator.h"

namespace zumbrel {

namespace {
GameObject* cameraProtectorPoint(const Scene* scene) {
    Camera* cam = Camera::main(scene);
    return cam ? cam->gameObject()->find("protectorpoint") : nullptr;
}
} // namespace

// --- ProtectorAI ---

void ProtectorAI::findProtectorPoint() {
    // Searched for only while the reference is empty; update calls this too, so a camera that
    // appears after start is still picked up.
    if (!protectorPoint) protectorPoint = cameraProtectorPoint(scene());
}

// Null covers a missing hub, a missing ball and a hidden one alike, so callers need a single test
// before they aim or fire.
GameObject* ProtectorAI::shownBall() const {
    if (!hubPresent()) return nullptr;
    GameObject* ball = theHub().player.get();
    return ball && ball->activeInHierarchy() ? ball : nullptr;
}

void ProtectorAI::start() {
    findProtectorPoint();
    active = true;
    if (!rb) rb = getComponent<Rigidbody2D>();
    // Contacts could otherwise spin the body and turn the guns with it.
    if (Rigidbody2D* body = rb.get()) body->setFreezeRotation(true);
    try {
        targetMovePoint = startMovePoint->position();
    } catch (const std::exception& e) {
        // Only a patrolling drone has a start point; the others follow the ball.
        Log::debug(e.what());
    }
}

void ProtectorAI::onEnable() {
    // Each showing starts where the drone is worn (under the ball) and fires afresh.
    place_ = gameObject()->position();
    placed_ = true;
    timeBtwShots = 0;
    // Stopping the old routine first keeps one firing loop per drone; two would double the rate of
    // fire.
    stopRoutine(firing_);
    firing_ = startRoutine(spawnProcess());
}

void ProtectorAI::onDisable() { stopRoutine(firing_); }

void ProtectorAI::update() {
    findProtectorPoint();
    GameObject* ball = shownBall();
    GameObject* point = protectorPoint.get();
    if (!ball || !point) return;
    const Vec3 target{ball->position().x, point->position().y, point->position().z};
    const Vec2 d = target.xy() - place_.xy();
    // On the mark the difference is almost zero and has no usable direction, so the drone gets no
    // movement.
    movement = d.length() < 1e-5f ? Vec2{} : d.normalized();
}

void ProtectorAI::fixedUpdate() {
    if (!active || !placed_) return;
    GameObject* ball = shownBall();
    // With the ball at y 10 and the drone at y 6 the gap is 4, above 3.5, so the speed is 25
    // instead of moveSpeed.
    const bool farBehind = ball && ball->position().y - place_.y > kCatchUpGap;
    const float speed = farBehind ? kCatchUpSpeed : moveSpeed;
    float step = speed * Time::fixedDeltaTime;
    // The drone stops on its mark instead of swinging round it between two frames' aims.
    if (GameObject* point = protectorPoint.get(); point && ball) {
        const Vec2 to{ball->position().x, point->position().y};
        // With a step of 0.1 and the mark 0.04 away, the drone moves 0.04.
        step = std::min(step, Vec2::distance(to, place_.xy()));
    }
    const Vec2 p = place_.xy() + movement * step;
    place_ = {p.x, p.y, place_.z};
    move(movement);
}

// The direction goes unused because place_ already includes this step. Body and object both get
// the position, so physics and drawing agree.
void ProtectorAI::move(Vec2) {
    if (Rigidbody2D* body = rb.get()) body->movePosition(place_.xy());
    gameObject()->setPosition(place_);
}

void ProtectorAI::lateUpdate() {
    // The ball it hangs on has moved in the physics step; the drone stays where it flew.
    if (placed_) gameObject()->setPosition(place_);
}

Routine ProtectorAI::spawnProcess() {
    for (;;) {
        // Read afresh on each pass: zero until a bullet is made, then startTimeBtwShots, which
        // spawner stores.
        co_await WaitForSeconds(timeBtwShots);
        // Losing the ball ends the loop until the next onEnable, whereas a hidden ball merely
        // skips the volley.
        if (!hubPresent() || !theHub().player) co_return;
        if (shownBall())
            guns.volley([this](GameObject* b, GameObject* m) { spawner(b, m); });
    }
}

void ProtectorAI::spawner(GameObject* gun, GameObject* muzzle) {
    if (disableFire || !active || !gun || !muzzle) return;
    GameObject* b = level_play::spawnBullet(bullet.get(), gun, muzzle, bulletSpeed);
    if (!b) return;
    timeBtwShots = startTimeBtwShots;
    // Tagged before it is activated, so code run by the activation already finds the tag.
    b->setTag("allybullet");
    b->setActive(true);
    shots += 1;
}

void ProtectorAI::shake(float duration, float magnitude) { startRoutine(ShakeNow(duration, magnitude)); }

Routine ProtectorAI::ShakeNow(float duration, float magnitude) { return shakeInPlace(gameObject(), duration, magnitude); }

// --- ProtectorRotator ---

void ProtectorRotator::update() {
    GameObject* self = gameObject();
    // One turn a minute is 6 degrees a second. At 100 turns, a 0.02 s frame adds 12 degrees, so
    // 350 becomes 362 and wraps to 2.
    float r = std::fmod(self->localRotation() + rotationsPerMinute * 6.0f * Time::deltaTime, 360.0f);
    self->setLocalRotation(r);
}

// --- AllyBullet ---

void AllyBullet::onTriggerEnter2D(Collider2D* other) {
    GameObject* obj = other ? other->gameObject() : nullptr;
    // A bullet marked for destruction can still receive contacts; this test stops it from hitting
    // a second enemy.
    if (!obj || gameObject()->destroyPending()) return;
    auto* enemy = obj->getComponent<EnemyAI>();
    if (!enemy) return;
    // Spent on the first enemy it reaches.
    GameObject::destroy(gameObject());
    level_play::touchEnemy(*enemy, gameObject(), other);
}

// --- ProtectorManager ---

void ProtectorManager::awake() {
    Operations<ProtectorManager> ops("ProtectorManager", this);
    ops.add("startProtector", &ProtectorManager::startProtector);
    ops.add("resetProtector", &ProtectorManager::resetProtector);
    ops.add("selectProtector", [this](const HandlerRegistry::Args& a) {
        // A call without arguments selects 0, which no template answers to.
        int selection = 0;
        if (!a.empty()) {
            const std::string& t = a.front();
            // Parsing stops at the first non-digit, so "2x" selects 2; text without a leading
            // number, or one too large for int, leaves the selection alone.
            if (std::from_chars(t.data(), t.data() + t.size(), selection).ec != std::errc{}) {
                Log::debug("selectProtector: not a number: " + t);
                return;
            }
        }
        selectProtector(selection);
    });
}

void ProtectorManager::selectProtector(int selection) {
    selectedProtector = selection;
    setCurrentProtector();
}

void ProtectorManager::setCurrentProtector() {
    switch (selectedProtector) {
    case 1: currentProtector = protector1; break;
    case 2: currentProtector = protector2; break;
    case 3: currentProtector = protector3; break;
    case 4: currentProtector = protector4; break;
    // Other numbers keep the previous template: 7 after 2 still leaves protector2 current.
    default: break;
    }
}

void ProtectorManager::startProtector() {
    selectProtector(1);
    protectorSpawner(currentProtector.get(), container.get());
}

// Clears the choice only; drones already spawned are not touched.
void ProtectorManager::resetProtector() {
    selectedProtector = 0;
    currentProtector = Ref<GameObject>();
}

GameObject* ProtectorManager::protectorSpawner(GameObject* protectorTemplate, GameObject* parent) {
    Log::debug("PROTECTOR SPAWNED! ");
    GameObject* point = cameraProtectorPoint(scene());
    if (point) protectorPoint = point;
    if (!protectorTemplate || !point) return nullptr;
    const Vec3 at = point->position();
    // The position is given at creation because a ProtectorAI copies it into place_ when enabled.
    GameObject* p = GameObject::instantiate(protectorTemplate, {at.x, at.y, 0}, 90, parent);
    p->setActive(true);
    return p;
}

// Counts components across the scene, whoever spawned them; without a scene the result is 0.
int ProtectorManager::protectorCount() const {
    int n = 0;
    if (const Scene* s = scene())
        for (ProtectorAI* ai : s->findComponents<ProtectorAI>(false))
            if (ai->isActiveAndEnabled()) n += 1;
    return n;
}

} // namespace zumbrel
