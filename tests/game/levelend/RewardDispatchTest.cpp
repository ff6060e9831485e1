/*
 * Follows a rewarded ad from the request to what it changes in the game: a request records its
 * placement, the ad is completed or closed, and the reward goes to the latest request. Tests start
 * from a button handler or an offer, act on the ad overlay, and step the runner so that the
 * outcome has landed before they check it. Some boot without a loadable ad, which lets them look
 * at the request on its own. The last two tests cover the pair of offers on the retry panel, from
 * the drawn names to the presses.
 */
#include <map>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "engine/scene/HandlerRegistry.h"
#include "game/content/UiKit.h"
#include "game/levelend/LevelEndFixture.h"
#include "game/ads/AdPolicy.h"
#include "game/meta/SkinManager.h"
#include "game/gameplay/GoldManager.h"

using namespace zumbrel;
using zumbrel::test::LevelEndFixture;

namespace {

class RewardDispatchTest : public LevelEndFixture {
protected:
    AdPolicy& ads() { return *hub().adPolicy; }
    // The rewarded ad on screen is watched to the end and closed.
    void watchToTheEnd() {
        // The request just made gets one step to bring its ad on screen, and the two steps after
        // completion let the reward and the close take effect before the caller looks.
        runner->step();
        ASSERT_TRUE(network().overlay().has_value()) << "no rewarded ad on screen";
        ASSERT_EQ(network().overlay()->format, AdFormat::Rewarded);
        ASSERT_TRUE(network().completeShown());
        runner->step(2);
    }
    // Lost with half the enemies standing; the retry panel is up and a rewarded ad is loaded.
    void loseToTheRetryPanel() {
        lose(20, 10);
        ASSERT_TRUE(waitFor("retryPanel2"));
        runner->runSeconds(1.5);
        // Tests that lose several times use up an ad per round, so this makes sure that the next
        // one has loaded before it is asked for.
        ASSERT_TRUE(ads().isRewardedReady());
    }
    // The retry panel's reward offer of that name, as its button asks for it.
    RewardButtonManager::RewardData offer(const std::string& name) {
        // Searches all candidates, not just the two on the panel, so a test can ask for a given
        // booster whatever was drawn. An unknown name records a failure and returns an empty
        // offer, because ASSERT_ macros cannot be used in a function that returns a value.
        for (const RewardButtonManager::RewardData& c : hub().rewardButtonManager->candidates())
            if (c.name == name) return c;
        ADD_FAILURE() << "no offer " << name;
        return {};
    }
    bool eventLogged(const std::string& name) {
        bool found = false;
        // The name is searched together with its quotes, so looking for "revive" does not match
        // "revive_3". The loop runs through the whole batch and keeps the first hit.
        for (const std::string& line : services->events->readNew())
            found = found || line.find("\"" + name + "\"") != std::string::npos;
        return found;
    }
};

} // namespace

TEST_F(RewardDispatchTest, TwoRequestsThenARewardPaysTheSecond) {
    boot(); // no ad ever loads, so neither request shows one
    play(3);
    const int before = gold();
    const int skinGold = hub().skinManager->skinMenuGoldReward;
    // The two rewards must differ, or the final gold could not tell which request was paid. Both
    // paying would also show, as 100 too much.
    ASSERT_NE(skinGold, 100);
    ads().showRewarded(RewardedPlacement::inGameSpinner, [] { theHub().goldManager->increaseGold(100); });
    ASSERT_TRUE(HandlerRegistry::invoke("GameButtonManager", "skinMenuReward"));
    EXPECT_EQ(ads().currentPlacement, RewardedPlacement::skinMenuGold);
    runner->step();
    EXPECT_FALSE(network().overlay().has_value());
    EXPECT_EQ(gold(), before) << "a request alone pays nothing";
    // The reward event is raised by hand because no ad is on screen to be watched. It pays the
    // skin menu gold, so the second request has replaced the first one's callback.
    ads().OnRewardedAdReceivedRewardEvent("", {}, {});
    EXPECT_EQ(gold(), before + skinGold);
    EXPECT_EQ(ads().getRewardedComp(), 1);
    EXPECT_TRUE(log.contains("***COMPLETED! 33"));
    EXPECT_FALSE(log.contains("***COMPLETED! 34"));
    EXPECT_TRUE(log.contains("*** VIDEO COMPLETED"));
}

