/*
 * Follows gold, score and the time bonus from the call that changes them to the three places they
 * show up: the saved data, the store and the text on screen. Tests begin in the menu of a
 * relaunched game and then either call the managers directly or press buttons by name through the
 * handler registry. Timed rules are tested by running simulated seconds or by storing a moment in
 * the past.
 */
#include <string>

#include <gtest/gtest.h>

#include "engine/Clock.h"
#include "engine/scene/HandlerRegistry.h"
#include "engine/ui/Text.h"
#include "game/GameFixture.h"
#include "game/flow/GameStateReport.h"
#include "game/core/PermData.h"
#include "game/gameplay/AggressionManager.h"
#include "game/gameplay/GoldManager.h"
#include "game/gameplay/ScoreManager.h"
#include "game/menu/GameButtonManager.h"
#include "game/online/RankManager.h"
#include "game/gameplay/CompactNumber.h"
#include "platform/LocalAdNetwork.h"

using namespace zumbrel;
using zumbrel::test::GameFixture;

namespace {

// A returning player in the menu: the first launch is the tutorial's.
class GoldScoreTest : public GameFixture {
protected:
    // The order matters: the second launch leads to the menu, and the ad has to be closed and a
    // step run before a test touches the screen.
    void SetUp() override {
        GameFixture::SetUp();
        runner->runSeconds(5);
        relaunch();
        runner->runSeconds(5);
        ASSERT_EQ(currentScreen(*scene), "menu");
        services->ads->closeShown();  // the start-up's app-open ad
        runner->step();
    }
    std::string text(const char* path) {
        GameObject* o = scene->find(path);
        Text* t = o ? o->getComponent<Text>() : nullptr;
        return t ? t->getText() : "<none>";
    }
    // Looked up through the hub at each call, so no reference is kept across the relaunch in
    // SetUp.
    GoldManager& gold() { return *hub().goldManager; }
    ScoreManager& score() { return *hub().scoreManager; }
};

} // namespace

// The decimal is cut, not rounded: 1099 stays "1.0k" and 12345 gives "12.3k".
TEST(GoldScoreCompactNumber, ThousandsShowOneTruncatedDecimal) {
    const struct {
        int value;
        const char* shown;
    } cases[] = {{0, "0"}, {999, "999"}, {1000, "1.0k"}, {1099, "1.0k"}, {1100, "1.1k"}, {12345, "12.3k"}};
    for (const auto& c : cases) EXPECT_EQ(compactNumber(c.value), c.shown) << c.value;
}

TEST_F(GoldScoreTest, TheGoldCounterShowsTheSavedGoldCompactly) {
    // Adds the difference, so the total is 1100 whatever the launches left in the purse.
    gold().increaseGold(1100 - hub().permData->gold);
    EXPECT_EQ(text("goldButton/goldText"), "1.1k");
    gold().decreaseGold(1);
    EXPECT_EQ(text("goldButton/goldText"), "1.0k");
    // The short form is for the screen only; the store keeps the exact number.
    EXPECT_EQ(services->store->intOr("gold", -1), 1099);
}

TEST_F(GoldScoreTest, EarnedGoldStopsGrowingOncePast360) {
    // "earnedGoldUnit" is 3 by default: each gold kill pays 4.
    gold().resetEarnedGold();
    gold().increaseEarnedGold();
    gold().increaseEarnedGold();
    EXPECT_EQ(gold().earnedGold, 8);
    // From 8, another 88 steps of 4 reach 360. That is not yet past the limit, so the next step
    // makes 364 and the remaining 111 add nothing.
    for (int i = 0; i < 200; ++i) gold().increaseEarnedGold();
    EXPECT_EQ(gold().earnedGold, 364) << "the step from 360 still lands, none after it";
    gold().resetEarnedGold();
    EXPECT_EQ(gold().earnedGold, 0);
}

