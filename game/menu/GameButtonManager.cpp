#include "game/menu/GameButtonManager.h"

#include "engine/Log.h"

namespace zumbrel {

void GameButtonManager::startWithInternetCheck() {
    Log::debug("***startWithInternetCheck");
}

void GameButtonManager::showBoosterButton() {}

void GameButtonManager::showLevelStartBar() {}

void GameButtonManager::hideLevelStartBar() {}

} // namespace zumbrel
