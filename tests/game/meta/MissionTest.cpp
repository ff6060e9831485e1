/*
 * Drives the mission button, its panels and the progress counters of a game resting on its menu,
 * and checks what is shown, paid and stored. A test puts a mission in place with atLevel or
 * onMission, then feeds it events or lets game time run. Closing the panel is the step that
 * settles a finished mission. The store outlives a relaunch while the managers are fetched again
 * through the hub, so what a restart keeps is exactly what had been saved.
 */
#include <gtest/gtest.h>

#include "game/flow/GameStateReport.h"
#include "game/flow/AutoPlayer.h"
#include "game/meta/MetaFixture.h"
#include "game/ads/AdPolicy.h"
#include "game/gameplay/ComboManager.h"
#include "game/level/BuildingManager.h"
#include "game/meta/MidTaskManager.h"
#include "game/core/RewardedPlacement.h"

namespace zumbrel::test {
namespace {

class MissionTest : public MetaFixture {
protected:
    // Dereferences the pointer unchecked, so a mission must exist; below level 15 there is none.
    // After a claim the call yields the next entry, so values of the old one have to be read
    // beforehand.
    Mission& current() { return *missions().getCurrentMission(); }
    // Plays the current hunt mission to its goal.
    void finishHunt() {
        Mission& m = current();
        // Feeds the mission's own enemy name once per point of its goal: a goal of 3 takes three
        // calls. With a targetHunt of 0 nothing is fed, so this suits hunt missions only.
        for (int i = 0; i < m.targetHunt; ++i) missions().increasecurrentHunt(m.enemyname);
    }
};

TEST_F(MissionTest, TheButtonIsLockedBelowLevelFifteen) {
    struct Case {
        int level;
        bool locked;
    };
    // 14 and 15 are the two sides of the threshold. The locked case runs first in the same scene,
    // so the second pass also shows that the lock comes off again.
    for (const Case& c : {Case{14, true}, Case{15, false}}) {
        SCOPED_TRACE(c.level);
        atLevel(c.level);
        MissionManager& mm = missions();
        EXPECT_EQ(mm.lockback->activeSelf(), c.locked);
        EXPECT_EQ(mm.locktext->activeSelf(), c.locked);
        EXPECT_EQ(mm.unlockback->activeSelf(), !c.locked);
        mm.buttonClickEvent();
        EXPECT_EQ(showing(mm.missionLockedPanel), c.locked);
        EXPECT_EQ(showing(mm.missionPanel), !c.locked);
        // Below 15 there is no mission to count for.
        EXPECT_EQ(mm.hasCurrentMission(), !c.locked);
        // Only one of the two panels is open, but closing both leaves a clear menu for the next
        // pass. The mission at level 15 is unfinished, so nothing is claimed here.
        mm.closeLockedPanel();
        mm.closeMissionPanel();
    }
}

TEST_F(MissionTest, ProgressIsSavedAtEachStepAndSurvivesARestart) {
    atLevel(15);
    ASSERT_TRUE(missions().hasCurrentMission());
    EXPECT_EQ(missions().currentMissionIndex, 0);
    const std::string enemy = current().enemyname;
    // The padded name counts and the foreign one does not, which leaves the count at 1 after two
    // calls.
    missions().increasecurrentHunt("  " + enemy + " ");
    missions().increasecurrentHunt("someoneelse");
    EXPECT_EQ(current().currentHunt, 1);
    // The test makes no save call of its own: the step itself must have written the new count.
    EXPECT_NE(store().getString("currentMissionJson").value_or("").find("\"currentHunt\":1"), std::string::npos);
    relaunch();
    runner->runSeconds(5);
    ASSERT_TRUE(missions().hasCurrentMission());
    EXPECT_EQ(current().currentHunt, 1);
    EXPECT_EQ(textOf(current().missionArea->find("missionval")), "1/" + std::to_string(current().targetHunt));
}

TEST_F(MissionTest, ACastleFlagCountsForAFlagMissionOnly) {
    // The test leans on entry 1 of the mission list being a flag mission; the assertion stops it
    // early if the list is reordered.
    onMission(1);
    ASSERT_GT(current().targetCastleCollect, 0);
    hub().buildingManager->increaseFlag();
    hub().buildingManager->increaseFlag();
    EXPECT_EQ(current().currentCastleCollect, 2);
    // Two flags are enough, so the entry's goal may not be higher than two for this to hold.
    EXPECT_TRUE(missions().isCompleted());
    // A hunt mission takes no flags.
    onMission(0);
    hub().buildingManager->increaseFlag();
    EXPECT_EQ(current().currentCastleCollect, 0);
    EXPECT_FALSE(missions().isCompleted());
}

TEST_F(MissionTest, AComboMissionCountsOnlyItsTrimmedWord) {
    onMission(3);
    ASSERT_GT(current().targetCombo, 0);
    const std::string word = current().comboname;
    struct Case {
        std::string text;
        int after;
    };
    // The numbers are running totals, not increments. The bare word makes 1 and the word in blanks
    // and a tab makes 2; the exclamation mark, another word and the empty text all leave it at 2.
    const Case cases[] = {{word, 1}, {"  " + word + "\t", 2}, {word + "!", 2}, {"NICE", 2}, {"", 2}};
    for (const Case& c : cases) {
        missions().increaseCurrentCombo(c.text);
        EXPECT_EQ(current().currentCombo, c.after) << "'" << c.text << "'";
    }
}

TEST_F(MissionTest, AComboChainReportsItsRankWordOncePerChain) {
    onMission(3);
    hub().comboOn = true;
    ComboManager& combos = *hub().combManager;
    for (int chain = 1; chain <= 2; ++chain) {
        // Seven hits half a second apart stay inside one chain, and together they add a single
        // point: the count is 1 after the first round and 2 after the second.
        for (int hit = 0; hit < 7; ++hit) {
            combos.combo();
            runner->runSeconds(0.5);
        }
        EXPECT_EQ(current().currentCombo, chain);
        // Past the chain's 3 s, the next hit breaks it.
        runner->runSeconds(4);
        // This hit comes 4.5 s after the last one and is spent on ending the old chain, so the
        // next round's seven hits all fall after the break.
        combos.combo();
    }
}

TEST_F(MissionTest, AnUnclaimedPlayTimeMissionIsPlayedAgainAfterARestart) {
    store().setInt("currentMission", 2);
    store().remove("currentMissionJson");
    // The goal is cut to one minute in the list before atLevel loads the entry, to keep the
    // simulated time short.
    missions().missions[2].targetPlaytime = 1;
    atLevel(15);
    ASSERT_TRUE(current().isPlayTime());
    missions().saveCurrent();
    // 59 s and then 2 s more straddle the one-minute goal without depending on the exact frame at
    // which it is reached.
    runner->runSeconds(59);
    EXPECT_FALSE(missions().isCompleted());
    runner->runSeconds(2);
    EXPECT_TRUE(missions().isCompleted());
    EXPECT_TRUE(log.contains("***Time Mission Completed!"));
    missions().saveCurrent();  // the completed state goes with the next save...
    relaunch();
    runner->runSeconds(5);
    // ...but is not taken back: the saved one-minute goal comes back and runs from the start.
    ASSERT_TRUE(missions().hasCurrentMission());
    EXPECT_EQ(current().targetPlaytime, 1);
    // Five seconds have run since the relaunch. Had the 61 s played earlier been kept, the mission
    // would be complete already.
    EXPECT_FALSE(missions().isCompleted());
    runner->runSeconds(61);
    EXPECT_TRUE(missions().isCompleted());
}

TEST_F(MissionTest, ClaimingPaysTheGoldAndPointsOnceOrTwiceOver) {
    for (int factor : {1, 2}) {
        SCOPED_TRACE(factor);
        // The first pass moves the current mission on to entry 1, so each pass has to put entry 0
        // back.
        onMission(0);
        finishHunt();
        const int gold0 = hub().permData->gold, hi0 = hub().permData->hiscore;
        // Read before the panel closes, because current() names the next mission afterwards.
        const int gold = current().goldReward, points = current().pointReward;
        ASSERT_GT(gold, 0);
        ASSERT_GT(points, 0);
        // The panel is opened on the finished mission first, since its buttons are what tell a
        // claim from a plain close.
        missions().buttonClickEvent();
        EXPECT_TRUE(showing(missions().claimButton));
        EXPECT_TRUE(showing(missions().claimButtonAd));
        EXPECT_FALSE(showing(missions().gotItButton));
        if (factor == 1) missions().closeMissionPanel();
        else missions().closeMissionPanelAfterAds();
        EXPECT_EQ(hub().permData->gold, gold0 + gold * factor);
        EXPECT_EQ(hub().permData->hiscore, hi0 + points * factor);
        EXPECT_FALSE(showing(missions().missionPanel));
        // On to the next entry, saved, with a clean slate.
        EXPECT_EQ(missions().currentMissionIndex, 1);
        EXPECT_EQ(store().getInt("currentMission").value_or(-1), 1);
        EXPECT_FALSE(missions().isCompleted());
        // The finished entry is cleared in the list as well, so the old count cannot complete it
        // when it comes round again.
        EXPECT_EQ(missions().missions[0].currentHunt, 0);
        // The alert mark is looked for only after a short run, as it need not be up the moment the
        // panel closes.
        runner->runSeconds(1.6);
        EXPECT_TRUE(missions().redAlert->activeSelf());
    }
}

TEST_F(MissionTest, TheRewardedDoubleClaimArrivesThroughTheDispatcher) {
    onMission(0);
    finishHunt();
    // The fixture starts with fill off, so no ad is loaded until this is switched on.
    services->ads->setFill(true);
    // The loads that failed so far retry after their back-off.
    runner->runSeconds(40);
    ASSERT_TRUE(hub().adPolicy->isRewardedReady());
    const int gold0 = hub().permData->gold;
    // Only asks for the ad; the gold comes after the ad is reported as completed.
    missions().closeMissionPanelAds();
    runner->step();
    services->ads->completeShown();
    // The completion is handed over through the dispatcher, so a frame must run before the log and
    // the gold are read.
    runner->step();
    EXPECT_TRUE(log.contains("***COMPLETED! " + std::to_string(logNumber(RewardedPlacement::missionDouble))));
    // The reward is taken from entry 0 by index because current() has moved on by now.
    EXPECT_EQ(hub().permData->gold, gold0 + 2 * missions().missions[0].goldReward);
}

TEST_F(MissionTest, AnUnfinishedMissionOnlyClosesThePanel) {
    atLevel(15);
    const int gold0 = hub().permData->gold;
    missions().buttonClickEvent();
    EXPECT_TRUE(showing(missions().gotItButton));
    EXPECT_FALSE(showing(missions().claimButton));
    // The same call that pays for a finished mission; here it must leave both the gold and the
    // list position alone.
    missions().closeMissionPanel();
    EXPECT_FALSE(showing(missions().missionPanel));
    EXPECT_TRUE(log.contains("Tamamlanmadi"));
    EXPECT_EQ(hub().permData->gold, gold0);
    EXPECT_EQ(missions().currentMissionIndex, 0);
}

TEST_F(MissionTest, TheRandomPhaseKeepsItsEntryAndGoalAcrossRestarts) {
    const int last = static_cast<int>(missions().missions.size()) - 1;
    onMission(last);
    finishHunt();
    missions().closeMissionPanel();
    // The index now equals the list's size and no longer names an entry: with ten entries it would
    // go from 9 to 10. From here on currentMissionRandomIndex picks the entry.
    EXPECT_EQ(missions().currentMissionIndex, last + 1);
    const int entry = missions().currentMissionRandomIndex;
    EXPECT_EQ(store().getInt("currentMissionRandomIndex").value_or(-1), entry);
    EXPECT_EQ(missions().getCurrentMission(), &missions().missions[static_cast<size_t>(entry)]);
    const std::string saved = store().getString("currentMissionJson").value_or("");
    // A copy, so the ranges below are checked against the goal as first drawn.
    const Mission goal = current();
    // The new goal lies in its kind's range (the first kind the entry has).
    struct Range {
        int goal, lo, hi;
    };
    const Range ranges[] = {{goal.targetCastleCollect, 2, 4},     {goal.targetCombo, 1, 4},
                            {goal.targetCompleteFuelGame, 1, 3}, {goal.targetCompleteGoldenPath, 1, 3},
                            {goal.targetHunt, 2, 3},             {goal.targetPlaytime, 8, 11}};
    // The order of the rows matters: the first positive goal decides the kind and ends the loop,
    // so further goals of the same entry are not measured.
    for (const Range& r : ranges) {
        if (r.goal <= 0) continue;
        EXPECT_GE(r.goal, r.lo);
        EXPECT_LE(r.goal, r.hi);
        break;
    }
    // The second launch loads what the first one may have written back, so a goal drawn anew or
    // altered on loading would show. Comparing the whole JSON covers the goal and the progress,
    // not just the entry.
    for (int launch = 0; launch < 2; ++launch) {
        relaunch();
        runner->runSeconds(5);
        ASSERT_TRUE(missions().hasCurrentMission());
        EXPECT_EQ(missions().currentMissionIndex, last + 1);
        EXPECT_EQ(missions().getCurrentMission(), &missions().missions[static_cast<size_t>(entry)]);
        EXPECT_EQ(current().toJson(), saved);
    }
}

TEST_F(MissionTest, ThePrizeAreaFollowsTheKindOfPrize) {
    struct Case {
        int gold, points;
        const char* shown;  // null: the areas stay as they were
    };
    // The case without a prize must come last: it finds prizeArea3 still on from the case before,
    // which gives "stay as they were" something to keep.
    const Case cases[] = {{200, 100, "prizeArea1"}, {0, 300, "prizeArea2"}, {300, 0, "prizeArea3"}, {0, 0, nullptr}};
    atLevel(15);
    MissionManager& mm = missions();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gold * 1000 + c.points);
        // Taken before the click, as the click is what switches the areas.
        const bool before[3] = {mm.prizeArea1->activeSelf(), mm.prizeArea2->activeSelf(), mm.prizeArea3->activeSelf()};
        current().goldReward = c.gold;
        current().pointReward = c.points;
        mm.buttonClickEvent();
        const Ref<GameObject>* areas[] = {&mm.prizeArea1, &mm.prizeArea2, &mm.prizeArea3};
        for (int i = 0; i < 3; ++i) {
            const bool expected = c.shown ? (*areas[i])->name() == c.shown : before[i];
            EXPECT_EQ((*areas[i])->activeSelf(), expected) << (*areas[i])->name();
        }
        // Area 0 serves a prize of both kinds, area 1 points alone and area 2 gold alone. 200 gold
        // with 100 points is thus read from area 0, and 300 gold alone from area 2.
        if (c.shown && c.gold > 0) {
            EXPECT_EQ(textOf((*areas[c.points > 0 ? 0 : 2])->findDeep("goldtxt")), std::to_string(c.gold));
        }
        if (c.shown && c.points > 0) {
            EXPECT_EQ(textOf((*areas[c.gold > 0 ? 0 : 1])->findDeep("pointtxt")), std::to_string(c.points) + "pts");
        }
        mm.closeMissionPanel();
    }
}

