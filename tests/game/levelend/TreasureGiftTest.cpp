/*
 * Puts a booted game into chosen states and checks how the treasure chest, the gift chooser, the
 * main gift countdown, the golden panel and the castle reward respond. Waiting is avoided by
 * moving a remembered or saved time into the past and asking the manager to look again; shorter
 * delays are run through the runner. Gold is read just before a payment, so a test sees only that
 * payment's difference. Panels, countdowns and payments react over frames, so a step or a run of
 * seconds stands between an action and its check.
 */
#include <string>

#include <gtest/gtest.h>

#include "engine/Clock.h"
#include "engine/Time.h"
#include "game/gameplay/BulletMover.h"
#include "game/levelend/LevelEndFixture.h"
#include "game/meta/GoldenPathPanelController.h"
#include "game/menu/LevelEndPanels.h"
#include "game/gameplay/GoldManager.h"
#include "game/level/BuildingManager.h"
#include "game/meta/CountdownManager.h"
#include "game/meta/GiftManager.h"
#include "game/meta/TreasureManager.h"
#include "game/menu/UpgradeManager.h"

using namespace zumbrel;
using zumbrel::test::LevelEndFixture;

namespace {
class TreasureGiftTest : public LevelEndFixture {
protected:
    // These accessors dereference the hub's pointers unchecked, so they may be used only once the
    // fixture has launched the game.
    TreasureManager& treasure() { return *hub().treasureManager; }
    GiftManager& gifts() { return *hub().giftManager; }
    CountdownManager& mainGift() { return *hub().countdownManager; }
};
} // namespace

TEST_F(TreasureGiftTest, WithTheDefaultsTheChestShowsAfterFiveMinutesAndIsReadyThreeMinutesLater) {
    boot();
    TreasureManager& t = treasure();
    ASSERT_EQ(t.appearTime, 300);
    ASSERT_EQ(t.countdownTotalTime, 180);
    // Moving lastInit back stands in for waiting. 299 s is one short of appearTime and keeps the
    // chest hidden, while exactly 300 s shows it, so the limit itself counts as reached.
    t.lastInit = Time::time - 299;
    t.checkCountdown();
    EXPECT_FALSE(on(t.treasureObject)) << "not before 300 s";
    t.lastInit = Time::time - 300;
    t.checkCountdown();
    EXPECT_TRUE(on(t.treasureObject));
    EXPECT_EQ(textOf(t.countdownText.get()), "03:00");
    // At 179.5 of the 180 seconds the text must still show a second left and the chest must not be
    // ready; one more second reaches 180.5, past the end.
    runner->runSeconds(179.5);
    EXPECT_FALSE(t.treasureReady);
    EXPECT_EQ(textOf(t.countdownText.get()), "00:01");
    runner->runSeconds(1.0);
    EXPECT_TRUE(t.treasureReady);
    EXPECT_EQ(textOf(t.countdownText.get()), "READY!");
    EXPECT_EQ(textOf(t.countdownText2.get()), "READY!");
}

TEST_F(TreasureGiftTest, ClickingTheChestBeforeReadyShowsTheNotReadyViewAndChangesNothing) {
    boot();
    TreasureManager& t = treasure();
    t.lastInit = Time::time - 1000;
    t.checkCountdown();
    runner->runSeconds(10);
    const int before = gold();
    press(t.treasureObject.get());
    EXPECT_TRUE(on(t.treasurePanel));
    EXPECT_TRUE(on(t.area1));
    EXPECT_FALSE(on(t.area2));
    EXPECT_TRUE(t.treasureOn);
    EXPECT_TRUE(on(t.treasureObject));
    EXPECT_EQ(gold(), before);
    // The countdown starts when the chest appears, not at lastInit, which lies 1000 s back: 180 -
    // 10 leaves 170.
    EXPECT_EQ(t.secondsLeft, 170);
}

