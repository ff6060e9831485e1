#include "game/meta/CollectableManager.h"

namespace zumbrel {

// LATER: collectables
void CollectableManager::init() {}

// LATER: collectables
void CollectableManager::checkCompletedAction() {}

// LATER: collectables
void CollectableManager::collectItem(GameObject*) {}

// LATER: collectables
void CollectableManager::generateItem(GameObject*) {}

// LATER: collectables
void CollectableManager::spawnCollectEffect2(Vec3) {}

} // namespace zumbrel
