#include "game/meta/CollectableManager.h"

namespace zumbrel {

void CollectableManager::init() {}

void CollectableManager::checkCompletedAction() {}

void CollectableManager::collectItem(GameObject*) {}

void CollectableManager::generateItem(GameObject*) {}

void CollectableManager::spawnCollectEffect2(Vec3) {}

} // namespace zumbrel
