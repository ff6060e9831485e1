#include "game/menu/GameButtonManager.h"

#include "engine/Log.h"
#include "engine/scene/HandlerRegistry.h"
#include "game/ads/AdmostManager.h"
#include "game/core/FBaseManager.h"
#include "game/core/GlobalVariables.h"
#include "game/core/PermData.h"
#include "game/core/RemoteDataManager.h"
#include "game/gameplay/ScoreManager.h"
#include "game/level/LevelGenerator.h"

namespace zumbrel {

void GameButtonManager::registerPlayHandlers() {
    HandlerRegistry::registerOperation("GameButtonManager", "startButton", [this] { startButton(true); }, this);
    HandlerRegistry::registerOperation("GameButtonManager", "closeLevelStartBarWithLevelUsage",
                                       [this] { closeLevelStartBarWithLevelUsage(); }, this);
}

void GameButtonManager::startWithInternetCheck() {
    Log::debug("***startWithInternetCheck");
}

void GameButtonManager::showLevelStartBar() {
    GlobalVariables* hub = GlobalVariables::instance;
    if (!hub || !hub->permData) return;
    if (hub->permData->savedLevel > 1 && hub->startbuttonbarOn)
        if (GameObject* bar = hub->levelStartBar.get()) bar->setActive(true);
}

void GameButtonManager::hideLevelStartBar() {
    GlobalVariables* hub = GlobalVariables::instance;
    if (hub)
        if (GameObject* bar = hub->levelStartBar.get()) bar->setActive(false);
}

void GameButtonManager::closeLevelStartBarWithLevelUsage() { hideLevelStartBar(); }

void GameButtonManager::startButton(bool startmusic) {
    GlobalVariables* hub = GlobalVariables::instance;
    if (!hub || !hub->permData) return;
    auto show = [](const Ref<GameObject>& o, bool shown) {
        if (GameObject* g = o.get()) g->setActive(shown);
    };
    hub->levelEndShown = false;
    if (hub->scoreManager) hub->scoreManager->resetScore();
    show(startPanel, false);
    show(infoCanvas, true);
    hub->permData->score = 0;
    if (hub->fbaseManager) hub->fbaseManager->checkBoosterProgress();
    show(hub->player, true);
    hub->level = hub->permData->savedLevel;
    hub->prepareArea(hub->level);
    if (hub->levelGenerator) hub->levelGenerator->init(hub->permData->savedLevel);
    show(hub->gameui, true);
    if (hub->scoreManager) {
        hub->scoreManager->resetScore();
        hub->scoreManager->refreshAndStartBonusTimer();
    }
    (void)startmusic;
    if (hub->admostManager) {
        if (RemoteDataManager::getData("hidebanner") == 1) {
            hub->admostManager->hideBanner();
        } else {
            hub->admostManager->showBanner();
        }
    }
    if (hub->fbaseManager) hub->fbaseManager->checkBoosterProgress();
    GameObject* ui = hub->gameui.get();
    GameObject* goup = ui ? ui->find("goup") : nullptr;
    const bool firstLevel = hub->permData->savedLevel == 1;
    if (goup) {
        goup->setActive(firstLevel);
        if (firstLevel) goup->setLocalScale({1, 1, 1});
    }
    show(mainTutorial, firstLevel && hub->maintutorialOn);
    showLevelStartBar();
}

} // namespace zumbrel