TEST_F(MissionTest, TheLevelGroupStripShowsTheGroupOfTheSavedLevel) {
    MidTaskManager& mid = *hub().midTaskManager;
    hub().giftpackOn = true;
    hub().permData->setSavedLevel(6);
    mid.initTask();
    EXPECT_TRUE(mid.progressPanel->activeSelf());
    const char* numbers[] = {"5", "6", "7", "8"};
    // Level 6 falls in the group 5 to 8, and the marks run up to and including the saved level, so
    // 5 and 6 are ticked.
    const bool marked[] = {true, true, false, false};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(textOf(mid.levelObject[i]->find("text")), numbers[i]);
        EXPECT_EQ(textOf(mid.levelObjectNew[i]->find("text")), numbers[i]);
        EXPECT_EQ(mid.completedObject[i]->activeSelf(), marked[i]);
        EXPECT_EQ(mid.completedObjectNew[i]->activeSelf(), marked[i]);
    }
    // The strip depends on giftpackOn as well as on the level, and initTask has to run again for
    // the change to show.
    hub().giftpackOn = false;
    mid.initTask();
    EXPECT_FALSE(mid.progressPanel->activeSelf());
}

TEST_F(MissionTest, AnUnreadableSavedMissionStartsAfresh) {
    store().setInt("currentMission", 0);
    // The text is present but cannot be parsed, unlike in onMission, where the key is removed. The
    // mission must then come from the list, with no progress.
    store().setString("currentMissionJson", "{not json");
    atLevel(15);
    ASSERT_TRUE(missions().hasCurrentMission());
    EXPECT_EQ(current().currentHunt, 0);
    EXPECT_GT(current().targetHunt, 0);
    EXPECT_TRUE(log.contains("currentMissionJson unreadable"));
}

