/*
 * Plays the fuel minigame, in which a pointer swings over five targets and a shot at the current
 * one is paid for by watching a rewarded ad. Opening the panel hides the ball and starts the
 * swing; the last target touched stays current until another is touched. The shot lands first, the
 * ad follows, and only a completed ad fills the tank. Tests set the ad supply before opening the
 * panel, because the shot depends on an ad being ready.
 */
#include <gtest/gtest.h>

#include "engine/ui/RectTransform.h"
#include "game/economy/EconomyFixture.h"
#include "game/menu/FuelGameManager.h"
#include "game/ads/AdPolicy.h"
#include "game/core/PermData.h"
#include "game/menu/GameButtonManager.h"
#include "platform/LocalAdNetwork.h"

using namespace zumbrel;
using zumbrel::test::EconomyFixture;

namespace {

class FuelGameTest : public EconomyFixture {
protected:
    void SetUp() override {
        // The base set-up comes first, since the network and the hub used below come from it.
        EconomyFixture::SetUp();
        // The ad that greets a return to the game is closed, as a player would.
        if (network().overlay()) network().closeShown();
        runner->step(2);
    }
    FuelGameManager& game() { return *hub().gameObject()->getComponent<FuelGameManager>(); }
    LocalAdNetwork& network() { return *services->ads; }
    bool panelShown() { return hub().fuelGamePanel->activeInHierarchy(); }
    // Uses up the loaded rewarded ad with no other to follow.
    void noAdReady() {
        // Filling is switched off before the loaded ad is spent, or closing that ad could bring in
        // a new one.
        network().setFill(false);
        if (hub().adPolicy->isRewardedReady()) {
            hub().adPolicy->showRewarded(RewardedPlacement::retry, {});
            runner->step();
            network().closeShown();
            runner->step(2);
        }
        runner->runSeconds(2);
        ASSERT_FALSE(hub().adPolicy->isRewardedReady());
    }
    void aimAt(int target) {
        // The swing has to stop first, or it would overwrite the rotation; the step then lets the
        // game register the touched target.
        game().stopArrowMove();
        game().arrow->setRotation(game().hittableObjects[static_cast<size_t>(target)].angle);
        runner->step();
    }
};

TEST_F(FuelGameTest, ThePointerTouchesOneTargetAcrossItsWholeSwing) {
    const std::vector<Hittable>& targets = game().hittableObjects;
    ASSERT_EQ(targets.size(), 5u);
    const struct {
        float angle;
        int target;
    } cases[] = {{FuelGameManager::kStartAngle, 0}, {92.5f, 2}, {FuelGameManager::kEndAngle, 4},
                 {101.875f, 2},  // on the edge between two: the later one in the list
                 {140, -1}, {40, -1}};
    // The swing runs from the larger start angle down to the end angle. 140 and 40 lie outside it
    // and touch nothing, which gives -1.
    for (const auto& c : cases) EXPECT_EQ(FuelGameManager::touchedTarget(c.angle, targets), c.target) << c.angle;
    // Half-degree steps look for gaps: inside the swing a shot must always have a target.
    for (float a = FuelGameManager::kEndAngle; a <= FuelGameManager::kStartAngle; a += 0.5f)
        EXPECT_GE(FuelGameManager::touchedTarget(a, targets), 0) << a;
    int top = 0;
    for (const Hittable& h : targets) top += h.reward == 5 ? 1 : 0;
    EXPECT_EQ(top, 1) << "one top prize";
}

TEST_F(FuelGameTest, ATurnSwingsThePointerAndTheLastTargetTouchedStaysCurrent) {
    hub().openFuelGamePanel();
    runner->step();
    EXPECT_TRUE(panelShown());
    EXPECT_FALSE(hub().player->activeSelf()) << "the game's ball waits";
    EXPECT_EQ(game().currentHittable, 0) << "a target is current before the first shot";
    // Both start beyond any angle expected here, so the first reading replaces them.
    float low = 360, high = -360;
    for (int i = 0; i < 60; ++i) {
        runner->step();
        low = std::min(low, game().arrow->rotation());
        high = std::max(high, game().arrow->rotation());
    }
    EXPECT_LT(low, 70.0f);
    EXPECT_GT(high, 120.0f);
    aimAt(2);
    EXPECT_EQ(game().currentHittable, 2);
    // Even 140 degrees touches no target, so at 150 only the remembered one can remain.
    game().arrow->setRotation(150);
    runner->step();
    EXPECT_EQ(game().currentHittable, 2) << "moving off a target keeps it";
}

TEST_F(FuelGameTest, ShootingWithNoAdReadyShowsTheNoticeAndTheTurnGoesOn) {
    noAdReady();
    hub().openFuelGamePanel();
    runner->runSeconds(0.5);
    game().shotbutton();
    runner->runSeconds(0.3);
    EXPECT_TRUE(game().notLoadedYet->activeInHierarchy());
    // A refused shot must not count as fired, and both animations must keep running, so the player
    // can try again or leave.
    EXPECT_FALSE(game().shotted);
    EXPECT_TRUE(game().arrowCR.running());
    EXPECT_TRUE(game().hittableAnimCR.running());
    const float before = game().arrow->rotation();
    runner->runSeconds(0.2);
    EXPECT_NE(game().arrow->rotation(), before) << "the pointer keeps swinging";
    EXPECT_TRUE(game().closeButton->activeInHierarchy());
}

TEST_F(FuelGameTest, ARewardThreeTargetAtAFullTankPaysThirtyFuelAndACan) {
    network().setFill(true);
    runner->runSeconds(3);
    ASSERT_TRUE(hub().adPolicy->isRewardedReady());
    setTank(1, 100, 0);
    hub().openFuelGamePanel();
    runner->runSeconds(0.5);
    // The target is found by its reward, so the test does not depend on the order of the list.
    int three = -1;
    for (size_t i = 0; i < game().hittableObjects.size(); ++i)
        if (game().hittableObjects[i].reward == 3) three = static_cast<int>(i);
    ASSERT_GE(three, 0);
    aimAt(three);
    game().shotbutton();
    EXPECT_TRUE(game().shotted);
    EXPECT_TRUE(game().buttonProtector->activeInHierarchy());
    EXPECT_FALSE(game().closeButton->activeInHierarchy()) << "no leaving during the shot";
    // At 0.4 s the target has been hit but the ad is not finished, so the fuel must not have
    // changed yet.
    runner->runSeconds(0.4);
    EXPECT_FALSE(game().hittableObjects[static_cast<size_t>(three)].hittableObject->activeSelf()) << "the target is hit";
    EXPECT_FLOAT_EQ(up().currentFuel, 100) << "nothing before the ad";
    runner->runSeconds(1.2);
    ASSERT_TRUE(network().overlay().has_value()) << "the rewarded ad is on screen";
    ASSERT_TRUE(network().completeShown());
    runner->step(3);
    // Reward three is worth 30 fuel. 100 + 30 overflows the full tank: 100 becomes one can and 30
    // stays in the tank.
    EXPECT_FLOAT_EQ(up().currentFuel, 30);
    EXPECT_EQ(up().fuelCans, 1);
    EXPECT_FALSE(panelShown());
    EXPECT_TRUE(hub().player->activeSelf());
}

TEST_F(FuelGameTest, AnAdClosedBeforeItsRewardLeavesTheWayOnThatWasThereBefore) {
    network().setFill(true);
    runner->runSeconds(3);
    ASSERT_TRUE(hub().adPolicy->isRewardedReady());
    setTank(2, 40, 0);
    hub().permData->setSavedLevel(2);
    hub().gameButtonManager->showLevelStartBar();
    // The bar must be showing beforehand, because opening the panel hides it and an abandoned ad
    // has to bring it back.
    ASSERT_TRUE(hub().levelStartBar->activeSelf());
    hub().openFuelGamePanel();
    runner->runSeconds(0.5);
    ASSERT_FALSE(hub().levelStartBar->activeSelf());
    game().shotbutton();
    runner->runSeconds(1.5);
    ASSERT_TRUE(network().overlay().has_value());
    // closeShown() ends the ad without its reward, unlike completeShown(), so the panel closes and
    // the tank stays at 40.
    network().closeShown();
    runner->step(3);
    EXPECT_FALSE(panelShown());
    EXPECT_TRUE(hub().player->activeSelf()) << "the ball is back";
    EXPECT_TRUE(hub().levelStartBar->activeSelf()) << "and the start bar with it";
    EXPECT_FLOAT_EQ(up().currentFuel, 40) << "an unwatched ad pays nothing";
}

} // namespace
