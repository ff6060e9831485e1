// Starting a level from the menu, the level start bar, and going back to the menu.

#include <stdexcept>
#include <string>

#include "engine/Log.h"
#include "engine/scene/HandlerRegistry.h"
#include "game/core/GlobalVariables.h"
#include "game/core/HubHelpers.h"
#include "game/core/Managers.h"
#include "game/core/RemoteDataManager.h"
#include "game/menu/GameButtonManager.h"

namespace zumbrel {

namespace {
using namespace hub_detail;

} // namespace

void GameButtonManager::registerPlayHandlers() {
    auto op = [this](const char* name, std::function<void()> fn) {
        HandlerRegistry::registerOperation("GameButtonManager", name, std::move(fn), this);
    };
    op("startWithInternetCheck", [this] { startWithInternetCheck(); });
    op("startWithBooster", [this] { startWithBooster(); });
    op("startButton", [this] { startButton(true); });
    op("backAndStart", [this] { backAndStart(); });
    op("quitEnter", [this] { quitEnter(); });
    op("backToMenu", [this] { backToMenu(true); });
    op("backToMenuAndStopMusic", [this] { backToMenuAndStopMusic(); });
    op("closeLevelStartBar", [this] { closeLevelStartBar(); });
    op("closeLevelStartBarWithLevelUsage", [this] { closeLevelStartBarWithLevelUsage(); });
    op("showBoosterAreaByInGameButton", [this] { showBoosterAreaByInGameButton(); });
    op("continueButtonInGameBoosterArea", [this] { continueButtonInGameBoosterArea(); });
}

void GameButtonManager::startWithInternetCheck() {
    Log::debug("***startWithInternetCheck");
    GlobalVariables& hub = theHub();
    need(hub.agressionManager)->resetData();
    need(hub.internetManager)->checkInternet([this] { startWithBooster(); });
}

void GameButtonManager::startWithBooster() { need(theHub().boosterManager)->startWithBooster(); }

void GameButtonManager::startButton(bool startmusic) {
    GlobalVariables& hub = theHub();
    PermData* perm = need(hub.permData);
    hub.levelEndShown = false;
    need(hub.scoreManager)->resetScore();
    closeBoosterseArea();
    closeUpgradeArea();
    need(hub.boosterManager)->deactivateAll();
    setUpgradeScreenButtons(false);
    need(hub.boosterManager)->boosterModify(false);
    show(startPanel, false);
    show(infoCanvas, true);
    perm->score = 0;
    need(hub.fbaseManager)->checkBoosterProgress();
    show(hub.player, true);
    hub.level = perm->savedLevel;
    hub.prepareArea(hub.level);
    need(hub.levelGenerator)->init(perm->savedLevel);
    show(hub.gameui, true);
    need(hub.scoreManager)->resetScore();
    show(hub.awardPanel, true);
    need(hub.scoreManager)->refreshAndStartBonusTimer();
    if (startmusic) need(hub.soundManager)->playMusic();
    if (RemoteDataManager::getData("hidebanner") == 1) {
        need(hub.admostManager)->hideBanner();
    } else {
        need(hub.admostManager)->showBanner();
    }
    need(hub.fbaseManager)->checkBoosterProgress();
    GameObject* ui = hub.gameui.get();
    GameObject* goup = ui ? ui->find("goup") : nullptr;
    const bool firstLevel = perm->savedLevel == 1;
    if (goup) {
        goup->setActive(firstLevel);
        if (firstLevel) goup->setLocalScale({1, 1, 1});
    }
    show(mainTutorial, firstLevel && hub.maintutorialOn);
    showLevelStartBar();
}

void GameButtonManager::backAndStart() {
    GlobalVariables& hub = theHub();
    hub.destroyBonusItem();
    show(boosterArea, false);
    closeUpgradeArea();
    backToMenu(false);
    startButton(true);
}

void GameButtonManager::quitEnter() {
    quit();
    startWithInternetCheck();
}

void GameButtonManager::backToMenu(bool showAd) {
    GlobalVariables& hub = theHub();
    PermData* perm = need(hub.permData);
    LevelGenerator* gen = need(hub.levelGenerator);
    show(goldenPathPanel, false);
    show(hub.levelStartBar, false);
    show(hub.levelEndBooster, false);
    hub.destroyBonusItem();
    if (hub.giftManager) show(hub.giftManager->giftPanel, false);
    for (const Ref<GameObject>* p : {&skinPanel, &newSkinPanel, &boosterArea, &runOutPanel})
        show(*p, false);
    show(hub.awardPanel, false);
    show(gen->retryPanel, false);
    show(gen->retryPanel3, false);
    hub.level = perm->savedLevel;
    hub.prepareArea(hub.level);
    gen->init(perm->savedLevel);
    show(hub.retryPanel, false);
    perm->score = 0;
    need(hub.scoreManager)->refreshScoreText();
    showInLevelBoxes(hub.gameui, false);
    hub.backToMenu();
    show(inGameboosterButton, false);
    show(fuelGButton, false);
    if (showAd && RemoteDataManager::getData("backtomenuad") == 1) need(hub.admostManager)->showInterstitialWithCheck();
}

void GameButtonManager::backToMenuAndStopMusic() {
    GlobalVariables& hub = theHub();
    show(hub.goUpText, false);
    need(hub.soundManager)->fadeOutMusic();
    backToMenu(true);
}

// --- the level start bar ---

void GameButtonManager::showLevelStartBar() {
    GlobalVariables& hub = theHub();
    if (need(hub.permData)->savedLevel <= 1 || !hub.startbuttonbarOn) return;
    show(hub.levelStartBar, true);
    const bool fuelButtons = hub.upgradeManager && hub.upgradeManager->currentCharLevel >= 2;
    show(inGamefuelButton, fuelButtons);
    show(inGamefuelAdButton2, fuelButtons);
}

void GameButtonManager::hideLevelStartBar() { show(theHub().levelStartBar, false); }

void GameButtonManager::closeLevelStartBar() { hideLevelStartBar(); }

void GameButtonManager::closeLevelStartBarWithLevelUsage() {
    hideLevelStartBar();
    need(theHub().boosterManager)->applyBoosterUsage();
}

void GameButtonManager::showBoosterAreaByInGameButton() {
    GlobalVariables& hub = theHub();
    hideLevelStartBar();
    setUpgradeScreenButtons(true);
    LevelGenerator* gen = need(hub.levelGenerator);
    for (const Ref<GameObject>* p : {&gen->levelCompPanelCark, &gen->levelCompPanel3End, &gen->levelCompPanel3Endplus,
                                     &gen->levelCompPanel3EndGolden, &gen->levelCompPanel4})
        show(*p, false);
    showUpgradeArea();
}

void GameButtonManager::setUpgradeScreenButtons(bool inLevel) {
    // Opened on the way into a level the screen offers only START; opened from a running level's
    // start bar, CONTINUE and X go back to that level with no second start (and no second fuel).
    UpgradeManager* up = theHub().upgradeManager;
    if (!up) throw std::runtime_error("no upgrade manager for the upgrade screen's buttons");
    show(up->startButton, !inLevel);
    show(up->startButtonNextLevel, false);
    show(up->closeButton, false);
    show(up->closeButtonGP, inLevel);
    show(up->startButtonInGame, inLevel);
}

void GameButtonManager::continueButtonInGameBoosterArea() {
    GlobalVariables& hub = theHub();
    need(hub.boosterManager)->deactivateAll();
    need(hub.boosterManager)->boosterModifyNoUsage();
    showLevelStartBar();
    closeUpgradeArea();
}

} // namespace zumbrel
