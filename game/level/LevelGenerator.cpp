#include "game/level/LevelGenerator.h"

namespace zumbrel {

void LevelGenerator::init(int targetLevel) {
    builtLevel = targetLevel;
}

void LevelGenerator::destroyAreas() {
    for (Ref<GameObject>* c : {&areasContainer, &enemiesContainer, &effectsContainer}) {
        GameObject* box = c->get();
        if (!box) continue;
        for (const auto& child : box->children()) GameObject::destroy(child.get());
    }
    totalEnemy = 0;
    enemyLeft = 0;
}

GameObject* LevelGenerator::spawnContainer() {
    return effectsContainer.get();
}

void LevelGenerator::checkUpperLockOfCurrentArea() {}

} // namespace zumbrel
