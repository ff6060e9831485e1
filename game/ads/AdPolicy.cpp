/*
 * Drives the ad service through callbacks. init() waits for the service's ready signal, then
 * registers revenue reporting, applies the stored consent and starts the three formats.
 * Interstitials and rewarded ads each run a loop: load, show, and load again once the ad closes or
 * fails to display, with a growing wait after a failed load. A rewarded request leaves two
 * closures behind, and the reward and close events decide which of them runs. The handlers that
 * need this object hold a Ref and check it on each call, because the service can outlive the
 * scene.
 */
#include "game/ads/AdPolicy.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>

#include "engine/Guard.h"
#include "engine/Clock.h"
#include "engine/Log.h"
#include "game/ads/AppOpenManager.h"
#include "game/core/GameServices.h"
#include "game/core/GlobalVariables.h"
#include "game/core/SavedNumber.h"
#include "game/core/SavedRecords.h"
#include "game/core/PermData.h"
#include "game/services/Analytics.h"
#include "game/services/EventController.h"
#include "platform/AdMediation.h"
#include "platform/LocalAdNetwork.h"
#include "platform/PlatformServices.h"
#include "platform/Store.h"

namespace zumbrel {

namespace {
// Handler ids: each registration removes its own id first, so repeated set-ups keep one.
constexpr const char* kId = "AdPolicy";

// Removal goes by id, so handlers that others registered on the same signal under their own ids
// stay in place.
template <typename Sig, typename Fn>
void replace(Sig& signal, Fn fn) {
    signal.remove(kId);
    signal.add(kId, std::move(fn));
}
} // namespace

// Null when there is no platform or it has no ad service. The pointer is borrowed from the
// platform, so fetch it again for each use and do not store it.
AdMediation* AdPolicy::ads() const {
    PlatformServices* p = GameServices::platform;
    return p && p->ads ? p->ads.get() : nullptr;
}

// Three names are matched, and every other one falls through to the app-open unit. A new format
// needs its own line here, or it would load under that unit.
std::string AdPolicy::unit(const char* format) const {
    PlatformServices* p = GameServices::platform;
    if (!p) return "";
    const std::string f = format;
    if (f == "inter") return p->settings.adUnitInterstitial;
    if (f == "rewarded") return p->settings.adUnitRewarded;
    if (f == "banner") return p->settings.adUnitBanner;
    return p->settings.adUnitAppOpen;
}

void AdPolicy::onDestroy() {
    // The service outlives the scene: a restarted game must not call back into this one.
    AdMediation* a = ads();
    if (!a) return;
    // The app-open format is not listed because this class adds no handler to it under kId.
    for (AdFormat f : {AdFormat::Interstitial, AdFormat::Rewarded, AdFormat::Banner}) {
        AdCallbacks& cb = a->callbacks(f);
        cb.loaded.remove(kId);
        cb.loadFailed.remove(kId);
        cb.displayed.remove(kId);
        cb.displayFailed.remove(kId);
        cb.clicked.remove(kId);
        cb.hidden.remove(kId);
        cb.rewardReceived.remove(kId);
        cb.revenuePaid.remove(kId);
    }
}

// --- start-up ---

void AdPolicy::init() {
    ++initCalls;
    Log::debug("ADS INITING..");
    AdMediation* a = ads();
    if (!a) return;
    Ref<AdPolicy> self(this);
    // The handler is added before initialize() is called, so the ready signal cannot be missed
    // however soon it comes.
    a->onInitialized().add(kId, [self] {
        AdPolicy* m = self.get();
        if (!m) return;
        // Revenue handlers go in before the first load is requested, so no impression can be paid
        // before something listens for it.
        m->registerRevenue();
        m->initAds();
        AppOpenManager* appOpen = AppOpenManager::instance;
        if (AdMediation* svc = m->ads()) {
            // This handler captures nothing and looks up the static instance when it runs. It
            // therefore does nothing while no app-open manager exists, and uses whichever one is
            // current at the time.
            svc->callbacks(AdFormat::AppOpen).hidden.add("AppOpenManager", [](const AdInfo&) {
                if (AppOpenManager::instance) AppOpenManager::instance->load();
            });
        }
        if (appOpen) appOpen->load();
    });
    PlatformServices* p = GameServices::platform;
    a->initialize(p ? p->settings.adSdkKey : "");
}

// Goes through replace(), so a second ready signal does not report the same revenue twice.
void AdPolicy::registerRevenue() {
    AdMediation* a = ads();
    Ref<AdPolicy> self(this);
    for (AdFormat f : {AdFormat::Rewarded, AdFormat::Banner, AdFormat::Interstitial})
        replace(a->callbacks(f).revenuePaid, [self](const AdInfo& info) {
            if (AdPolicy* m = self.get()) m->onRevenue(info);
        });
}

void AdPolicy::onRevenue(const AdInfo& info) {
    try {
        Log::debug("***REVENUE FIRED: " + info.format);
        AdMediation* a = ads();
        Analytics::logEvent("ad_impression", {{"ad_platform", a ? a->platformName() : std::string()},
                                              {"ad_source", info.network},
                                              {"ad_unit_name", info.adUnitId},
                                              {"ad_format", info.format},
                                              {"value", info.revenueUsd},
                                              {"currency", std::string("USD")}});
    } catch (...) {
        // Revenue reporting never gets in the way of an ad.
    }
}

// Consent 2 means refused and 1 means accepted; the two flags are set as opposites. With any other
// value neither flag is touched and the service keeps its own defaults. The flags must be set
// before startAds(), because that is where the first ads are requested.
void AdPolicy::initAds() {
    PermData& p = *theHub().permData;
    const int consent = p.consent;
    Log::debug("***CONSENT :" + std::to_string(consent));
    AdMediation* a = ads();
    if (consent == 2) {
        Log::debug("***GDPR not accepted");
        a->setHasUserConsent(false);
        a->setDoNotSell(true);
    } else if (consent == 1) {
        Log::debug("***GDPR accepted");
        a->setHasUserConsent(true);
        a->setDoNotSell(false);
    } else {
        Log::debug("***Not a GDPR case");
    }
    startAds();
}

void AdPolicy::startAds() {
    RequestBanner();
    InitializeInterstitialAds();
    InitializeRewardedAds();
}

// --- banner ---

void AdPolicy::RequestBanner() { InitializeBannerAds(); }

// Creating the banner and showing it are separate steps: showBanner() and hideBanner() work on the
// one created here. Both handlers only log, and neither asks for another load.
void AdPolicy::InitializeBannerAds() {
    AdMediation* a = ads();
    if (!a) return;
    AdCallbacks& cb = a->callbacks(AdFormat::Banner);
    replace(cb.loaded, [](const AdInfo&) { Log::debug("***BANNER LOADED!"); });
    replace(cb.loadFailed, [](const std::string&, const AdError&) { Log::debug("***BANNER LOAD FAILED!"); });
    a->createBanner(unit("banner"), BannerPosition::BottomCenter);
}

void AdPolicy::showBanner() {
    if (AdMediation* a = ads()) a->showBanner();
    Log::debug("***BANNER SHOWN");
}

void AdPolicy::hideBanner() {
    if (AdMediation* a = ads()) a->hideBanner();
    Log::debug("***BANNER HIDDEN");
}

// --- interstitials ---

double AdPolicy::retryDelay(int attempt) { return std::pow(2.0, std::min(6, attempt)); }

// The closure is taken by value because a coroutine copies its parameters into its own frame. A
// reference could dangle by the time the wait ends.
Routine AdPolicy::delayedRealTime(float seconds, std::function<void()> call) {
    co_await WaitForSecondsRealtime(seconds);
    call();
}

void AdPolicy::InitializeInterstitialAds() {
    requestInterstitial();
}

void AdPolicy::requestInterstitial() { requestInterstitialCore(); }

// Sets up the whole interstitial loop and then asks for the first load. Calling it again is fine
// for the handlers, since replace() swaps each one instead of adding a second.
void AdPolicy::requestInterstitialCore() {
    AdMediation* a = ads();
    if (!a) return;
    AdCallbacks& cb = a->callbacks(AdFormat::Interstitial);
    Ref<AdPolicy> self(this);
    replace(cb.loaded, [self](const AdInfo&) {
        if (AdPolicy* m = self.get()) m->retryAttempt = 0;
        Log::debug("***INTERSTITIAL LOADED!");
    });
    // Failures in a row lengthen the wait: the third one makes retryAttempt 3 and retries after
    // 2^3 = 8 s, and from the sixth on the wait stays at 64 s. A successful load sets the count
    // back to 0.
    replace(cb.loadFailed, [self](const std::string&, const AdError&) {
        AdPolicy* m = self.get();
        if (!m) return;
        m->retryAttempt += 1;
        // The Ref is checked a second time inside the delayed call, since the scene may be gone
        // when the wait ends.
        m->WaitAndDo(static_cast<float>(retryDelay(m->retryAttempt)), [self] {
            if (AdPolicy* mm = self.get()) mm->LoadInterstitial();
        });
        Log::debug("***INTERSTITIAL FAILED!!");
    });
    replace(cb.displayFailed, [self](const AdInfo&, const AdError&) {
        if (AdPolicy* m = self.get()) m->LoadInterstitial();
    });
    replace(cb.hidden, [self](const AdInfo&) {
        if (AdPolicy* m = self.get()) m->LoadInterstitial();
    });
    replace(cb.clicked, [](const AdInfo&) {});
    // The time and the count are taken when the ad is really on screen, not when it is requested,
    // so a show that fails does not restart the interval. Both are written before the guarded
    // analytics, so a failure there cannot lose them.
    replace(cb.displayed, [self](const AdInfo&) {
        AdPolicy* m = self.get();
        if (!m) return;
        theHub().permData->setInterstitialTime();
        m->increaseInterstitial();
        guarded("***Level Log Err", [&] {
            GlobalVariables& hub = theHub();
            if (hub.eventController) {
                hub.eventController->firebaseInterstitial();
                hub.eventController->trackInterstitialCompleted();
            }
            Analytics::logEvent("interstitial_shown");
        });
    });
    LoadInterstitial();
}

void AdPolicy::requestInterstitialWithCheck() {
    if (!isInterstitialReady()) requestInterstitial();
}

void AdPolicy::LoadInterstitial() {
    if (AdMediation* a = ads()) a->load(AdFormat::Interstitial, unit("inter"));
}

bool AdPolicy::isInterstitialReady() const {
    AdMediation* a = ads();
    return a && a->isReady(AdFormat::Interstitial, unit("inter"));
}

// Static so that the app-open manager applies the same rule. Without a hub the tutorial test is
// skipped, and without an ad service nothing can be on screen, so the answer is true; callers
// check for the service themselves.
bool AdPolicy::fullScreenAdAllowed() {
    if (hubPresent() && theHub().tutorialPending()) return false;
    PlatformServices* p = GameServices::platform;
    return !(p && p->ads && p->ads->showingFullScreen());
}

// Checks only that an ad is loaded and the screen is free; the level and interval rules are in
// showInterstitialWithCheck(). Readiness is asked again at the end because the show may have used
// up the loaded ad.
void AdPolicy::showInterstitial() {
    AdMediation* a = ads();
    if (!a) return;
    if (isInterstitialReady() && fullScreenAdAllowed()) a->show(AdFormat::Interstitial, unit("inter"));
    if (!isInterstitialReady()) LoadInterstitial();
}

// With no interstitial on record, the result runs from 86400 s just after midnight to nearly
// 172800 s. At 15:00 it is 24 + 15 = 39 hours, or 140400 s, so an interval of up to a day counts
// as already over.
double AdPolicy::secondsSinceInterstitial() const {
    const DateTime now = deviceClock().now();
    PermData& p = *theHub().permData;
    if (p.isInterstitialInit) return now.secondsSince(p.interstitialTime);
    const DateTime yesterday = DateTime::fromParts(now.year(), now.month(), now.day()).addSeconds(-86400);
    return now.secondsSince(yesterday);
}

// The result says that a show was requested, not that the ad appeared: a display failure is
// reported later, through its own callback.
bool AdPolicy::showInterstitialWithCheck() {
    PermData& p = *theHub().permData;
    GlobalVariables& hub = theHub();
    const double diff = secondsSinceInterstitial();
    const bool ready = isInterstitialReady();
    const int freq = p.adFreqInSec;
    Log::debug(std::string("****** SHOW: \nisInterstitialInit: ") + (p.isInterstitialInit ? "True" : "False") +
               " \nisInterstitialReady: " + (ready ? "True" : "False") + "   \nadFreqInSec: " + std::to_string(freq) +
               "   \nDiff: " + std::to_string(diff));
    bool shown = false;
    // All four conditions must hold. With an interval of 60 s, a difference of exactly 60 passes
    // and 59.9 does not.
    if (hub.level >= p.startAdLevel && ready && diff >= freq && fullScreenAdAllowed()) {
        showInterstitial();
        shown = true;
    } else {
        Log::debug("**** NOT SHOWN! ");
    }
    if (!isInterstitialReady()) LoadInterstitial();
    return shown;
}

void AdPolicy::showMenuAd() {
    GlobalVariables& hub = theHub();
    if (hub.menuadsOn) showInterstitialWithCheck();
}

// The conditions are tested after the 0.7 s, not at the call, so a tutorial or another ad that
// starts in between still blocks this one.
void AdPolicy::showInterstitialWithCheckWithDelay() {
    Ref<AdPolicy> self(this);
    startRoutine(delayedRealTime(0.7f, [self] {
        if (AdPolicy* m = self.get()) m->showInterstitialWithCheck();
    }));
}

// --- rewarded ads ---

void AdPolicy::InitializeRewardedAds() { requestRewardedCore(); }

// Built like the interstitial loop, but with its own failure count, so trouble with one format
// does not slow the retries of the other.
void AdPolicy::requestRewardedCore() {
    AdMediation* a = ads();
    if (!a) return;
    AdCallbacks& cb = a->callbacks(AdFormat::Rewarded);
    Ref<AdPolicy> self(this);
    replace(cb.loaded, [self](const AdInfo&) {
        Log::debug("***REWARDED LOADED!");
        if (AdPolicy* m = self.get()) m->retryAttemptRewarded = 0;
    });
    replace(cb.loadFailed, [self](const std::string&, const AdError&) {
        AdPolicy* m = self.get();
        if (!m) return;
        m->retryAttemptRewarded += 1;
        Log::debug("******REWARDED FAILED!");
        m->WaitAndDo(static_cast<float>(retryDelay(m->retryAttemptRewarded)), [self] {
            if (AdPolicy* mm = self.get()) mm->LoadRewardedAd();
        });
    });
    replace(cb.displayFailed, [self](const AdInfo&, const AdError&) {
        Log::debug("******Rewarded OnRewardedAdFailedToDisplayEvent!");
        if (AdPolicy* m = self.get()) m->LoadRewardedAd();
    });
    replace(cb.displayed, [](const AdInfo&) {});
    replace(cb.clicked, [](const AdInfo&) {});
    replace(cb.hidden, [self](const AdInfo& info) {
        if (AdPolicy* m = self.get()) m->OnRewardedAdHiddenEvent(info.adUnitId, info);
    });
    replace(cb.rewardReceived, [self](const AdInfo& info, const AdReward& reward) {
        if (AdPolicy* m = self.get()) m->OnRewardedAdReceivedRewardEvent(info.adUnitId, reward, info);
    });
    LoadRewardedAd();
}

void AdPolicy::LoadRewardedAd() {
    if (AdMediation* a = ads()) a->load(AdFormat::Rewarded, unit("rewarded"));
}

bool AdPolicy::isRewardedReady() const {
    AdMediation* a = ads();
    return a && a->isReady(AdFormat::Rewarded, unit("rewarded"));
}

// The request is stored even when no ad is ready. In that case only a load is started and neither
// closure runs, so the player has to ask again once an ad is there.
void AdPolicy::showRewarded(RewardedPlacement placement, std::function<void()> onEarned,
                            std::function<void()> onClosedUnpaid) {
    currentPlacement = placement;
    onEarned_ = std::move(onEarned);
    onClosedUnpaid_ = std::move(onClosedUnpaid);
    AdMediation* a = ads();
    if (!a) return;
    if (isRewardedReady()) {
        // Cleared only when an ad is about to show. A request made during a payment with nothing
        // loaded leaves the flag set, so the close that follows still counts as paid.
        rewardEarned_ = false;
        a->show(AdFormat::Rewarded, unit("rewarded"));
    } else {
        a->load(AdFormat::Rewarded, unit("rewarded"));
    }
}

void AdPolicy::OnRewardedAdReceivedRewardEvent(const std::string&, const AdReward&, const AdInfo&) {
    Log::debug("******Rewarded received!");
    // Set before any work that could fail, because the close event reads it to choose between paid
    // and unpaid.
    rewardEarned_ = true;
    guarded("***Level Log Err", [&] {
        PermData& p = *theHub().permData;
        // A reward that lands when an interstitial is due holds it back for 10 s.
        const double elapsed = secondsSinceInterstitial();
        // With an interval of 60 s and 57 s elapsed, 3 s remain, which is under 5, so the time is
        // set to 60 - 10 = 50. With 40 s elapsed, 20 s remain and nothing changes.
        if (p.adFreqInSec - elapsed < 5) p.setInterstitialTime(p.adFreqInSec - 10);
        increaseRewardedComp();
        GlobalVariables& hub = theHub();
        if (hub.eventController) {
            hub.eventController->firebaseRewarded();
            hub.eventController->trackRewardedCompleted();
        }
        Analytics::logEvent("rwd_completed");
        Analytics::logEvent("rwd_lvl_completed_" + std::to_string(p.savedLevel));
    });
    // Payment has a guard of its own, so a failure in the counters or analytics above does not
    // cost the player the reward.
    guarded("AdPolicy.OnRewardedAdReceivedRewardEvent", [&] {
        Log::debug("***COMPLETED! " + std::to_string(logNumber(currentPlacement)));
        payReward();
    });
    Log::debug("*** VIDEO COMPLETED");
}

// The batch lasts until the end of this scope and so covers everything the closure saves before it
// returns. Work that the closure puts off until later falls outside it.
void AdPolicy::payReward() {
    // A reward is one saved step, whatever it pays: all of it or nothing.
    StoreBatch payment(GameServices::store);
    // A copy: what it pays may ask for the next ad, which replaces the stored one.
    const std::function<void()> pay = onEarned_;
    if (pay) pay();
}

// Relies on the reward event arriving before this one: the flag it sets is what keeps the unpaid
// closure from running. The next ad is requested last, after the closures have finished.
void AdPolicy::OnRewardedAdHiddenEvent(const std::string&, const AdInfo&) {
    Log::debug("******Rewarded Exited!");
    if (onRewardedClosed) onRewardedClosed();
    // Without its reward, the panel that blocked its buttons for the ad is usable again.
    if (!rewardEarned_ && onClosedUnpaid_) {
        // Copied for the same reason as in payReward(): the closure may request another ad, which
        // would replace the stored function while it is still running.
        const std::function<void()> leave = onClosedUnpaid_;
        leave();
    }
    GlobalVariables& hub = theHub();
    if (GameObject* fuel = hub.fuelGamePanel.get()) fuel->setActive(false);
    LoadRewardedAd();
}

// --- counters ---

void AdPolicy::increaseInterstitial() { saved::interstitialsShown.write(saturatingAdd(getIntComp(), 1, 0)); }

int AdPolicy::getIntComp() const { return saved::interstitialsShown.read(); }

// The addition saturates, so a very large saved count stays at its limit instead of overflowing.
void AdPolicy::increaseRewardedComp() { saved::rewardsEarned.write(saturatingAdd(getRewardedComp(), 1, 0)); }

int AdPolicy::getRewardedComp() const { return saved::rewardsEarned.read(); }

// Clears only the two saved counts. The retry counts in memory and the time of the last
// interstitial stay as they are.
void AdPolicy::resetPermanent() {
    saved::interstitialsShown.remove();
    saved::rewardsEarned.remove();
}

} // namespace zumbrel
