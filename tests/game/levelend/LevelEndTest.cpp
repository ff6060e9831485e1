/*
 * Plays levels to a win or a loss and checks the state, panels, gold, saved level and boosters
 * that follow. A test usually boots with chosen remote values, enters a level with play(), ends it
 * through lose() or showLevelEndPanel(), and runs the clock past the delay before the panel.
 * Further tests cover the booster offer, the gift pack and the golden path, pressing real buttons
 * or invoking handlers by name. Remote values and saved data outlive a relaunch within a test, so
 * a case that depends on a value sets it itself.
 */
#include <set>

#include <gtest/gtest.h>

#include "game/content/UiKit.h"

#include "engine/Random.h"
#include "engine/scene/HandlerRegistry.h"
#include "game/levelend/LevelEndFixture.h"
#include "game/gameplay/GoldManager.h"
#include "game/level/BuildingManager.h"
#include "game/menu/ContinueEnabled.h"
#include "game/menu/GoldenPathEntry.h"
#include "game/ads/AdPolicy.h"

using namespace zumbrel;
using zumbrel::test::LevelEndFixture;

namespace {
using LevelEndTest = LevelEndFixture;
} // namespace

// --- losing ---

TEST_F(LevelEndTest, ALossPaysTenGoldOnce) {
    // The ten gold are paid as soon as the loss is reported, not when the panel shows. The loss is
    // then reported again both during the panel's one-second wait and after it, and neither report
    // may pay.
    boot();
    play(3);
    const int before = gold();
    lose(20, 10);
    EXPECT_EQ(hub().currentState, GlobalVariables::STATE_GAME_OVER);
    EXPECT_EQ(gold(), before + 10);
    hub().showRetryPanel(); // the same loss reported twice
    runner->runSeconds(1.2);
    hub().showRetryPanel();
    EXPECT_EQ(gold(), before + 10);
}

TEST_F(LevelEndTest, AWinAfterALossIsIgnored) {
    boot();
    play(3);
    lose(20, 10);
    // The win arrives while the loss panel is still waiting, the moment when both ends could
    // overlap. It must leave no trace: no flag, no animation, no panel and no step of the counter.
    hub().showLevelEndPanel();
    EXPECT_FALSE(hub().levelEndShown);
    EXPECT_FALSE(on(hub().victoryAnim));
    // Runs past the one-second delay, so a win panel wrongly scheduled would be up by now.
    runner->runSeconds(1.5);
    EXPECT_EQ(hub().currentState, GlobalVariables::STATE_GAME_OVER);
    EXPECT_TRUE(panel("retryPanel2"));
    EXPECT_FALSE(panel("levelCompPanel3Endplus"));
    EXPECT_EQ(hub().levelEndcounter, 0);
}

TEST_F(LevelEndTest, ALossAfterAWinIsIgnored) {
    boot();
    play(3);
    hub().showLevelEndPanel();
    // Read after the win, so ten gold from a wrongly accepted loss would show as a difference.
    const int before = gold();
    hub().showRetryPanel();
    EXPECT_EQ(gold(), before);
    // Even back in play, a level whose end has begun cannot be lost.
    hub().currentState = GlobalVariables::STATE_GAMING;
    hub().showRetryPanel();
    EXPECT_EQ(gold(), before);
    hub().currentState = GlobalVariables::STATE_LEVEL_FINISHED;
    runner->runSeconds(1.5);
    EXPECT_TRUE(panel("levelCompPanel3Endplus"));
    EXPECT_FALSE(panel("retryPanel2"));
    EXPECT_FALSE(panel("retryPanel3"));
}

// The share gone is (total - left) / total, and the revive panel needs more than 55 %: 11 of 20 is
// exactly 55 % and stays on retryPanel2, while 56 of 100 moves on to retryPanel3. A total of 0 has
// no share to compute and must also end on retryPanel2.
TEST_F(LevelEndTest, TheLossPanelFollowsTheShareOfEnemiesGone) {
    struct Case {
        int revive;
        float total, left;
        const char* expected;
        const char* other;
    };
    const Case cases[] = {
        {1, 20, 9, "retryPanel2", "retryPanel3"},   // exactly 55 % gone
        {1, 100, 45, "retryPanel2", "retryPanel3"}, // exactly 55 % again
        {1, 20, 8, "retryPanel3", "retryPanel2"},   // 60 %
        {1, 100, 44, "retryPanel3", "retryPanel2"}, // 56 %
        {0, 20, 0, "retryPanel2", "retryPanel3"},   // all gone, but no revive
        {1, 0, 0, "retryPanel2", "retryPanel3"},    // a level without enemies
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "revive " << c.revive << ", " << c.left << " of " << c.total << " left");
        // Each case relaunches with its own revive value, since the one activated by the case
        // before would otherwise stay in force.
        boot({{"revive", c.revive}});
        play(3);
        lose(c.total, c.left);
        EXPECT_FALSE(panel(c.expected)) << "the panel waits a second";
        runner->runSeconds(1.1);
        // Both panels are checked so that two showing at once fails too.
        EXPECT_TRUE(panel(c.expected));
        EXPECT_FALSE(panel(c.other));
    }
}

