/*
 * Drives the ball: a press, drag and release become a flick, contacts become damage or breakage,
 * and lost life heals over time. update() first puts the ball back between the camera's markers,
 * then runs touchDown, holding and release; these share startPos, the deltas, movepos3 and
 * distance, so release works from what the last holding left. Contacts go out through
 * meetCollision and meetTrigger and come back to the handlers here. Time::timeScale is global, so
 * release and the hide and destroy paths set it back to 1.
 */
#include "game/gameplay/PlayerControl.h"

#include <cmath>
#include <exception>
#include <stdexcept>
#include <string>

#include "engine/Guard.h"
#include "engine/Clock.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/ui/UISystem.h"
#include "game/ads/AdPolicy.h"
#include "game/core/GameServices.h"
#include "game/core/GlobalVariables.h"
#include "game/core/HubHelpers.h"
#include "game/gameplay/LevelPlay.h"
#include "game/gameplay/PlayEvents.h"
#include "game/core/PermData.h"
#include "game/gameplay/AggressionManager.h"
#include "game/gameplay/CamMover.h"
#include "game/gameplay/ComboManager.h"
#include "game/gameplay/EnemyAI.h"
#include "game/gameplay/GoldManager.h"
#include "game/gameplay/ScoreManager.h"
#include "game/gameplay/TimeManager.h"
#include "game/level/AreaManager.h"
#include "game/level/BuildingManager.h"
#include "game/level/LevelGenerator.h"
#include "game/services/Analytics.h"
#include "game/services/SoundManager.h"
#include "game/services/Vibrate.h"

