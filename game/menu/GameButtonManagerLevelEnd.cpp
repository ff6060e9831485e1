// The buttons of the retry, revive and level-complete panels.

#include <string>

#include "engine/Guard.h"
#include "engine/Log.h"
#include "engine/scene/Operations.h"
#include "game/core/GlobalVariables.h"
#include "game/gameplay/LevelPlay.h"
#include "game/core/HubHelpers.h"
#include "game/ads/AdPolicy.h"
#include "game/menu/LevelOverlay.h"
#include "game/gameplay/GoldManager.h"
#include "game/gameplay/PlayerControl.h"
#include "game/gameplay/ScoreManager.h"
#include "game/level/LevelGenerator.h"
#include "game/meta/GiftManager.h"
#include "game/services/SoundManager.h"
#include "game/menu/GameButtonManager.h"
#include "game/rewards/BoosterManager.h"
#include "game/rewards/MultiplierManager.h"
#include "game/services/Analytics.h"
#include "game/core/PermData.h"

namespace zumbrel {

namespace {
using namespace hub_detail;

// Hands the placement and its reward to the ad policy. An empty onEarned, as showRewardedRetry
// passes, means that earning the reward does nothing by itself.
void requestRewarded(RewardedPlacement placement, std::function<void()> onEarned) {
    theHub().adPolicy->showRewarded(placement, std::move(onEarned));
}
} // namespace

void GameButtonManager::registerLevelEndHandlers() {
    Operations<GameButtonManager> ops("GameButtonManager", this);
    // retry and nextLevel take a number, so they are wrapped; a scene button always gives 0, which
    // for retry means no paid booster.
    ops.add("retry", [this] { retry(0); });
    ops.add("retryWithNoAds", &GameButtonManager::retryWithNoAds);
    ops.add("revive", &GameButtonManager::revive);
    ops.add("reviveAds", &GameButtonManager::reviveAds);
    ops.add("showRewardedRetry", &GameButtonManager::showRewardedRetry);
    ops.add("showShieldRetry", &GameButtonManager::showShieldRetry);
    ops.add("nextLevel", [this] { nextLevel(0); });
    ops.add("nextLevelWithNoAds", &GameButtonManager::nextLevelWithNoAds);
    ops.add("showShieldNextLevel", &GameButtonManager::showShieldNextLevel);
    ops.add("showRewardedDouble", &GameButtonManager::showRewardedDouble);
    ops.add("showRewardedDoubleGoldenPath", &GameButtonManager::showRewardedDoubleGoldenPath);
    ops.add("showlevelEndGold", &GameButtonManager::showlevelEndGold);
}

// Plays the same level again: resets the score, reapplies the boosters, clears the end panels and
// the old areas, then lets the hub start the try. A paidBooster of 0 means none was earned.
void GameButtonManager::retry(int paidBooster) {
    GlobalVariables& hub = theHub();
    showLevelStartBar();
    Log::debug("LEVEL - " + std::to_string(hub.level));
    hub.scoreManager->resetScore();
    hub.boosterManager->boosterModify(true);
    level_overlay::checkBoosterProgress();
    LevelGenerator& gen = *hub.levelGenerator;
    show(gen.retryPanel, false);
    show(gen.retryPanel3, false);
    show(hub.retryPanel, false);
    // The areas of the failed try are removed before hub.retry() runs, so the new try does not
    // begin among them.
    gen.destroyAreas();
    show(startPanel, false);
    show(infoCanvas, true);
    show(hub.player, true);
    hub.retry();
    // The player watched an ad for this booster: it goes on the ball for the try, after the
    // level's own set-up, which would otherwise leave only the picked booster on.
    if (paidBooster != 0) hub.boosterManager->wearForThisTry(paidBooster);
}

// Despite its name it does ask for an interstitial. No callback is passed, so the retry follows as
// soon as the request returns and does not wait for an ad to close.
void GameButtonManager::retryWithNoAds() {
    guarded("retryWithNoAds", [&] {
        theHub().adPolicy->showInterstitialWithCheck();
    });
    retry(0);
}

// Continues the current try instead of restarting it: score, boosters and areas are left alone,
// and the ball returns with 6 lives.
void GameButtonManager::revive() {
    GlobalVariables& hub = theHub();
    hub.currentState = GlobalVariables::STATE_GAMING;
    show(hub.levelGenerator->retryPanel3, false);
    if (PlayerControl* ball = hub.playerControl()) ball->life = 6;
    // The second chance starts clear: the volley that ended the ball is still in flight where
    // the ball comes back, and would take a life in the first frame.
    level_play::clearEnemyBullets();
    show(hub.player, true);
}

void GameButtonManager::reviveAds() {
    requestRewarded(RewardedPlacement::revive, [] {
        GlobalVariables& hub = theHub();
        const int saved = hub.permData->savedLevel;
        // Logging is kept apart in its own guarded step, with the revive itself outside it. Saved
        // level 12 logs both "revive" and "revive_12".
        guarded("***Level Log Err", [saved] {
            Analytics::logEvent("revive");
            Analytics::logEvent("revive_" + std::to_string(saved));
        });
        hub.gameButtonManager->revive();
    });
}

// The level is played again when the ad closes (the retry panel is still up then).
void GameButtonManager::showRewardedRetry() { requestRewarded(RewardedPlacement::retry, {}); }

// The shield pictured on the button is no booster: the retry wears none.
void GameButtonManager::showShieldRetry() {
    requestRewarded(RewardedPlacement::shieldRetry, [] { theHub().gameButtonManager->retry(0); });
}

// Leaves the level-complete screens and moves on. rewardCode has no effect on the result.
void GameButtonManager::nextLevel(int rewardCode) {
    (void)rewardCode;
    GlobalVariables& hub = theHub();
    closeUpgradeArea();
    // Starts the music only when continousSounds is not 1.
    if (hub.soundManager->continousSounds != 1) hub.soundManager->playMusic();
    show(hub.giftManager->giftPanel, false);
    // Worn boosters come off before the modifiers are worked out again. The flag is false here,
    // where retry passes true.
    hub.boosterManager->deactivateAll();
    hub.boosterManager->boosterModify(false);
    level_overlay::checkBoosterProgress();
    show(levelCompletedPanel, false);
    // The hub moves to the next level first, so the bonus check after it runs against the new
    // level.
    hub.nextLevel();
    hub.checkAndShowBonus();
}

void GameButtonManager::nextLevelWithNoAds() {
    guarded("nextLevelWithNoAds", [&] {
        theHub().adPolicy->showInterstitialWithCheck();
    });
    nextLevel(0);
}

void GameButtonManager::showShieldNextLevel() {
    requestRewarded(RewardedPlacement::shieldNextLevel, [] {
        // The reward opens the after-gift panel and does not itself start the next level.
        theHub().giftManager->showAfterGiftPanel(logNumber(RewardedPlacement::shieldNextLevel));
    });
}

void GameButtonManager::showRewardedDouble() {
    AdPolicy& ads = *theHub().adPolicy;
    // The bar is marked selected and the event logged only with an ad ready, but showRewarded is
    // called either way, which leaves the no-ad case to the ad policy.
    if (ads.isRewardedReady()) {
        // The bar on screen: each level-complete panel has its own.
        MultiplierManager* bar = MultiplierManager::shownBar(gameObject()->scene());
        // With no bar on screen the one on the cursor object is used; if that is missing too, only
        // the event is logged.
        if (!bar)
            if (GameObject* c = cursor.get()) bar = c->getComponent<MultiplierManager>();
        if (bar) bar->selected = true;
        Analytics::logEventQuietly("rewarded_multiplier");
    }
    ads.showRewarded(RewardedPlacement::doubleReward, [] { theHub().gameButtonManager->showRewardedDoubleAfterAd(); });
}

void GameButtonManager::showRewardedDoubleAfterAd() {
    GlobalVariables& hub = theHub();
    hub.soundManager->playReward();
    GoldManager& gold = *hub.goldManager;
    // The amount is read when the reward arrives, not when the button is tapped, so
    // rewardAmountMultip must keep its value while the ad plays.
    gold.increaseGold(gold.rewardAmountMultip);
    show(hub.goldEffect, true);
    show(hub.levelGenerator->levelCompPanel3End, false);
    WaitAndDo(1.8f, [] {
        theHub().giftManager->showGiftPanel();
    });
}

void GameButtonManager::showRewardedDoubleGoldenPath() {
    AdPolicy& ads = *theHub().adPolicy;
    if (ads.isRewardedReady()) Analytics::logEventQuietly("rewarded_goldenpathx2");
    ads.showRewarded(RewardedPlacement::goldenPathDouble,
                     [] { theHub().gameButtonManager->showRewardedDoubleGoldenPathAfterAd(); });
}

void GameButtonManager::showRewardedDoubleGoldenPathAfterAd() {
    GlobalVariables& hub = theHub();
    hub.soundManager->playReward();
    GoldManager& gold = *hub.goldManager;
    // Adds four times the gold earned on the path: 50 earned adds 200. The reset must come after
    // this line, or the product would be zero.
    gold.increaseGold(4 * gold.earnedGold);
    gold.resetEarnedGold();
    show(hub.levelGenerator->levelCompPanel3EndGolden, false);
    show(hub.goldEffect, true);
    WaitAndDo(1.8f, [this] {
        GlobalVariables& h = theHub();
        backToMenu(true);
        startButton(true);
        h.goldManager->resetEarnedGold();
    });
}

void GameButtonManager::showlevelEndGold() {
    // These two effects belong to this component and are separate from hub.goldEffect, which the
    // ad rewards switch on.
    show(goldEffect, true);
    show(goldEffect2, true);
}

} // namespace zumbrel