TEST_F(GoldScoreTest, HitsAndKillsPayTripleInYellowWhileTheBarIsFull) {
    const struct {
        bool full;
        const char* popup;
        int added;
        Color colour;
    } cases[] = {{false, "+10", 10, Color::white()}, {true, "+30", 30, Color(255, 235, 4, 255)}};
    score().enemyKillScore = 10;
    for (const auto& c : cases) {
        // Starts each case from zero, so the saved score equals what this one kill added.
        score().resetScore();
        // Set by hand, which spares the test the hits that would fill the bar.
        hub().aggressionManager->aggressionOn = c.full;
        score().applyEnemyKillScore({0, 1, 0});
        EXPECT_EQ(hub().permData->score, c.added);
        EXPECT_EQ(text("scoreText"), std::to_string(c.added));
        const auto popups = scene->findAllByName("scoreAnim");
        ASSERT_FALSE(popups.empty());
        // The popup of the first case may still be in the scene, so the last one found is read.
        // Its text sits two levels down.
        Text* t = popups.back()->child(0)->child(0)->getComponent<Text>();
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->getText(), c.popup);
        EXPECT_EQ(t->color, c.colour);
    }
}

// The new points are added to the saved hiscore, 1000 and 234 making 1234, and the rank receives
// that total rather than the 234.
TEST_F(GoldScoreTest, TheHiscoreAddsUpAndGoesToTheRank) {
    hub().permData->setAndSaveHiScore(1000);
    score().addAndupdateHiScore(234);
    EXPECT_EQ(services->store->intOr("hiscore", -1), 1234);
    EXPECT_EQ(text("hiScoreText"), "1.2k");
    EXPECT_EQ(hub().rankManager->lastSentHiScore, 1234);
}

TEST_F(GoldScoreTest, TheTimeBonusFallsTenASecondOfRealTimeToZero) {
    ASSERT_TRUE(HandlerRegistry::invoke("GameButtonManager", "startButton"));
    runner->step();
    EXPECT_EQ(score().bonus, 700);
    ASSERT_TRUE(HandlerRegistry::invoke("GameButtonManager", "closeLevelStartBar"));  // START
    runner->step();
    hub().playerLife = 1000000; // the bonus is what is under test, not the ball's survival
    // Thirty whole seconds cost 300 of the 700. The extra half second keeps the check away from
    // the moment of a tick.
    runner->runSeconds(30.5);
    ASSERT_EQ(hub().currentState, GlobalVariables::STATE_GAMING);
    EXPECT_EQ(score().bonus, 400);
    EXPECT_EQ(text("bonusText"), "400");
    EXPECT_EQ(text("bonusTextEndLevel"), "400");
    // Some 75 seconds of play would come to 50 below zero without the floor.
    runner->runSeconds(45);
    EXPECT_EQ(score().bonus, 0) << "the bonus stops at zero";
    score().refreshAndStartBonusTimer();
    EXPECT_EQ(score().bonus, 700) << "each level starts it again";
}

TEST_F(GoldScoreTest, TheTimeBonusCountsPlayTimeOnly) {
    auto invoke = [](const char* op) { return HandlerRegistry::invoke("GameButtonManager", op); };
    hub().permData->setSavedLevel(3);  // past level 1, levels begin at the start bar
    hub().startbuttonbarOn = true;
    ASSERT_TRUE(invoke("startButton"));
    ASSERT_TRUE(shown("levelStartBar"));
    hub().playerLife = 1000000;
    // Ten ticks would have cost 100 by now if the time before START counted.
    runner->runSeconds(10.2);
    EXPECT_EQ(score().bonus, 700) << "the start bar waits for START";
    ASSERT_TRUE(invoke("closeLevelStartBar"));
    runner->runSeconds(10.2);
    EXPECT_EQ(score().bonus, 600) << "ten seconds of play";
    // Panels over the level: the time behind them is not play.
    struct Case {
        // Both are operation names on GameButtonManager, so a panel opens and closes the way its
        // buttons do it.
        const char* open;
        const char* close;
    };
    for (const Case c : {Case{"openBoosterBuyPanel", "closeBoosterBuyPanel"},
                         Case{"openGoldenPathPanel", "closeGoldenPathPanel"},
                         Case{"menuEarnButton", "closeMainSpinner"}}) {
        // Read anew for each panel, because the play after the one before has lowered it.
        const int before = score().bonus;
        ASSERT_TRUE(invoke(c.open)) << c.open;
        // Were these eight seconds counted as play, the bonus would be 80 lower.
        runner->runSeconds(8);
        EXPECT_EQ(score().bonus, before) << "the bonus fell behind " << c.open;
        ASSERT_TRUE(invoke(c.close)) << c.close;
        // The golden path's panel hands back to the start bar.
        if (shown("levelStartBar")) {
            ASSERT_TRUE(invoke("closeLevelStartBar"));
        }
        // Two whole seconds of play cost 20, which shows that the timer went on and was neither
        // stopped for good nor started afresh.
        runner->runSeconds(2.2);
        EXPECT_EQ(score().bonus, before - 20) << "play after " << c.close;
    }
}