TEST_F(TreasureGiftTest, AReadyChestOpensPaysAndStartsTheNextCycle) {
    // The tests that complete a rewarded ad pass true as the second argument; the wheel test that
    // wants no ad ready leaves it out.
    boot({}, true);
    TreasureManager& t = treasure();
    t.lastInit = Time::time - 1000;
    t.checkCountdown();
    runner->runSeconds(181);
    ASSERT_TRUE(t.treasureReady);
    press(t.treasureObject.get());
    EXPECT_TRUE(on(t.area2));
    EXPECT_FALSE(on(t.treasureObject));
    EXPECT_FALSE(t.treasureReady);
    EXPECT_FALSE(t.treasureOn);
    EXPECT_EQ(textOf(t.earnedText.get()), "500");
    // Read after the chest has opened, so the difference below is the doubled payment alone: 2 x
    // 500 = 1000. The ad needs a step to come up before completeShown() can finish it.
    const int before = gold();
    t.collectx2();
    EXPECT_TRUE(on(t.buttonProtection));
    runner->step();
    ASSERT_TRUE(network().completeShown());
    runner->step(2);
    EXPECT_EQ(gold(), before + 1000);
    runner->runSeconds(1.1);
    EXPECT_FALSE(on(t.treasurePanel));
    // The new cycle counts from the opening.
    t.checkCountdown();
    // lastInit was set 1000 s back, so if opening the chest had not restarted the cycle, this
    // check would show it again at once.
    EXPECT_FALSE(on(t.treasureObject));
}

TEST_F(TreasureGiftTest, TheChooserOffersAtMostThreeInterstitialsInARow) {
    boot({}, true);
    play(5);
    GiftManager& g = gifts();
    hub().popupcontrolOn = true;
    hub().noArmorScreen = true;
    hub().permData->adFreqInSec = 0;
    hub().permData->startAdLevel = 0;
    using R = GiftManager::Route;
    // Three interstitials use up the run, the plain route starts the count over, and the fifth
    // call is the first of a new run. That is why the count ends at 1.
    const R expected[] = {R::Interstitial, R::Interstitial, R::Interstitial, R::Plain, R::Interstitial};
    for (R want : expected) {
        // Each run leads on to the next level; the test stays on one with no other popup due.
        hub().permData->setSavedLevel(5);
        hub().level = 5;
        g.showGiftPanelProcess();
        EXPECT_EQ(g.lastRoute, want) << "run " << g.count;
        // The interstitial is closed, and a new one loads.
        network().closeShown();
        runner->runSeconds(1.5);
    }
    EXPECT_EQ(g.showInterstitialCount, 1);
}

TEST_F(TreasureGiftTest, TheArmorScreenComesAtMostEverySecondRunAndTheRateOfferResetsTheRun) {
    boot();
    play(5);
    GiftManager& g = gifts();
    hub().noArmorScreen = false;
    using R = GiftManager::Route;
    // The first run is plain, so the armor screen has to wait a run even at the start, and then
    // alternates.
    const R expected[] = {R::Plain, R::ArmorScreen, R::Plain, R::ArmorScreen};
    for (R want : expected) {
        g.showGiftPanelProcess();
        EXPECT_EQ(g.lastRoute, want);
        if (want == R::ArmorScreen) {
            EXPECT_TRUE(on(buttons().upgradeArea));
            EXPECT_TRUE(on(hub().upgradeManager->startButtonNextLevel));
            EXPECT_FALSE(on(hub().upgradeManager->closeButton));
            // The armor screen has its close button hidden here, so the test leaves it by the way
            // on to the next level before the next run.
            hub().levelEndPanels->nextLevelWithNoAds();
        }
        runner->step();
    }
    // A rate-us level with the pop-up control on: the run of interstitials starts over.
    hub().popupcontrolOn = true;
    // A count of two makes the reset visible; from zero, the check below would pass even if
    // nothing were reset.
    g.showInterstitialCount = 2;
    g.rateUsShouldBeShown = true;
    g.showGiftPanelProcess();
    EXPECT_EQ(g.lastRoute, R::RateUs);
    EXPECT_EQ(g.showInterstitialCount, 0);
}

TEST_F(TreasureGiftTest, AMainGiftTimeInThePastOpensTheGiftAtOnce) {
    boot();
    CountdownManager& c = mainGift();
    ASSERT_TRUE(on(c.giftArea));
    // 48 hours are 172800 s, so this allows up to 100 s to have passed since the first launch.
    EXPECT_GT(c.secondsLeft, 172700);
    EXPECT_FALSE(c.giftReady);
    // The time is saved as text, and startCountdown() reads it again. Being 60 s late must give
    // secondsLeft 0, not -60.
    hub().permData->saveNextMainGiftTime(deviceClock().now().addSeconds(-60).format());
    c.startCountdown();
    // The box stays, ready for its tap, instead of going with nothing paid.
    EXPECT_TRUE(on(c.giftArea));
    EXPECT_TRUE(c.giftArea2->activeSelf());
    EXPECT_TRUE(c.giftReady);
    EXPECT_EQ(c.secondsLeft, 0);
}

