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

void GameButtonManager::showUpgradeArea() { if (GameObject* a = upgradeArea.get()) a->setActive(true); }
void GameButtonManager::closeUpgradeArea() { if (GameObject* a = upgradeArea.get()) a->setActive(false); }
void GameButtonManager::WaitAndDo(float time, std::function<void()> call) { waitAndDo(time, std::move(call)); }
void GameButtonManager::quit() {
    hideLevelStartBar();
    backToMenu(true);
}
void GameButtonManager::showBoosterArea() {
    if (GameObject* a = upgradeArea.get()) {
        a->setActive(false);
        a->setActive(true);
    }
}
void GameButtonManager::closeBoosterseArea() {
    if (GameObject* a = boosterArea.get()) a->setActive(false);
    closeUpgradeArea();
}

} // namespace zumbrel
