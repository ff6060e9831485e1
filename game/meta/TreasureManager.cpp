#include "game/meta/TreasureManager.h"

namespace zumbrel {

void TreasureManager::init() {}

void TreasureManager::initEarnedVal(int value) {
    earnedVal = value;
}

void TreasureManager::checkCountdown() {}

} // namespace zumbrel
