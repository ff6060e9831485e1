#include "game/menu/GameButtonManager.h"

#include "engine/scene/HandlerRegistry.h"

namespace zumbrel {

void GameButtonManager::registerFuelHandlers() {}

void GameButtonManager::setGasPrice() {}

void GameButtonManager::hideFuelGButton() {
    if (GameObject* b = fuelGButton.get()) b->setActive(false);
}

} // namespace zumbrel