TEST_F(LevelEndTest, TheRetryPanelWithFailboosterOffFillsAndHidesTheInLevelBoxes) {
    // With failbooster at 0 the plain retryPanel takes the place of retryPanel2, and the boxes of
    // the level's own display must be out of sight while it is up.
    boot({{"failbooster", 0}});
    play(3);
    lose(20, 10);
    runner->runSeconds(1.1);
    EXPECT_TRUE(panel("retryPanel"));
    EXPECT_FALSE(panel("retryPanel2"));
    for (const char* box : {"progressarea", "goup", "boosterprogress"}) {
        GameObject* o = hub().gameui->find(box);
        EXPECT_FALSE(on(o)) << box;
    }
}

TEST_F(LevelEndTest, ALossWhileTheMenuShowsShowsNoPanel) {
    boot({{"revive", 1}});
    play(3);
    // 18 of 20 enemies are gone and revive is on, so without the menu this loss would bring up
    // retryPanel3.
    lose(20, 2);
    // The menu comes up after the loss but before the panel is due, so the check has to happen
    // when the wait ends, not when the loss is reported.
    buttons().startPanel->setActive(true); // back to the menu during the wait
    runner->runSeconds(1.5);
    EXPECT_FALSE(panel("retryPanel2"));
    EXPECT_FALSE(panel("retryPanel3"));
}

// --- revive ---

TEST_F(LevelEndTest, TheReviveCountdownRunsTenSecondsThenTheOfferShrinks) {
    boot({{"revive", 1}});
    play(3);
    lose(20, 2);
    // The countdown starts with the panel, so the times below count from the frame in which it was
    // found.
    ASSERT_TRUE(waitFor("retryPanel3"));
    auto* cont = gen().retryPanel3->getComponent<ContinueEnabled>();
    ASSERT_NE(cont, nullptr);
    GameObject* number = cont->countdown.get();
    GameObject* holder = cont->reviveButton.get();
    // The number is 9 less the whole seconds passed: 5 after 4.5 s, 1 after 8.5 s and 0 after 9.2
    // s. Showing 9 down to 0 for a second each makes the ten seconds.
    EXPECT_EQ(textOf(number), "9");
    runner->runSeconds(4.5);
    EXPECT_EQ(textOf(number), "5");
    runner->runSeconds(4.0); // 8.5 s
    EXPECT_EQ(textOf(number), "1");
    runner->runSeconds(0.7); // 9.2 s
    EXPECT_EQ(textOf(number), "0");
    EXPECT_EQ(cont->countdownInt, 0);
    runner->runSeconds(0.6); // 9.8 s
    EXPECT_FLOAT_EQ(holder->localScale().x, 1.0f) << "the offer stays a second after 0";
    runner->runSeconds(0.6); // 10.4 s
    EXPECT_NEAR(holder->localScale().x, 0.0f, 1e-4);
    EXPECT_NEAR(number->localScale().x, 0.0f, 1e-4);
    EXPECT_TRUE(panel("retryPanel3")) << "the rest of the panel stays";
    // Only the offer and its number shrink. The button for going on without a revive must keep its
    // full size, or the player would be stuck on the panel.
    GameObject* skip = gen().retryPanel3->findDeep("continueButton");
    EXPECT_TRUE(on(skip));
    EXPECT_FLOAT_EQ(skip->localScale().x, 1.0f);
}

