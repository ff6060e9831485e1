// Every claim pays what its panel shows when the finger lands, and a panel left by an ad closed
// early still has its way on.

#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "engine/Clock.h"
#include "engine/Time.h"
#include "engine/ui/RectTransform.h"
#include "game/levelend/LevelEndFixture.h"
#include "game/gameplay/GoldEffecter.h"
#include "game/menu/UpgradeManager.h"
#include "game/meta/CountdownManager.h"
#include "game/meta/TreasureManager.h"
#include "game/rewards/MultiplierManager.h"
#include "game/rewards/SpinManager.h"
#include "game/ads/AdPolicy.h"

using namespace zumbrel;
using zumbrel::test::LevelEndFixture;

namespace {

// Adds shortcuts to the chest and the main gift on top of the level-end fixture. The tests read
// what is shown first, then tap, then compare the gold gained with that reading.
class ClaimPaysShownTest : public LevelEndFixture {
protected:
    TreasureManager& treasure() { return *hub().treasureManager; }
    CountdownManager& mainGift() { return *hub().countdownManager; }
    // The chest shown, counted down and opened on its ready view.
    void openReadyChest() {
        // Setting lastInit 1000 seconds back and the wait to 2 seconds lets the chest become ready
        // within the 2.5 seconds run below. A failed ASSERT in this helper leaves only the helper,
        // and the calling test carries on.
        TreasureManager& t = treasure();
        t.lastInit = Time::time - 1000;
        t.countdownTotalTime = 2;
        t.checkCountdown();
        runner->runSeconds(2.5);
        ASSERT_TRUE(t.treasureReady);
        press(t.treasureObject.get());
        runner->step();
        ASSERT_TRUE(on(t.area2));
    }
    // The search is limited to the ready view, area2. A missing button comes back as null, which
    // press() reports as a failure.
    GameObject* chestButton(const char* name) { return treasure().area2->findDeep(name); }
};

TEST_F(ClaimPaysShownTest, TheWheelPaysItsClaimTextAtEveryStopTime) {
    // With the value at 0 the gold wheel is used, with 1 the wheel that also has booster segments.
    // Ads must fill, since each claim goes through a rewarded ad.
    for (const int boosterWheel : {0, 1}) {
    boot({{"spinnerwithbooster", boosterWheel}}, true);
    play(3);
    // Stop times spread over a turn and a half, not on the test clock's 0.05 s grid.
    for (int i = 0; i < 24; ++i) {
        SCOPED_TRACE(std::to_string(i) + (boosterWheel ? " on the booster wheel" : " on the gold wheel"));
        GameObject* panel = gen().levelCompPanelWheel.get();
        panel->setActive(true);
        SpinManager& w = *panel->getComponentInChildren<SpinManager>(true);
        // The stops run from 0.3 s for i = 0 to 1.151 s for i = 23.
        runner->runSeconds(0.3 + 0.037 * i);
        // What the button shows: an amount, or on a booster segment the booster's name.
        const bool booster = w.isBooster;
        const std::string shown = textOf((booster ? w.boosterText : w.claimTextTM).get());
        const RewardedPlacement boosterType = w.currentRewardLevelEnd;
        const int before = gold();
        press(panel->findDeep("claimButton"));
        runner->runSeconds(0.5);
        if (booster) {
            EXPECT_EQ(hub().adPolicy->currentPlacement, boosterType) << "the booster shown, " << shown;
        } else {
            EXPECT_EQ(w.claimedAmount, std::stoi(shown));
        }
        // completeShown() reports whether there was an ad to finish, so a claim that opened none
        // fails here and not at the gold check.
        ASSERT_TRUE(network().completeShown());
        runner->step(2);
        if (!booster) {
            EXPECT_EQ(gold() - before, std::stoi(shown)) << "the text at the tap was " << shown;
        }
        // Lets the claim play out and hides both panels, so the next stop time starts without
        // leftovers from this one.
        runner->runSeconds(2.5);
        panel->setActive(false);
        hub().levelGenerator->retryPanel->setActive(false);
        runner->runSeconds(1.5);
    }
    }
}

TEST_F(ClaimPaysShownTest, TheBarShowsTheSegmentUnderItsCursorAndItsX2PaysMoreThanContinue) {
    for (int i = 0; i < 8; ++i) {
        SCOPED_TRACE(i);
        // A fresh launch for each stop time keeps one claim's gold and panels out of the next.
        boot({}, true);
        play(3);
        hub().showLevelEndPanel();
        ASSERT_TRUE(waitFor(gen().levelCompPanel3End->name(), 3.0));
        // Stop times off the 0.05 s grid, over a sweep of the bar.
        runner->runSeconds(2.0 + 0.071 * i);
        MultiplierManager* bar = MultiplierManager::shownBar(scene.get());
        ASSERT_NE(bar, nullptr);
        const int factor = bar->factorUnderCursor();
        const std::string shown = textOf(bar->rewardText2.get());
        const int continuePays = hub().upgradeManager->getLevelEndEarn();
        // A factor of 0 has no product to compare, so only the check below applies then.
        // Otherwise, with 100 for continuing and a factor of 3, the text would have to read 300.
        if (factor > 0) {
            EXPECT_EQ(std::stoi(shown), factor * continuePays) << "the cursor's segment, at once";
        }
        EXPECT_GT(std::stoi(shown), continuePays) << "an ad pays more than no ad";
        const int before = gold();
        press(gen().levelCompPanel3End->findDeep("showRewardedDouble"));
        ASSERT_TRUE(network().completeShown());
        runner->step(2);
        EXPECT_EQ(gold() - before, std::stoi(shown));
    }
}

TEST_F(ClaimPaysShownTest, AChestWhoseX2AdIsClosedEarlyIsStillPaidOnceByCollect) {
    boot({}, true);
    openReadyChest();
    const int before = gold();
    press(chestButton("collectx2"));
    runner->step();
    // Makes sure an ad is really up; closing nothing would leave the early close untested.
    ASSERT_TRUE(network().overlay().has_value());
    network().closeShown();
    runner->step(2);
    EXPECT_FALSE(on(treasure().buttonProtection)) << "the buttons are free again";
    EXPECT_EQ(gold(), before);
    press(chestButton("collect"));
    runner->step();
    // Collect pays the plain earnedVal once: the abandoned ad leaves neither a doubled amount nor
    // a first payment behind.
    EXPECT_EQ(gold(), before + treasure().earnedVal);
    EXPECT_TRUE(on(treasure().buttonProtection)) << "a second tap finds the blocker";
    runner->runSeconds(1.5);
    EXPECT_FALSE(on(treasure().treasurePanel));
}

TEST_F(ClaimPaysShownTest, AReadyChestClosedUnpaidStaysReadyInTheMenu) {
    boot({}, true);
    openReadyChest();
    const int before = gold();
    press(treasure().treasurePanel->findDeep("closeTreasurePanel"));
    runner->step();
    EXPECT_FALSE(on(treasure().treasurePanel));
    EXPECT_TRUE(on(treasure().treasureObject)) << "the chest is back";
    // Closing without collecting must not use the chest up, so the second opening below needs no
    // new countdown and still pays.
    EXPECT_TRUE(treasure().treasureReady);
    EXPECT_EQ(textOf(treasure().countdownText.get()), "READY!");
    press(treasure().treasureObject.get());
    runner->step();
    press(chestButton("collect"));
    EXPECT_EQ(gold(), before + treasure().earnedVal);
}

TEST_F(ClaimPaysShownTest, TwentyFourGoldRewardsInOneFramePayEachAndKeepTheCoinsBounded) {
    boot();
    GameObject* effect = hub().goldEffect.get();
    ASSERT_NE(effect, nullptr);
    // The effect's children are one centre object and the markers, so the markers are one fewer
    // than the children. Taken before a burst, while no coins are among them.
    const size_t markers = effect->childCount() - 1;
    const int before = gold();
    // Calls the reward directly, as it runs after an ad, so no ad has to fill. 24 rewards of 200
    // make 4800 gold.
    for (int i = 0; i < 24; ++i) hub().upgradeManager->showRewardedArmorInGameAfterAd();
    runner->step();
    EXPECT_EQ(gold(), before + 24 * 200);
    // With 6 markers this would be 1 + 6 + 144 = 151 children: no burst replaces or drops
    // another's coins.
    EXPECT_EQ(effect->childCount(), 1 + markers + 24 * markers) << "one coin per marker per burst";
    // Bursts a few frames apart while earlier coins still fly.
    runner->runSeconds(2);
    for (int i = 0; i < 16; ++i) {
        hub().showGoldEffect();
        runner->step(6);
    }
    size_t live = 0;
    // Destroyed coins can still be listed as children, so they are left out. The centre and
    // markers are counted, which is why the bound below includes them.
    for (size_t i = 0; i < effect->childCount(); ++i)
        if (!effect->child(i)->destroyed()) ++live;
    EXPECT_LE(live, 1 + markers + 16 * markers);
    runner->runSeconds(2);
    EXPECT_EQ(effect->childCount(), 1 + markers) << "every coin is gone again";
}

TEST_F(ClaimPaysShownTest, TheMainGiftOpensToATapWhenItsTimeIsUpAndCountsAgain) {
    boot({{"maingiftgold", 750}});
    CountdownManager& c = mainGift();
    // The due time is saved before startCountdown(), which has to find it. Two seconds ahead, the
    // gift is still closed after 1.5 s and open after 2.5 s.
    hub().permData->saveNextMainGiftTime(deviceClock().now().addSeconds(2).format());
    c.startCountdown();
    auto* box = c.giftArea->getComponent<Button>();
    ASSERT_NE(box, nullptr);
    EXPECT_FALSE(box->interactable) << "no button while it counts";
    runner->runSeconds(1.5);
    EXPECT_FALSE(c.giftReady);
    runner->runSeconds(1.0);
    EXPECT_TRUE(c.giftReady) << "the last second ends the wait";
    EXPECT_TRUE(on(c.giftArea));
    EXPECT_TRUE(box->interactable);
    EXPECT_EQ(textOf(c.mainGiftCountdownText.get()), "OPEN!");
    const int before = gold();
    press(c.giftArea.get());
    EXPECT_EQ(gold(), before + 750);
    EXPECT_FALSE(c.giftReady);
    EXPECT_FALSE(box->interactable);
    // 48 hours are 172800 seconds; the bound leaves 100 seconds of slack for time already counted
    // down.
    EXPECT_GT(c.secondsLeft, 172700) << "the next 48 hours";
    press(c.giftArea.get());
    EXPECT_EQ(gold(), before + 750) << "paid once";
}

} // namespace
