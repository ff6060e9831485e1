/*
 * Plays the rules for interstitial, rewarded and app-open ads against a local ad network inside
 * the running game, on simulated time. A test sets the conditions it needs, such as the level, the
 * interstitial clock or the network's fill, then makes an offer through the policy or acts out a
 * pause and resume. It reads the outcome from the network's overlay, the log, the counters or the
 * event stream. Loads need simulated time to arrive, so many steps are followed by a short run. An
 * ad on the overlay holds back the next one, so it has to be closed before another can show.
 */
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/scene/HandlerRegistry.h"
#include "game/GameFixture.h"
#include "game/ads/AdPolicy.h"
#include "game/ads/AppOpenManager.h"
#include "game/core/GameServices.h"
#include "game/core/PermData.h"
#include "game/gameplay/TutorialManager.h"
#include "game/gameplay/GoldManager.h"
#include "game/menu/GameButtonManager.h"
#include "game/level/LevelGenerator.h"
#include "platform/LocalAdNetwork.h"
#include "platform/Store.h"

using namespace zumbrel;
using zumbrel::test::GameFixture;

namespace {

// A later launch (the first goes to the tutorial), with the ad module started and loaded.
class AdPolicyTest : public GameFixture {
protected:
    // The base set-up comes first because the runner and the hub come from it. The 1.5 s run gives
    // the network time to load, since some tests assert readiness in their first line. Both
    // pointers are borrowed from this launch's hub, so a test that relaunches goes through hub()
    // again.
    void SetUp() override {
        GameFixture::SetUp();
        laterLaunch();  // the app-open ad shown after start-up goes away first
        runner->runSeconds(1.5);
        ads = hub().adPolicy.get();
        perm = hub().permData.get();
    }
    LocalAdNetwork& network() { return *services->ads; }
    AdPolicy* ads = nullptr;
    PermData* perm = nullptr;
};

} // namespace

// setInterstitialTime(n) puts the last interstitial n seconds in the past. With a 30 s gap, 29 is
// refused and 30 is accepted, so the bound itself counts as due. Level 5 keeps the start-level
// rule from refusing first.
TEST_F(AdPolicyTest, TheTimingRuleCountsFromTheLastInterstitial) {
    ASSERT_TRUE(ads->isInterstitialReady());
    hub().level = 5;
    perm->adFreqInSec = 30;
    perm->setInterstitialTime(29);
    EXPECT_FALSE(ads->showInterstitialWithCheck());
    EXPECT_TRUE(log.contains("**** NOT SHOWN! "));
    EXPECT_FALSE(network().overlay().has_value());
    perm->setInterstitialTime(30);
    EXPECT_TRUE(ads->showInterstitialWithCheck());
    runner->step();
    EXPECT_TRUE(network().overlay().has_value());
    EXPECT_EQ(ads->getIntComp(), 1);
    EXPECT_LT(deviceClock().now().secondsSince(perm->interstitialTime), 0.1) << "a shown interstitial restarts the clock";
}

TEST_F(AdPolicyTest, NoTimedInterstitialBelowTheStartLevel) {
    hub().level = 1;
    perm->startAdLevel = 2;
    // So long a wait satisfies the timing rule, which leaves level 1 against start level 2 as the
    // reason for the refusal.
    perm->setInterstitialTime(100000);
    EXPECT_FALSE(ads->showInterstitialWithCheck());
}

TEST_F(AdPolicyTest, TheFirstTimedInterstitialComesAfterTheIntervalLessFifteenSeconds) {
    // Saved data loads with the clock 15 s back; the defaults give 30 s between interstitials.
    relaunch();
    // Six seconds are enough for the start-up's app-open ad to come up, so that the next line has
    // something to close.
    runner->runSeconds(6);
    services->ads->closeShown();  // the start-up's app-open ad: an interstitial never comes over it
    hub().level = 3;
    // The loaded clock already stands 15 s back, so taking 15 off leaves the time since loading.
    // If that is 6 s, the next run lasts 8.5 s and the clock reads 29.5 s, still too early; one
    // more second makes it 30.5 s, which is due.
    const double sinceLoad = deviceClock().now().secondsSince(hub().permData->interstitialTime) - 15;
    runner->runSeconds(30 - 15 - sinceLoad - 0.5);
    EXPECT_FALSE(hub().adPolicy->showInterstitialWithCheck());
    runner->runSeconds(1.0);
    EXPECT_TRUE(hub().adPolicy->showInterstitialWithCheck());
}