TEST_F(LevelEndTest, ShowingTheRevivePanelAgainRestartsTheCountdownAtFullSize) {
    boot({{"revive", 1}});
    play(3);
    lose(20, 2);
    ASSERT_TRUE(waitFor("retryPanel3"));
    // Long enough for the offer to have shrunk to nothing, so the restart has a scale to restore
    // as well as a number.
    runner->runSeconds(10.5);
    auto* cont = gen().retryPanel3->getComponent<ContinueEnabled>();
    // Hiding and showing the panel is what restarts the countdown. After another 3.5 s the number
    // is 9 - 3 = 6, which shows that it runs again and at the normal pace.
    gen().retryPanel3->setActive(false);
    gen().retryPanel3->setActive(true);
    EXPECT_EQ(textOf(cont->countdown.get()), "9");
    EXPECT_FLOAT_EQ(cont->reviveButton->localScale().x, 1.0f);
    runner->runSeconds(3.5);
    EXPECT_EQ(textOf(cont->countdown.get()), "6");
}

TEST_F(LevelEndTest, AReviveGivesSixLivesAndPlayOn) {
    boot({{"revive", 1}});
    play(3);
    // The ball starts from no lives, so the six found afterwards come from the revive alone.
    ball().life = 0;
    const float left = 2;
    lose(20, left);
    ASSERT_TRUE(waitFor("retryPanel3"));
    // Calls the handler by class and method name; the result tells whether such a handler was
    // found and run.
    ASSERT_TRUE(HandlerRegistry::invoke("GameButtonManager", "revive"));
    EXPECT_EQ(ball().life, 6);
    EXPECT_EQ(hub().currentState, GlobalVariables::STATE_GAMING);
    EXPECT_FALSE(panel("retryPanel3"));
    EXPECT_TRUE(on(hub().player));
    EXPECT_EQ(hub().level, 3) << "the same level goes on";
    // A revive continues the level as it stood, so the enemies still standing are neither refilled
    // nor cleared.
    EXPECT_EQ(gen().enemyLeft, left);
}

// --- winning ---

TEST_F(LevelEndTest, TheLevelCompletePanelComesASecondAfterTheWin) {
    struct Case {
        std::vector<std::pair<std::string, int>> remotes;
        int saved;
        int counter;
        const char* expected;
    };
    // Activated values outlive a launch, so every case names the four keys.
    const std::vector<std::pair<std::string, int>> defaults = {
        {"skinmode", 1}, {"spinnerwithbooster", 1}, {"freeboosteron", 0}, {"quicklevelpass", 1}};
    const std::vector<std::pair<std::string, int>> plain = {
        {"skinmode", 0}, {"spinnerwithbooster", 0}, {"freeboosteron", 0}, {"quicklevelpass", 1}};
    const std::vector<std::pair<std::string, int>> slow = {
        {"skinmode", 1}, {"spinnerwithbooster", 1}, {"freeboosteron", 0}, {"quicklevelpass", 0}};
    // With the default values, levels 1 and 4 get the bar panel and levels 5 and 10 the wheel.
    // Without skinmode and spinnerwithbooster the plain versions of both appear. With
    // quicklevelpass at 0 the counter decides on level 3: even values give the wheel, odd ones the
    // booster offer.
    const Case cases[] = {
        {defaults, 1, 0, "levelCompPanel3Endplus"},
        {defaults, 4, 0, "levelCompPanel3Endplus"},
        {defaults, 5, 0, "levelCompPanel2Cark"},
        {defaults, 10, 0, "levelCompPanel2Cark"},
        {plain, 2, 0, "levelCompPanel3End"},
        {plain, 5, 0, "levelCompPanelCark"},
        {slow, 3, 0, "levelCompPanel2Cark"},
        {slow, 3, 1, "levelEndBooster"},
        {slow, 3, 2, "levelCompPanel2Cark"},
        {slow, 3, 5, "levelEndBooster"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "saved level " << c.saved << ", levelEndcounter " << c.counter << ", "
                                        << c.expected);
        boot(c.remotes);
        play(c.saved);
        // Set after the launch and before the win, because the choice of panel uses the value from
        // before this win.
        hub().levelEndcounter = c.counter;
        hub().showLevelEndPanel();
        EXPECT_EQ(hub().currentState, GlobalVariables::STATE_LEVEL_FINISHED);
        EXPECT_TRUE(hub().levelEndShown);
        EXPECT_TRUE(on(hub().victoryAnim));
        // The two checks bracket the one-second delay: nothing at 0.9 s, the panel at 1.1 s.
        runner->runSeconds(0.9);
        EXPECT_FALSE(panel(c.expected));
        runner->runSeconds(0.2);
        EXPECT_TRUE(panel(c.expected));
        // The counter goes up by one when the panel shows; a win whose panel is held back by the
        // menu leaves it alone, as the next test checks.
        EXPECT_EQ(hub().levelEndcounter, c.counter + 1);
        EXPECT_EQ(hub().permData->savedLevel, c.saved) << "the level advances only with the next level";
    }
}

