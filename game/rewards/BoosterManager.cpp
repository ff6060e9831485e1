#include "game/rewards/BoosterManager.h"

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

} // namespace zumbrel
