#include "game/gameplay/GoldManager.h"

#include <limits>

#include <exception>
#include <stdexcept>
#include <string>

#include "engine/Guard.h"
#include "engine/Clock.h"
#include "engine/Log.h"
#include "engine/scene/Operations.h"
#include "engine/ui/Text.h"
#include "game/ads/AdPolicy.h"
#include "game/core/GlobalVariables.h"
#include "game/core/HubHelpers.h"
#include "game/services/SoundManager.h"
#include "game/core/PermData.h"
#include "game/core/RemoteDataManager.h"
#include "game/gameplay/CompactNumber.h"
#include "game/gameplay/PlayerControl.h"
#include "game/services/Analytics.h"
#include "game/services/LocalNotificationManager.h"

namespace zumbrel {

namespace {

// The golden path's free entry comes back this long after the last one.
constexpr double kGoldenPathWait = 300;
// Past this, a golden-path level pays no more gold; the last step may go a little over.
constexpr int kEarnedGoldCap = 360;

PermData& perm() {
    GlobalVariables& hub = theHub();
    return *hub.permData;
}

using hub_detail::show;

// Unlike the shared setText, a missing text fails the step: the gold on screen must not lie.
void setText(const Ref<GameObject>& obj, const std::string& value) {
    GameObject* o = obj.get();
    Text* t = o ? o->getComponent<Text>() : nullptr;
    if (!t) throw std::runtime_error("no text");
    t->setText(value);
}

std::string twoDigits(int64_t v) { return (v < 10 ? "0" : "") + std::to_string(v); }

} // namespace

void GoldManager::awake() {
    Operations<GoldManager> ops("GoldManager", this);
    ops.add("claimOfflineEarningNormal", &GoldManager::claimOfflineEarningNormal);
    ops.add("claimOfflineEarningAd", &GoldManager::claimOfflineEarningAd);
    ops.add("closeOfflineearningPanel", &GoldManager::closeOfflineearningPanel);
    ops.add("showGoldenPathMainArea", &GoldManager::showGoldenPathMainArea);
    ops.add("hideGoldenPathMainArea", &GoldManager::hideGoldenPathMainArea);
    ops.add("cancelGoldenPathMain", &GoldManager::cancelGoldenPathMain);
}

void GoldManager::start() {
    // A fresh run may enter the golden path for free at once.
    goldenPathTime = deviceClock().now().addSeconds(-kGoldenPathWait);
}

// --- gold ---

void GoldManager::refreshGoldText() {
    try {
        setText(goldText, compactNumber(perm().gold));
        // The in-level fuel button offers an ad only while the gold cannot pay for fuel.
        callHook(hooks.goldShown, "GoldManager.goldShown");
    } catch (const std::exception&) {
        Log::debug("Gold text couldnt be set");
    }
}

void GoldManager::increaseGold() {
    try {
        perm().increaseAndSaveGold(callHook(hooks.levelEndEarn, "GoldManager.levelEndEarn"));
        refreshGoldText();
    } catch (const std::exception&) {
        Log::debug("increaseGold err");
    }
}

void GoldManager::increaseGold(int amount) {
    try {
        perm().increaseAndSaveGold(amount);
    } catch (const std::exception&) {
        Log::debug("increaseGold err");
        return;
    }
    refreshGoldText();
    // What the player can afford on the upgrade screen follows the gold.
    callHook(hooks.goldChanged, "GoldManager.goldChanged");
}

void GoldManager::decreaseGold(int amount) {
    // -INT_MIN has no int: the most that can be taken is INT_MAX.
    increaseGold(amount == std::numeric_limits<int>::min() ? std::numeric_limits<int>::max() : -amount);
}

void GoldManager::increaseEarnedGold() {
    if (earnedGold > kEarnedGoldCap) return;
    earnedGold += RemoteDataManager::getData("earnedGoldUnit") + 1;
}

void GoldManager::resetEarnedGold() { earnedGold = 0; }

// --- offline earnings ---

void GoldManager::checkOfflineEarnings() {
    GlobalVariables& hub = theHub();
    if (!hub.permData || !hub.offlineEarningsOn) return;
    const auto& stored = hub.permData->lastOfflineEarningTime;
    const std::optional<DateTime> last = stored ? DateTime::parse(*stored) : std::nullopt;
    if (!last) {
        Log::debug("LAST OFFLINE EARNING KAYIT YOK!");
        setLastOfflineEarningTime();
        return;
    }
    const int64_t elapsed = roundHalfEven(deviceClock().now().secondsSince(*last));
    // Until the waiting time is over the stored time stays, so coming back often never resets it.
    if (elapsed <= static_cast<int64_t>(hub.offlineearningsminutes) * 60) return;
    guarded("Offline earning panel err", [&] {
        setText(offlineEarningVal, std::to_string(hub.offlineEarningsVal));
        show(offlineEarningPanel, true);
    });
    setLastOfflineEarningTime();
}

void GoldManager::setLastOfflineEarningTime() {
    guarded("startCountdown Error", [&] {
        GlobalVariables& hub = theHub();
        const DateTime now = deviceClock().now();
        perm().saveLastOfflineEarningTime(now.format());
        if (hub.offlineEarningsNotiOn) {
            const DateTime next = now.addSeconds(static_cast<double>(hub.offlineearningsminutes) * 60);
            hub.localNotificationManager->setRewardNotif(next, now);
        }
    });
}

void GoldManager::closeOfflineearningPanel() { show(offlineEarningPanel, false); }

void GoldManager::claimOfflineEarningNormal() {
    try {
        Analytics::logEvent("offlinerwd_normal");
    } catch (const std::exception&) {
        Log::debug("FB Event err");
    }
    GlobalVariables& hub = theHub();
    payOfflineEarning(hub.offlineEarningsVal);
}

void GoldManager::claimOfflineEarningAd() {
    GlobalVariables& hub = theHub();
    if (!hub.adPolicy) return;
    if (hub.adPolicy->isRewardedReady()) {
        try {
            Analytics::logEvent("rewarded_offlinerwd_double");
        } catch (const std::exception&) {
            Log::debug("FB Event err");
        }
    }
    Ref<GoldManager> self(this);
    hub.adPolicy->showRewarded(RewardedPlacement::offlineEarningsDouble, [self] {
        if (GoldManager* m = self.get()) m->claimOfflineEarningAfterAd();
    });
}

void GoldManager::claimOfflineEarningAfterAd() {
    GlobalVariables& hub = theHub();
    payOfflineEarning(2 * hub.offlineEarningsVal);
}

void GoldManager::payOfflineEarning(int amount) {
    // Paid only while the offer is on screen: a second press, or an ad reward arriving after
    // the panel was claimed or closed, must not pay the same offer twice.
    GameObject* panel = offlineEarningPanel.get();
    if (!panel || !panel->activeSelf()) {
        Log::debug("Offline earning already claimed");
        return;
    }
    panel->setActive(false);
    increaseGold(amount);
    theHub().soundManager->playReward();
    theHub().showGoldEffect();
}

// --- golden path entry ---

void GoldManager::showGoldenPathMainArea() {
    show(goldenPathMainArea, true);
    // The overlay's button matches the way the player chose on the entry panel: a free entry is
    // not asked for an ad.
    show(gpFreeButton, goldenPathFree);
    show(gpAdButton, !goldenPathFree);
}

void GoldManager::hideGoldenPathMainArea() { show(goldenPathMainArea, false); }

void GoldManager::cancelGoldenPathMain() {
    GlobalVariables& hub = theHub();
    callHook(hooks.leaveGoldenPath, "GoldManager.leaveGoldenPath", goldenPathMainArea.get());
    // The golden path held the ball while it waited; the normal level must answer the flick.
    if (PlayerControl* ball = hub.playerControl()) ball->movable = true;
}

bool GoldManager::goldenPathFreeDue() const {
    return deviceClock().now().secondsSince(goldenPathTime) >= kGoldenPathWait;
}

void GoldManager::checkGPTime() {
    GlobalVariables& hub = theHub();
    const DateTime now = deviceClock().now();
    if (now.secondsSince(goldenPathTime) >= kGoldenPathWait) {
        show(nextfreetext, false);
        show(timetext, false);
        show(gpFreeButton, true);
        show(gpAdButton, false);
        const bool interstitialReady = hub.adPolicy->isInterstitialReady();
        if (!interstitialReady) {
            goldenPathTime = now.addSeconds(-240);
            applyAdMode();
        }
    } else {
        applyAdMode();
    }
    applyFullAdMode();
}

void GoldManager::applyAdMode() {
    show(nextfreetext, true);
    show(timetext, true);
    show(gpFreeButton, false);
    show(gpAdButton, true);
    startTimer();
}

void GoldManager::applyFullAdMode() {
    show(nextfreetext, false);
    show(timetext, false);
    show(gpFreeButton, false);
    show(gpAdButton, true);
}

void GoldManager::startTimer() {
    try {
        stopRoutine(timerCR);
    } catch (const std::exception&) {
    }
    guarded("startTimer Error", [&] {
        setText(timetext, "00:00");
        timerCR = startRoutine(timer());
    });
}

Routine GoldManager::timer() {
    int64_t r = roundHalfEven(goldenPathTime.addSeconds(kGoldenPathWait).secondsSince(deviceClock().now()));
    while (r >= 0) {
        try {
            setText(timetext, twoDigits(r / 60) + ":" + twoDigits(r % 60));
        } catch (const std::exception&) {
        }
        r -= 1;
        co_await WaitForSeconds(1.0f);
    }
    // The re-check restarts this countdown, so it runs once this routine has ended rather than
    // stopping the routine from inside itself.
    waitAndDo(0, [this] { checkGPTime(); });
}

} // namespace zumbrel