TEST_F(LevelEndTest, AWinWhileTheMenuShowsShowsNoPanel) {
    boot();
    play(1);
    hub().showLevelEndPanel();
    // The menu opens during the one-second wait, so the win is accepted but its panel must be
    // dropped when the wait ends.
    buttons().startPanel->setActive(true);
    runner->runSeconds(1.5);
    EXPECT_FALSE(panel("levelCompPanel3Endplus"));
    EXPECT_EQ(hub().levelEndcounter, 0);
}

TEST_F(LevelEndTest, TheContinueButtonGrowsAfterTwoSecondsAndLeadsToTheNextLevel) {
    boot();
    play(1);
    hub().showLevelEndPanel();
    ASSERT_TRUE(waitFor("levelCompPanel3Endplus"));
    EXPECT_EQ(textOf(hub().earnText.get()), "+100");
    GameObject* cont = gen().levelCompPanel3End->findDeep("continueButton");
    ASSERT_NE(cont, nullptr);
    // Scale 0 hides the button while the object stays active, so the test reads the scale and not
    // the active flag.
    EXPECT_FLOAT_EQ(cont->localScale().x, 0.0f);
    // 1.9 s is just short of the two-second hold; the further 0.5 s covers the end of the hold and
    // the growth to full size.
    runner->runSeconds(1.9);
    EXPECT_FLOAT_EQ(cont->localScale().x, 0.0f) << "held back for two seconds";
    runner->runSeconds(0.5);
    EXPECT_FLOAT_EQ(cont->localScale().x, 1.0f);

    const int before = gold();
    press(cont);
    // The burst pays about a second after the press, so reading gold right away would miss it. The
    // saved level has moved from 1 to 2 by the time the gold is there.
    EXPECT_EQ(gold(), before) << "the gold comes with the coin burst, a second later";
    runner->runSeconds(1.1);
    EXPECT_EQ(gold(), before + 100);
    EXPECT_EQ(hub().permData->savedLevel, 2);
    EXPECT_EQ(hub().level, 2);
    EXPECT_FALSE(hub().levelEndShown);
    EXPECT_EQ(hub().currentState, GlobalVariables::STATE_GAMING);
    EXPECT_FALSE(panel("levelCompPanel3Endplus"));
}

// --- the level-end booster offer ---

TEST_F(LevelEndTest, TheBoosterOfferIsFixedOnEvenEarlyLevels) {
    boot();
    struct Case {
        int saved;
        RewardedPlacement reward;
    };
    for (const Case c : {Case{2, RewardedPlacement::levelEndMallet}, Case{4, RewardedPlacement::levelEndTwinSpear},
                         Case{6, RewardedPlacement::levelEndProtector}, Case{8, RewardedPlacement::levelEndProtector2}}) {
        // Twelve draws in a row must agree. If the kind were drawn evenly from two, that would
        // happen by chance once in 4096 tries.
        for (int i = 0; i < 12; ++i) {
            hub().permData->setSavedLevel(c.saved);
            hub().boosterPanelAction(0);
            ASSERT_EQ(hub().currentRewardLevelEnd, c.reward) << "saved level " << c.saved << ", draw " << i;
        }
    }
    // The argument 0 opens levelEndBooster; with 1 the panel is levelEndBooster2, as the
    // free-booster tests check.
    EXPECT_TRUE(panel("levelEndBooster"));
}

TEST_F(LevelEndTest, TheBoosterOfferDrawsFromTwoOrFourKinds) {
    boot();
    struct Case {
        int freeboosteron;
        int saved;
        std::set<RewardedPlacement> expected;
    };
    const std::set<RewardedPlacement> two = {RewardedPlacement::levelEndMallet, RewardedPlacement::levelEndTwinSpear};
    const std::set<RewardedPlacement> four = {RewardedPlacement::levelEndMallet, RewardedPlacement::levelEndTwinSpear, RewardedPlacement::levelEndProtector,
                                RewardedPlacement::levelEndProtector2};
    const Case cases[] = {{0, 1, two}, {0, 3, two}, {0, 9, four}, {0, 12, four}, {1, 3, two}, {1, 6, four}};
    for (const Case& c : cases) {
        std::set<RewardedPlacement> seen;
        hub().permData->setSavedLevel(c.saved);
        // The set must match exactly, so a kind that never comes up fails as much as one that
        // should not. With four equally likely kinds, 80 draws would miss one less than once in a
        // billion runs.
        for (int i = 0; i < 80; ++i) {
            hub().boosterPanelAction(c.freeboosteron);
            seen.insert(hub().currentRewardLevelEnd);
        }
        EXPECT_EQ(seen, c.expected) << "freeboosteron " << c.freeboosteron << ", saved level " << c.saved;
    }
}

