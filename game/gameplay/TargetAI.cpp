/*
 * Turns each hit by the ball into score, a shake, an effect and a combo step, and counts it in
 * damage. Once damage reaches health, the target is closed through targetExists, the hub's
 * building manager takes over with the reward, and the piece named by pieceToRemove() is
 * destroyed.
 */
#include "game/gameplay/TargetAI.h"

#include "game/core/GlobalVariables.h"
#include "game/gameplay/ComboManager.h"
#include "game/gameplay/PlayerControl.h"
#include "game/gameplay/Shake.h"
#include "game/gameplay/ScoreManager.h"
#include "game/level/BuildingManager.h"
#include "game/level/LevelGenerator.h"

namespace zumbrel {

void TargetAI::onCollisionEnter2D(const Collision2D& collision) {
    // Race opponents and bullets bounce off; only the ball itself counts.
    GameObject* other = collision.gameObject;
    // Once targetExists is false a further contact does nothing, so the reward and the flag are
    // given only once per target.
    if (!other || other->name() != "player" || !targetExists) return;
    GlobalVariables& hub = theHub();
    hub.scoreManager->applyEnemyKillScore(gameObject()->position());
    startRoutine(ShakeNow(0.15f, 0.2f));
    LevelGenerator& gen = *hub.levelGenerator;
    GameObject* parent = gen.spawnAreaEnvironment.get();
    const Vec3 ball = other->position();
    if (PlayerControl* pc = hub.playerControl())
        if (GameObject* fx = pc->destroyEffect.get())
            GameObject::instantiate(fx, {ball.x, ball.y, -2}, 0, parent)->setActive(true);
    damage += 1;
    hub.combManager->combo();
    // With a health of 4, the first three hits end here and the fourth goes on to the reward.
    if (damage < health) return;
    if (GameObject* flag = hub.flagEffect.get()) GameObject::instantiate(flag, {ball.x, ball.y, 0}, 0, parent);
    targetExists = false;
    gen.enemyLeft -= 1;
    hub.buildingManager->showRewardPanel();
    hub.buildingManager->increaseFlag();
    GameObject::destroy(pieceToRemove());
}

// The default gives up the target itself; a derived class overrides this to remove something else.
GameObject* TargetAI::pieceToRemove() { return gameObject(); }

void TargetAI::shake(float duration, float magnitude) { startRoutine(ShakeNow(duration, magnitude)); }

Routine TargetAI::ShakeNow(float duration, float magnitude) { return shakeInPlace(gameObject(), duration, magnitude); }

} // namespace zumbrel
