// Stand-in for GameButtonManager::backToMenu(bool), which GameButtonManagerPlay.cpp defines on
// another branch, so that the menu's handlers can be tested before the two meet. It is weak: the
// real definition replaces it as soon as it is linked in, and this file can then go.

#include "game/core/GlobalVariables.h"
#include "game/core/PermData.h"
#include "game/level/LevelGenerator.h"
#include "game/menu/GameButtonManager.h"

namespace zumbrel {

__attribute__((weak)) void GameButtonManager::backToMenu(bool showAd) {
    (void)showAd;
    GlobalVariables* hub = GlobalVariables::instance;
    if (!hub || !hub->permData) return;
    hub->level = hub->permData->savedLevel;
    hub->prepareArea(hub->level);
    if (hub->levelGenerator) hub->levelGenerator->init(hub->permData->savedLevel);
    hub->permData->score = 0;
    hub->backToMenu();
    if (GameObject* page = startPanel.get()) page->setActive(true);
    if (GameObject* b = inGameboosterButton.get()) b->setActive(false);
    if (GameObject* b = fuelGButton.get()) b->setActive(false);
}

} // namespace zumbrel
