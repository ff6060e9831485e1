#pragma once
// The ball. A touch slows time and shows an arrow; dragging aims and sets the power; the release
// launches the ball with a force over one physics step. The ball is kept inside the camera's
// vertical window, counts its life, shows damage overlays and heals over time, and every contact
// it makes is told apart by the other object's tag (see the tag table in the contact handlers).

#include "engine/Component.h"
#include "engine/DateTime.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "game/gameplay/CamMover.h"
#include "game/gameplay/LevelPlay.h"
#include "game/gameplay/TimeManager.h"

namespace zumbrel {

class Camera;
class CamMover;


class PlayerControl : public Behaviour<PlayerControl>, public level_play::Racer {
public:
    // Drag length, in pixels of the 1080-wide reference screen, that gives full power.
    static constexpr float kFullPowerDrag = 130.0f;
    static constexpr float kReferenceWidth = 1080.0f;

    Ref<Rigidbody2D> rgd;
    // False while a panel holds the ball: it aims but neither slows time nor launches.
    bool movable = true;
    int life = 3;
    int shieldVal = 0;
    // The name of what last ended the ball's life ("b_boss2"), for the balancing report.
    std::string lastKilledBy;
    Ref<GameObject> arrow;
    Ref<GameObject> camBottom, camTop, startBottom;
    Ref<GameObject> life1, life2, life3;
    Ref<GameObject> destroyEffect;
    Ref<GameObject> destroyEffectNormal, destroyEffectAggression, destroyGoldEffect, destroyEffectCastle;
    Ref<GameObject> orderObject;
    // The place shown on orderObject during a race.
    Ref<GameObject> orderText;
    Ref<TimeManager> timeManager;

    DateTime touchTime;
    // The pointer at touch-down (reference pixels) minus startPos: the drag point is the pointer
    // minus this, so it starts on startPos and follows the finger's movement only.
    float deltaX = 0, deltaY = 0;
    Vec3 startPos;
    Vec3 movepos3;
    float distance = 0;
    float angle = 0;
    bool dragging = false;
    Vec2 lastForce;
    // Launches that sent the ball upward with real power (see isClimbingFlick); the level-1
    // hint leaves once the player has made one.
    int climbingFlicks = 0;
    int breakableGunCount = 0;
    RoutineHandle recoverCR, damageCR;

    // A launch force that climbs: at least a quarter of full power, within 45 degrees of up.
    static bool isClimbingFlick(Vec2 force);

    void start() override;
    void update() override;
    void onDisable() override;
    void onDestroy() override;
    void onCollisionEnter2D(const Collision2D& collision) override;
    void onTriggerEnter2D(Collider2D* other) override;

    void reset();
    void resetLife();
    void recoverLife();
    void setLifeEffect();
    void stopDamageEffect();
    void setNormalDestroyEffect();
    void setAggressionDestroyEffect();
    void setGoldDestroyEffect();
    void vibrate();
    static float AngleBetweenTwoPoints(Vec3 vec1, Vec3 vec2);

    Routine damageEffect();
    Routine recoverTimer(int seconds);
    // Game seconds per step of the recovery timer on level `level` (slower above level 20).
    static float recoverStepSeconds(int level) { return level > 20 ? 10.0f : 1.0f; }

    // The pointer in pixels of the 1080-wide reference screen: the drag constants were set on a
    // phone of that width, so a flick feels the same in any window.
    static Vec2 referencePointer();

    // Stills the ball where it is (no velocity, no spin).
    void stopBall();

private:
    Rigidbody2D* body();
    void keepInsideView();
    void touchDown();
    void holding();
    void release();
    // What the ball does when it meets something (level_play::meetCollision, meetTrigger).
    void hitByBullet(GameObject* other) override;
    void hitEnemy(GameObject* other) override;
    void hitBreakable(GameObject* other) override;
    void collect(GameObject* item) override;
    void takeBonus() override;
    void breakGun(GameObject* other) override;
    void breakCastlePiece(GameObject* other) override;
    void showOverlay(int which);

    // The main camera and its driver, looked up once: the lookup walks the whole scene.
    Camera* mainCamera();
    Ref<Camera> camera_;
    Ref<CamMover> mover_;
    // The touch began on the game, not on a button, so its drag and release are the ball's.
    bool touchOwned_ = false;
};

} // namespace zumbrel
