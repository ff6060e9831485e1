/*
 * Runs the menu chest as a repeating cycle: init() hides it and notes the time, checkCountdown()
 * shows it once appearTime has passed, a routine counts down to ready, and a click then opens the
 * prize panel and begins the next cycle. treasureOn and treasureReady hold the cycle's state,
 * while prizePending_ separately remembers an opened prize that is still owed. Paying clears that
 * debt; closing the panel without paying brings the chest back, ready. TreasureOpenAction plays
 * the opening animation each time it is enabled.
 */
#include "game/meta/TreasureManager.h"
#include "game/core/RemoteValues.h"

#include <string>

#include "engine/Guard.h"
#include "engine/Time.h"
#include "engine/Tween.h"
#include "engine/scene/Operations.h"
#include "game/core/GlobalVariables.h"
#include "game/meta/ClockText.h"
#include "game/core/HubHelpers.h"
#include "game/services/Analytics.h"
#include "game/gameplay/GoldManager.h"
#include "game/ads/AdPolicy.h"
#include "game/services/SoundManager.h"

namespace zumbrel {

namespace {
using namespace hub_detail;

} // namespace

void TreasureManager::awake() {
    Operations<TreasureManager> ops("TreasureManager", this);
    ops.add("treasureClickAction", &TreasureManager::treasureClickAction);
    ops.add("closeTreasurePanel", &TreasureManager::closeTreasurePanel);
    ops.add("collect", &TreasureManager::collect);
    ops.add("collectx2", &TreasureManager::collectx2);
}

// Restarts the wait from now. prizePending_ is left alone on purpose of the click: the new cycle
// begins while the panel still owes the old prize.
void TreasureManager::init() {
    lastInit = Time::time;
    treasureReady = false;
    treasureOn = false;
    hideTreasure();
}

void TreasureManager::checkCountdown() {
    // treasureOn keeps repeated calls from restarting the countdown. With lastInit at 100 and
    // appearTime 60, the first call at 160 or later shows the chest.
    if (treasureOn || Time::time - lastInit < appearTime) return;
    showTreasure();
    startCountdown();
    treasureOn = true;
}

void TreasureManager::showTreasure() { show(treasureObject, true); }

void TreasureManager::hideTreasure() {
    stopRoutine(shakeCR);
    if (GameObject* chest = treasureObject.get()) {
        // A chest hidden in mid-swing would otherwise come back tilted, so its tweens are ended
        // and the rotation set to 0.
        Tweens::killTweensOf(chest);
        chest->setLocalRotation(0);
    }
    show(treasureObject, false);
}

void TreasureManager::writeCountdown(const std::string& text) {
    setText(countdownText, text);
    setText(countdownText2, text);
}

void TreasureManager::startCountdown() {
    stopRoutine(countdownCR);
    countdownCR = startRoutine(countdownProcess());
}

Routine TreasureManager::countdownProcess() {
    secondsLeft = countdownTotalTime;
    // Minutes and seconds come from one count: 75 seconds gives 1 and 15, shown as "01:15". A
    // total of 0 skips the loop and the chest is ready at once.
    auto showLeft = [this] { writeCountdown(twoDigits(secondsLeft / 60) + ":" + twoDigits(secondsLeft % 60)); };
    showLeft();
    while (secondsLeft > 0) {
        co_await WaitForSeconds(1.0f);
        secondsLeft -= 1;
        showLeft();
    }
    writeCountdown("READY!");
    treasureReady = true;
    stopRoutine(shakeCR);
    shakeCR = startRoutine(shakeProcess());
    guarded("treasure_ready", [] { Analytics::logEvent("treasure_ready"); });
}

Routine TreasureManager::shakeProcess() {
    while (showing(treasureObject)) {
        co_await WaitForSeconds(0.5f);
        GameObject* chest = treasureObject.get();
        // The chest is looked up again after the wait because it may have been destroyed
        // meanwhile.
        if (!chest) break;
        auto seq = Tweens::sequence();
        seq->append(Tweens::rotateTo(chest, 10, 0.08f));
        seq->append(Tweens::rotateTo(chest, -10, 0.08f));
        seq->append(Tweens::rotateTo(chest, 0, 0.08f));
        // Waits out the three turns of 0.08 s, so one swing is over before the next round begins;
        // with the pause above, a round takes 0.74 s.
        co_await WaitForSeconds(0.24f);
    }
}

void TreasureManager::treasureClickAction() {
    if (!treasureReady) {
        openTreasureNotReady();
        return;
    }
    treasureReady = false;
    treasureOn = false;
    hideTreasure();
    openTreasureReady();
    // Called after openTreasureReady(), so the wait for the next chest runs from the opening, not
    // from the moment of collecting.
    init();
    Analytics::logEventQuietly("treasure_ready_clicked");
}

void TreasureManager::openTreasureReady() {
    prizePending_ = true;
    setEarnedText();
    show(buttonProtection, false);
    show(area1, false);
    show(area2, true);
    show(treasurePanel, true);
}

void TreasureManager::openTreasureNotReady() {
    show(area1, true);
    show(area2, false);
    show(treasurePanel, true);
}

void TreasureManager::closeTreasurePanel() {
    show(treasurePanel, false);
    if (!prizePending_) return;
    // Closed before collecting: the chest goes back to the menu, ready, and the cycle that began
    // at the opening waits until it is collected.
    prizePending_ = false;
    treasureOn = true;
    treasureReady = true;
    // If the panel stayed open longer than appearTime, the next chest's countdown may already be
    // running; left alone, it would write over "READY!". treasureOn set above keeps
    // checkCountdown() from starting another.
    stopRoutine(countdownCR);
    showTreasure();
    writeCountdown("READY!");
    stopRoutine(shakeCR);
    shakeCR = startRoutine(shakeProcess());
}

void TreasureManager::rewardedAdClosedUnpaid() {
    // Once pay() has cleared prizePending_, the block it put on the buttons must stay, so a late
    // call does nothing.
    if (prizePending_) show(buttonProtection, false);
}

void TreasureManager::pay(int amount) {
    GlobalVariables& hub = theHub();
    hub.soundManager->playReward();
    hub.goldManager->increaseGold(amount);
    // Cleared before the delayed close; otherwise closeTreasurePanel() would put the chest back
    // and the same prize could be collected again. The buttons stay blocked during that second.
    prizePending_ = false;
    show(buttonProtection, true);
    hub.showGoldEffect();
    waitAndDo(1.0f, [this] { closeTreasurePanel(); });
}

void TreasureManager::collect() { pay(earnedVal); }

void TreasureManager::collectx2() {
    AdPolicy& ads = *theHub().adPolicy;
    const bool ready = ads.isRewardedReady();
    if (ready) Analytics::logEventQuietly("rewarded_treasure");
    // With no ad to show the buttons stay usable: blocked, the panel would have no way on.
    show(buttonProtection, ready);
    // The ad can outlive this manager, so both callbacks go through a Ref and do nothing if it is
    // gone.
    Ref<TreasureManager> self(this);
    ads.showRewarded(
        RewardedPlacement::treasure,
        [self] {
            if (TreasureManager* m = self.get()) m->collectx2AfterAd();
        },
        // The chest's buttons were blocked for the ad; without its reward the prize is still there.
        [self] {
            guarded("treasure after ad", [&] {
                if (TreasureManager* m = self.get()) m->rewardedAdClosedUnpaid();
            });
        });
}

// The amount is read after the ad, not at the press: with earnedVal at 500 this pays 1000.
void TreasureManager::collectx2AfterAd() { pay(2 * earnedVal); }

void TreasureManager::initEarnedVal(int value) {
    earnedVal = value;
    setEarnedText();
}

void TreasureManager::setEarnedText() { setText(earnedText, std::to_string(earnedVal)); }

} // namespace zumbrel

