// Starting a level from the menu, the level start bar, and going back to the menu.

#include <stdexcept>
#include <string>

#include "engine/Log.h"
#include "engine/scene/Operations.h"
#include "game/core/GlobalVariables.h"
#include "game/core/HubHelpers.h"
#include "game/ads/AdPolicy.h"
#include "game/core/PermData.h"
#include "game/menu/LevelOverlay.h"
#include "game/gameplay/AggressionManager.h"
#include "game/gameplay/ScoreManager.h"
#include "game/level/LevelGenerator.h"
#include "game/menu/UpgradeManager.h"
#include "game/meta/CollectableManager.h"
#include "game/meta/GiftManager.h"
#include "game/meta/TreasureManager.h"
#include "game/online/InternetManager.h"
#include "game/rewards/BoosterManager.h"
#include "game/services/SoundManager.h"
#include "game/core/RemoteDataManager.h"
#include "game/menu/BoosterShop.h"
#include "game/menu/FuelButtons.h"
#include "game/menu/GameButtonManager.h"
#include "game/menu/GoldenPathEntry.h"
#include "game/menu/ScreenSteps.h"
#include "game/menu/SkinScreen.h"

namespace zumbrel {

namespace {
using namespace hub_detail;

} // namespace

void GameButtonManager::registerPlayHandlers() {
    Operations<GameButtonManager> ops(screen_steps::kOwner, this);
    ops.add("startWithInternetCheck", &GameButtonManager::startWithInternetCheck);
    ops.add("startWithBooster", &GameButtonManager::startWithBooster);
    // startButton and backToMenu are overloaded, so a plain method pointer would be ambiguous; the
    // lambdas pick the version and fix its arguments. A start by name therefore plays music and
    // has no race following.
    ops.add("startButton", [this] { startButton(true); });
    ops.add("backAndStart", &GameButtonManager::backAndStart);
    ops.add("backToMenu", [this] { backToMenu(true); });
    ops.add("backToMenuAndStopMusic", &GameButtonManager::backToMenuAndStopMusic);
    ops.add("closeLevelStartBar", &GameButtonManager::closeLevelStartBar);
    ops.add("closeLevelStartBarWithLevelUsage", &GameButtonManager::closeLevelStartBarWithLevelUsage);
    ops.add("showBoosterAreaByInGameButton", &GameButtonManager::showBoosterAreaByInGameButton);
    ops.add("continueButtonInGameBoosterArea", &GameButtonManager::continueButtonInGameBoosterArea);
}

void GameButtonManager::startWithInternetCheck() {
    Log::debug("***startWithInternetCheck");
    GlobalVariables& hub = theHub();
    hub.aggressionManager->resetData();
    // The start goes on in the callback, so this method can return before a level has begun. Code
    // that needs a running level does not belong after this call.
    hub.internetManager->checkInternet([this] { startWithBooster(); });
}

void GameButtonManager::startWithBooster() { theHub().boosterManager->startWithBooster(); }

// Takes the player from the menu into the saved level. The order is: close the menu's screens and
// strip old boosters, prepare the hub, build the level, then show the in-level interface. With
// raceFollows only the entry given to prepare differs; the remaining steps run for a race as well.
void GameButtonManager::startButton(bool startmusic, bool raceFollows) {
    GlobalVariables& hub = theHub();
    PermData& perm = *hub.permData;
    hub.levelEndShown = false;
    hub.scoreManager->resetScore();
    closeBoosterseArea();
    closeUpgradeArea();
    hub.boosterManager->deactivateAll();
    // An earlier visit from a running level may have left CONTINUE and X showing, so the upgrade
    // screen is put back to its START layout.
    setUpgradeScreenButtons(false);
    hub.boosterManager->boosterModify(false);
    hub.treasureManager->closeTreasurePanel();
    show(startPanel, false);
    show(infoCanvas, true);
    perm.score = 0;
    level_overlay::checkBoosterProgress();
    show(hub.player, true);
    // Must be set before prepare, which is given hub.level.
    hub.level = perm.savedLevel;
    // A race started from the menu leaves it this way too, then lays out its own course: the
    // level is not started, the race is (it logs its own start).
    hub.prepare(LevelMode::Normal, hub.level, raceFollows ? GlobalVariables::LevelEntry::BehindMenu : GlobalVariables::LevelEntry::Play);
    // Built after prepare has been given the normal mode; backToMenu keeps the same order.
    hub.levelGenerator->init(perm.savedLevel);
    hub.collectableManager->startGenerateableProcess();
    show(hub.gameui, true);
    hub.scoreManager->resetScore();
    show(hub.awardPanel, true);
    hub.scoreManager->refreshAndStartBonusTimer();
    // A false startmusic only skips the call; it does not stop music that is already playing.
    if (startmusic) hub.soundManager->playMusic();
    // Only a value of exactly 1 hides the banner; any other value shows it.
    if (RemoteDataManager::getData("hidebanner") == 1) {
        hub.adPolicy->hideBanner();
    } else {
        hub.adPolicy->showBanner();
    }
    level_overlay::checkBoosterProgress();
    GameObject* ui = hub.gameui.get();
    // The hint is looked up by name beneath the game interface, so renaming that scene object
    // makes this step silently do nothing.
    GameObject* goup = ui ? ui->find("goup") : nullptr;
    const bool firstLevel = perm.savedLevel == 1;
    if (goup) {
        goup->setActive(firstLevel);
        // Restores full size, whatever scale the hint was left with.
        if (firstLevel) goup->setLocalScale({1, 1, 1});
    }
    // The overlay needs saved level 1 and the start bar needs a level above 1, so this start never
    // brings up both.
    show(mainTutorial, firstLevel && hub.maintutorialOn);
    showLevelStartBar();
}

// Restarts by passing through the menu state, which clears panels and rebuilds the level. The
// false skips the interstitial that a normal return to the menu may show.
void GameButtonManager::backAndStart() {
    GlobalVariables& hub = theHub();
    hub.destroyBonusItem();
    show(boosterArea, false);
    closeUpgradeArea();
    backToMenu(false);
    startButton(true);
}

// Hides what may be open over a level, lays out the saved level behind the menu, then lets the hub
// switch to the menu. A panel that can be open in a level needs a hide here, or it would stay on
// top of the menu.
void GameButtonManager::backToMenu(bool showAd) {
    GlobalVariables& hub = theHub();
    PermData& perm = *hub.permData;
    LevelGenerator& gen = *hub.levelGenerator;
    show(hub.goldenPathEntry->goldenPathPanel, false);
    show(hub.levelStartBar, false);
    show(hub.levelEndBooster, false);
    hub.destroyBonusItem();
    show(hub.giftManager->giftPanel, false);
    for (const Ref<GameObject>* p :
         {&hub.skinScreen->skinPanel, &hub.skinScreen->newSkinPanel, &boosterArea, &hub.boosterShop->runOutPanel})
        show(*p, false);
    show(hub.awardPanel, false);
    show(gen.retryPanel, false);
    show(gen.retryPanel3, false);
    // Progress that was not saved is dropped: whatever level number was in play, the menu goes
    // back to the saved one.
    hub.level = perm.savedLevel;
    hub.prepare(LevelMode::Normal, hub.level, GlobalVariables::LevelEntry::BehindMenu);
    gen.init(perm.savedLevel);
    show(hub.retryPanel, false);
    perm.score = 0;
    hub.scoreManager->refreshScoreText();
    showInLevelBoxes(hub.gameui, false);
    hub.backToMenu();
    show(hub.boosterShop->inGameboosterButton, false);
    show(hub.fuelButtons->fuelGButton, false);
    // The ad comes last, when the menu is already in place, and needs both the caller's flag and a
    // remote value of 1.
    if (showAd && RemoteDataManager::getData("backtomenuad") == 1) hub.adPolicy->showInterstitialWithCheck();
}

void GameButtonManager::backToMenuAndStopMusic() {
    GlobalVariables& hub = theHub();
    show(hub.goUpText, false);
    hub.soundManager->fadeOutMusic();
    backToMenu(true);
}

// --- the level start bar ---

void GameButtonManager::showLevelStartBar() {
    GlobalVariables& hub = theHub();
    // No bar on the first level or with the switch off. The early return leaves the bar as it was
    // and does not hide it.
    if (hub.permData->savedLevel <= 1 || !hub.startbuttonbarOn) return;
    show(hub.levelStartBar, true);
    // Both fuel buttons are set in either direction, so below character level 2 they are switched
    // off even if an earlier showing left them on.
    const bool fuelButtons = hub.upgradeManager->currentCharLevel >= 2;
    show(hub.fuelButtons->inGamefuelButton, fuelButtons);
    show(hub.fuelButtons->inGamefuelAdButton2, fuelButtons);
}

void GameButtonManager::hideLevelStartBar() { show(theHub().levelStartBar, false); }

void GameButtonManager::closeLevelStartBar() { hideLevelStartBar(); }

// Unlike closeLevelStartBar, this way of closing also counts the boosters as used.
void GameButtonManager::closeLevelStartBarWithLevelUsage() {
    hideLevelStartBar();
    theHub().boosterManager->applyBoosterUsage();
}

void GameButtonManager::showBoosterAreaByInGameButton() {
    GlobalVariables& hub = theHub();
    hideLevelStartBar();
    setUpgradeScreenButtons(true);
    LevelGenerator& gen = *hub.levelGenerator;
    // The level-end panels are cleared first so that none of them stays up along with the upgrade
    // screen.
    for (const Ref<GameObject>* p : {&gen.levelCompPanelWheel, &gen.levelCompPanel3End, &gen.levelCompPanel3Endplus,
                                     &gen.levelCompPanel3EndGolden, &gen.levelCompPanel4})
        show(*p, false);
    showUpgradeArea();
}

void GameButtonManager::setUpgradeScreenButtons(bool inLevel) {
    // Opened on the way into a level the screen offers only START; opened from a running level's
    // start bar, CONTINUE and X go back to that level with no second start (and no second fuel).
    UpgradeManager& up = *theHub().upgradeManager;
    // START and the in-level pair are opposites. The next-level start and the plain X are off in
    // both cases, so a caller that wants either must switch it on afterwards.
    show(up.startButton, !inLevel);
    show(up.startButtonNextLevel, false);
    show(up.closeButton, false);
    show(up.closeButtonGP, inLevel);
    show(up.startButtonInGame, inLevel);
}

void GameButtonManager::continueButtonInGameBoosterArea() {
    GlobalVariables& hub = theHub();
    // Reapplies the booster choice to the running level without counting a use. The level is
    // neither prepared nor rebuilt, so play resumes where it stood.
    hub.boosterManager->deactivateAll();
    hub.boosterManager->boosterModifyNoUsage();
    showLevelStartBar();
    closeUpgradeArea();
}

} // namespace zumbrel
