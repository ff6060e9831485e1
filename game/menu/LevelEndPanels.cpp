/*
 * Runs the choices offered when a level ends: retry, revive, next level and the rewarded gold. Ad
 * buttons hand a callback to the ad policy, which returns through the hub to the matching action
 * here, while plain buttons call the action directly. Retry and next level both clear their panels
 * and settle the boosters before the hub starts play. The golden path reward instead goes back
 * through the menu page to start the saved level.
 */
#include "game/menu/LevelEndPanels.h"

#include <string>

#include "engine/Guard.h"
#include "engine/Log.h"
#include "game/ads/AdPolicy.h"
#include "game/core/GlobalVariables.h"
#include "game/core/HubHelpers.h"
#include "game/menu/LevelOverlay.h"
#include "game/gameplay/GoldManager.h"
#include "game/gameplay/LevelPlay.h"
#include "game/gameplay/PlayerControl.h"
#include "game/gameplay/ScoreManager.h"
#include "game/level/LevelGenerator.h"
#include "game/ads/AdPolicy.h"
#include "game/menu/LevelOverlay.h"
#include "game/meta/GiftManager.h"
#include "game/services/SoundManager.h"
#include "game/menu/GameButtonManager.h"
#include "game/menu/UpgradeManager.h"
#include "game/core/PermData.h"
#include "game/meta/GiftManager.h"
#include "game/rewards/BoosterManager.h"
#include "game/rewards/MultiplierManager.h"
#include "game/rewards/RewardButtonManager.h"
#include "game/services/Analytics.h"
#include "game/services/SoundManager.h"
#include "engine/scene/Operations.h"
#include "game/menu/ScreenSteps.h"
#include "game/core/PermData.h"

