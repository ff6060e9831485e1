#include "game/menu/GameButtonManager.h"

#include "engine/Log.h"
#include "engine/scene/HandlerRegistry.h"
#include "game/core/GlobalVariables.h"

namespace zumbrel {

void GameButtonManager::awake() {
    registerPlayHandlers();
    registerMenuHandlers();
    registerLevelEndHandlers();
    registerFuelHandlers();
}

void GameButtonManager::registerMenuHandlers() {}

void GameButtonManager::showBoosterButton() {}

void GameButtonManager::hideBoosterButton() {
    if (GameObject* b = inGameboosterButton.get()) b->setActive(false);
}

void GameButtonManager::disappearGOUP() {}

} // namespace zumbrel
