#pragma once
// A simulated race opponent: a ball of its own that reads no input. Every half second of game
// time it is flicked towards one of the race's end points (seen from the race's start point)
// with one of three strengths, and it is lifted to just below the player's ball when it falls
// far behind. It breaks and collects things as the ball does (for the player's totals), and a
// single bullet or spike sends it back to the race's respawn point.

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Routine.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/gameplay/LevelPlay.h"

namespace zumbrel {

class OpponentController : public Behaviour<OpponentController>, public level_play::Racer {
public:
    static constexpr float kMovePeriod = 0.5f;
    static constexpr float kCatchUpDistance = 50.0f;
    static constexpr float kCatchUpOffset = 25.0f;
    static constexpr float kMaxReach = 5.0f;
    static constexpr float kForceScale = 20000.0f;
    static constexpr float kStrengths[3] = {0.25f, 0.3f, 0.35f};
    // How far from the column's middle a racer's centre may go (the walls stand at 4.8).
    static constexpr float kColumnHalfWidth = 4.3f;

    Ref<GameObject> nick;        // the label's text
    Ref<GameObject> nickObject;  // the label's object, kept on the opponent every frame
    Ref<GameObject> destroyEffect, destroyEffectCastle;
    Ref<Rigidbody2D> rgd;
    Vec3 startPos;
    Vec3 movepos3;
    float distance = 0;
    float angle = 0;
    bool movable = false;
    RoutineHandle process;
    int breakableGunCount = 0;
    // The last force of a flick, for tests and the driver.
    Vec2 lastForce;

    void start() override;
    void onEnable() override;
    void update() override;
    void onCollisionEnter2D(const Collision2D& collision) override;
    void onTriggerEnter2D(Collider2D* other) override;

    void spawn();
    void reset();
    // One step of the movement routine: the catch-up rule, then one flick.
    void moveStep();
    void catchUp();
    void firstTouch();
    void drag();
    void release();
    // The flick's force for a reference point, an aim point and a strength: the aim's reach is
    // cut to 5 units.
    static Vec2 flickForce(Vec3 from, Vec3 to, float strength);
    static float AngleBetweenTwoPoints(Vec3 vec1, Vec3 vec2);
    void startAction() { process = startRoutine(startMove()); }

private:
    Routine startMove();
    void respawnAtSpawnPoint();
    // What an opponent does when it meets something (level_play::meetCollision, meetTrigger):
    // a bullet or a spike sends it back, a collectable counts for the player.
    void hitByBullet(GameObject*) override { respawnAtSpawnPoint(); }
    void hitEnemy(GameObject* enemy) override;
    void hitBreakable(GameObject* block) override;
    void collect(GameObject* item) override;
    void breakGun(GameObject* piece) override;
    void breakCastlePiece(GameObject* piece) override;
    void stopBody();
    void keepInColumn();
};

} // namespace zumbrel
