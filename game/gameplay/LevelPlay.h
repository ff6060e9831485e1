#pragma once
// What the ball and the enemies both do to the level in play: the effect a hit leaves, whether
// the level is a race, and the camera's upper lock after a kill. One copy here, so the ball's
// side and the enemy's side cannot drift apart.

#include "engine/Math.h"
#include "engine/Ref.h"

namespace zumbrel {

class Collider2D;
class EnemyAI;
class GameObject;
struct Collision2D;

namespace level_play {

// Whether the level in play is a race (a tournament level).
bool inRace();

// A shown copy of `effect` at `at`, on draw layer `z`, in the level's effect area; null when
// there is no effect to copy.
GameObject* spawnEffect(GameObject* effect, Vec3 at, float z);

// After a kill the current area may lock the camera above the killed one; with no current area
// (or one that cannot tell) the level-up line is reset instead.
void checkUpperLockAfterKill(GameObject* killed);

// Hands the touch of `toucher` (a booster's blade, a protector's bullet) to the enemy's own
// contact handler, which takes it as a hit with its effects and its area's bookkeeping.
void touchEnemy(EnemyAI& enemy, GameObject* toucher, Collider2D* enemyCollider);

// A racer at `at` (the ball or a race opponent) broke its `count`-th gun piece: the piece falls
// as a body of its own, the hit feeds the aggression bar and pays a kill's score, and all but
// every fifth piece vanish with a combo step (and gold, for a golden piece); the fifth stays in
// sight and tumbles down.
void breakGunPiece(GameObject* piece, int count, Vec3 at, GameObject* effect);

// A racer broke a castle piece: the hit feeds the aggression bar, a half-size `effect` shows
// where it was, and the piece is gone.
void breakCastlePiece(GameObject* piece, GameObject* effect);

// The piece or block a racer hit falls as a body of its own.
void makeFalling(GameObject* obj);

// A shooter's guns (an enemy's, a protector drone's): up to four barrels, each with the fire
// point its bullets leave from. A volley fires from the first `count` through
// `fire(barrel, firePoint)`; a gun that is missing or gone is handed over as null.
struct Guns {
    static constexpr int kMax = 4;
    Ref<GameObject> barrel[kMax];
    Ref<GameObject> firePoint[kMax];
    int count = 1;

    template <class Fire>
    void volley(Fire&& fire) const {
        for (int i = 0; i < count && i < kMax; ++i) fire(barrel[i].get(), firePoint[i].get());
    }
};

// A shown copy of the bullet template at the muzzle, in the level's bullet area, flying at
// `speed` in the direction from the barrel to the muzzle; null with no template or no level.
GameObject* spawnBullet(GameObject* bulletTemplate, GameObject* barrel, GameObject* muzzle, float speed);

// Every enemy bullet in flight goes (a revive starts with nothing already on its way to the
// ball). Returns how many went.
int clearEnemyBullets();

// A racer: the ball or a race opponent. Both meet the level by the same rules (which tag or
// piece means what, below); what each does when it meets something is its own.
class Racer {
public:
    // A bullet, or a spike (a collider named "triangle").
    virtual void hitByBullet(GameObject* other) = 0;
    // An enemy, a boss or a castle's king.
    virtual void hitEnemy(GameObject* enemy) = 0;
    virtual void hitBreakable(GameObject* block) = 0;
    virtual void collect(GameObject* item) = 0;
    // Only the ball takes a bonus.
    virtual void takeBonus() {}
    // Through a trigger: a gun's piece, a castle's piece.
    virtual void breakGun(GameObject* piece) = 0;
    virtual void breakCastlePiece(GameObject* piece) = 0;

protected:
    ~Racer() = default;
};

// Hands a racer's collision to the racer's handler for what it met.
void meetCollision(Racer& racer, const Collision2D& collision);
// Hands a racer's trigger contact to the racer's handler for what it touched.
void meetTrigger(Racer& racer, Collider2D* other);

} // namespace level_play
} // namespace zumbrel
