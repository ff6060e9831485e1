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
#include "game/core/TutorialManager.h"
#include "game/gameplay/AggressionManager.h"
#include "game/gameplay/BulletMover.h"
#include "game/gameplay/ComboManager.h"
#include "game/gameplay/GoldManager.h"
#include "game/gameplay/LevelPlay.h"
#include "game/gameplay/PlayerControl.h"
#include "game/gameplay/Shake.h"
#include "game/gameplay/ScoreManager.h"
#include "game/level/AreaManager.h"
#include "game/level/BuildingManager.h"
#include "game/level/LevelCurve.h"
#include "game/level/LevelGenerator.h"
#include "game/menu/ProgressManager.h"
#include "game/meta/CollectableManager.h"
#include "game/meta/MissionManager.h"
#include "game/online/TournamentManager.h"
#include "game/services/SoundManager.h"
#include "game/services/Vibrate.h"
#include "game/online/TournamentRace.h"

namespace zumbrel {

using namespace level_play;

namespace {
bool contains(const std::string& s, const char* part) { return s.find(part) != std::string::npos; }

float angleOf(Vec2 d) { return std::atan2(d.y, d.x) * kRadToDeg; }

// The difference b − a in (−180, 180].
float deltaAngle(float a, float b) {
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
    active = false;
    if (Camera* cam = Camera::main(scene())) enemyactivepoint = cam->gameObject()->find("enemyactivepoint");
    if (!enemyactivepoint) Log::debug("EnemyAI: the camera has no enemyactivepoint; " + name() + " wakes in a race only");
    rb = getComponent<Rigidbody2D>();
    startRoutine(spawnProcess());
    tuneForLevel();
}

void EnemyAI::tuneForLevel() {
    GlobalVariables& hub = theHub();
    const int n = hub.level;
    const int s = hub.permData->savedLevel;
    const std::string& nm = name();
    const std::string& tg = tag();
    const bool boss = contains(tg, "boss");
    const bool small = contains(nm, "enemy1") || contains(nm, "threehead") || contains(nm, "twogunner");
    float& interval = startTimeBtwShots;
    PlayerControl* ball = hub.playerControl();
    const bool golden = hub.levelGenerator->levelGoldStarted;

    if (n <= 4) {
        if (hub.easyFirst5On) interval = 2.0f;
        if (n == 4 && boss && hub.easy4) {
            interval = 1.2f;
            bulletSpeed = 3.0f;
        }
    }
    std::string easyMark = "[";  // built by appending: "[" + text trips a false GCC 12 warning
    easyMark += std::to_string(n);
    easyMark += "]";
    if (hub.easylevels.find(easyMark) != std::string::npos) {
        if (!golden) {
            moveSpeed = 0.2f;
            interval = 2.0f;
            bulletSpeed = 2.0f;
        }
        if (ball) ball->life = hub.immortalLife;
    } else if (ball) {
        // Above level 20 a life takes ten times as long to come back; the curve gives the ball
        // extra hits there instead of a cliff.
        ball->life = hub.playerLife + (golden ? 0 : LevelCurve::lifeBonus(n));
    }
    if (hub.easypackV1) {
        guarded("EnemyAI.tuneForLevel", [&] {
            if (n == 4 && contains(nm, "hitterenemy")) {
                rotSpeed = 0.5f;
                moveSpeed = 0.2f;
                interval = 1.2f;
                bulletSpeed = 3.0f;
            }
            if (n == 4 && boss) {
                health = 3;
                interval = 2.0f;
                bulletSpeed = 3.0f;
            }
            if ((n == 1 || n == 2) && contains(tg, "enemy")) {
                moveSpeed = 0.5f;
                interval = 1.5f;
                bulletSpeed = 2.0f;
            }
            if ((n == 1 || n == 2) && boss) {
                moveSpeed = 0.5f;
                interval = 2.0f;
                bulletSpeed = 2.0f;
            }
            if (n == 7 && boss) {
                moveSpeed = 0.5f;
                interval = 2.2f;
                bulletSpeed = 2.0f;
            }
            if (n == 7 && contains(tg, "enemy")) {
                moveSpeed = 0.5f;
                interval = 1.5f;
                bulletSpeed = 2.0f;
            }
        });
    }
    if (small) {
        if (hub.nohardafter20on) {
            if (n > 20) {
                interval = std::max(interval, 0.55f);
                bulletSpeed = std::min(bulletSpeed, 4.0f);
            }
            if (n >= 50) {
                interval = std::max(interval, 0.35f);
                bulletSpeed = std::min(bulletSpeed, 6.0f);
            }
        } else {
            if (n > 20) interval = 0.55f;
            if (n >= 50) {
                interval = 0.35f;
                bulletSpeed = 6.0f;
            }
        }
    }
    // The curve's fire pace above level 20 (a share of the shot interval; 100 leaves it).
    if (!golden) interval *= LevelCurve::fireScale(n);
    if (hub.harderLevelsOn && n > 8) {
        if (small) {
            interval = 0.35f;
            bulletSpeed = 6.0f;
        } else {
            interval = std::min(interval, 0.55f);
            bulletSpeed = std::max(bulletSpeed, 5.0f);
        }
    }
    try {
        targetMovePoint = startMovePoint->position();
    } catch (...) {
        // Only tutorial enemies patrol; the others have no start point.
    }
    if (hub.oneShotOn && !boss) health = 1;
    if (inRace()) {
        health = 1;
        moveSpeed = 0;
        interval = 0.95f;
        bulletSpeed = 3.0f;
    }
    if (RemoteDataManager::getData("harderbigbosses") == 1 &&
        (nm == "boss1" || nm == "boss2" || nm == "boss3" || nm == "endbuilding12")) {
        rotSpeed = 1.6f;
        interval = 0.3f;
        bulletSpeed = 7.0f;
        health = 4;
    }
    if (RemoteDataManager::getData("hardOneOn") == 1) {
        const int period = RemoteDataManager::getData("hardOnePeriod");
        if (period <= 0) {
            Log::debug("EnemyAI: hardOnePeriod " + std::to_string(period) + " is no period; no hard level");
        } else if (s % period == 0) {
            rotSpeed = 2.4f;
            interval = 0.3f;
            bulletSpeed = 7.0f;
            if (RemoteDataManager::getData("hardEROneOn") == 1 && s > 11) {
                if (contains(nm, "hitter") && !contains(nm, "boss")) moveSpeed = 3.0f;
                bulletSpeed = 10.0f;
            }
            if (contains(nm, "boss")) {
                health = 6;
            } else {
                health = std::max(health, 2);
                for (SpriteRenderer* sr : gameObject()->getComponentsInChildren<SpriteRenderer>(true)) {
                    if (sr->gameObject()->name() != "body") continue;
                    sr->color = Color::rgbaf(1.0f, 0.36f, 0.0f, 1.0f);
                    sr->gradient = false;
                }
            }
        }
    }
}

// --- every frame ---

void EnemyAI::update() {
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
    if (!tutorial) turnTowards(target->position(), Time::deltaTime);
    const Vec2 d = target->position().xy() - gameObject()->position().xy();
    movement = d.length() < 1e-5f ? Vec2{} : d.normalized();
}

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
    if (hub.tournamentManager)
        for (const Ref<GameObject>& r : hub.tournamentRace->placedOpponents) {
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
    if (body && body->freezeRotation()) body->setFreezeRotation(false);
    if (ballShown()) move(movement);
}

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
            level_play::volley(barrels(), barrelCount, [this](GameObject* b, GameObject* m) { spawner(b, m); });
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
        hub.progressManager->checkProgress();
        hub.combManager->combo();
        if (gameObject()->compareTag("enemyboss")) {
            score.applyBossKillScore(at);
        } else {
            score.applyEnemyKillScore(at);
            hub.collectableManager->generateItem(gameObject());
        }
    }
    if (hub.missionManager->hasCurrentMission())
        hub.missionManager->increasecurrentHunt(name());
    GameObject::destroy(gameObject());
    return true;
}

void EnemyAI::onCollisionEnter2D(const Collision2D& collision) {
    GameObject* other = collision.gameObject;
    if (!other || !(other->compareTag("allybullet") || other->compareTag("spear"))) return;
    if (!applyHit()) return;
    GlobalVariables& hub = theHub();
    if (PlayerControl* ball = hub.playerControl()) spawnEffect(ball->destroyEffect.get(), other->position(), -2.0f);
    checkUpperLockAfterKill(gameObject());
}

void EnemyAI::shake(float duration, float magnitude) { startRoutine(ShakeNow(duration, magnitude)); }

Routine EnemyAI::ShakeNow(float duration, float magnitude) { return shakeInPlace(gameObject(), duration, magnitude); }

Routine EnemyAI::damageEffect() {
    for (;;) {
        GlobalVariables& hub = theHub();
        spawnEffect(hub.injuryEffect.get(), gameObject()->position(), 0.0f);
        co_await WaitForSeconds(0.5f);
    }
}

} // namespace zumbrel
