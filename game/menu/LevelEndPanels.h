#pragma once
// The buttons of the level's end: retry, revive and the level-complete panels (the next level,
// the doubled gold for an ad).
// Its operations are registered under "GameButtonManager", the owner name the scene's bindings
// and the driver scripts use.

#include <string>

#include "engine/Component.h"

namespace zumbrel {

class LevelEndPanels : public Behaviour<LevelEndPanels> {
public:
    Ref<GameObject> levelCompletedPanel;
    Ref<GameObject> cursor;  // the level-end multiplier
    Ref<GameObject> goldEffect;
    Ref<GameObject> goldEffect2;

    void awake() override;
    // Plugs the level end's part of rewarded ads into the ad policy and the retry reward buttons,
    // which sit below the menu and cannot call it themselves.
    void start() override;

    // Plays the level again; `paidBooster` (a BoosterManager kind, 0 for none) is the booster an
    // ad was watched for, worn on the ball for this try.
    void retry(int paidBooster = 0);
    void retryWithNoAds();
    void revive();
    void reviveAds();
    void showRewardedRetry();
    void showShieldRetry();
    void nextLevel(int rewardCode = 0);
    void nextLevelWithNoAds();
    void showShieldNextLevel();
    void showRewardedDouble();
    void showRewardedDoubleAfterAd();
    void showRewardedDoubleGoldenPath();
    void showRewardedDoubleGoldenPathAfterAd();
    void showlevelEndGold();
};

} // namespace zumbrel