// On the menu with a mission done, the built-in player claims it (TASKS, then CLAIM) before it
// presses PLAY, as a player would; the next mission of the list is then the current one.
TEST_F(MissionTest, TheBuiltInPlayerClaimsADoneMissionFromTheMenuThenPlays) {
    atLevel(16);
    ASSERT_TRUE(missions().hasCurrentMission());
    finishHunt();
    ASSERT_TRUE(missions().isCompleted());
    // Gold and reward are read before the player starts, because its claim changes both the purse
    // and the current mission.
    const int gold = hub().permData->gold;
    const int reward = current().goldReward;
    AutoPlayer* player = AutoPlayer::setEnabled(*scene, true);
    ASSERT_NE(player, nullptr);
    player->playSession = true;
    // Reaching the level screen within 30 s shows that PLAY was pressed; the checks below then
    // show that one claim came before it and paid the single reward.
    ASSERT_TRUE(runner->runUntil([&] { return currentScreen(*scene) == "level"; }, 30));
    EXPECT_EQ(player->missionsClaimed, 1);
    EXPECT_EQ(missions().currentMissionIndex, 1);
    EXPECT_EQ(hub().permData->gold, gold + reward);
    EXPECT_FALSE(showing(missions().missionPanel));
}

} // namespace
} // namespace zumbrel::test