namespace zumbrel {

void TreasureOpenAction::onEnable() {
    if (GameObject* l = lid.get()) {
        // Old tweens are ended and the start pose restored, so a reopened panel plays the entrance
        // from the beginning.
        Tweens::killTweensOf(l);
        l->setLocalRotation(0);
        l->setLocalPosition({0, 0, 0});
        auto seq = Tweens::sequence();
        seq->append(Tweens::localMoveTo(l, {-40, 90, 0}, 0.35f)->setEase(Ease::OutBack));
        seq->join(Tweens::rotateTo(l, 28, 0.35f)->setEase(Ease::OutBack));
    }
    if (GameObject* p = prize.get()) {
        Tweens::killTweensOf(p);
        p->setLocalScale({0, 0, 1});
        auto seq = Tweens::sequence();
        // Scaling from 0 to 0 changes nothing visible; it holds the prize back for 0.2 s while the
        // lid moves. The prize then overshoots to 1.1 and settles at 1, 0.7 s in all.
        seq->append(Tweens::scaleTo(p, {0, 0, 1}, 0.2f));
        seq->append(Tweens::scaleTo(p, {1.1f, 1.1f, 1}, 0.3f));
        seq->append(Tweens::scaleTo(p, {1, 1, 1}, 0.2f));
    }
}

void TreasureManager::applyRemote(const RemoteValues& values) {
    appearTime = values.number("treasureAppearTime");
    countdownTotalTime = values.number("treasureCountdownTotalTime");
    // Follows the new timing values, so the restarted cycle uses them. The prize comes afterwards
    // in its own guard, apart from the timing.
    init();
    guarded("remote value", [&] { initEarnedVal(values.number("treasureearnval")); });
}

} // namespace zumbrel