TEST_F(RewardDispatchTest, TheReviveRewardRevives) {
    boot({{"revive", 1}}, true);
    play(3);
    // With 2 of 20 enemies left and the revive setting on, the loss leads to retryPanel3, where
    // the losses with 10 left in the other tests lead to retryPanel2 or retryPanel.
    lose(20, 2);
    ASSERT_TRUE(waitFor("retryPanel3"));
    runner->runSeconds(1.5);
    // Discards the events logged so far, so the names found later belong to the revive.
    services->events->readNew();
    ASSERT_TRUE(HandlerRegistry::invoke("GameButtonManager", "reviveAds"));
    EXPECT_EQ(ads().currentPlacement, RewardedPlacement::revive);
    watchToTheEnd();
    EXPECT_EQ(ball().life, 6);
    EXPECT_EQ(hub().currentState, GlobalVariables::STATE_GAMING);
    EXPECT_FALSE(panel("retryPanel3"));
    EXPECT_EQ(gen().enemyLeft, 2) << "the level goes on where it was, not again from the start";
    // A level start writes this line, as the retry tests below count on, so its absence shows that
    // nothing was restarted.
    EXPECT_FALSE(log.contains("LEVEL - "));
    // The batch is read once and kept, since three names are looked up in it.
    const auto lines = services->events->readNew();
    auto logged = [&](const std::string& name) {
        for (const std::string& line : lines)
            if (line.find("\"" + name + "\"") != std::string::npos) return true;
        return false;
    };
    EXPECT_TRUE(logged("revive"));
    EXPECT_TRUE(logged("revive_3"));
    EXPECT_TRUE(logged("rwd_completed"));
}

TEST_F(RewardDispatchTest, EveryRetryTypeRewardRetriesTheLevelOnce) {
    boot({}, true);
    play(3);
    // The log is not cleared between rounds, so the count of level starts has to grow by exactly
    // one per reward. After the third name it must be 3; a close that retried once more would make
    // it 4.
    int retries = 0;
    for (const char* name : {"shield", "spear", "twspear", "twinknive", "musta", "protector", "protector2"}) {
        SCOPED_TRACE(name);
        loseToTheRetryPanel();
        hub().rewardButtonManager->askFor(offer(name));
        watchToTheEnd();
        retries += 1;
        // The reward retries; the close that follows finds no retry panel and leaves it at that.
        EXPECT_EQ(log.count("LEVEL - 3"), retries);
        EXPECT_FALSE(panel("retryPanel2"));
        EXPECT_EQ(hub().currentState, GlobalVariables::STATE_GAMING);
        EXPECT_EQ(hub().level, 3);
    }
}

// A retry paid with an ad for a booster plays that booster on the ball: the drone or the
// mallet the player watched for is there when the level starts again.
TEST_F(RewardDispatchTest, ABoosterRetryWearsItsBoosterOnTheBall) {
    struct Case {
        const char* offer;
        int booster;
    };
    // Pairs each offer name with the booster it must put on the ball. All rows run in one boot, so
    // a booster from one round could still be on in the next, which the inner loop looks for.
    const Case cases[] = {{"musta", BoosterManager::MALLET},
                          {"protector", BoosterManager::PROTECTOR},
                          {"protector2", BoosterManager::PROTECTOR2},
                          {"spear", BoosterManager::SPEAR},
                          {"twspear", BoosterManager::TWSPEAR},
                          {"twinknive", BoosterManager::TWINKNIVE}};
    boot({}, true);
    play(3);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.offer);
        loseToTheRetryPanel();
        hub().rewardButtonManager->askFor(offer(c.offer));
        watchToTheEnd();
        runner->runSeconds(1.0);
        BoosterManager& boosters = *hub().boosterManager;
        EXPECT_TRUE(boosters.getABooster(c.booster)->isActive()) << "the booster paid for is not on the ball";
        for (int other : {BoosterManager::MALLET, BoosterManager::PROTECTOR, BoosterManager::PROTECTOR2,
                          BoosterManager::SPEAR, BoosterManager::TWSPEAR, BoosterManager::TWINKNIVE}) {
            // TWSPEAR takes no part in this check on either side. In the musta round PROTECTOR,
            // PROTECTOR2, SPEAR and TWINKNIVE must be off, while in the twspear round no other
            // booster is looked at.
            if (other != c.booster && other != BoosterManager::TWSPEAR && c.booster != BoosterManager::TWSPEAR) {
                EXPECT_FALSE(boosters.getABooster(other)->isActive()) << "booster " << other << " left on";
            }
        }
        EXPECT_EQ(hub().currentState, GlobalVariables::STATE_GAMING);
    }
}

