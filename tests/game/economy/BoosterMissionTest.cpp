/*
 * Takes booster missions from purchase to payout. Unlocking costs 1000 gold and draws a goal and a
 * promised booster; each won level then raises the mission's level, and the win of the goal's last
 * level pays the booster and locks the mission again. The running mission is kept in the store as
 * well as in memory, so the tests check both and also restart the game. They reach the manager by
 * direct calls, by its registered handler name and by a click on the upgrade screen.
 */
#include <set>

#include <gtest/gtest.h>

#include "engine/scene/HandlerRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/economy/EconomyFixture.h"
#include "game/core/PermData.h"
#include "game/menu/GameButtonManager.h"
#include "game/rewards/BoosterMissionManager.h"

using namespace zumbrel;
using zumbrel::test::EconomyFixture;

namespace {

class BoosterMissionTest : public EconomyFixture {
protected:
    BoosterMissionManager& missions() { return *hub().boosterMissionManager; }
    GameObject* unlockButton() { return hub().menuButton1.get(); }
};

TEST_F(BoosterMissionTest, UnlockingWith999GoldPopsTheHalfSizeSignAndChargesNothing) {
    // One gold short of the price, so the refusal is tested right at its edge.
    hub().permData->gold = 999;
    missions().unlockMission(unlockButton());
    runner->runSeconds(0.3);
    std::vector<GameObject*> signs = scene->findAllByName("notEnoughGoldPopup");
    ASSERT_EQ(signs.size(), 1u);
    // The sign hangs beside the button, under the same parent. Its text sits two levels down,
    // hence the two child(0) calls below.
    EXPECT_EQ(signs[0]->parent(), unlockButton()->parent());
    EXPECT_FLOAT_EQ(signs[0]->localScale().x, 0.5f);
    EXPECT_EQ(textOf(signs[0]->child(0)->child(0)), "Not enough\n gold!");
    EXPECT_EQ(hub().permData->gold, 999);
    EXPECT_EQ(missions().missionActive, 0);
    EXPECT_FALSE(store().has("missionActive"));
}

TEST_F(BoosterMissionTest, AThousandGoldStartsAMissionWithAGoalItsRewardAndNeverTheSpear) {
    hub().permData->gold = 1200;
    missions().unlockMission(unlockButton());
    EXPECT_EQ(hub().permData->gold, 200);
    EXPECT_EQ(missions().missionActive, 1);
    EXPECT_EQ(store().intOr("missionActive", 0), 1);
    EXPECT_EQ(store().intOr("currMissionAch", 0), missions().currentBoosterAchievemnt);
    EXPECT_EQ(store().intOr("currentBoosterRewardType", 0), missions().currentBoosterRewardType);

    std::set<int> goals, kinds;
    // The goal and the kind vary from call to call, so many draws are collected in sets and the
    // sets compared whole. That catches a value that should not turn up and also one that never
    // does.
    for (int i = 0; i < 200; ++i) {
        missions().activateMission();
        const int goal = missions().currentBoosterAchievemnt;
        goals.insert(goal);
        // The reward follows from the goal: 25 pays 20 levels, 30 pays 25 and 35 pays 30.
        EXPECT_EQ(missions().currentBoosterRewardLevel, goal - 5) << "goal " << goal;
        kinds.insert(missions().currentBoosterRewardType);
        EXPECT_EQ(missions().boosterLevel, 1);
    }
    EXPECT_EQ(goals, (std::set<int>{25, 30, 35}));
    EXPECT_EQ(kinds, (std::set<int>{3, 4, 5, 6, 7})) << "spear (2) is never promised";
}

TEST_F(BoosterMissionTest, ALevelCountsOnlyWhileAMissionRuns) {
    ASSERT_EQ(missions().missionActive, 0);
    const int before = missions().boosterLevel;
    missions().applyBoosterLevel();
    EXPECT_EQ(missions().boosterLevel, before);
    EXPECT_FALSE(store().has("misboosterLevel"));

    missions().activateMission();
    missions().applyBoosterLevel();
    missions().applyBoosterLevel();
    // A mission begins at level 1, so two counted levels make 3. Locking stops the count but
    // leaves the number standing; the next activation sets it back to 1.
    EXPECT_EQ(missions().boosterLevel, 3);
    EXPECT_EQ(store().intOr("misboosterLevel", 0), 3);
    EXPECT_TRUE(log.contains("--->"));
    missions().lockMission();
    missions().applyBoosterLevel();
    EXPECT_EQ(missions().boosterLevel, 3);
}

TEST_F(BoosterMissionTest, AMissionBoughtStaysRunningAcrossAStartWithWhatWasStored) {
    missions().activateMission();
    missions().applyBoosterLevel();
    // Copied before the restart, because the goal is drawn and a newly drawn one could differ.
    const int goal = missions().currentBoosterAchievemnt;
    relaunch();
    runner->runSeconds(5);
    // Paid for with gold: a restart does not take it away.
    EXPECT_EQ(missions().missionActive, 1);
    EXPECT_EQ(missions().boosterLevel, 2);
    EXPECT_EQ(missions().currentBoosterAchievemnt, goal);
    EXPECT_TRUE(log.contains("*******START CALLED"));
}

TEST_F(BoosterMissionTest, WonLevelsMoveItOnAndTheGoalsLastWinPaysThePromisedBooster) {
    hub().permData->gold = 1500;
    // Called by its registered names and with no arguments, so renaming the handler breaks this
    // test.
    HandlerRegistry::invoke("BoosterMissionManager", "unlockMission", {});
    ASSERT_EQ(missions().missionActive, 1);
    // The terms are copied now, since the payout ends the mission they belong to.
    const int goal = missions().currentBoosterAchievemnt, kindId = missions().currentBoosterRewardType;
    const int levels = missions().currentBoosterRewardLevel, before = kind(kindId).remainedLevels;
    // A won level, as the level end counts it.
    hub().currentState = GlobalVariables::STATE_GAMING;
    hub().levelEndShown = false;
    hub().showLevelEndPanel();
    EXPECT_EQ(missions().boosterLevel, 2);
    EXPECT_EQ(textOf(missions().boosterProgressText[0].get()), "LVL 2/" + std::to_string(goal));
    EXPECT_EQ(textOf(missions().rewardText[0].get()), "+" + std::to_string(levels));
    // With a goal of 25, the win above made the level 2 and these 23 calls bring it to 25. The
    // level is the one being played, not the number of wins, so nothing is paid yet; one more win,
    // the 25th in all, pays 20 booster levels.
    for (int won = 2; won < goal; ++won) missions().levelWon();
    EXPECT_EQ(missions().boosterLevel, goal);
    EXPECT_EQ(kind(kindId).remainedLevels, before) << "nothing before the goal's last level is won";
    missions().levelWon();
    EXPECT_EQ(kind(kindId).remainedLevels, before + levels);
    EXPECT_EQ(store().intOr(kind(kindId).key, 0), before + levels);
    EXPECT_EQ(missions().missionActive, 0) << "locked again, ready for the next";
    EXPECT_TRUE(missions().lockedArea[0]->activeSelf());
    // The mission is locked by now, so another win neither counts nor pays again.
    missions().levelWon();
    EXPECT_EQ(kind(kindId).remainedLevels, before + levels) << "paid once";
}

TEST_F(BoosterMissionTest, TheUpgradeScreenShowsTheLockThenThePromiseAndTheProgress) {
    hub().gameButtonManager->showUpgradeArea();
    runner->step();
    GameObject* locked = missions().lockedArea[0].get();
    ASSERT_NE(locked, nullptr);
    // activeInHierarchy() also needs every parent to be active, so it shows that the area is
    // really up on the opened screen.
    EXPECT_TRUE(locked->activeInHierarchy()) << "the way in, on the screen";
    EXPECT_FALSE(missions().missionArea[0]->activeInHierarchy());
    hub().permData->gold = 1000;
    // The click goes through the button's own wiring. Exactly 1000 gold is enough and leaves 0.
    locked->getComponent<Button>()->click();
    runner->step();
    EXPECT_EQ(hub().permData->gold, 0);
    EXPECT_FALSE(locked->activeInHierarchy());
    GameObject* area = missions().missionArea[0].get();
    EXPECT_TRUE(area->activeInHierarchy());
    GameObject* picture = area->find("progressbar/Image/thearea");
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->childCount(), 1u) << "the promised booster's picture";
}

} // namespace