TEST_F(LevelEndTest, TheFreeBoosterOfferFixesItsKindOnOddLevelsFromFive) {
    boot({{"freeboosteron", 1}});
    struct Case {
        int saved;
        RewardedPlacement reward;
    };
    for (const Case c : {Case{5, RewardedPlacement::levelEndMallet}, Case{7, RewardedPlacement::levelEndTwinSpear},
                         Case{9, RewardedPlacement::levelEndProtector}, Case{11, RewardedPlacement::levelEndProtector2}}) {
        for (int i = 0; i < 12; ++i) {
            hub().permData->setSavedLevel(c.saved);
            // The argument 1 asks for the free-booster offer. Its fixed kinds sit on the odd
            // levels 5 to 11, in the order the ordinary offer uses for levels 2 to 8.
            hub().boosterPanelAction(1);
            ASSERT_EQ(hub().currentRewardLevelEnd, c.reward) << "saved level " << c.saved;
        }
    }
    EXPECT_TRUE(panel("levelEndBooster2"));
}

// The offer pictures only the booster it grants.
TEST_F(LevelEndTest, TheBoosterOfferShowsOnlyTheMatchingPicture) {
    boot();
    struct Case {
        int saved;
        const char* icon;
    };
    for (const Case c : {Case{2, "musta"}, Case{4, "twinspear"}, Case{6, "protector"}, Case{8, "protector2"}}) {
        hub().permData->setSavedLevel(c.saved);
        hub().boosterPanelAction(0);
        GameObject* icons = hub().levelEndBooster->findDeep("icons");
        ASSERT_NE(icons, nullptr);
        // Compares two booleans for each picture, so one wrong picture switched on fails just like
        // the right one missing. The mallet's picture goes by the name "musta".
        for (const char* name : {"musta", "twinspear", "protector", "protector2"})
            EXPECT_EQ(on(icons->find(name)), std::string(name) == c.icon) << "saved level " << c.saved << ": " << name;
    }
}

// Saved level 5 with the free boosters on gives its booster without an ad.
TEST_F(LevelEndTest, TheFreeOfferOnLevelFiveShowsTheFreeClaimOnly) {
    boot({{"freeboosteron", 1}});
    struct Case {
        int saved;
        bool free;
    };
    // Level 7 is odd and level 6 even, and both still ask for an ad: it is level 5 that is free.
    // Exactly one of the two claim buttons may show, since both at once would offer the same
    // booster twice.
    for (const Case c : {Case{5, true}, Case{7, false}, Case{6, false}}) {
        hub().permData->setSavedLevel(c.saved);
        hub().boosterPanelAction(1);
        EXPECT_EQ(on(hub().levelEndBooster->findDeep("claim2")), c.free) << "saved level " << c.saved;
        EXPECT_EQ(on(hub().levelEndBooster->findDeep("claim")), !c.free) << "saved level " << c.saved;
    }
}

TEST_F(LevelEndTest, TheFreeClaimGrantsMalletForFiveLevelsAndGoesOn) {
    boot({{"freeboosteron", 1}});
    play(5);
    // Later checks compare with these readings and not with fixed numbers, because saved data may
    // already hold gold or boosters.
    const int mallet = boosterLevels(BoosterManager::MALLET);
    const int before = gold();
    hub().boosterPanelAction(1);
    ASSERT_EQ(hub().currentRewardLevelEnd, RewardedPlacement::levelEndMallet);
    ASSERT_TRUE(panel("levelEndBooster2"));
    // Takes no ad, so the grant, the gold and the move to level 6 are all done when the handler
    // returns and no frames are run before the checks.
    ASSERT_TRUE(HandlerRegistry::invoke("GlobalVariables", "claimLevelEndBoosterFree"));
    EXPECT_TRUE(log.contains("activateMustaNoStart"));
    EXPECT_FALSE(panel("levelEndBooster2"));
    // The gift flow pays the level's gold and starts the next level, which wears the mallet.
    EXPECT_EQ(gold(), before + 100);
    EXPECT_EQ(hub().permData->savedLevel, 6);
    EXPECT_EQ(boosterLevels(BoosterManager::MALLET), mallet + 5);
    EXPECT_TRUE(hub().boosterManager->getABooster(BoosterManager::MALLET)->isActive());
}

