/*
 * Drives one race opponent as a repeating flick. Enabling the object restarts a routine that waits
 * half a second and then, while movable is set, runs the catch-up, the stop, the aim and the
 * impulse in that order; each step leaves its result in fields the next one reads. Between flicks
 * physics moves the body, and each frame only holds it in the column and drags its label along.
 * Contacts go through the shared level_play functions, which call back the overrides here.
 */
#include "game/online/OpponentController.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/Guard.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/TrailRenderer.h"
#include "game/core/GlobalVariables.h"
#include "game/core/HubHelpers.h"
#include "game/gameplay/AggressionManager.h"
#include "game/gameplay/ComboManager.h"
#include "game/gameplay/EnemyAI.h"
#include "game/gameplay/GoldManager.h"
#include "game/gameplay/LevelPlay.h"
#include "game/gameplay/PlayerControl.h"
#include "game/gameplay/ScoreManager.h"
#include "game/gameplay/TimeManager.h"
#include "game/level/LevelGenerator.h"
#include "game/meta/CollectableManager.h"
#include "game/online/TournamentManager.h"

namespace zumbrel {

using namespace hub_detail;
using level_play::spawnEffect;

namespace {


void clearTrailOf(GameObject* obj) {
    if (auto* t = obj ? obj->getComponent<TrailRenderer>() : nullptr) t->clear();
}

} // namespace

void OpponentController::start() {
    guarded("opponent effects", [&] {
        PlayerControl* ball = theHub().playerControl();
        if (!ball) return;
        destroyEffect = ball->destroyEffect;
        destroyEffectCastle = ball->destroyEffectCastle;
    });
}

void OpponentController::onEnable() { spawn(); }

void OpponentController::update() {
    keepInColumn();
    if (GameObject* label = nickObject.get()) {
        const Vec3 p = gameObject()->position();
        label->setPosition({p.x, p.y, label->position().z});
    }
}

void OpponentController::keepInColumn() {
    // The column's walls travel with the camera; out of its view nothing else holds a racer in.
    const Vec3 p = gameObject()->position();
    // At x = 5.1 the racer is put back to 4.3 and loses its sideways speed, which would otherwise
    // carry it out again; its vertical speed stays.
    if (std::fabs(p.x) <= kColumnHalfWidth) return;
    gameObject()->setPosition({std::clamp(p.x, -kColumnHalfWidth, kColumnHalfWidth), p.y, p.z});
    if (Rigidbody2D* rb = rgd.get()) rb->setVelocity({0, rb->velocity().y});
}

void OpponentController::spawn() {
    // The old routine must end first, or two loops would flick the same body in each period.
    stopRoutine(process);
    reset();
    process = startRoutine(startMove());
}

void OpponentController::reset() {
    clearTrailOf(gameObject());
    gameObject()->setActive(true);
    // Fetched before stopBody, which works through rgd and does nothing while it is null.
    rgd = gameObject()->getComponent<Rigidbody2D>();
    stopBody();
    gameObject()->setRotation(90);
}

void OpponentController::stopBody() {
    if (Rigidbody2D* rb = rgd.get()) {
        rb->setVelocity({0, 0});
        rb->setAngularVelocity(0);
    }
}

Routine OpponentController::startMove() {
    for (;;) {
        // The wait comes first, so a fresh spawn rests for one period. The loop keeps running
        // while movable is false, and a change takes effect at the next tick.
        co_await WaitForSeconds(kMovePeriod);
        if (movable) guarded("opponent move", [&] { moveStep(); });
    }
}

void OpponentController::moveStep() {
    catchUp();
    firstTouch();
    drag();
    release();
}

void OpponentController::catchUp() {
    GameObject* ball = theHub().player.get();
    if (!ball) return;
    const Vec3 me = gameObject()->position();
    const float ballY = ball->position().y;
    // With the ball at 120 and the opponent at 60 the gap is 60, so it moves to 95; a gap of
    // exactly 50 changes nothing.
    if (ballY - me.y > kCatchUpDistance) gameObject()->setPosition({me.x, ballY - kCatchUpOffset, me.z});
}

void OpponentController::firstTouch() {
    stopBody();
    GameObject* from = theHub().tournamentManager->startPoint.get();
    // The aim is measured from the race's start point, so the flick's direction does not depend on
    // where the opponent is now.
    startPos = from ? from->position() : gameObject()->position();
}

void OpponentController::drag() {
    GameObject* to = theHub().tournamentManager->getRandomEndPoint();
    // Without an end point the aim is straight up at full reach.
    movepos3 = to ? to->position() : startPos + Vec3{0, kMaxReach, 0};
    angle = AngleBetweenTwoPoints(startPos, movepos3);
    gameObject()->setRotation(angle);
    // Despite its name, distance holds the flick's strength factor, not a length.
    distance = kStrengths[Random::global().range(0, 3)];
}

// An aim of (6, 8) has length 10 and is halved to (3, 4); at strength 0.25 the force is (15000,
// 20000). Shorter aims are not stretched, so they flick more weakly.
Vec2 OpponentController::flickForce(Vec3 from, Vec3 to, float strength) {
    Vec3 d = to - from;
    const float len = d.length();
    if (len > kMaxReach) d = d * (kMaxReach / len);
    return Vec2(d.x, d.y) * kForceScale * strength;
}

void OpponentController::release() {
    stopBody();
    lastForce = flickForce(startPos, movepos3, distance);
    if (Rigidbody2D* rb = rgd.get()) rb->addImpulse(TimeManager::pushOf(lastForce));
}

float OpponentController::AngleBetweenTwoPoints(Vec3 vec1, Vec3 vec2) {
    return PlayerControl::AngleBetweenTwoPoints(vec1, vec2);
}

// --- contacts ---

void OpponentController::onTriggerEnter2D(Collider2D* other) { level_play::meetTrigger(*this, other); }

void OpponentController::breakGun(GameObject* piece) {
    // Guns and castle pieces share this count, and reset leaves it alone, so it runs on through a
    // respawn.
    breakableGunCount += 1;
    level_play::breakGunPiece(piece, breakableGunCount, gameObject()->position(), destroyEffect.get());
}

void OpponentController::breakCastlePiece(GameObject* piece) {
    breakableGunCount += 1;
    level_play::breakCastlePiece(piece, destroyEffectCastle.get());
}

void OpponentController::onCollisionEnter2D(const Collision2D& collision) { level_play::meetCollision(*this, collision); }

void OpponentController::collect(GameObject* item) { theHub().collectableManager->collectItem(item); }

void OpponentController::respawnAtSpawnPoint() {
    spawnEffect(destroyEffect.get(), gameObject()->position(), -2.0f);
    gameObject()->setActive(false);
    clearTrailOf(gameObject());
    GameObject* at = theHub().tournamentManager->spawnPoint.get();
    if (at) {
        const Vec3 p = at->position();
        gameObject()->setPosition({p.x, p.y, gameObject()->position().z});
    }
    // Showing it again runs the enable handler, which respawns it: one movement routine.
    gameObject()->setActive(true);
}

void OpponentController::hitEnemy(GameObject* enemy) {
    Rigidbody2D* rb = rgd.get();
    // Only a racer moving upwards faster than 0.1 harms an enemy.
    if (!rb || rb->velocity().y <= 0.1f) return;
    auto* ai = enemy->getComponent<EnemyAI>();
    if (ai && ai->applyHit()) spawnEffect(destroyEffect.get(), enemy->position(), -2.0f);
}

void OpponentController::hitBreakable(GameObject* block) {
    auto* rb = block->getComponent<Rigidbody2D>();
    // A block that is already dynamic skips this branch, so it is not scored again.
    if (!rb || !rb->isDynamic()) {
        spawnEffect(destroyEffect.get(), gameObject()->position(), -2.0f);
        level_play::makeFalling(block);
        theHub().scoreManager->applyEnemyKillScore(gameObject()->position());
    }
    // Looked up again because rb was read before makeFalling and may be null.
    if (auto* b = block->getComponent<Rigidbody2D>()) b->setContinuousCollision(true);
}

} // namespace zumbrel
