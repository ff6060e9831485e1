#pragma once
// The treasure chest of the menu: some minutes after the start it shows with a countdown; at
// "READY!" it shakes and opens for gold, or twice the gold after a rewarded ad. Opening it starts
// the next cycle. The cycle is not saved: every app start begins a new one.

#include <functional>

#include "engine/Component.h"

namespace zumbrel {

class RemoteValues;

class TreasureManager : public Behaviour<TreasureManager> {
public:
    // The chest's timing (which restarts its cycle) and what it pays.
    void applyRemote(const RemoteValues& values);

    Ref<GameObject> treasureObject;  // the chest in the menu
    Ref<GameObject> countdownText, countdownText2;
    Ref<GameObject> earnedText;  // the prize
    double lastInit = 0;         // game time of the cycle's start
    int appearTime = 60;         // seconds from the cycle's start until the chest shows
    bool treasureOn = false;
    int countdownTotalTime = 30;  // seconds of the chest's countdown
    RoutineHandle shakeCR, countdownCR;
    bool treasureReady = false;
    Ref<GameObject> treasurePanel;
    Ref<GameObject> buttonProtection;  // blocks the panel's buttons once one was pressed
    Ref<GameObject> area1;             // the not-ready view
    Ref<GameObject> area2;             // the ready view
    int earnedVal = 500;
    // Seconds left on the chest's countdown, for the driver.
    int secondsLeft = 0;

    void awake() override;

    void init();
    void checkCountdown();
    void showTreasure();
    void hideTreasure();
    void treasureClickAction();
    void openTreasureReady();
    void openTreasureNotReady();
    void closeTreasurePanel();
    void startCountdown();
    void collect();
    void collectx2();
    void collectx2AfterAd();
    // The x2 ad was closed before its reward: the buttons are free again, the prize unpaid.
    void rewardedAdClosedUnpaid();
    void initEarnedVal(int value);
    void setEarnedText();
    void WaitAndDo(float time, std::function<void()> call) { waitAndDo(time, std::move(call)); }

private:
    Routine countdownProcess();
    Routine shakeProcess();
    void pay(int amount);
    void writeCountdown(const std::string& text);
    // The ready chest was opened and its prize not paid yet.
    bool prizePending_ = false;
};

} // namespace zumbrel

namespace zumbrel {

// The ready view's entrance: the lid flies open and the prize pops out of the chest.
class TreasureOpenAction : public Behaviour<TreasureOpenAction> {
public:
    Ref<GameObject> lid;
    Ref<GameObject> prize;

    void onEnable() override;
};

} // namespace zumbrel