TEST_F(LevelEndTest, TheRewardedBoosterClaimGrantsOneLevelWithoutFreeBoosters) {
    boot({{"freeboosteron", 0}}, true);
    // Level 4 has a fixed offer, the twin spear, so the expected booster is known without
    // controlling the random draw.
    play(4);
    const int twin = boosterLevels(BoosterManager::TWSPEAR);
    hub().boosterPanelAction(0);
    ASSERT_TRUE(HandlerRegistry::invoke("GlobalVariables", "claimLevelEndBooster"));
    EXPECT_EQ(hub().adPolicy->currentPlacement, RewardedPlacement::levelEndTwinSpear);
    // Gives the ad a frame to come up before it is completed.
    runner->step();
    ASSERT_TRUE(network().completeShown());
    runner->step(2);
    EXPECT_TRUE(log.contains("activateTwSpearNoStart"));
    EXPECT_FALSE(panel("levelEndBooster"));
    EXPECT_EQ(hub().permData->savedLevel, 5);
    // An ad brings one level here, while the free claim on level 5 brings five.
    EXPECT_EQ(boosterLevels(BoosterManager::TWSPEAR), twin + 1);
}

// --- the boss area's gift pack ---

TEST_F(LevelEndTest, TheGiftPackWithoutARewardedAdChangesNothing) {
    boot();
    play(3);
    hub().openLevelEndGiftPanel();
    // Remembers the last ad request, so the claim can be shown to make no new one when no ad is
    // available.
    const RewardedPlacement request = hub().adPolicy->currentPlacement;
    const int before = gold();
    ASSERT_TRUE(HandlerRegistry::invoke("GlobalVariables", "claimLevelEndGiftPack"));
    // Longer than the 2.4 s in which a watched pack shows its prize and its continue button, so a
    // late reaction would be seen too.
    runner->runSeconds(3);
    EXPECT_TRUE(log.contains("***REWARDED_BOOSTER"));
    EXPECT_EQ(hub().adPolicy->currentPlacement, request);
    EXPECT_FALSE(network().overlay().has_value());
    EXPECT_TRUE(on(hub().giftPackOpenButton));
    EXPECT_TRUE(on(hub().giftPackloseitButton));
    EXPECT_TRUE(on(hub().giftPackImage));
    EXPECT_FALSE(on(hub().giftPackContinueButton));
    EXPECT_EQ(gold(), before);
}

// Each booster prize of the pack says what it is, as the gold says its amount; a drone is
// drawn as a drone, not as a letter.
TEST_F(LevelEndTest, TheGiftPackBoosterPrizesCarryTheirNames) {
    boot();
    // Holds pointers to the hub's references, so nothing is copied and each object is looked up
    // when its turn comes.
    const std::pair<const Ref<GameObject>*, std::string> prizes[] = {{&hub().giftPackMallet, "musta"},
                                                                     {&hub().giftPacktwinspear, "twinspear"},
                                                                     {&hub().giftPackProtector, "protector"},
                                                                     {&hub().giftPackProtector2, "protector2"}};
    for (const auto& [prize, kind] : prizes) {
        SCOPED_TRACE(kind);
        GameObject* icon = prize->get();
        ASSERT_NE(icon, nullptr);
        EXPECT_EQ(textOf(icon->find("title")), UiKit::boosterText(kind).title);
    }
    for (const Ref<GameObject>* drone : {&hub().giftPackProtector, &hub().giftPackProtector2}) {
        // The letter would be a child named "mark", so its absence is part of the check. Both
        // drones have a rotor and a first gun; the second gun is checked on protector2.
        EXPECT_EQ(drone->get()->find("mark"), nullptr);
        EXPECT_NE(drone->get()->find("rotor"), nullptr);
        EXPECT_NE(drone->get()->find("gun1"), nullptr);
    }
    EXPECT_NE(hub().giftPackProtector2.get()->find("gun2"), nullptr);
}

