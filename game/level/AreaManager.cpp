#include "game/level/AreaManager.h"

#include <algorithm>

#include "engine/physics/Collider2D.h"
#include "game/core/GlobalVariables.h"
#include "game/level/BuildingManager.h"
#include "game/level/LevelGenerator.h"

namespace zumbrel {

// References to objects that are gone do not count, so stale entries in the list do no harm.
bool AreaManager::enemyLeft() const {
    return std::any_of(enemies.begin(), enemies.end(), [](const Ref<GameObject>& e) { return e.alive(); });
}

void AreaManager::destroyAreaEnemies() {
    for (const Ref<GameObject>& e : enemies)
        if (GameObject* o = e.get()) GameObject::destroy(o);
    enemies.clear();
}

void AreaManager::checkUpperLock() { checkCleared(true); }

// The enemy is taken off the list before the check because it may still count as alive while its
// destruction is pending, which would keep the area locked.
void AreaManager::checkUpperLock(GameObject* destroyedEnemy) {
    enemies.erase(std::remove_if(enemies.begin(), enemies.end(),
                                 [&](const Ref<GameObject>& e) { return e.get() == destroyedEnemy; }),
                  enemies.end());
    checkCleared(false);
}

void AreaManager::checkCleared(bool fromCamera) {
    GlobalVariables& hub = theHub();
    GameObject* current = hub.currentArea.get();
    const bool currentIsBoss = current && current->compareTag("bossarea");
    LevelGenerator& gen = *hub.levelGenerator;

    if (enemyLeft()) {
        // Race areas never hold the camera.
        if (fromCamera && hub.levelMode == LevelMode::TournamentRace && !currentIsBoss) hub.resetLevelUpY();
        return;
    }
    if (!gen.buildingExists && currentIsBoss) {
        hub.showLevelEndPanel();
        return;
    }
    if (hub.noCastleYesGift && currentIsBoss) {
        GameObject* gift = hub.giftPackPanel.get();
        if (gift && gift->activeSelf()) return;
        // The reward panel holds the ball at once.
        hub.buildingManager->showRewardPanel();
        hub.buildingManager->increaseFlag();
        return;
    }
    hub.resetLevelUpY();
    if (current)
        if (GameObject* top = current->find("top")) top->setActive(false);
}

void AreaManager::onTriggerEnter2D(Collider2D* other) {
    GlobalVariables& hub = theHub();
    if (!other) return;
    GameObject* obj = other->gameObject();
    GameObject* parent = obj ? obj->parent() : nullptr;
    // A gate is a child of its area, so the parent is what gets recorded; free areas leave the
    // current area and height unchanged.
    if (!parent || parent->compareTag("freearea")) return;
    // Only the areas' gates mark the climb: the ball's own zones (the near-miss ring) ride past
    // the probe too, and taking one for a gate held the camera at the ball.
    if (parent->name().find("area") == std::string::npos) return;
    hub.levelUpY = obj->position().y;
    hub.currentArea = parent;
}

} // namespace zumbrel