TEST_F(GoldScoreTest, OfflineEarningsAreOfferedOnlyOnceTheWaitIsOver) {
    hub().offlineEarningsOn = true;
    hub().offlineEarningsVal = 150;
    hub().offlineearningsminutes = 120;
    // The wait is 120 minutes, or 7200 seconds. Being away for exactly that long is not enough;
    // one second more is.
    const struct {
        double away;
        bool offered;
    } cases[] = {{120 * 60, false}, {120 * 60 + 1, true}};
    for (const auto& c : cases) {
        const DateTime now = deviceClock().now();
        const std::string stored = now.addSeconds(-c.away).format();
        // Stored as formatted text, the form in which the check reads it back.
        hub().permData->saveLastOfflineEarningTime(stored);
        gold().checkOfflineEarnings();
        EXPECT_EQ(shown("offlineEarningPanel"), c.offered) << c.away;
        // The clock restarts with an offer and stays put while the wait is not over.
        EXPECT_EQ(services->store->stringOr("lastOfflineEarningTime", ""), c.offered ? now.format() : stored);
    }
    EXPECT_EQ(text("offlineEarningVal"), "150");

    const int before = hub().permData->gold;
    EXPECT_TRUE(HandlerRegistry::invoke("GoldManager", "claimOfflineEarningNormal"));
    EXPECT_FALSE(shown("offlineEarningPanel"));
    EXPECT_EQ(hub().permData->gold, before + 150);
    // The other way to claim the same offer. Once the normal claim has been paid, it must add
    // nothing.
    gold().claimOfflineEarningAfterAd();
    EXPECT_EQ(hub().permData->gold, before + 150) << "a claimed offer pays once";
}

TEST_F(GoldScoreTest, AStoredOfflineTimeInAnotherFormatIsReplacedByNow) {
    hub().offlineEarningsOn = true;
    // A date the reader cannot parse is treated like no record at all: it is logged, nothing is
    // offered, and the wait starts again from now.
    hub().permData->saveLastOfflineEarningTime("2020-01-01 10:00:00");
    gold().checkOfflineEarnings();
    EXPECT_TRUE(log.contains("LAST OFFLINE EARNING KAYIT YOK!"));
    EXPECT_FALSE(shown("offlineEarningPanel"));
    EXPECT_EQ(services->store->stringOr("lastOfflineEarningTime", ""), deviceClock().now().format());
}

TEST_F(GoldScoreTest, TheGoldenPathEntryOffersTheAdButtonWhileItsCountdownRuns) {
    gold().showGoldenPathMainArea();
    // Set 240 seconds back with one minute left to show, which puts the whole wait at five
    // minutes.
    gold().goldenPathTime = deviceClock().now().addSeconds(-240);
    gold().checkGPTime();
    EXPECT_TRUE(shown("gpAdButton"));
    EXPECT_FALSE(shown("gpFreeButton"));
    EXPECT_FALSE(shown("timetext"));
    // The countdown's text is kept up to date even while its object is hidden, so it can be read
    // here.
    EXPECT_EQ(text("timetext"), "01:00") << "the next free entry is a minute away";
    // A touch over one second, enough for one tick of the countdown but not two.
    runner->runSeconds(1.05);
    EXPECT_EQ(text("timetext"), "00:59");
    runner->runSeconds(61); // past zero the entry is checked again
    EXPECT_TRUE(shown("gpAdButton"));
    EXPECT_FALSE(shown("gpFreeButton"));
}
