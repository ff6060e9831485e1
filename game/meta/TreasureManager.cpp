#include "game/meta/TreasureManager.h"

namespace zumbrel {

// LATER: the treasure chest
void TreasureManager::init() {}

void TreasureManager::initEarnedVal(int value) {
    earnedVal = value;
}

// LATER: the treasure chest
void TreasureManager::checkCountdown() {}

} // namespace zumbrel