// On a golden level the interstitial is shown and counted, but the last-shown time stays exactly
// where it was, 500 s back. The timed offers of normal levels are therefore not pushed later by
// it.
TEST_F(AdPolicyTest, GoldenLevelInterstitialsLeaveTheClockAlone) {
    perm->setInterstitialTime(500);
    const DateTime before = perm->interstitialTime;
    hub().levelMode = LevelMode::GoldenPath;
    ads->showInterstitial();
    runner->step();
    EXPECT_EQ(perm->interstitialTime, before);
    EXPECT_EQ(ads->getIntComp(), 1);
}

TEST_F(AdPolicyTest, FailedLoadsRetryWithDoublingDelays) {
    struct Case {
        int attempt;
        double delay;
    };
    // The delay is two to the power of the attempt, held at 64 s from the sixth attempt on:
    // attempt 5 gives 32, 6 gives 64 and 9 still gives 64.
    for (const Case c : {Case{1, 2}, Case{2, 4}, Case{5, 32}, Case{6, 64}, Case{9, 64}})
        EXPECT_DOUBLE_EQ(AdPolicy::retryDelay(c.attempt), c.delay) << c.attempt;

    // Fill goes off before the loaded ad is used up, so that the load requested on its close is
    // the first to fail.
    network().setFill(false);
    ads->showInterstitial(); // the loaded one is used up; its close asks for the next
    network().closeShown();
    runner->runSeconds(1.5);
    EXPECT_EQ(ads->retryAttempt, 1);
    // The first retry is due 2 s after the failure; the extra 1.5 s leaves time for its own load
    // to fail and raise the count to 2.
    runner->runSeconds(2 + 1.5);
    EXPECT_EQ(ads->retryAttempt, 2);
    // Fill must be back before the second retry, due after 4 s, or that one would fail too and the
    // count would go to 3.
    network().setFill(true);
    runner->runSeconds(4 + 1.5);
    EXPECT_EQ(ads->retryAttempt, 0) << "a load resets the count";
    EXPECT_TRUE(ads->isInterstitialReady());
}

// Three requests are made: the fuel ad is closed early, the first wheel request finds no ad, and
// the last is watched to the end. Only the last closure may run; an ad that loads later must not
// pay an older request.
TEST_F(AdPolicyTest, TheLastRequestIsTheOnePaid) {
    ASSERT_TRUE(ads->isRewardedReady());
    network().setFill(false); // keep the second request from finding a fresh ad
    std::vector<std::string> paid;
    // Each closure keeps its own copy of the label but shares the list, so the list shows which
    // requests were paid and in what order.
    auto pays = [&paid](std::string what) { return [&paid, what] { paid.push_back(what); }; };
    ads->showRewarded(RewardedPlacement::fuel, pays("fuel"));
    network().closeShown();
    ads->showRewarded(RewardedPlacement::spinner, pays("first wheel"));
    runner->step();
    network().setFill(true);
    runner->runSeconds(1.5);
    EXPECT_TRUE(paid.empty()) << "an ad closed early pays nothing";
    ads->showRewarded(RewardedPlacement::spinner, pays("wheel"));
    runner->step();
    network().completeShown();
    runner->step();
    EXPECT_EQ(paid, std::vector<std::string>{"wheel"});
    EXPECT_TRUE(log.contains("***COMPLETED! " + std::to_string(logNumber(RewardedPlacement::spinner))));
    // The number is written out here because the check above takes it from logNumber and would
    // still pass if the placements were renumbered.
    EXPECT_TRUE(log.contains("***COMPLETED! 18")) << "the placement's number, as the logs have always shown it";
    EXPECT_FALSE(log.contains("***COMPLETED! " + std::to_string(logNumber(RewardedPlacement::fuel))));
    EXPECT_TRUE(log.contains("*** VIDEO COMPLETED"));
    EXPECT_EQ(ads->getRewardedComp(), 1);
}

// A reward leaves at least 10 s before the next timed interstitial. At 27 s of 30 only 3 s remain,
// so the clock is moved back to 20 s elapsed, which leaves 10. With all 30 s still to go there is
// room enough, and the clock must not change.
TEST_F(AdPolicyTest, ARewardNearADueInterstitialHoldsItBackTenSeconds) {
    perm->adFreqInSec = 30;
    perm->setInterstitialTime(27); // due in 3 s
    // The reward handler is called directly, so no ad has to be shown and the interstitial clock
    // moves only through this rule.
    ads->OnRewardedAdReceivedRewardEvent("", {}, {});
    EXPECT_NEAR(deviceClock().now().secondsSince(perm->interstitialTime), 20.0, 1e-6);
    perm->setInterstitialTime(0); // due in 30 s
    const DateTime before = perm->interstitialTime;
    ads->OnRewardedAdReceivedRewardEvent("", {}, {});
    EXPECT_EQ(perm->interstitialTime, before);
}

