/*
 * Drives the local ad network through start-up, loading, showing and closing, and checks the
 * callbacks it fires. Time moves only through tick, and start-up completes only when
 * MainThreadQueue is drained, so the tests need no real waiting. The fixture turns callbacks into
 * short strings in one events list, which lets a test compare both what happened and in which
 * order. A full-screen ad goes from load to ready to overlay to hidden, and must be loaded again
 * before it can be shown again.
 */
#include "platform/LocalAdNetwork.h"

#include <gtest/gtest.h>

#include "engine/MainThreadQueue.h"

namespace zumbrel {
namespace {

const std::string kUnit = "0000000000000a01";

class LocalAdNetworkTest : public ::testing::Test {
protected:
    // The first argument is the share of loads that get an ad, the second seeds the random choice.
    // With 1.0 each load fills unless a test calls setFill(false).
    LocalAdNetwork ads{1.0, 7};
    std::vector<std::string> events;

    // Start-up is finished before the test body runs, because a load before that point fails. The
    // recording handlers are then added for each format.
    void SetUp() override {
        ads.initialize("");
        MainThreadQueue::drain();
        for (AdFormat f : {AdFormat::Interstitial, AdFormat::Rewarded, AdFormat::Banner, AdFormat::AppOpen}) {
            const std::string name = adFormatText(f);
            AdCallbacks& cb = ads.callbacks(f);
            // The handler copies name, since the loop's own variable is gone by the time an event
            // fires.
            cb.loaded.add("t", [=, this](const AdInfo&) { events.push_back(name + " loaded"); });
            cb.loadFailed.add("t", [=, this](const std::string&, const AdError& e) {
                events.push_back(name + " loadFailed " + std::to_string(e.code));
            });
            cb.displayed.add("t", [=, this](const AdInfo&) { events.push_back(name + " displayed"); });
            cb.displayFailed.add("t", [=, this](const AdInfo&, const AdError&) { events.push_back(name + " displayFailed"); });
            cb.clicked.add("t", [=, this](const AdInfo&) { events.push_back(name + " clicked"); });
            cb.hidden.add("t", [=, this](const AdInfo&) { events.push_back(name + " hidden"); });
            cb.rewardReceived.add("t", [=, this](const AdInfo&, const AdReward&) { events.push_back(name + " reward"); });
            cb.revenuePaid.add("t", [=, this](const AdInfo& i) {
                events.push_back(name + " revenue " + i.format + " " + i.network + " " + i.adUnitId);
            });
        }
    }
    // Brings one ad to the ready state and forgets the events of getting there, so a test's
    // expected list starts at show. It also drops whatever was recorded before the call.
    void loadReady(AdFormat format) {
        ads.load(format, kUnit);
        ads.tick(1.0);
        ASSERT_TRUE(ads.isReady(format, kUnit));
        events.clear();
    }
};

// Removing before adding keeps a handler single however often the pair is repeated. Without the
// removal the name is held twice, so the second emit adds 2 to the first call's 1 and gives 3. One
// remove takes away one entry, not all entries of that name.
TEST(Signal, RemoveThenAddLeavesExactlyOne) {
    Signal<int> signal;
    int calls = 0;
    auto handler = [&](int) { ++calls; };
    signal.add("h", handler);
    signal.remove("h");
    signal.add("h", handler);
    signal.remove("h");
    signal.add("h", handler);
    signal.emit(1);
    EXPECT_EQ(calls, 1);
    signal.add("h", handler);  // added again without removal: twice, like any event list
    signal.emit(1);
    EXPECT_EQ(calls, 3);
    EXPECT_TRUE(signal.remove("h"));
    EXPECT_EQ(signal.count("h"), 1);
}

// Each initialize reports completion, even when start-up is already done. The first run calls one
// handler and the second calls both that are then registered, so 1 + 2 gives 3.
TEST(LocalAdNetwork, StartUpCompletesThroughTheQueueForEveryInitialize) {
    LocalAdNetwork ads(1.0, 1);
    int completions = 0;
    ads.onInitialized().add("start", [&] { ++completions; });
    ads.initialize("any-key");
    EXPECT_FALSE(ads.isInitialized());
    MainThreadQueue::drain();
    EXPECT_TRUE(ads.isInitialized());
    ads.onInitialized().add("start", [&] { ++completions; });  // the game adds it at every init
    ads.initialize("any-key");
    MainThreadQueue::drain();
    EXPECT_EQ(completions, 3);
}

// A load that comes too early is reported through loadFailed with a readable message rather than
// by an exception.
TEST(LocalAdNetwork, LoadBeforeStartUpFails) {
    LocalAdNetwork ads(1.0, 1);
    std::string failure;
    ads.callbacks(AdFormat::Interstitial).loadFailed.add("t", [&](const std::string&, const AdError& e) { failure = e.message; });
    ads.load(AdFormat::Interstitial, kUnit);
    ads.tick(1.0);
    EXPECT_NE(failure.find("not initialized"), std::string::npos);
}

TEST_F(LocalAdNetworkTest, LoadsAfterTheDelayWhenFilled) {
    ads.load(AdFormat::Interstitial, kUnit);
    ads.load(AdFormat::Interstitial, kUnit);  // a second request while loading changes nothing
    // Ticks add up: nothing is ready after 0.5 seconds, and the second half completes the
    // one-second delay. The single loaded event shows that the repeated request neither restarted
    // the wait nor queued another ad.
    ads.tick(0.5);
    EXPECT_FALSE(ads.isReady(AdFormat::Interstitial, kUnit));
    ads.tick(0.5);
    EXPECT_TRUE(ads.isReady(AdFormat::Interstitial, kUnit));
    EXPECT_FALSE(ads.isReady(AdFormat::Interstitial, "other"));
    EXPECT_EQ(events, (std::vector<std::string>{"INTER loaded"}));
}

TEST_F(LocalAdNetworkTest, NoFillFailsTheLoadAndFillRestoresIt) {
    // Turning fill off makes the load end in loadFailed with code 204 after the same delay. The
    // unit is not blocked by the failure, so the next load works once fill is back.
    ads.setFill(false);
    ads.load(AdFormat::Rewarded, kUnit);
    ads.tick(1.0);
    EXPECT_FALSE(ads.isReady(AdFormat::Rewarded, kUnit));
    ads.setFill(true);
    ads.load(AdFormat::Rewarded, kUnit);
    ads.tick(1.0);
    EXPECT_TRUE(ads.isReady(AdFormat::Rewarded, kUnit));
    EXPECT_EQ(events, (std::vector<std::string>{"REWARDED loadFailed 204", "REWARDED loaded"}));
}

TEST(LocalAdNetwork, PartialFillRepeatsWithTheSeed) {
    // Plays 40 loads on a fresh network and returns one letter per load, F for filled and - for
    // failed. A new network per call matters, because the random sequence must start from the seed
    // each time.
    auto outcomes = [](uint64_t seed) {
        LocalAdNetwork ads(0.5, seed);
        ads.initialize("");
        MainThreadQueue::drain();
        std::string result;
        ads.callbacks(AdFormat::Interstitial).loaded.add("t", [&](const AdInfo&) { result += 'F'; });
        ads.callbacks(AdFormat::Interstitial).loadFailed.add("t", [&](const std::string&, const AdError&) { result += '-'; });
        // Closes the ad as soon as it appears. An overlay left open would make later shows fail
        // and keep the slot full.
        ads.callbacks(AdFormat::Interstitial).displayed.add("t", [&](const AdInfo&) { ads.closeShown(); });
        for (int i = 0; i < 40; ++i) {
            ads.load(AdFormat::Interstitial, kUnit);
            ads.tick(1.0);
            ads.show(AdFormat::Interstitial, kUnit);  // empties the slot when it filled
        }
        return result;
    };
    const std::string a = outcomes(3);
    EXPECT_EQ(a, outcomes(3));
    // With half of the loads filling, 40 tries make it practically certain that both letters
    // occur.
    EXPECT_NE(a.find('F'), std::string::npos);
    EXPECT_NE(a.find('-'), std::string::npos);
}

TEST_F(LocalAdNetworkTest, InterstitialAndAppOpenCloseOnlyAfterTwoSeconds) {
    // Kept outside the loop because the network's count runs on across formats: the interstitial
    // is number 1 and the app-open ad number 2.
    int impression = 0;
    for (AdFormat format : {AdFormat::Interstitial, AdFormat::AppOpen}) {
        loadReady(format);
        const std::string name = adFormatText(format);
        ads.show(format, kUnit);
        ASSERT_TRUE(ads.overlay().has_value());
        EXPECT_EQ(ads.overlay()->format, format);
        EXPECT_EQ(ads.overlay()->impression, ++impression) << "full-screen ads are counted across formats";
        EXPECT_EQ(ads.overlay()->caption(), "Ad");
        EXPECT_FALSE(ads.isReady(format, kUnit)) << "a shown ad is used up";
        ads.tick(1.5);
        // Of the two seconds, 1.5 have passed and 0.5 remain, so closing is refused and leaves no
        // event. A click is accepted during the wait and does not close the ad.
        EXPECT_DOUBLE_EQ(ads.overlay()->secondsUntilClosable(), 0.5);
        EXPECT_FALSE(ads.closeOverlay());
        ads.clickOverlay();
        ads.tick(0.5);
        EXPECT_TRUE(ads.overlay()->closable());
        EXPECT_TRUE(ads.closeOverlay());
        EXPECT_FALSE(ads.overlay().has_value());
        // Revenue is reported right after display, not at close, and its format text is the same
        // one adFormatText gives.
        EXPECT_EQ(events, (std::vector<std::string>{name + " displayed",
                                                    name + " revenue " + name + " house " + kUnit,
                                                    name + " clicked", name + " hidden"}));
    }
}

TEST_F(LocalAdNetworkTest, RewardedCountsDownThenRewardsOnce) {
    loadReady(AdFormat::Rewarded);
    ads.show(AdFormat::Rewarded, kUnit);
    ads.tick(4.0);
    // The rewarded ad runs for 5 seconds, so 4 leave 1. The next tick grants the reward, and the
    // one after it must not grant a second.
    EXPECT_DOUBLE_EQ(ads.overlay()->secondsLeft(), 1.0);
    ads.tick(1.0);
    ads.tick(1.0);
    EXPECT_TRUE(ads.overlay()->rewardGranted);
    EXPECT_TRUE(ads.closeOverlay());
    EXPECT_EQ(events, (std::vector<std::string>{"REWARDED displayed",
                                                "REWARDED revenue REWARDED house " + kUnit,
                                                "REWARDED reward", "REWARDED hidden"}));
}

// The driver calls skip the countdown. One second into the ad, closeShown hides it without a
// reward, while completeShown gives the reward first and then hides it.
TEST_F(LocalAdNetworkTest, DriverClosesOrCompletesTheShownAd) {
    struct Case {
        bool complete;
        std::vector<std::string> tail;
    } cases[] = {{false, {"REWARDED hidden"}}, {true, {"REWARDED reward", "REWARDED hidden"}}};
    for (const Case& c : cases) {
        loadReady(AdFormat::Rewarded);
        ads.show(AdFormat::Rewarded, kUnit);
        ads.tick(1.0);
        events.clear();
        EXPECT_TRUE(c.complete ? ads.completeShown() : ads.closeShown());
        EXPECT_EQ(events, c.tail);
        // Both ways must leave the screen empty, which closeShown reports by returning false.
        EXPECT_FALSE(ads.closeShown()) << "nothing left on screen";
    }
}

TEST_F(LocalAdNetworkTest, ShowWithoutAReadyAdOrOverAnotherFails) {
    ads.show(AdFormat::Interstitial, kUnit);
    loadReady(AdFormat::Interstitial);
    loadReady(AdFormat::Rewarded);
    ads.show(AdFormat::Interstitial, kUnit);
    ads.show(AdFormat::Rewarded, kUnit);
    // An ad refused because another is on screen is not used up: only displayFailed is sent, and
    // the rewarded ad can still be shown later.
    EXPECT_TRUE(ads.isReady(AdFormat::Rewarded, kUnit));
    EXPECT_EQ(events, (std::vector<std::string>{"INTER displayed", "INTER revenue INTER house " + kUnit,
                                                "REWARDED displayFailed"}));
}

TEST_F(LocalAdNetworkTest, BannerAtBottomCentreShowsAndHides) {
    // Creating the banner also starts its load, so no load call is needed. The early showBanner is
    // remembered and takes effect when the load completes.
    ads.createBanner("0000000000000a03", BannerPosition::BottomCenter);
    ads.showBanner();
    EXPECT_FALSE(ads.bannerVisible()) << "not loaded yet";
    ads.tick(1.0);
    EXPECT_TRUE(ads.bannerVisible());
    EXPECT_EQ(ads.bannerPosition(), BannerPosition::BottomCenter);
    ads.hideBanner();
    EXPECT_FALSE(ads.bannerVisible());
    ads.showBanner();
    // Showing the banner again after hiding it reports neither a new load nor new revenue.
    EXPECT_EQ(events, (std::vector<std::string>{"BANNER loaded", "BANNER revenue BANNER house 0000000000000a03"}));
}

TEST_F(LocalAdNetworkTest, ConsentFlagsAreKept) {
    // An unset flag is nullopt, which is not the same as a stored false.
    EXPECT_EQ(ads.hasUserConsent(), std::nullopt);
    ads.setHasUserConsent(false);
    ads.setDoNotSell(true);
    EXPECT_EQ(ads.hasUserConsent(), false);
    EXPECT_EQ(ads.doNotSell(), true);
}

} // namespace
} // namespace zumbrel
