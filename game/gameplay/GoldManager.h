#pragma once
// Every change of the player's gold and its counter, the gold earned inside a golden-path
// level, the offline earnings offered when the player comes back after a while, and the
// countdown that governs the golden path's free entry.

#include <functional>
#include "engine/Component.h"
#include "engine/DateTime.h"
#include "game/core/Hook.h"

namespace zumbrel {

class GoldManager : public Behaviour<GoldManager> {
public:
    Ref<GameObject> goldText;
    int rewardAmount = 50;
    int rewardAmountMultip = 50;
    int earnedGold = 0;

    bool goldenPathFree = false;
    DateTime goldenPathTime;
    Ref<GameObject> goldenPathMainArea;
    Ref<GameObject> gpFreeButton;
    Ref<GameObject> gpAdButton;
    Ref<GameObject> nextfreetext;
    Ref<GameObject> timetext;
    RoutineHandle timerCR;

    Ref<GameObject> offlineEarningPanel;
    Ref<GameObject> offlineEarningVal;

    // What the gold asks of the menu above it, plugged in at set-up (game/flow/FloorHooks.cpp).
    struct Hooks {
        // The counter changed: the in-level fuel button offers an ad only while the gold cannot
        // pay for fuel.
        std::function<void()> goldShown;
        // The gold changed: what the player can afford on the upgrade screen follows it.
        std::function<void()> goldChanged;
        // What a level's end pays at the character's level.
        std::function<int()> levelEndEarn;
        // The golden path's waiting overlay `area` closes for the menu's start.
        std::function<void(GameObject* area)> leaveGoldenPath;
    } hooks;

    void awake() override;
    void start() override;

    void refreshGoldText();
    void increaseGold();
    void increaseGold(int amount);
    void decreaseGold(int amount);
    void increaseEarnedGold();
    void resetEarnedGold();

    void checkOfflineEarnings();
    void setLastOfflineEarningTime();
    void closeOfflineearningPanel();
    void claimOfflineEarningNormal();
    void claimOfflineEarningAd();
    void claimOfflineEarningAfterAd();

    void showGoldenPathMainArea();
    void hideGoldenPathMainArea();
    // Leaves the golden path's waiting overlay for a normal level start.
    void cancelGoldenPathMain();
    // True once the wait since the last free entry has passed.
    bool goldenPathFreeDue() const;
    void checkGPTime();
    void applyAdMode();
    void applyFullAdMode();
    void startTimer();
    Routine timer();

private:
    void payOfflineEarning(int amount);
};

} // namespace zumbrel