// The remote switch governs showing, not loading. With it at 0 the offer brings no overlay, yet
// the ad becomes ready; with it at 1 a resume can show that ad at once, without waiting for a
// load.
TEST_F(AdPolicyTest, AppOpenAdsLoadEvenWhenSwitchedOff) {
    services->remoteConfig->setFetchedAndActivated("appopen", 0);
    network().closeShown();
    AppOpenManager::instance->ShowAdIfReady();
    runner->runSeconds(1.5);
    EXPECT_FALSE(network().overlay().has_value());
    EXPECT_TRUE(network().isReady(AdFormat::AppOpen, services->settings.adUnitAppOpen));
    services->remoteConfig->setFetchedAndActivated("appopen", 1);
    AppOpenManager::instance->onApplicationPause(false);
    runner->step();
    ASSERT_TRUE(network().overlay().has_value());
    EXPECT_EQ(network().overlay()->format, AdFormat::AppOpen);
}

TEST_F(AdPolicyTest, RevenueIsReportedAsAnAdImpression) {
    // Reading once here uses up the events of the launch, so the loop below sees only what the
    // interstitial reports.
    services->events->readNew();
    ads->showInterstitial();
    runner->step();
    bool found = false;
    for (const std::string& line : services->events->readNew())
        if (line.find("\"ad_impression\"") != std::string::npos) {
            found = true;
            // The line is searched as raw text, so the order of the fields is free but a space
            // after the colon would fail the check.
            EXPECT_NE(line.find("\"currency\":\"USD\""), std::string::npos) << line;
            EXPECT_NE(line.find("\"ad_platform\":\"zumbrel-local\""), std::string::npos) << line;
        }
    EXPECT_TRUE(found);
}

namespace {

// A first launch: the tutorial runs before the menu.
using FirstLaunchAdsTest = GameFixture;

} // namespace

TEST_F(FirstLaunchAdsTest, NoFullScreenAdComesBeforeTheTutorialIsDone) {
    runner->runSeconds(8);  // the app-open offer 2 s after consent, the tutorial at 4 s
    LocalAdNetwork& network = *services->ads;
    ASSERT_TRUE(hub().tutorialPending());
    EXPECT_FALSE(network.overlay().has_value()) << "an ad before the tutorial";
    EXPECT_TRUE(network.isReady(AdFormat::AppOpen, services->settings.adUnitAppOpen)) << "it still loads";
    // A pause followed by a resume acts out leaving the game and coming back; the resume is the
    // moment at which an app-open ad is offered.
    AppOpenManager::instance->onApplicationPause(true);
    AppOpenManager::instance->onApplicationPause(false);
    runner->runSeconds(1.5);
    // Both ways to an interstitial are tried, because the tutorial must hold back the unchecked
    // call as well as the timed one.
    hub().adPolicy->showInterstitial();
    EXPECT_FALSE(hub().adPolicy->showInterstitialWithCheck());
    EXPECT_FALSE(network.overlay().has_value()) << "a resume or an interstitial offer during the tutorial";
    // Once the tutorial has finished, the ad rules are the usual ones.
    hub().tutorialManager->done = true;
    EXPECT_FALSE(hub().tutorialPending());
    AppOpenManager::instance->onApplicationPause(true);
    AppOpenManager::instance->onApplicationPause(false);
    ASSERT_TRUE(network.overlay().has_value());
    EXPECT_EQ(network.overlay()->format, AdFormat::AppOpen);
}

// Opening a page from the game excuses the return that follows it, and that one only: each pass of
// the loop opens a page anew, while the last return has no page behind it and gets its ad.
TEST_F(AdPolicyTest, AReturnFromAPageTheGameOpenedBringsNoAppOpenAd) {
    // Without a loaded ad the loop would pass for the wrong reason, so readiness is asserted
    // first.
    ASSERT_TRUE(network().isReady(AdFormat::AppOpen, services->settings.adUnitAppOpen));
    for (const char* op : {"showPrivacyPolicy", "rateUs", "SendEmail"}) {
        ASSERT_TRUE(HandlerRegistry::invoke("GameButtonManager", op)) << op;
        AppOpenManager::instance->onApplicationPause(true);  // the browser or mail takes over
        AppOpenManager::instance->onApplicationPause(false);
        runner->step();
        EXPECT_FALSE(network().overlay().has_value()) << "an ad on coming back from " << op;
    }
    // A return the game did not start is a new visit, with its ad.
    AppOpenManager::instance->onApplicationPause(true);
    AppOpenManager::instance->onApplicationPause(false);
    ASSERT_TRUE(network().overlay().has_value());
    EXPECT_EQ(network().overlay()->format, AdFormat::AppOpen);
}