TEST_F(RewardDispatchTest, TheShieldRetryButtonRetriesThroughItsReward) {
    // With this setting at 0 the same loss, 10 of 20 enemies left, brings up retryPanel in place
    // of retryPanel2, and that is the panel whose shield button is tested.
    boot({{"failbooster", 0}}, true);
    play(3);
    lose(20, 10);
    ASSERT_TRUE(waitFor("retryPanel"));
    runner->runSeconds(1.5);
    ASSERT_TRUE(HandlerRegistry::invoke("GameButtonManager", "showShieldRetry"));
    EXPECT_EQ(ads().currentPlacement, RewardedPlacement::shieldRetry);
    watchToTheEnd();
    EXPECT_EQ(log.count("LEVEL - 3"), 1);
    EXPECT_FALSE(panel("retryPanel"));
}

TEST_F(RewardDispatchTest, ARetryAdRetriesWhenItClosesEarnedOrNot) {
    struct Case {
        bool earned;
    };
    for (const Case c : {Case{true}, Case{false}}) {
        SCOPED_TRACE(c.earned ? "watched to the end" : "closed early");
        // Booting again in each round keeps the second case free of what the first one did.
        boot({}, true);
        play(3);
        log.clear();
        loseToTheRetryPanel();
        ASSERT_TRUE(HandlerRegistry::invoke("GameButtonManager", "showRewardedRetry"));
        EXPECT_EQ(ads().currentPlacement, RewardedPlacement::retry);
        runner->step();
        ASSERT_TRUE(network().overlay().has_value());
        // Both branches end with the ad closed, but only the completed one earns the reward.
        ASSERT_TRUE(c.earned ? network().completeShown() : network().closeShown());
        runner->step(2);
        EXPECT_TRUE(log.contains("******Rewarded Exited!"));
        EXPECT_EQ(log.contains("***COMPLETED! 1"), c.earned);
        // One level start is expected either way. For the watched ad this also shows that the
        // reward and the close do not both retry.
        EXPECT_EQ(log.count("LEVEL - 3"), 1);
        EXPECT_FALSE(panel("retryPanel2"));
        EXPECT_EQ(hub().currentState, GlobalVariables::STATE_GAMING);
    }
}

TEST_F(RewardDispatchTest, AnAdClosedAwayFromTheRetryPanelRetriesNothing) {
    boot({}, true);
    play(3);
    const int before = gold();
    // This ad is asked for during play, with no retry panel up, so its close has nothing to retry.
    // It is closed early, so no gold is paid and the completed count stays 0.
    ASSERT_TRUE(HandlerRegistry::invoke("GameButtonManager", "skinMenuReward"));
    runner->step();
    ASSERT_TRUE(network().closeShown());
    runner->step(2);
    EXPECT_TRUE(log.contains("******Rewarded Exited!"));
    EXPECT_FALSE(log.contains("LEVEL - "));
    EXPECT_EQ(gold(), before);
    EXPECT_EQ(ads().getRewardedComp(), 0);
    // Loading takes a while, so the next ad is looked for only after some time has run.
    runner->runSeconds(1.5);
    EXPECT_TRUE(ads().isRewardedReady()) << "the close loads the next one";
}

