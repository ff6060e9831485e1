/*
 * Checks the loading bar's fill, the change from booster progress to level bar, and the bonus
 * item's life from a retry to the next level.
 */
#include <gtest/gtest.h>

#include "game/GameFixture.h"
#include "game/flow/RemoteConfigStartup.h"
#include "game/flow/LoadManager.h"
#include "game/menu/GameButtonManager.h"
#include "game/menu/LevelOverlay.h"

using namespace zumbrel;
using zumbrel::test::GameFixture;

// The bar shows progress / 0.9, held between 0 and 1: 0.45 gives 0.5, 0.9 is already full, and
// -0.2 gives 0.
TEST(LoadManagerBar, FollowsTheLoadUpToNineTenths) {
    struct Case {
        float progress, bar;
    };
    for (const Case c : {Case{0, 0}, Case{0.45f, 0.5f}, Case{0.9f, 1}, Case{1, 1}, Case{-0.2f, 0}})
        EXPECT_FLOAT_EQ(LoadManager::barValue(c.progress), c.bar) << c.progress;
}

using OverlayTest = GameFixture;

TEST_F(OverlayTest, BoosterProgressGivesWayToTheLevelBarOnlyInPlay) {
    runner->runSeconds(5); // the tutorial is up
    GameObject* progress = scene->find("gameui/progressarea");
    GameObject* booster = scene->find("gameui/boosterprogress");
    progress->setActive(false);
    booster->setActive(true);
    level_overlay::checkBoosterProgress();
    EXPECT_FALSE(progress->activeSelf()) << "nothing changes while the tutorial panel shows";
    // With the tutorial and start panels both hidden, the same call that did nothing above now
    // swaps the two bars.
    hub().tutorialPanel->setActive(false);
    hub().gameButtonManager->startPanel->setActive(false);
    level_overlay::checkBoosterProgress();
    EXPECT_TRUE(progress->activeSelf());
    EXPECT_FALSE(booster->activeSelf());
}

TEST_F(OverlayTest, TheBonusItemAppearsOnRetryAndGoesWithTheNextLevel) {
    runner->runSeconds(5);
    hub().retry();
    runner->step();
    // Has to stop the test: with no item here, the last check would pass without anything having
    // been removed.
    ASSERT_TRUE(hub().generatedBonusItem.alive());
    EXPECT_EQ(hub().bonusCount, 0);
    hub().nextLevel();
    runner->step();
    EXPECT_FALSE(hub().generatedBonusItem.alive());
}