// Covers both directions: interstitial offers while an app-open ad is up, then a resume while an
// interstitial is up.
TEST_F(AdPolicyTest, NoFullScreenAdIsOfferedOverAnother) {
    const std::string inter = services->settings.adUnitInterstitial;
    runner->runSeconds(1.5);
    ASSERT_TRUE(network().isReady(AdFormat::Interstitial, inter));
    int refused = 0;
    // These callbacks count shows that reached the network and were turned down. A count of 0
    // means that the game held the offer back itself, which an unchanged overlay alone could not
    // prove.
    network().callbacks(AdFormat::Interstitial).displayFailed.add("test", [&](const AdInfo&, const AdError&) { ++refused; });
    network().callbacks(AdFormat::AppOpen).displayFailed.add("test", [&](const AdInfo&, const AdError&) { ++refused; });
    AppOpenManager::instance->onApplicationPause(true);
    AppOpenManager::instance->onApplicationPause(false);
    ASSERT_TRUE(network().overlay().has_value());
    ASSERT_EQ(network().overlay()->format, AdFormat::AppOpen);
    // The offers that come while it shows are not even made: a real network may stack them.
    perm->adFreqInSec = 0;
    // With no gap to wait for and a level high enough, the ad already on the screen is what
    // refuses the offer.
    hub().level = 5;
    ads->showInterstitial();
    EXPECT_FALSE(ads->showInterstitialWithCheck());
    EXPECT_EQ(refused, 0);
    EXPECT_EQ(network().overlay()->format, AdFormat::AppOpen);
    EXPECT_TRUE(network().isReady(AdFormat::Interstitial, inter)) << "the interstitial waits for its turn";
    network().closeShown();
    runner->runSeconds(1.5);
    EXPECT_TRUE(ads->showInterstitialWithCheck());
    ASSERT_TRUE(network().overlay().has_value());
    EXPECT_EQ(network().overlay()->format, AdFormat::Interstitial);
    AppOpenManager::instance->onApplicationPause(true);
    AppOpenManager::instance->onApplicationPause(false);
    EXPECT_EQ(refused, 0);
    EXPECT_EQ(network().overlay()->format, AdFormat::Interstitial);
}

namespace {
// The game's store, with a count of the open save batches.
class BatchWatchingStore : public Store {
public:
    // The wrapped store is held by reference and must outlive this object. Every call is passed
    // on, so the game's data still lands in its own store.
    explicit BatchWatchingStore(Store& inner) : inner_(inner) {}
    // Goes up on begin and down on commit, so it gives the nesting depth at any moment and is 0
    // once all batches are closed.
    int open = 0;
    void setInt(const std::string& k, int64_t v) override { inner_.setInt(k, v); }
    void setFloat(const std::string& k, double v) override { inner_.setFloat(k, v); }
    void setString(const std::string& k, const std::string& v) override { inner_.setString(k, v); }
    std::optional<int64_t> getInt(const std::string& k) const override { return inner_.getInt(k); }
    std::optional<double> getFloat(const std::string& k) const override { return inner_.getFloat(k); }
    std::optional<std::string> getString(const std::string& k) const override { return inner_.getString(k); }
    std::optional<StoreValue> get(const std::string& k) const override { return inner_.get(k); }
    bool has(const std::string& k) const override { return inner_.has(k); }
    void remove(const std::string& k) override { inner_.remove(k); }
    void removeAll() override { inner_.removeAll(); }
    void beginBatch() override {
        ++open;
        inner_.beginBatch();
    }
    void commitBatch() override {
        --open;
        inner_.commitBatch();
    }

private:
    Store& inner_;
};
} // namespace

// What a reward pays is one saved step: the closure runs inside one batch, closed after it.
TEST_F(AdPolicyTest, WhatARewardPaysIsSavedAsOneStep) {
    ASSERT_TRUE(ads->isRewardedReady());
    Store* game = GameServices::store;
    ASSERT_NE(game, nullptr);
    BatchWatchingStore watching(*game);
    // The game reaches its store through this global pointer, so swapping it makes the reward's
    // batches pass through the counter.
    GameServices::store = &watching;
    // Starts at -1 so that a closure that did not run can be told from one that ran outside a
    // batch, which would give 0.
    int openWhilePaying = -1;
    ads->showRewarded(RewardedPlacement::skinMenuGold, [&] {
        openWhilePaying = watching.open;
        hub().goldManager->increaseGold(10);
    });
    runner->step();
    ASSERT_TRUE(network().completeShown());
    runner->step(2);
    // The counter lives on this test's stack, so the pointer goes back to the game's store before
    // the counter is destroyed.
    GameServices::store = game;
    EXPECT_EQ(openWhilePaying, 1);
    EXPECT_EQ(watching.open, 0);
}