namespace zumbrel {

namespace {
using hub_detail::show;
using hub_detail::showing;
using namespace screen_steps;

} // namespace

void LevelEndPanels::awake() {
    Operations<LevelEndPanels> ops(kOwner, this);
    ops.add("retry", [this] { retry(0); });
    ops.add("retryWithNoAds", &LevelEndPanels::retryWithNoAds);
    ops.add("revive", &LevelEndPanels::revive);
    ops.add("reviveAds", &LevelEndPanels::reviveAds);
    ops.add("showRewardedRetry", &LevelEndPanels::showRewardedRetry);
    ops.add("showShieldRetry", &LevelEndPanels::showShieldRetry);
    ops.add("nextLevel", [this] { nextLevel(0); });
    ops.add("nextLevelWithNoAds", &LevelEndPanels::nextLevelWithNoAds);
    ops.add("showShieldNextLevel", &LevelEndPanels::showShieldNextLevel);
    ops.add("showRewardedDouble", &LevelEndPanels::showRewardedDouble);
    ops.add("showRewardedDoubleGoldenPath", &LevelEndPanels::showRewardedDoubleGoldenPath);
    ops.add("showlevelEndGold", &LevelEndPanels::showlevelEndGold);
}

void LevelEndPanels::start() {
    // The callbacks below can outlive this component, so they hold a Ref and check it before use
    // instead of capturing the raw pointer.
    Ref<LevelEndPanels> self(this);
    if (AdPolicy* ads = gameObject()->getComponent<AdPolicy>())
        // Closing an ad over the retry panel, earned or not, plays the level again.
        ads->onRewardedClosed = [self] {
            GameObject* retry = theHub().retryPanel.get();
            LevelEndPanels* panels = self.get();
            // Only hub.retryPanel is tested. An ad closed while that panel is hidden, such as one
            // over a level-complete panel, does not restart anything.
            if (panels && retry && retry->activeInHierarchy()) panels->retryWithNoAds();
        };
    if (RewardButtonManager* offers = gameObject()->getComponent<RewardButtonManager>())
        offers->retryPaid = [self](int booster) {
            if (LevelEndPanels* panels = self.get()) panels->retry(booster);
        };
}

void LevelEndPanels::retry(int paidBooster) {
    GlobalVariables& hub = theHub();
    menuPage().showLevelStartBar();
    Log::debug("LEVEL - " + std::to_string(hub.level));
    hub.scoreManager->resetScore();
    hub.boosterManager->boosterModify(true);
    level_overlay::checkBoosterProgress();
    LevelGenerator& gen = *hub.levelGenerator;
    show(gen.retryPanel, false);
    show(gen.retryPanel3, false);
    // This hide also guards against a double start: if a reward has already caused the retry, the
    // ad's closing finds the panel hidden and does not retry again.
    show(hub.retryPanel, false);
    gen.destroyAreas();
    show(menuPage().startPanel, false);
    // The page's own panels are set as they are for a running level: menu off, info overlay on.
    show(menuPage().infoCanvas, true);
    show(hub.player, true);
    hub.retry();
    // The player watched an ad for this booster: it goes on the ball for the try, after the
    // level's own set-up, which would otherwise leave only the picked booster on.
    if (paidBooster != 0) hub.boosterManager->wearForThisTry(paidBooster);
}

void LevelEndPanels::retryWithNoAds() {
    guarded("retryWithNoAds", [&] {
        theHub().adPolicy->showInterstitialWithCheck();
    });
    // Sits outside the guarded block and does not use the ad call's outcome, so the retry does not
    // depend on an ad having been shown.
    retry(0);
}

void LevelEndPanels::revive() {
    GlobalVariables& hub = theHub();
    // Puts the game back into its playing state without going through hub.retry(), which is why
    // the score and the level's areas survive.
    hub.currentState = GlobalVariables::STATE_GAMING;
    show(hub.levelGenerator->retryPanel3, false);
    // With no ball control found the life refill is skipped, but the remaining steps still run.
    if (PlayerControl* ball = hub.playerControl()) ball->life = 6;
    // The second chance starts clear: the volley that ended the ball is still in flight where
    // the ball comes back, and would take a life in the first frame.
    level_play::clearEnemyBullets();
    show(hub.player, true);
}

void LevelEndPanels::reviveAds() {
    requestRewarded(RewardedPlacement::revive, [] {
        GlobalVariables& hub = theHub();
        // Read before the guarded block and captured by value, so the logging works from a plain
        // number.
        const int saved = hub.permData->savedLevel;
        guarded("***Level Log Err", [saved] {
            Analytics::logEvent("revive");
            Analytics::logEvent("revive_" + std::to_string(saved));
        });
        hub.levelEndPanels->revive();
    });
}

// The level is played again when the ad closes (the retry panel is still up then).
void LevelEndPanels::showRewardedRetry() { requestRewarded(RewardedPlacement::retry, {}); }

// The shield pictured on the button is no booster: the retry wears none.
void LevelEndPanels::showShieldRetry() {
    // The 0 makes this reward an ordinary retry.
    requestRewarded(RewardedPlacement::shieldRetry, [] { theHub().levelEndPanels->retry(0); });
}

void LevelEndPanels::nextLevel(int rewardCode) {
    (void)rewardCode;
    GlobalVariables& hub = theHub();
    // The upgrade screen may still be open from the level-end flow, so it is closed before the
    // next level comes up.
    menuPage().closeUpgradeArea();
    if (hub.soundManager->continousSounds != 1) hub.soundManager->playMusic();
    show(hub.giftManager->giftPanel, false);
    // Clears what was worn in the finished level; the modifiers and the progress display are then
    // brought up to date from that state.
    hub.boosterManager->deactivateAll();
    hub.boosterManager->boosterModify(false);
    level_overlay::checkBoosterProgress();
    show(levelCompletedPanel, false);
    hub.nextLevel();
    hub.checkAndShowBonus();
}

void LevelEndPanels::nextLevelWithNoAds() {
    guarded("nextLevelWithNoAds", [&] {
        theHub().adPolicy->showInterstitialWithCheck();
    });
    // The next level follows right after the ad request returns; its start is not tied to the ad's
    // closing.
    nextLevel(0);
}

void LevelEndPanels::showShieldNextLevel() {
    requestRewarded(RewardedPlacement::shieldNextLevel, [] {
        theHub().giftManager->showAfterGiftPanel(logNumber(RewardedPlacement::shieldNextLevel));
    });
}

void LevelEndPanels::showRewardedDouble() {
    AdPolicy& ads = *theHub().adPolicy;
    if (ads.isRewardedReady()) {
        // The bar on screen: each level-complete panel has its own.
        MultiplierManager* bar = MultiplierManager::shownBar(gameObject()->scene());
        if (!bar)
            if (GameObject* c = cursor.get()) bar = c->getComponent<MultiplierManager>();
        if (bar) bar->selected = true;
        Analytics::logEventQuietly("rewarded_multiplier");
    }
    ads.showRewarded(RewardedPlacement::doubleReward, [] { theHub().levelEndPanels->showRewardedDoubleAfterAd(); });
}

void LevelEndPanels::showRewardedDoubleAfterAd() {
    GlobalVariables& hub = theHub();
    hub.soundManager->playReward();
    GoldManager& gold = *hub.goldManager;
    // Paid before the panel is hidden and the wait begins, so the gold does not depend on the
    // delayed step.
    gold.increaseGold(gold.rewardAmountMultip);
    show(hub.goldEffect, true);
    show(hub.levelGenerator->levelCompPanel3End, false);
    // The gift panel waits 1.8 seconds, during which the gold effect has the screen without the
    // end panel.
    waitAndDo(1.8f, [] {
        theHub().giftManager->showGiftPanel();
    });
}

void LevelEndPanels::showRewardedDoubleGoldenPath() {
    AdPolicy& ads = *theHub().adPolicy;
    // Only the event depends on an ad being ready; the request below is made regardless.
    if (ads.isRewardedReady()) Analytics::logEventQuietly("rewarded_goldenpathx2");
    ads.showRewarded(RewardedPlacement::goldenPathDouble,
                     [] { theHub().levelEndPanels->showRewardedDoubleGoldenPathAfterAd(); });
}

void LevelEndPanels::showRewardedDoubleGoldenPathAfterAd() {
    GlobalVariables& hub = theHub();
    hub.soundManager->playReward();
    GoldManager& gold = *hub.goldManager;
    // With 30 gold earned this adds 120. Clearing earnedGold straight after keeps the same
    // earnings from being paid a second time.
    gold.increaseGold(4 * gold.earnedGold);
    gold.resetEarnedGold();
    show(hub.levelGenerator->levelCompPanel3EndGolden, false);
    show(hub.goldEffect, true);
    waitAndDo(1.8f, [] {
        GlobalVariables& h = theHub();
        // backToMenu comes first because it puts the hub back into the normal mode and hides
        // leftover panels; startButton then begins the saved level. Its true argument also allows
        // the interstitial when remote data turns that on.
        menuPage().backToMenu(true);
        menuPage().startButton(true);
        // A second reset, after the new level is set up, clears whatever was added to the count
        // since the first one.
        h.goldManager->resetEarnedGold();
    });
}

void LevelEndPanels::showlevelEndGold() {
    show(goldEffect, true);
    show(goldEffect2, true);
}

} // namespace zumbrel
