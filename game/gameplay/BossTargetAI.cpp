#include "game/gameplay/BossTargetAI.h"

#include "engine/Random.h"
#include "engine/Time.h"
#include "game/core/GlobalVariables.h"
#include "game/gameplay/ComboManager.h"
#include "game/gameplay/PlayerControl.h"
#include "game/gameplay/ScoreManager.h"
#include "game/level/BuildingManager.h"
#include "game/level/LevelGenerator.h"

namespace zumbrel {

void BossTargetAI::onCollisionEnter2D(const Collision2D& collision) {
    // Race opponents and bullets bounce off; only the ball itself counts.
    GameObject* other = collision.gameObject;
    if (!other || other->name() != "player" || !targetExists) return;
    GlobalVariables* hub = GlobalVariables::instance;
    if (!hub) return;
    if (hub->scoreManager) hub->scoreManager->applyEnemyKillScore(gameObject()->position());
    startRoutine(ShakeNow(0.15f, 0.2f));
    LevelGenerator* gen = hub->levelGenerator;
    GameObject* parent = gen ? gen->spawnAreaEnvironment.get() : nullptr;
    const Vec3 ball = other->position();
    if (PlayerControl* pc = hub->playerControl())
        if (GameObject* fx = pc->destroyEffect.get())
            GameObject::instantiate(fx, {ball.x, ball.y, -2}, 0, parent)->setActive(true);
    damage += 1;
    if (hub->combManager) hub->combManager->combo();
    if (damage < health) return;
    if (GameObject* flag = hub->flagEffect.get()) GameObject::instantiate(flag, {ball.x, ball.y, 0}, 0, parent);
    targetExists = false;
    if (gen) gen->enemyLeft -= 1;
    if (hub->buildingManager) {
        hub->buildingManager->showRewardPanel();
        hub->buildingManager->increaseFlag();
    }
        GameObject* part = gameObject()->parent();
        GameObject::destroy(part ? part : gameObject());
}

void BossTargetAI::shake(float duration, float magnitude) { startRoutine(ShakeNow(duration, magnitude)); }

Routine BossTargetAI::ShakeNow(float duration, float magnitude) {
    const Vec3 origin = gameObject()->position();
    float elapsed = 0;
    while (elapsed < duration) {
        Time::timeScale = 1.0f;
        const float u = Random::global().rangeFloat(-0.5f, 0.5f);
        const float v = Random::global().rangeFloat(-0.5f, 0.5f);
        gameObject()->setPosition({origin.x + u * magnitude, origin.y + v * magnitude, origin.z});
        co_await NextFrame{};
        elapsed += Time::deltaTime;
    }
    gameObject()->setPosition(origin);
}

} // namespace zumbrel