TEST_F(RewardDispatchTest, TheRetryRewardButtonsNeverShowOneCandidateTwice) {
    boot();
    RewardButtonManager& rewards = *hub().rewardButtonManager;
    // The placement expected for each offer name, written out here so that the offers are compared
    // with an independent list.
    const std::map<std::string, RewardedPlacement> codes = {
        {"shield", RewardedPlacement::shieldRetry},        {"spear", RewardedPlacement::spearRetry},
        {"twspear", RewardedPlacement::twinSpearRetry},    {"twinknive", RewardedPlacement::twinKniveRetry},
        {"musta", RewardedPlacement::malletRetry},         {"protector", RewardedPlacement::protectorRetry},
        {"protector2", RewardedPlacement::protector2Retry}};
    std::set<std::string> first, second;
    // Enough showings for every name to turn up in both slots. If a slot drew evenly among the
    // seven names, a given one would be missing after 150 draws with a chance of (6/7)^150, about
    // one in ten billion.
    for (int i = 0; i < 150; ++i) {
        rewards.initAreas();
        runner->step();
        ASSERT_NE(rewards.offer1.name, rewards.offer2.name) << "showing " << i;
        for (const RewardButtonManager::RewardData* offer : {&rewards.offer1, &rewards.offer2}) {
            // Checked before the lookup below, because at() throws for a name that is not in the
            // map.
            ASSERT_EQ(codes.count(offer->name), 1u) << offer->name;
            EXPECT_EQ(offer->placement, codes.at(offer->name));
        }
        // Each slot pictures its own offer, once.
        for (const auto& [area, offer] : {std::pair{rewards.area1.get(), &rewards.offer1},
                                          std::pair{rewards.area2.get(), &rewards.offer2}}) {
            GameObject* holder = area->find("thearea");
            ASSERT_NE(holder, nullptr);
            int pictures = 0;
            for (const auto& child : holder->children()) {
                // A picture from an earlier showing may still be listed as a child after it was
                // destroyed, and counting it would break the check for exactly one.
                if (child->destroyed()) continue;
                pictures += 1;
                // The player's name for the booster, not its code name.
                EXPECT_EQ(textOf(child->find("name")), UiKit::boosterText(offer->name).title);
            }
            ASSERT_EQ(pictures, 1) << "showing " << i;
        }
        first.insert(rewards.offer1.name);
        second.insert(rewards.offer2.name);
    }
    EXPECT_EQ(first.size(), codes.size()) << "shield included";
    EXPECT_EQ(second.size(), codes.size());
}

TEST_F(RewardDispatchTest, EachRetryRewardButtonRequestsOnceAfterSeveralShowings) {
    boot(); // the requests only ask for a load, so nothing covers the retry panel
    play(3);
    // The first three losses leave the panel by a plain retry and the fourth stays on it, so the
    // buttons have been through four showings. A press handler added again at each showing would
    // log several requests for one press.
    for (int i = 0; i < 4; ++i) {
        lose(20, 10);
        ASSERT_TRUE(waitFor("retryPanel2"));
        if (i < 3) {
            ASSERT_TRUE(HandlerRegistry::invoke("GameButtonManager", "retryWithNoAds"));
            runner->step();
        }
    }
    RewardButtonManager& rewards = *hub().rewardButtonManager;
    log.clear();
    press(rewards.area1Button.get());
    EXPECT_EQ(log.count("1->"), 1);
    EXPECT_TRUE(log.contains("1->" + rewards.offer1.name));
    EXPECT_EQ(ads().currentPlacement, rewards.offer1.placement);
    EXPECT_TRUE(eventLogged("ext_rtr_" + rewards.offer1.name));
    press(rewards.area2Button.get());
    // The log is not cleared between the presses, so 2 means one request from each button.
    EXPECT_EQ(log.count("1->"), 2);
    EXPECT_TRUE(log.contains("1->" + rewards.offer2.name));
    EXPECT_EQ(ads().currentPlacement, rewards.offer2.placement);
}
