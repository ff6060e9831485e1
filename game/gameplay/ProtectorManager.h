#pragma once
// Protectors: drones that fly below the ball and shoot straight up at what is above with ally
// bullets. The protector boosters' in-play drones carry ProtectorAI; ProtectorManager can also
// spawn one of four protector templates at the camera's protector point.

#include "engine/Component.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/gameplay/LevelPlay.h"

namespace zumbrel {

class ProtectorAI : public Behaviour<ProtectorAI> {
public:
    // Above this height over the drone the ball has run away: the drone catches up fast.
    static constexpr float kCatchUpGap = 3.5f;
    static constexpr float kCatchUpSpeed = 25.0f;

    Ref<Rigidbody2D> rb;
    float moveSpeed = 5;
    Vec2 movement;
    level_play::Guns guns;
    Ref<GameObject> bullet;
    float timeBtwShots = 0;
    float startTimeBtwShots = 0.6f;
    float bulletSpeed = 12;
    bool disableFire = false;
    bool active = true;
    Ref<GameObject> protectorPoint;
    Ref<GameObject> startMovePoint;
    Vec3 targetMovePoint;
    int shots = 0;  // bullets fired while shown, for the driver and tests

    void onEnable() override;
    void start() override;
    void update() override;
    void fixedUpdate() override;
    void lateUpdate() override;
    void onDisable() override;

    void spawner(GameObject* gun, GameObject* muzzle);
    void shake(float duration, float magnitude);
    void move(Vec2 direction);
    Routine spawnProcess();
    Routine ShakeNow(float duration, float magnitude);

private:
    void findProtectorPoint();
    GameObject* shownBall() const;
    // The drone's own place in the world: a drone worn under the ball keeps it while the ball
    // moves, so the ball drags it along only through `movement`.
    Vec3 place_;
    bool placed_ = false;
    RoutineHandle firing_;
};

// Spins the drone's rotor.
class ProtectorRotator : public Behaviour<ProtectorRotator> {
public:
    float rotationsPerMinute = 100;
    void update() override;
};

// A bullet fired by a protector: it passes through the ball and gives the enemy it reaches a hit.
class AllyBullet : public Behaviour<AllyBullet> {
public:
    void onTriggerEnter2D(Collider2D* other) override;
};

class ProtectorManager : public Behaviour<ProtectorManager> {
public:
    Ref<GameObject> protector1, protector2, protector3, protector4;
    int selectedProtector = 0;
    Ref<GameObject> currentProtector;
    Ref<GameObject> container;
    Ref<GameObject> protectorPoint;

    void awake() override;
    void start() override { selectedProtector = 0; }

    void selectProtector(int selection);
    void setCurrentProtector();
    // Spawns protector 1 at the camera's protector point.
    void startProtector();
    void resetProtector();
    GameObject* protectorSpawner(GameObject* protectorTemplate, GameObject* parent);
    // Protectors flying now: the in-play drones shown and the spawned ones.
    int protectorCount() const;
};

} // namespace zumbrel