TEST_F(LevelEndTest, TheGiftPackAdShowsOnePrizeThenTheContinueButton) {
    boot({}, true);
    play(3);
    hub().openLevelEndGiftPanel();
    const int before = gold();
    int levels = 0;
    // The prize is random, so the levels of all four boosters are summed: whichever booster comes,
    // the sum rises by one.
    for (int id : {BoosterManager::MALLET, BoosterManager::TWSPEAR, BoosterManager::PROTECTOR,
                   BoosterManager::PROTECTOR2})
        levels += boosterLevels(id);
    ASSERT_TRUE(HandlerRegistry::invoke("GlobalVariables", "claimLevelEndGiftPack"));
    EXPECT_EQ(hub().adPolicy->currentPlacement, RewardedPlacement::levelEndGiftPack);
    runner->step();
    ASSERT_TRUE(network().completeShown());
    runner->step();
    EXPECT_FALSE(on(hub().giftPackOpenButton));
    EXPECT_FALSE(on(hub().giftPackloseitButton));

    const Ref<GameObject>* prizes[] = {&hub().giftPackGold, &hub().giftPackMallet, &hub().giftPacktwinspear,
                                       &hub().giftPackProtector, &hub().giftPackProtector2};
    // Counts the visible prizes afresh on each call. Exactly one must show, since two would
    // promise more than is paid.
    auto shownPrizes = [&] {
        int n = 0;
        for (const auto* p : prizes) n += on(*p) ? 1 : 0;
        return n;
    };
    // The reveal falls between 1.0 s and 1.3 s after the ad, and the continue button between 2.1 s
    // and 2.4 s.
    runner->runSeconds(1.0);
    EXPECT_EQ(shownPrizes(), 0);
    EXPECT_TRUE(on(hub().giftPackImage));
    runner->runSeconds(0.3); // 1.3 s
    EXPECT_EQ(shownPrizes(), 1);
    EXPECT_FALSE(on(hub().giftPackImage));
    EXPECT_FALSE(on(hub().giftPackContinueButton));
    // The prize shown is the prize paid.
    int after = 0;
    for (int id : {BoosterManager::MALLET, BoosterManager::TWSPEAR, BoosterManager::PROTECTOR,
                   BoosterManager::PROTECTOR2})
        after += boosterLevels(id);
    // The picture on show decides which payment is expected: 250 gold with the boosters unchanged,
    // or one booster level with the gold unchanged.
    if (on(hub().giftPackGold)) {
        EXPECT_EQ(gold(), before + 250);
        EXPECT_EQ(after, levels);
    } else {
        EXPECT_EQ(gold(), before);
        EXPECT_EQ(after, levels + 1);
    }
    runner->runSeconds(0.8); // 2.1 s
    EXPECT_FALSE(on(hub().giftPackContinueButton));
    runner->runSeconds(0.3); // 2.4 s
    EXPECT_TRUE(on(hub().giftPackContinueButton));
}

// --- the ways on from a level's end ---

TEST_F(LevelEndTest, TheGiftPackGoesAwayByBothItsWaysOnAndComesBackFresh) {
    boot({}, true);
    play(4);
    BuildingManager& castle = *hub().buildingManager;
    // Hands the hub's gift panel to the building manager, since showRewardPanel() is called on the
    // manager and the checks look at the hub's panel.
    castle.rewardPanel = hub().giftPackPanel;
    // The watched round comes first on purpose: it leaves an opened pack behind, so the second
    // round shows whether the pack is reset.
    for (bool watched : {true, false}) {
        SCOPED_TRACE(watched ? "OPEN then CONTINUE" : "LOSE IT");
        castle.showRewardPanel();
        runner->runSeconds(1.1);
        ASSERT_TRUE(on(hub().giftPackPanel));
        EXPECT_TRUE(on(hub().giftPackOpenButton)) << "a fresh pack, not the last one's prize";
        EXPECT_TRUE(on(hub().giftPackloseitButton));
        EXPECT_FALSE(on(hub().giftPackContinueButton));
        if (watched) {
            press(hub().giftPackOpenButton.get());
            runner->step();
            ASSERT_TRUE(network().completeShown());
            // The continue button appears about 2.4 s after the ad, so it can be pressed by now.
            runner->runSeconds(2.5);
            press(hub().giftPackContinueButton.get());
        } else {
            press(hub().giftPackloseitButton.get());
        }
        runner->step();
        EXPECT_FALSE(on(hub().giftPackPanel)) << "the pack never stays over the next level";
        // Any of the three level-complete panels will do. Each wait steps up to two seconds and
        // stops at the first panel found.
        EXPECT_TRUE(waitFor("levelCompPanel3Endplus") || waitFor("levelCompPanel2Cark") ||
                    waitFor("levelCompPanel3End"))
            << "the level-complete panel follows";
        // Lets the panel settle before play() enters level 4 again for the next round.
        runner->runSeconds(3);
        play(4);
    }
}

