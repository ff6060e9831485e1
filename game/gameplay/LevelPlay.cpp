/*
 * Turns contacts in a level into their consequences for racers, enemies and pieces. meetCollision
 * and meetTrigger sort what was touched by tag, or by a spike's name, and call one Racer handler,
 * which may come back here for the shared part, such as breakGunPiece. No state is kept here:
 * managers and spawn areas are reached through theHub(), so the hub must be set up first. Bullets
 * are cloned under one spawn area, which is where clearEnemyBullets looks for them.
 */
#include "game/gameplay/LevelPlay.h"

#include <exception>
#include <stdexcept>
#include <string>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/core/GlobalVariables.h"
#include "game/gameplay/AggressionManager.h"
#include "game/gameplay/BulletMover.h"
#include "game/gameplay/ComboManager.h"
#include "game/gameplay/EnemyAI.h"
#include "game/gameplay/GoldManager.h"
#include "game/gameplay/ScoreManager.h"
#include "game/level/AreaManager.h"
#include "game/level/LevelGenerator.h"

namespace zumbrel::level_play {

bool inRace() {
    return theHub().levelMode == LevelMode::TournamentRace;
}

GameObject* spawnEffect(GameObject* effect, Vec3 at, float z) {
    GlobalVariables& hub = theHub();
    if (!effect || !hub.levelGenerator) return nullptr;
    GameObject* clone =
        GameObject::instantiate(effect, {at.x, at.y, z}, 0, hub.levelGenerator->spawnAreaEnvironment.get());
    // Switched on explicitly, so a template kept inactive still gives a visible copy.
    clone->setActive(true);
    return clone;
}

void checkUpperLockAfterKill(GameObject* killed) {
    GlobalVariables& hub = theHub();
    try {
        auto* area = hub.currentArea->getComponent<AreaManager>();
        // Thrown so that an area without an AreaManager takes the same way out as any other
        // std::exception raised in this block: the reset below.
        if (!area) throw std::runtime_error("current area has no AreaManager");
        area->checkUpperLock(killed);
    } catch (const std::exception&) {
        // Not knowing the area is a normal moment between areas: the line starts over.
        Log::debug("****LEVELUPY RESET!");
        hub.resetLevelUpY();
    }
}

void touchEnemy(EnemyAI& enemy, GameObject* toucher, Collider2D* enemyCollider) {
    Collision2D touch;
    touch.gameObject = toucher;
    touch.collider = toucher->getComponent<Collider2D>();
    touch.otherCollider = enemyCollider;
    // This contact is built by hand, so the toucher's centre stands in for a contact point from
    // the physics.
    touch.point = toucher->position().xy();
    enemy.onCollisionEnter2D(touch);
}

void makeFalling(GameObject* obj) {
    auto* rb = obj->getComponent<Rigidbody2D>();
    if (!rb) rb = obj->addComponent<Rigidbody2D>();
    rb->setBodyType(BodyType2D::Dynamic);
    // Continuous detection keeps a fast piece from passing through a thin collider between two
    // physics steps.
    rb->setContinuousCollision(true);
    rb->setGravityScale(1.5f);
}

void breakGunPiece(GameObject* piece, int count, Vec3 at, GameObject* effect) {
    GlobalVariables& hub = theHub();
    hub.aggressionManager->addHit();
    spawnEffect(effect, at, -2.0f);
    try {
        makeFalling(piece);
    } catch (const std::exception&) {
        // A piece that cannot fall simply stays where it is.
    }
    hub.scoreManager->applyEnemyKillScore(at);
    // Counts 1 to 4 hide the piece with a combo step; count 5 skips this block, so that piece
    // stays visible and pays neither combo nor gold.
    if (count % 5 != 0) {
        hub.combManager->combo();
        piece->setActive(false);
        if (piece->name().find("gold") != std::string::npos) hub.goldManager->increaseEarnedGold();
    }
    if (auto* rb = piece->getComponent<Rigidbody2D>()) rb->setContinuousCollision(true);
}

GameObject* spawnBullet(GameObject* bulletTemplate, GameObject* barrel, GameObject* muzzle, float speed) {
    GlobalVariables& hub = theHub();
    if (!bulletTemplate || !barrel || !muzzle || !hub.levelGenerator) return nullptr;
    const Vec3 m = muzzle->position();
    GameObject* b =
        GameObject::instantiate(bulletTemplate, {m.x, m.y, 0}, 0, hub.levelGenerator->spawnAreaBullets.get());
    if (auto* mover = b->getComponent<BulletMover>()) {
        const Vec2 d = (m - barrel->position()).xy();
        // Only the direction is taken from the two points: a muzzle 2 units above its barrel gives
        // (0, 1, 0), not a faster bullet. Points closer than 0.00001 give a zero direction, since
        // there is nothing to normalise.
        mover->direction = d.length() < 1e-5f ? Vec3{} : Vec3(d.normalized(), 0);
        mover->speed = speed;
    }
    return b;
}

// Unlike a gun piece, a castle piece pays no score, combo or gold here.
void breakCastlePiece(GameObject* piece, GameObject* effect) {
    if (!piece) return;
    theHub().aggressionManager->addHit();
    if (GameObject* fx = spawnEffect(effect, piece->position(), -2.0f)) fx->setLocalScale({0.5f, 0.5f, 0.5f});
    piece->setActive(false);
}

} // namespace zumbrel::level_play

namespace zumbrel::level_play {

void meetCollision(Racer& racer, const Collision2D& collision) {
    GameObject* other = collision.gameObject;
    if (!other) return;
    const std::string& tag = other->tag();
    const bool spike = collision.collider && collision.collider->gameObject() &&
                       collision.collider->gameObject()->name().find("triangle") != std::string::npos;
    // Tested first, so a spike counts as a bullet hit even when its object is tagged as an enemy
    // or a bonus. The name only has to contain "triangle".
    if (tag == "bullet" || spike) {
        racer.hitByBullet(other);
    } else if (tag == "enemy" || tag == "enemyboss" || tag == "castleking") {
        racer.hitEnemy(other);
    } else if (tag == "breakable") {
        racer.hitBreakable(other);
    } else if (tag == "collectable") {
        racer.collect(other);
    } else if (tag == "bonus") {
        racer.takeBonus();
    }
}

void meetTrigger(Racer& racer, Collider2D* other) {
    GameObject* obj = other ? other->gameObject() : nullptr;
    if (!obj) return;
    if (obj->compareTag("breakablegun")) racer.breakGun(obj);
    else if (obj->compareTag("breakablecastle")) racer.breakCastlePiece(obj);
}

int clearEnemyBullets() {
    GlobalVariables& hub = theHub();
    GameObject* box = hub.levelGenerator->spawnAreaBullets.get();
    if (!box) return 0;
    int gone = 0;
    for (const auto& child : box->children()) {
        GameObject* b = child.get();
        // Children with another tag stay and are not counted.
        if (!b || !b->compareTag("bullet")) continue;
        // Hidden at once, so nothing of it touches the ball before the end of the frame.
        b->setActive(false);
        GameObject::destroy(b);
        ++gone;
    }
    return gone;
}

} // namespace zumbrel::level_play
