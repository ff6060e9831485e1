#include "game/rewards/BoosterManager.h"

#include "game/core/GlobalVariables.h"
#include "game/menu/GameButtonManager.h"

namespace zumbrel {

void BoosterManager::init() {}

void BoosterManager::setBoosterProgressBarLevelText(int level) {
    (void)level;
}

bool BoosterManager::anyInLevelBoosterShowing() const {
    return false;
}

bool BoosterManager::mustaShowing() const {
    return false;
}

void BoosterManager::activateMustaNoStart(int levels) { mustaLevels += levels; }
void BoosterManager::activateTwSpearNoStart(int) {}
void BoosterManager::activateProtectorNoStart(int) {}
void BoosterManager::activateProtector2NoStart(int) {}
void BoosterManager::deactivateAll() {}
void BoosterManager::boosterModify(bool) {}
void BoosterManager::boosterModifyNoUsage() {}
void BoosterManager::applyBoosterUsage() {}
void BoosterManager::startWithBooster() {
    if (GlobalVariables* hub = GlobalVariables::instance)
        if (GameButtonManager* b = hub->gameButtonManager) {
            b->backToMenu(false);
            b->startButton(true);
        }
}
float BoosterManager::getSliderVal() const { return 0; }

} // namespace zumbrel