namespace zumbrel {

using namespace hub_detail;
using namespace level_play;

namespace {

} // namespace

// --- lifecycle ---

void PlayerControl::start() {
    if (!rgd) rgd = getComponent<Rigidbody2D>();
    if (!timeManager) timeManager = getComponent<TimeManager>();
    reset();
}

void PlayerControl::onDisable() {
    // A hidden ball must not leave the game crawling in slow motion.
    Time::timeScale = 1.0f;
    // The press is dropped too, so a finger still down when the ball is shown again neither aims
    // nor flicks until it presses anew.
    touchOwned_ = false;
    dragging = false;
    show(arrow, false);
}

void PlayerControl::onDestroy() { Time::timeScale = 1.0f; }

Rigidbody2D* PlayerControl::body() {
    if (!rgd) rgd = getComponent<Rigidbody2D>();
    return rgd.get();
}

void PlayerControl::stopBall() {
    if (Rigidbody2D* rb = body()) {
        rb->setVelocity({0, 0});
        rb->setAngularVelocity(0);
    }
}

void PlayerControl::reset() {
    stopBall();
    if (TimeManager* tm = timeManager.get()) tm->DoSLowMotion();
    gameObject()->setRotation(90);
    // Must follow DoSLowMotion(), so that play starts at normal speed whatever that call set.
    Time::timeScale = 1.0f;
    stopBall();
    resetLife();
}

// --- every frame ---

void PlayerControl::update() {
    if (inRace())
        if (GameObject* marker = orderObject.get()) marker->setPosition(gameObject()->position());
    keepInsideView();

    // A press that a button took is never a flick, and neither is its drag or release.
    if (Input::pointerDown()) {
        touchOwned_ = !UISystem::consumedThisFrame() && !UISystem::pointerOverUI();
        if (touchOwned_) touchDown();
    }
    if (Input::pointerHeld() && touchOwned_) holding();
    if (Input::pointerUp() && touchOwned_) {
        touchOwned_ = false;
        release();
    }
}

Camera* PlayerControl::mainCamera() {
    // Camera and mover are refreshed in one step, so mover_ belongs to the cached camera, and a
    // disabled camera is replaced on the next call.
    if (!camera_ || !camera_->isActiveAndEnabled()) {
        camera_ = Camera::main(scene());
        mover_ = camera_ ? camera_->gameObject()->getComponent<CamMover>() : nullptr;
    }
    return camera_.get();
}

void PlayerControl::keepInsideView() {
    GameObject* ball = gameObject();
    const Vec3 p = ball->position();
    // Called for its side effect: it brings mover_ up to date before it is read.
    mainCamera();
    CamMover* mover = mover_.get();
    const bool moverOn = mover && mover->isActiveAndEnabled();
    GameObject* bottom = camBottom.get();
    GameObject* top = camTop.get();
    GameObject* floor = startBottom.get();
    // The bottom marker counts only while the CamMover is active, the start floor at any time.
    // Either way the ball returns to 1 unit above camBottom, not above the floor, and is pushed up
    // with 20000 * 0.6 = 12000 before pushOf.
    if (bottom && ((moverOn && p.y < bottom->position().y) || (floor && p.y < floor->position().y))) {
        ball->setPosition({p.x, bottom->position().y + 1.0f, p.z});
        stopBall();
        if (Rigidbody2D* rb = body()) rb->addImpulse(TimeManager::pushOf(Vec2(0, 1) * 20000.0f * 0.6f));
    }
    // The position is read again instead of using p, because the branch above may just have moved
    // the ball.
    if (top && ball->position().y > top->position().y) {
        ball->setPosition({p.x, top->position().y - 1.0f, p.z});
        stopBall();
        if (Rigidbody2D* rb = body()) rb->addImpulse(TimeManager::pushOf(Vec2(0, -1) * 20000.0f * 0.5f));
    }
}

Vec2 PlayerControl::referencePointer() {
    // One width ratio scales both axes, so the drag keeps its direction. On a screen twice as wide
    // as kReferenceWidth, 200 pixels count as 100; an unknown width leaves the pixels as they are.
    const float w = Input::screenWidth() > 0 ? static_cast<float>(Input::screenWidth()) : kReferenceWidth;
    return Input::pointerPosition() * (kReferenceWidth / w);
}

void PlayerControl::touchDown() {
    touchTime = deviceClock().now();
    stopBall();
    // A ball that may not move can still be aimed, but without slow motion.
    if (movable)
        if (TimeManager* tm = timeManager.get()) tm->DoSLowMotion();
    const Vec3 ball = gameObject()->position();
    if (Camera* cam = mainCamera()) {
        const Vec2 w = cam->screenToWorld(Input::pointerPosition());
        startPos = {w.x, w.y, cam->gameObject()->position().z + cam->nearClipPlane};
    } else {
        Log::debug("PlayerControl: no main camera, the aim starts at the ball");
        startPos = ball;
    }
    // The drag is measured from where the finger landed, wherever that is: the aim point starts
    // on startPos and moves with the finger in reference pixels. (Measured from the ball instead,
    // a press away from it would add the ball-to-finger offset to the drag and bend the flick.)
    // A press on the ball gives the same aim and power as before.
    const Vec2 pointer = referencePointer();
    // Example: a press at reference pixel (300, 500) with startPos at (1, 2) stores 299 and 498.
    // Dragging to (300, 400) then puts movepos3 at (1, -98), exactly 100 below the start.
    deltaX = pointer.x - startPos.x;
    deltaY = pointer.y - startPos.y;
    dragging = true;
    show(arrow, true);
}

void PlayerControl::holding() {
    const double held = deviceClock().now().secondsSince(touchTime);
    const double limit = inRace() ? 0.3 : 45.0;
    // Past the limit, 0.3 s in a race and 45 s elsewhere, time runs normally again while the aim
    // itself goes on.
    if (movable && held < limit) {
        if (TimeManager* tm = timeManager.get()) tm->DoSLowMotion();
    } else {
        Time::timeScale = 1.0f;
    }
    const Vec2 pointer = referencePointer();
    movepos3 = {pointer.x - deltaX, pointer.y - deltaY, 0};
    distance = (startPos - movepos3).length();
    angle = AngleBetweenTwoPoints(startPos, movepos3);
    gameObject()->setRotation(angle);
    // From here on distance is a power from 0 to 0.4, no longer a length: kFullPowerDrag gives
    // 0.4, half of it 0.2, and anything longer stays at 0.4. It sets both the arrow's x scale and
    // the force in release().
    distance = std::min(distance * 0.4f / kFullPowerDrag, 0.4f);
    if (GameObject* a = arrow.get()) {
        a->setRotation(angle);
        const Vec3 s = a->localScale();
        a->setLocalScale({distance, s.y, s.z});
        const Vec3 b = gameObject()->position();
        a->setPosition({b.x, b.y, a->position().z});
    }
}

void PlayerControl::release() {
    dragging = false;
    Time::timeScale = 1.0f;
    // Clears the present motion, so the flick alone decides where the ball goes.
    stopBall();
    show(arrow, false);
    Vec3 v = movepos3 - startPos;
    const float len = v.length();
    // The vector is capped at length 5, beyond which only distance makes a flick stronger. The
    // largest force is therefore 5 * 20000 * 0.4 = 40000.
    if (len > 5.0f) v = v * (5.0f / len);
    const Vec2 force = Vec2(v.x, v.y) * 20000.0f * distance;
    lastForce = force;
    // The force is already recorded in lastForce, but a ball that may not move gets no push, no
    // climbing count and no sound.
    if (!movable) return;
    if (Rigidbody2D* rb = body()) rb->addImpulse(TimeManager::pushOf(force));
    if (isClimbingFlick(force)) ++climbingFlicks;
    theHub().soundManager->playSwing();
}

bool PlayerControl::isClimbingFlick(Vec2 force) {
    constexpr float kFullForce = 5.0f * 20000.0f * 0.4f;
    // The upward part must reach a quarter of the full 40000, so 10000, and be no smaller than the
    // sideways part: (8000, 12000) counts, (12000, 11000) does not.
    return force.y >= 0.25f * kFullForce && force.y >= std::abs(force.x);
}

float PlayerControl::AngleBetweenTwoPoints(Vec3 vec1, Vec3 vec2) {
    const Vec3 d = vec2 - vec1;
    const float len = d.length();
    if (len < 1e-15f) return 0.0f;
    // acos yields only 0 to 180 degrees, so the sign comes from the y order below: (0, 0) to (0,
    // -1) gives 90, returned as -90. The clamp keeps a rounding error from taking the ratio
    // outside acos's range.
    const float a = std::acos(clampf(d.x / len, -1.0f, 1.0f)) * kRadToDeg;
    return vec2.y < vec1.y ? -a : a;
}

// --- life ---

void PlayerControl::resetLife() {
    life = 3;
    GlobalVariables& hub = theHub();
    if (hub.level <= 4 && hub.easyFirst5On) life = 6;
    if (inRace()) {
        // With no life in reserve, the first unshielded hit in a race loses the ball. Returning
        // early matters: setLifeEffect() would show the last overlay for 0 and start healing.
        life = 0;
        return;
    }
    setLifeEffect();
}

void PlayerControl::recoverLife() {
    life += 1;
    setLifeEffect();
}

void PlayerControl::showOverlay(int which) {
    show(life1, which == 1);
    show(life2, which == 2);
    show(life3, which == 3);
}

void PlayerControl::setLifeEffect() {
    Log::debug("life:" + std::to_string(life));
    // Both routines are replaced, so a new hit also starts the wait for healing over again.
    auto restart = [this] {
        stopRoutine(damageCR);
        stopRoutine(recoverCR);
        // Routines cannot run on a hidden ball; it heals once it is shown and hit again.
        if (!gameObject()->activeInHierarchy()) return;
        damageCR = startRoutine(damageEffect());
        recoverCR = startRoutine(recoverTimer(4));
    };
    switch (life) {
    case 2: showOverlay(1); restart(); break;
    case 1: showOverlay(2); restart(); break;
    case 0: showOverlay(3); restart(); break;
    case 3:
    case 6:
        showOverlay(0);
        stopRoutine(damageCR);
        stopRoutine(recoverCR);
        break;
    // Lives 4 and 5 leave the overlay and the routines as they are; healing starts only at 2 or
    // below.
    default: break;
    }
}

void PlayerControl::stopDamageEffect() {
    stopRoutine(damageCR);  // stopping a routine that is not running is harmless
}

Routine PlayerControl::damageEffect() {
    // Ends by itself once life is back at 3.
    while (life < 3) {
        GlobalVariables& hub = theHub();
        spawnEffect(hub.injuryEffect.get(), gameObject()->position(), 0.0f);
        co_await WaitForSeconds(0.5f);
    }
}

Routine PlayerControl::recoverTimer(int seconds) {
    GlobalVariables& hub = theHub();
    const float step = recoverStepSeconds(hub.level);
    for (int i = 0; i < seconds; ++i) co_await WaitForSeconds(step);
    // One round restores one life, and setLifeEffect() starts the next round while life is still
    // below 3. From 1 the ball thus needs two full rounds.
    life += 1;
    setLifeEffect();
}

void PlayerControl::setNormalDestroyEffect() { destroyEffect = destroyEffectNormal; }
void PlayerControl::setAggressionDestroyEffect() { destroyEffect = destroyEffectAggression; }
void PlayerControl::setGoldDestroyEffect() { destroyEffect = destroyGoldEffect; }

void PlayerControl::vibrate() {
    guarded("Vibration Err", [&] {
        Vibrate().vibrate(150);
    });
}

// --- contacts ---

void PlayerControl::onCollisionEnter2D(const Collision2D& collision) { level_play::meetCollision(*this, collision); }

void PlayerControl::collect(GameObject* item) { callHook(playEvents().itemTouched, "PlayEvents.itemTouched", item); }

void PlayerControl::hitByBullet(GameObject* other) {
    GlobalVariables& hub = theHub();
    // The castle's reward is on its way: play is over, nothing hurts the ball now.
    if (hub.buildingManager && hub.buildingManager->rewardPending) return;
    vibrate();
    const Vec3 at = gameObject()->position();
    // A shield point is used up before any life, and without shaking the camera.
    if (shieldVal > 0) {
        spawnEffect(destroyEffect.get(), at, -2.0f);
        shieldVal -= 1;
        return;
    }
    if (life > 0) {
        hub.shakeCam();
        spawnEffect(destroyEffect.get(), at, -2.0f);
        // The first hit at 3 costs two lives, so the ball goes 3, 1, 0 and is lost on the third
        // hit. From 6 it goes 5, 4, 3, 1, 0 and is lost on the sixth.
        life = life == 3 ? 1 : life - 1;
        setLifeEffect();
        return;
    }
    Time::timeScale = 1.0f;
    spawnEffect(destroyEffect.get(), at, -2.0f);
    const std::string name = other->name();
    show(arrow, false);
    gameObject()->setActive(false);
    hub.shakeCam();
    if (inRace()) {
        callHook(playEvents().raceBallLost, "PlayEvents.raceBallLost");
    } else {
        hub.showRetryPanel();
    }
    Log::debug("Destroyed By: " + name);
    lastKilledBy = name;
    guarded("***Level Log Err", [&] {
        const int saved = hub.permData->savedLevel;
        Analytics::logEvent("fail_" + std::to_string(saved) + "_" + name);
    });
}

void PlayerControl::hitEnemy(GameObject* other) {
    Rigidbody2D* rb = body();
    // A ball at rest or sliding level does no damage: its vertical speed must exceed 0.1 either
    // way.
    if (!rb || std::fabs(rb->velocity().y) <= 0.1f) return;
    auto* ai = other->getComponent<EnemyAI>();
    if (!ai || !ai->applyHit()) return;
    spawnEffect(destroyEffect.get(), other->position(), -2.0f);
    // A fallen king leaves the camera's upper lock alone.
    if (other->compareTag("castleking")) return;
    checkUpperLockAfterKill(other);
}

void PlayerControl::hitBreakable(GameObject* other) {
    GlobalVariables& hub = theHub();
    auto* rb = other->getComponent<Rigidbody2D>();
    // A dynamic body marks a block that was already hit, so the score, effect and sound are given
    // once per block.
    if (!rb || !rb->isDynamic()) {
        hub.aggressionManager->addHit();
        spawnEffect(destroyEffect.get(), gameObject()->position(), -2.0f);
        if (!rb) rb = other->addComponent<Rigidbody2D>();
        rb->setBodyType(BodyType2D::Dynamic);
        rb->setContinuousCollision(true);
        rb->setGravityScale(1.5f);
        hub.scoreManager->applyEnemyKillScore(gameObject()->position());
        vibrate();
        guarded("Sound Err", [&] { hub.soundManager->playBreak(); });
    }
    rb->setContinuousCollision(true);
}

void PlayerControl::takeBonus() {
    GlobalVariables& hub = theHub();
    guarded("***Level Log Err", [&] {
        Analytics::logEvent("bonus_clicked");
    });
    {
        // The item goes before the ad is requested, so the ball cannot touch it a second time
        // meanwhile.
        hub.destroyBonusItem();
        hub.adPolicy->showRewarded(RewardedPlacement::inGameBonus, [] {
            guarded("***Level Log Err", [] { Analytics::logEvent("bonus_earned"); });
            callHook(playEvents().bonusEarned, "PlayEvents.bonusEarned");
        });
    }
    Log::debug("-----> BONUS");
}

void PlayerControl::onTriggerEnter2D(Collider2D* other) { level_play::meetTrigger(*this, other); }

void PlayerControl::breakGun(GameObject* other) {
    // Raised before the call, so pieces are numbered from 1 and the fifth is the first to stay in
    // sight.
    breakableGunCount += 1;
    vibrate();
    guarded("Sound Err", [] { theHub().soundManager->playBreak(); });
    level_play::breakGunPiece(other, breakableGunCount, gameObject()->position(), destroyEffect.get());
}

void PlayerControl::breakCastlePiece(GameObject* other) {
    // Castle pieces share the gun pieces' counter: after two of each, the next gun piece is number
    // 5 and stays visible.
    breakableGunCount += 1;
    vibrate();
    guarded("Sound Err", [] { theHub().soundManager->playBreak(); });
    level_play::breakCastlePiece(other, destroyEffectCastle.get());
}

} // namespace zumbrel