TEST_F(LevelEndTest, EveryLevelCompletePanelOffersItsContinueAgain) {
    boot();
    // Level 2 reuses the panel object already shown for level 1, so a button left hidden or shrunk
    // after the first press would be caught in the second round.
    for (int level : {1, 2}) {
        SCOPED_TRACE(level);
        play(level);
        hub().showLevelEndPanel();
        ASSERT_TRUE(waitFor("levelCompPanel3Endplus"));
        // Past the two-second hold and the growth, so the button should have reached its full
        // size.
        runner->runSeconds(2.5);
        GameObject* cont = gen().levelCompPanel3End->findDeep("continueButton");
        ASSERT_TRUE(on(cont)) << "the way on shows on the panel's second showing too";
        EXPECT_FLOAT_EQ(cont->localScale().x, 1.0f);
        press(cont);
        runner->runSeconds(1.5);
        EXPECT_EQ(hub().level, level + 1);
    }
}

// --- the golden path ---

TEST_F(LevelEndTest, TheGoldenPathIsEnteredPlayedAndLeft) {
    boot({}, true);
    play(3);
    // Both helpers look up the current objects on each call, so they can be asked again after
    // every step of the test.
    auto movable = [&] { return ball().movable; };
    auto overlayUp = [&] { return on(hub().goldManager->goldenPathMainArea); };
    // Free: its entry starts at once, on the golden level.
    press(scene->find("openGoldenPathPanel"));
    runner->step();
    ASSERT_TRUE(on(hub().goldenPathEntry->goldenPathPanel));
    GameObject* free = hub().goldenPathEntry->goldenPathPanel->findDeep("enterGoldenPath");
    ASSERT_TRUE(on(free)) << "the first entry is free";
    EXPECT_FALSE(on(hub().goldenPathEntry->goldenPathPanel->findDeep("enterGoldenPathAds"))) << "a free entry and an ad at once";
    // This uses up the free entry, and the second part below relies on that. The three parts
    // therefore have to stay in this order.
    press(free);
    runner->step();
    ASSERT_TRUE(overlayUp());
    EXPECT_TRUE(on(hub().goldManager->goldenPathMainArea->findDeep("gpReadyText"))) << "the waiting card says nothing";
    EXPECT_TRUE(on(hub().goldManager->gpFreeButton));
    EXPECT_FALSE(on(hub().goldManager->gpAdButton)) << "a free entry is not asked for an ad";
    // The ball must not answer a flick while the waiting card is up; pressing the card's free
    // button releases it.
    EXPECT_FALSE(movable());
    press(hub().goldManager->gpFreeButton.get());
    runner->step();
    EXPECT_FALSE(overlayUp());
    EXPECT_TRUE(movable());
    EXPECT_EQ(hub().levelMode, LevelMode::GoldenPath);

    // With an ad: the level plays once the ad is watched.
    play(3);
    press(scene->find("openGoldenPathPanel"));
    runner->step();
    EXPECT_FALSE(on(hub().goldenPathEntry->goldenPathPanel->findDeep("enterGoldenPath"))) << "the next free entry waits";
    EXPECT_TRUE(on(hub().goldenPathEntry->goldenPathPanel->findDeep("enterGoldenPathAds")));
    press(hub().goldenPathEntry->goldenPathPanel->findDeep("enterGoldenPathAds"));
    runner->step();
    ASSERT_TRUE(network().completeShown());
    runner->step(2);
    EXPECT_FALSE(overlayUp());
    EXPECT_TRUE(movable());

    // Given up at the overlay: a normal level that answers the flick after START.
    play(3);
    // With ads no longer filling, the same button leads to the waiting card and not to an ad.
    network().setFill(false);
    press(scene->find("openGoldenPathPanel"));
    runner->step();
    press(hub().goldenPathEntry->goldenPathPanel->findDeep("enterGoldenPathAds"));
    runner->step();
    ASSERT_TRUE(overlayUp()) << "no ad came: the overlay waits with its own buttons";
    EXPECT_TRUE(on(hub().goldManager->gpAdButton));
    press(hub().goldManager->goldenPathMainArea->findDeep("cancelGoldenPathMain"));
    runner->step(2);
    EXPECT_FALSE(overlayUp());
    EXPECT_NE(hub().levelMode, LevelMode::GoldenPath);
    // After cancelling, the start bar is the only step left before play: the ball becomes movable
    // once START is pressed.
    ASSERT_TRUE(on(hub().levelStartBar));
    press(hub().levelStartBar->find("startButton"));
    runner->step();
    EXPECT_TRUE(movable());
    EXPECT_EQ(hub().currentState, GlobalVariables::STATE_GAMING);
}
