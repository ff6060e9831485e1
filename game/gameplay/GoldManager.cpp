#include "game/gameplay/GoldManager.h"

namespace zumbrel {

void GoldManager::refreshGoldText() {}

void GoldManager::checkOfflineEarnings() {}

void GoldManager::resetEarnedGold() {}

void GoldManager::increaseEarnedGold() {}

} // namespace zumbrel
