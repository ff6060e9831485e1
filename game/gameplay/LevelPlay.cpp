#include "game/gameplay/LevelPlay.h"

#include <exception>
#include <stdexcept>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/physics/Collider2D.h"
#include "game/core/GlobalVariables.h"
#include "game/gameplay/EnemyAI.h"
#include "game/level/AreaManager.h"
#include "game/level/LevelGenerator.h"

namespace zumbrel::level_play {

bool inRace() {
    GlobalVariables& hub = theHub();
    return hub.levelGenerator->levelTournamentStarted;
}

GameObject* spawnEffect(GameObject* effect, Vec3 at, float z) {
    GlobalVariables& hub = theHub();
    if (!effect || !hub.levelGenerator) return nullptr;
    GameObject* clone =
        GameObject::instantiate(effect, {at.x, at.y, z}, 0, hub.levelGenerator->spawnAreaEnvironment.get());
    clone->setActive(true);
    return clone;
}

void checkUpperLockAfterKill(GameObject* killed) {
    GlobalVariables& hub = theHub();
    try {
        auto* area = hub.currentArea->getComponent<AreaManager>();
        if (!area) throw std::runtime_error("current area has no AreaManager");
        area->checkUpperLock(killed);
    } catch (const std::exception&) {
        // Not knowing the area is a normal moment between areas: the line starts over.
        Log::debug("****LEVELUPY RESET!");
        hub.resetLevelUpY();
    }
}

void touchEnemy(EnemyAI& enemy, GameObject* toucher, Collider2D* enemyCollider) {
    Collision2D touch;
    touch.gameObject = toucher;
    touch.collider = toucher->getComponent<Collider2D>();
    touch.otherCollider = enemyCollider;
    touch.point = toucher->position().xy();
    enemy.onCollisionEnter2D(touch);
}

} // namespace zumbrel::level_play
