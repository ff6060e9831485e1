#pragma once
// Every enemy, boss and castle king. It wakes when the camera's "enemyactivepoint" rises above
// it, turns towards the ball (in a race, the nearest racer), may chase it, and fires from up to
// four barrels. Each hit by the ball, a spear or an ally bullet costs one health; the last one
// destroys it and pays out. On start it tunes itself by level number and remote switches.

#include "engine/Component.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/gameplay/LevelPlay.h"
#include "game/level/LevelEnemy.h"

namespace zumbrel {


class EnemyAI : public Behaviour<EnemyAI>, public LevelEnemy {
public:
    int levelHealth() const override { return health; }
    void setLevelHealth(int value) override { health = value; }
    bool levelMoves() const override { return moveSpeed > 0; }

    Ref<Rigidbody2D> rb;
    float rotSpeed = 90;
    float moveSpeed = 5;
    Vec2 movement;
    level_play::Guns guns;
    Ref<GameObject> bullet;
    int damage = 0;
    int health = 1;
    float timeBtwShots = 0;
    float startTimeBtwShots = 2;
    float bulletSpeed = 4;
    bool disableFire = false;
    bool active = false;
    bool tutorial = false;
    Ref<GameObject> leftMovePoint, rightMovePoint, startMovePoint;
    Vec3 targetMovePoint;
    Ref<GameObject> enemyactivepoint;
    Ref<GameObject> lastClosestObject;
    float lastCalledTime = -2;

    void start() override;
    void update() override;
    void fixedUpdate() override;
    void onCollisionEnter2D(const Collision2D& collision) override;

    // One hit; true when it destroyed the enemy.
    bool applyHit();
    void spawner(GameObject* gun, GameObject* muzzle);
    void shake(float duration, float magnitude);
    void move(Vec2 direction);
    // The racer (or the ball) enemies of a race aim at, re-chosen at most once a second.
    GameObject* raceTarget();

    Routine spawnProcess();
    Routine damageEffect();
    Routine ShakeNow(float duration, float magnitude);

private:
    void tuneForLevel();
    bool ballShown() const;
    void turnTowards(Vec3 point, float dt);
};

} // namespace zumbrel