TEST_F(TreasureGiftTest, AnUnreadableMainGiftTimeHidesTheGiftAreasAndTheSavedTimeIsKept) {
    boot();
    CountdownManager& c = mainGift();
    hub().permData->saveNextMainGiftTime("not a date");
    c.startCountdown();
    EXPECT_FALSE(on(c.giftArea));
    // With value_or a cleared time fails the comparison instead of being read while empty.
    EXPECT_EQ(hub().permData->nextMainGiftTime.value_or(""), "not a date");
}

TEST_F(TreasureGiftTest, TheFirstStartCountsDownFortyEightHours) {
    CountdownManager& c = mainGift();
    // The fixture's first launch has run a few seconds already.
    runner->runSeconds(1.5);
    // Seven characters leave the last digit open, so anything from 47:59:50 to 47:59:59 passes and
    // the exact launch time does not matter.
    EXPECT_EQ(textOf(c.mainGiftCountdownText.get()).substr(0, 7), "47:59:5");
    EXPECT_EQ(textOf(c.mainGiftCountdownText2.get()), textOf(c.mainGiftCountdownText.get()));
    EXPECT_EQ(c.currentHour, 47);
    EXPECT_TRUE(hub().permData->nextMainGiftTime.has_value());
}

TEST_F(TreasureGiftTest, TheGoldenPanelShowsFourTimesTheGoldAndItsContinuePaysItOnceASecondLater) {
    boot();
    play(3);
    hub().goldManager->earnedGold = 37;
    GameObject* panel = gen().levelCompPanel3EndGolden.get();
    panel->setActive(true);
    runner->step();
    auto* ctl = panel->getComponent<GoldenPathPanelController>();
    // 4 x 37 = 148 is what the panel offers; the continue button pays only the plain 37.
    EXPECT_EQ(textOf(ctl->x2Text.get()), "148");
    EXPECT_EQ(textOf(ctl->earnedText.get()), "+37");
    const int before = gold();
    GameObject* cont = panel->findDeep("continueButton");
    ctl->continueButton(cont);
    EXPECT_FALSE(cont->activeSelf());
    EXPECT_TRUE(on(ctl->goldArea));
    // 0.9 s and then 1.1 s in all bracket the one-second delay of the payment.
    runner->runSeconds(0.9);
    EXPECT_EQ(gold(), before);
    runner->runSeconds(0.2);
    EXPECT_EQ(gold(), before + 37);
    EXPECT_EQ(hub().goldManager->earnedGold, 0);
    EXPECT_FALSE(panel->activeSelf());
}

TEST_F(TreasureGiftTest, OnceTheCastleRewardIsOnItsWayNoBulletHurtsTheBall) {
    boot();
    play(3);
    PlayerControl& b = ball();
    const int life = b.life;
    GameObject* bullet = scene->createObject("bullet");
    bullet->setTag("bullet");
    bullet->addComponent<BulletMover>();
    // A Ref tests false once its object is destroyed, which the raw pointer could not tell.
    const Ref<GameObject> flying(bullet);
    hub().buildingManager->showRewardPanel();
    runner->step(2);
    EXPECT_FALSE(flying) << "bullets in flight are gone";
    EXPECT_FALSE(b.movable);
    // A late hit (a bullet fired in the same frame) changes nothing.
    GameObject* late = scene->createObject("late");
    late->setTag("bullet");
    Collision2D hit;
    hit.gameObject = late;
    // The hit goes straight to the handler, so no physics contact is needed, and ten repeats would
    // expose even an occasional loss of life.
    for (int i = 0; i < 10; ++i) b.onCollisionEnter2D(hit);
    EXPECT_EQ(b.life, life);
    // Nor does any other loss report.
    hub().showRetryPanel();
    EXPECT_EQ(hub().currentState, GlobalVariables::STATE_GAMING);
    // The wait gives a retry panel that opens with a delay the time to appear.
    runner->runSeconds(1.5);
    EXPECT_FALSE(panel("retryPanel") || panel("retryPanel2") || panel("retryPanel3"));
    // The reward's way on ends the level as a won one.
    hub().buildingManager->loseGiftButton();
    EXPECT_FALSE(hub().buildingManager->rewardPending);
    EXPECT_EQ(hub().currentState, GlobalVariables::STATE_LEVEL_FINISHED);
}
