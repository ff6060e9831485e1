#include "game/menu/GameButtonManager.h"

#include "engine/Log.h"

namespace zumbrel {

void GameButtonManager::startWithInternetCheck() {
    Log::debug("***startWithInternetCheck");
}

void GameButtonManager::showBoosterButton() {}

void GameButtonManager::showLevelStartBar() {}

void GameButtonManager::hideLevelStartBar() {}

void GameButtonManager::hideBoosterButton() {
    if (GameObject* b = inGameboosterButton.get()) b->setActive(false);
}

void GameButtonManager::hideFuelGButton() {
    if (GameObject* b = fuelGButton.get()) b->setActive(false);
}

void GameButtonManager::disappearGOUP() {}

} // namespace zumbrel
