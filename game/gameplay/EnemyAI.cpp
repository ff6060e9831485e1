#include "game/gameplay/EnemyAI.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <stdexcept>

#include "engine/Guard.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/GameServices.h"
#include "game/core/GlobalVariables.h"
#include "game/core/PermData.h"
#include "game/core/RemoteDataManager.h"
#include "game/gameplay/TutorialManager.h"
#include "game/gameplay/AggressionManager.h"
#include "game/gameplay/BulletMover.h"
#include "game/gameplay/ComboManager.h"
#include "game/gameplay/GoldManager.h"
#include "game/gameplay/LevelPlay.h"
#include "game/gameplay/PlayEvents.h"
#include "game/gameplay/PlayerControl.h"
#include "game/gameplay/Shake.h"
#include "game/gameplay/ScoreManager.h"
#include "game/level/AreaManager.h"
#include "game/level/BuildingManager.h"
#include "game/level/LevelCurve.h"
#include "game/level/LevelGenerator.h"
#include "game/services/SoundManager.h"
#include "game/services/Vibrate.h"

namespace zumbrel {

using namespace level_play;

namespace {
bool contains(const std::string& s, const char* part) { return s.find(part) != std::string::npos; }

// Degrees counter-clockwise from +x. turnTowards() uses this directly as a rotation, so an enemy
// at rotation 0 faces right.
float angleOf(Vec2 d) { return std::atan2(d.y, d.x) * kRadToDeg; }

// The difference b − a in (−180, 180].
float deltaAngle(float a, float b) {
    // fmod keeps the sign of its first argument and stays within ±360, so a single correction is
    // enough. From 170 to −170 it gives −340, then +20: the short way round.
    float d = std::fmod(b - a, 360.0f);
    if (d <= -180.0f) d += 360.0f;
    if (d > 180.0f) d -= 360.0f;
    return d;
}

} // namespace

bool EnemyAI::ballShown() const {
    GlobalVariables& hub = theHub();
    GameObject* ball = hub.player.get();
    return ball && ball->activeInHierarchy();
}

// --- start ---

void EnemyAI::start() {
    // Cleared before the routine starts: spawner() refuses to fire while this is false, so no shot
    // can leave with untuned values.
    active = false;
    if (Camera* cam = Camera::main(scene())) enemyactivepoint = cam->gameObject()->find("enemyactivepoint");
    if (!enemyactivepoint) Log::debug("EnemyAI: the camera has no enemyactivepoint; " + name() + " wakes in a race only");
    rb = getComponent<Rigidbody2D>();
    startRoutine(spawnProcess());
    tuneForLevel();
}

namespace {

// What the tuning steps read of the enemy and its level; each step changes the enemy's own
// numbers (`interval` is its shot interval) and leaves what it does not tune.
struct Tuning {
    EnemyAI& ai;
    GlobalVariables& hub;
    int n;      // the level in play
    int saved;  // the saved level
    const std::string& nm;
    const std::string& tg;
    bool boss;
    bool small;
    bool golden;
    float& interval;
};

// The first levels and the remote list of easy levels go gently; the ball's lives follow.
void tuneEasyLevels(Tuning& t) {
    GlobalVariables& hub = t.hub;
    if (t.n <= 4) {
        if (hub.easyFirst5On) t.interval = 2.0f;
        if (t.n == 4 && t.boss && hub.easy4) {
            t.interval = 1.2f;
            t.ai.bulletSpeed = 3.0f;
        }
    }
    std::string easyMark = "[";  // built by appending: "[" + text trips a false GCC 12 warning
    easyMark += std::to_string(t.n);
    easyMark += "]";
    PlayerControl* ball = hub.playerControl();
    if (hub.easylevels.find(easyMark) != std::string::npos) {
        if (!t.golden) {
            t.ai.moveSpeed = 0.2f;
            t.interval = 2.0f;
            t.ai.bulletSpeed = 2.0f;
        }
        if (ball) ball->life = hub.immortalLife;
    } else if (ball) {
        // Above level 20 a life takes ten times as long to come back; the curve gives the ball
        // extra hits there instead of a cliff.
        ball->life = hub.playerLife + (t.golden ? 0 : LevelCurve::lifeBonus(t.n));
    }
}

// The remote easy pack: softer enemies and bosses on levels 1, 2, 4 and 7, rule by rule in this
// order (a boss's tag also says "enemy", so of a boss's two rules on a level the later wins);
// a 0 leaves that number as it is.
struct EasyRule {
    int fromLevel, toLevel;
    const char* part;  // in the enemy's name when `byName`, else in its tag
    bool byName;
    float rotSpeed, moveSpeed, interval, bulletSpeed;
    int health;
};
constexpr EasyRule kEasyPack[] = {
    {4, 4, "hitterenemy", true, 0.5f, 0.2f, 1.2f, 3.0f, 0},
    {4, 4, "boss", false, 0, 0, 2.0f, 3.0f, 3},
    {1, 2, "enemy", false, 0, 0.5f, 1.5f, 2.0f, 0},
    {1, 2, "boss", false, 0, 0.5f, 2.0f, 2.0f, 0},
    {7, 7, "boss", false, 0, 0.5f, 2.2f, 2.0f, 0},
    {7, 7, "enemy", false, 0, 0.5f, 1.5f, 2.0f, 0},
};

void tuneEasyPack(Tuning& t) {
    EnemyAI& ai = t.ai;
    auto set = [](float& field, float value) {
        if (value != 0) field = value;
    };
    for (const EasyRule& r : kEasyPack) {
        if (t.n < r.fromLevel || t.n > r.toLevel || !contains(r.byName ? t.nm : t.tg, r.part)) continue;
        set(ai.rotSpeed, r.rotSpeed);
        set(ai.moveSpeed, r.moveSpeed);
        set(t.interval, r.interval);
        set(ai.bulletSpeed, r.bulletSpeed);
        if (r.health != 0) ai.health = r.health;
    }
}

// How fast the guns fire past level 20: small enemies speed up (capped by "nohardafter20"), the
// curve scales every shot interval, and the remote harder levels push past level 8.
void tuneFirePace(Tuning& t) {
    EnemyAI& ai = t.ai;
    const int n = t.n;
    if (t.small) {
        if (t.hub.nohardafter20on) {
            if (n > 20) {
                t.interval = std::max(t.interval, 0.55f);
                ai.bulletSpeed = std::min(ai.bulletSpeed, 4.0f);
            }
            if (n >= 50) {
                t.interval = std::max(t.interval, 0.35f);
                ai.bulletSpeed = std::min(ai.bulletSpeed, 6.0f);
            }
        } else {
            if (n > 20) t.interval = 0.55f;
            if (n >= 50) {
                t.interval = 0.35f;
                ai.bulletSpeed = 6.0f;
            }
        }
    }
    // The curve's fire pace above level 20 (a share of the shot interval; 100 leaves it).
    if (!t.golden) t.interval *= LevelCurve::fireScale(n);
    if (t.hub.harderLevelsOn && n > 8) {
        if (t.small) {
            t.interval = 0.35f;
            ai.bulletSpeed = 6.0f;
        } else {
            t.interval = std::min(t.interval, 0.55f);
            ai.bulletSpeed = std::max(ai.bulletSpeed, 5.0f);
        }
    }
}

// The remote one-shot switch, a race's one-hit enemies and the harder big bosses.
void tuneToughness(Tuning& t, bool race) {
    EnemyAI& ai = t.ai;
    if (t.hub.oneShotOn && !t.boss) ai.health = 1;
    if (race) {
        ai.health = 1;
        ai.moveSpeed = 0;
        t.interval = 0.95f;
        ai.bulletSpeed = 3.0f;
    }
    if (RemoteDataManager::getData("harderbigbosses") == 1 &&
        (t.nm == "boss1" || t.nm == "boss2" || t.nm == "boss3" || t.nm == "endbuilding12")) {
        ai.rotSpeed = 1.6f;
        t.interval = 0.3f;
        ai.bulletSpeed = 7.0f;
        ai.health = 4;
    }
}

// The remote hard level every "hardOnePeriod" saved levels: fast, tough and painted orange.
void tuneHardLevel(Tuning& t) {
    if (RemoteDataManager::getData("hardOneOn") != 1) return;
    EnemyAI& ai = t.ai;
    const int period = RemoteDataManager::getData("hardOnePeriod");
    if (period <= 0) {
        Log::debug("EnemyAI: hardOnePeriod " + std::to_string(period) + " is no period; no hard level");
        return;
    }
    if (t.saved % period != 0) return;
    ai.rotSpeed = 2.4f;
    t.interval = 0.3f;
    ai.bulletSpeed = 7.0f;
    if (RemoteDataManager::getData("hardEROneOn") == 1 && t.saved > 11) {
        if (contains(t.nm, "hitter") && !contains(t.nm, "boss")) ai.moveSpeed = 3.0f;
        ai.bulletSpeed = 10.0f;
    }
    if (contains(t.nm, "boss")) {
        ai.health = 6;
        return;
    }
    ai.health = std::max(ai.health, 2);
    for (SpriteRenderer* sr : ai.gameObject()->getComponentsInChildren<SpriteRenderer>(true)) {
        if (sr->gameObject()->name() != "body") continue;
        sr->color = Color::rgbaf(1.0f, 0.36f, 0.0f, 1.0f);
        sr->gradient = false;
    }
}

} // namespace

// The steps run in this order, each on what the one before left.
void EnemyAI::tuneForLevel() {
    GlobalVariables& hub = theHub();
    const std::string& nm = name();
    const std::string& tg = tag();
    Tuning t{*this,
             hub,
             hub.level,
             hub.permData->savedLevel,
             nm,
             tg,
             contains(tg, "boss"),
             contains(nm, "enemy1") || contains(nm, "threehead") || contains(nm, "twogunner"),
             hub.levelMode == LevelMode::GoldenPath,
             startTimeBtwShots};
    tuneEasyLevels(t);
    if (hub.easypackV1) guarded("EnemyAI.tuneForLevel", [&] { tuneEasyPack(t); });
    tuneFirePace(t);
    try {
        targetMovePoint = startMovePoint->position();
    } catch (...) {
        // Only tutorial enemies patrol; the others have no start point.
    }
    tuneToughness(t, inRace());
    tuneHardLevel(t);
}

// --- every frame ---

void EnemyAI::update() {
    // Waking is one-way: only start() clears `active` in this class, so an enemy that the point
    // has passed stays awake.
    if (inRace()) active = true;
    else if (GameObject* p = enemyactivepoint.get(); p && p->position().y > gameObject()->position().y) active = true;
    if (!ballShown()) return;
    GlobalVariables& hub = theHub();
    GameObject* target = nullptr;
    try {
        target = inRace() ? raceTarget() : hub.player.get();
    } catch (const std::exception& e) {
        Log::debug(e.what());
        return;
    }
    if (!target) return;
    // Tutorial enemies face their patrol point instead, and fixedUpdate() turns them.
    if (!tutorial) turnTowards(target->position(), Time::deltaTime);
    const Vec2 d = target->position().xy() - gameObject()->position().xy();
    // Practically on top of the target there is no direction to normalise, so the enemy holds
    // still.
    movement = d.length() < 1e-5f ? Vec2{} : d.normalized();
}

// Eases rather than turning at a fixed rate: each call closes a fraction of the remaining angle.
// With rotSpeed 1.6 and dt 0.02 the fraction is 0.032, so a gap of 90 degrees shrinks by 2.88. The
// clamp prevents overshoot; from a product of 1 upward the enemy snaps to the target.
void EnemyAI::turnTowards(Vec3 point, float dt) {
    const Vec2 d = point.xy() - gameObject()->position().xy();
    if (d.lengthSquared() < 1e-10f) return;
    const float r = gameObject()->rotation();
    const float step = clamp01(rotSpeed * dt);
    gameObject()->setRotation(r + deltaAngle(r, angleOf(d)) * step);
}

GameObject* EnemyAI::raceTarget() {
    GlobalVariables& hub = theHub();
    const float now = static_cast<float>(Time::time);
    if (now - lastCalledTime < 1.0f) return lastClosestObject ? lastClosestObject.get() : hub.player.get();
    GameObject* ball = hub.player.get();
    const Vec2 me = gameObject()->position().xy();
    GameObject* best = nullptr;
    float bestD = 0;
    if (const std::vector<Ref<GameObject>>* opponents = callHook(playEvents().raceOpponents, "PlayEvents.raceOpponents"))
        for (const Ref<GameObject>& r : *opponents) {
            GameObject* o = r.get();
            if (!o) continue;
            const float dd = Vec2::distance(me, o->position().xy());
            if (!best || dd < bestD) {
                best = o;
                bestD = dd;
            }
        }
    if (ball && (!best || Vec2::distance(me, ball->position().xy()) < bestD)) best = ball;
    lastClosestObject = best;
    lastCalledTime = now;
    return best;
}

// --- moving ---

void EnemyAI::fixedUpdate() {
    Rigidbody2D* body = rb.get();
    // The patrol ignores `active` and the ball. The target flips only once the enemy is strictly
    // beyond an end point; between the two it keeps its current goal, which begins at
    // startMovePoint.
    if (tutorial) {
        const float x = gameObject()->position().x;
        if (GameObject* l = leftMovePoint.get(); l && x < l->position().x)
            if (GameObject* r = rightMovePoint.get()) targetMovePoint = r->position();
        if (GameObject* r = rightMovePoint.get(); r && x > r->position().x)
            if (GameObject* l = leftMovePoint.get()) targetMovePoint = l->position();
        const Vec2 d = targetMovePoint.xy() - gameObject()->position().xy();
        turnTowards(targetMovePoint, Time::fixedDeltaTime);
        move(d.length() < 1e-5f ? Vec2{} : d.normalized());
        return;
    }
    if (!active) return; // a kinematic body that is not moved stays where it is
    // A body set up with frozen rotation is released on the first step after waking; the check
    // avoids setting it again every step.
    if (body && body->freezeRotation()) body->setFreezeRotation(false);
    if (ballShown()) move(movement);
}

// Expects a unit direction and a call from fixedUpdate(), because the distance is scaled by
// fixedDeltaTime. Without a body the object is placed directly, keeping its z.
void EnemyAI::move(Vec2 direction) {
    if (moveSpeed == 0 || direction.lengthSquared() == 0) return;
    const Vec2 to = gameObject()->position().xy() + direction * moveSpeed * Time::fixedDeltaTime;
    if (Rigidbody2D* body = rb.get()) {
        body->movePosition(to);
    } else {
        const Vec3 p = gameObject()->position();
        gameObject()->setPosition({to.x, to.y, p.z});
    }
}

// --- firing ---

Routine EnemyAI::spawnProcess() {
    for (;;) {
        // Until the first volley the wait is 0, so the routine looks again every frame.
        co_await WaitForSeconds(timeBtwShots);
        GlobalVariables& hub = theHub();
        if (!hub.player) co_return;
        if (ballShown())
            guns.volley([this](GameObject* b, GameObject* m) { spawner(b, m); });
    }
}

void EnemyAI::spawner(GameObject* gun, GameObject* muzzle) {
    if (disableFire || !active || !gun || !muzzle) return;
    // Out of sight under the HUD (the view sank after the ball fell back) it holds its fire.
    if (!inRace())
        if (GameObject* line = enemyactivepoint.get(); line && gameObject()->position().y >= line->position().y) return;
    GameObject* holder = gun->parent();
    if (!holder || !holder->activeInHierarchy()) return;
    GameObject* b = level_play::spawnBullet(bullet.get(), gun, muzzle, bulletSpeed);
    if (!b) return;
    timeBtwShots = startTimeBtwShots;
    b->setName("b_" + name());
}

// --- hits ---

bool EnemyAI::applyHit() {
    GlobalVariables& hub = theHub();
    damage += 1;
    hub.aggressionManager->addHit();
    guarded("Vibration Err", [&] {
        Vibrate().vibrate(150);
    });
    startRoutine(ShakeNow(0.15f, 0.2f));
    // The sound of the blow comes with its shake, popup and sparks, in the same frame: a knock
    // for a hit the enemy survives, a pop for the last one.
    guarded("Sound Err", [&] {
        if (damage < health) hub.soundManager->playHit();
        else hub.soundManager->playKill();
    });
    const Vec3 at = gameObject()->position();
    ScoreManager& score = *hub.scoreManager;
    if (damage < health) {
        if (gameObject()->compareTag("enemyboss")) score.applyBossHitScore(at);
        else score.applyEnemyHitScore(at);
        startRoutine(damageEffect());
        return false;
    }
    if (contains(name(), "gold")) hub.goldManager->increaseEarnedGold();
    // A kill jolts the view.
    hub.shakeCam();
    LevelGenerator& gen = *hub.levelGenerator;
    if (gameObject()->compareTag("castleking")) {
        score.applyBossKillScore(at);
        spawnEffect(hub.flagEffect.get(), at, 0.0f);
        gen.enemyLeft -= 1;
        hub.buildingManager->showRewardPanel();
        hub.buildingManager->increaseFlag();
    } else {
        gen.enemyLeft -= 1;
        hub.tutorialManager->checkTutorialEnd();
        callHook(playEvents().progressMoved, "PlayEvents.progressMoved");
        hub.combManager->combo();
        if (gameObject()->compareTag("enemyboss")) {
            score.applyBossKillScore(at);
        } else {
            score.applyEnemyKillScore(at);
            callHook(playEvents().enemyKilled, "PlayEvents.enemyKilled", gameObject());
        }
    }
    callHook(playEvents().enemyHunted, "PlayEvents.enemyHunted", name());
    GameObject::destroy(gameObject());
    return true;
}

void EnemyAI::onCollisionEnter2D(const Collision2D& collision) {
    GameObject* other = collision.gameObject;
    if (!other || !(other->compareTag("allybullet") || other->compareTag("spear"))) return;
    if (!applyHit()) return;
    GlobalVariables& hub = theHub();
    if (PlayerControl* ball = hub.playerControl()) spawnEffect(ball->destroyEffect.get(), other->position(), -2.0f);
    // Runs after applyHit() has already called destroy(), so it relies on the object staying
    // usable until this callback returns.
    checkUpperLockAfterKill(gameObject());
}

void EnemyAI::shake(float duration, float magnitude) { startRoutine(ShakeNow(duration, magnitude)); }

// Not a coroutine itself: it passes on the routine from shakeInPlace(), which the caller must hand
// to startRoutine().
Routine EnemyAI::ShakeNow(float duration, float magnitude) { return shakeInPlace(gameObject(), duration, magnitude); }

// Has no exit of its own, and each survived hit starts another loop. After three such hits, three
// loops run side by side, giving about six injury effects a second.
Routine EnemyAI::damageEffect() {
    for (;;) {
        GlobalVariables& hub = theHub();
        spawnEffect(hub.injuryEffect.get(), gameObject()->position(), 0.0f);
        co_await WaitForSeconds(0.5f);
    }
}

} // namespace zumbrel
