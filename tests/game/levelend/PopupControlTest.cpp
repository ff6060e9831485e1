/*
 * Checks the limit on how many popups one level end may show, and what happens to the offers that
 * the limit holds back. The counters are filled either by playing a level to its end or directly
 * through setCounts, and then isAdProper, isArmorProper, showRate or showScore is asked for its
 * verdict. A blocked offer leaves a postponed flag behind, which outlives the counter reset done
 * by nextLevel, so flags and counts are checked separately. The table tests run all their cases in
 * one booted game, so every case first overwrites the state left by the one before.
 */
#include <gtest/gtest.h>

#include "engine/scene/HandlerRegistry.h"
#include "game/levelend/LevelEndFixture.h"
#include "game/menu/ConsentRateDialogs.h"
#include "game/ads/AdPolicy.h"

using namespace zumbrel;
using zumbrel::test::LevelEndFixture;

namespace {

class PopupControlTest : public LevelEndFixture {
protected:
    // The brace lists in the tables depend on this field order: {1, 0, 1, 0, 0} is one level-end
    // panel plus one upgrade screen. A reordered field would silently change what those rows mean.
    struct Counts {
        int levelendpanel, spinner, armorpanel, giftpanel, skinpanel;
    };
    // Overwrites all five counters instead of adding to them, but leaves the postponed flags
    // alone, so a test that cares about a flag has to set it itself.
    void setCounts(const Counts& c) {
        popups().levelendpanel = c.levelendpanel;
        popups().spinner = c.spinner;
        popups().armorpanel = c.armorpanel;
        popups().giftpanel = c.giftpanel;
        popups().skinpanel = c.skinpanel;
    }
    // Wins the level in play and presses the level-complete panel's continue button once it
    // has grown; the gift flow then runs the after-level popups and starts the next level.
    void winAndContinue() {
        hub().showLevelEndPanel();
        // A fatal assertion returns from this helper only, so the calling test carries on after a
        // failure here.
        ASSERT_TRUE(waitFor(gen().levelCompPanel3End->name()));
        runner->runSeconds(2.5);
        press(gen().levelCompPanel3End->findDeep("continueButton"));
        // Callers look at the offers, the ad overlay and the saved level right after this, so the
        // flow behind the button needs time to get that far.
        runner->runSeconds(1.1);
    }
};

} // namespace

TEST_F(PopupControlTest, TheLevelEndCountsItsPanelsAndTheNextLevelResetsThem) {
    boot();
    play(1);
    hub().showLevelEndPanel();
    runner->runSeconds(1.1);
    EXPECT_EQ(popups().levelendpanel, 1);
    EXPECT_EQ(popups().spinner, 0);
    EXPECT_TRUE(popups().isAdProper());
    play(5);
    hub().showLevelEndPanel();
    runner->runSeconds(1.1);
    // This is the second level end since boot, yet the count is 1 and not 2: the panel counted at
    // level 1 is gone. With the spinner that joins here the total is 1 + 1 = 2, which turns the ad
    // away.
    EXPECT_EQ(popups().levelendpanel, 1);
    EXPECT_EQ(popups().spinner, 1);
    EXPECT_FALSE(popups().isAdProper()) << "two popups at one level end are enough";
    // The other three counters are raised by hand, since a counter that was 0 all along would pass
    // the reset check below without being reset.
    popups().armorpanel = 1;
    popups().giftpanel = 1;
    popups().skinpanel = 1;
    popups().ratePosponed = true;
    popups().scoreboardPosponed = true;
    ASSERT_TRUE(HandlerRegistry::invoke("GameButtonManager", "nextLevel"));
    EXPECT_EQ(hub().permData->savedLevel, 6);
    for (int n : {popups().levelendpanel, popups().spinner, popups().armorpanel, popups().giftpanel,
                  popups().skinpanel})
        EXPECT_EQ(n, 0);
    EXPECT_TRUE(popups().ratePosponed) << "a postponed offer waits for the next level end";
    EXPECT_TRUE(popups().scoreboardPosponed);
}

TEST_F(PopupControlTest, AdsAndTheUpgradeScreenWaitForFewerThanTwoPopups) {
    boot(); // no interstitial loaded
    // The limit applies only while this switch is on, so the table would prove nothing without it.
    ASSERT_TRUE(hub().popupcontrol2On);
    struct Case {
        Counts counts;
        bool ad, armor;
    };
    // The ad verdict fits a total below two over all five counters, while the upgrade verdict
    // leaves armorpanel out. For {1, 0, 1, 0, 0} the ad sees 2 and is refused, but the upgrade
    // screen sees 1 and may come.
    const Case cases[] = {
        {{0, 0, 0, 0, 0}, true, true},  {{1, 0, 0, 0, 0}, true, true},   {{0, 0, 0, 0, 1}, true, true},
        {{1, 1, 0, 0, 0}, false, false}, {{0, 0, 0, 2, 0}, false, false}, {{0, 0, 0, 0, 2}, false, false},
        // The upgrade screen does not count itself.
        {{1, 0, 1, 0, 0}, false, true},  {{0, 0, 3, 0, 0}, false, true},
    };
    for (const Case& c : cases) {
        setCounts(c.counts);
        const Counts& n = c.counts;
        SCOPED_TRACE(testing::Message() << n.levelendpanel << n.spinner << n.armorpanel << n.giftpanel << n.skinpanel);
        EXPECT_EQ(popups().isAdProper(), c.ad);
        EXPECT_EQ(popups().isArmorProper(), c.armor);
    }
    // With the switch off the counts no longer matter: 5 times 3 makes 15 popups, and both
    // verdicts are still yes.
    hub().popupcontrol2On = false;
    setCounts({3, 3, 3, 3, 3});
    EXPECT_TRUE(popups().isAdProper());
    EXPECT_TRUE(popups().isArmorProper());
}

TEST_F(PopupControlTest, AnInterstitialDueKeepsTheUpgradeScreenAway) {
    boot({}, true);
    ASSERT_TRUE(hub().adPolicy->isInterstitialReady());
    // Zero counts would allow the upgrade screen, so the refusal below can come only from the
    // interstitial that is ready.
    setCounts({0, 0, 0, 0, 0});
    log.clear();
    EXPECT_FALSE(popups().isArmorProper());
    EXPECT_TRUE(log.contains("***ARMOR ICIN FAZLA EKRAN VAR. ARMOR GOSTERILMEYECEK!"));
    // With two popups the interstitial may not come, and neither may the upgrade screen.
    setCounts({1, 1, 0, 0, 0});
    EXPECT_FALSE(popups().isArmorProper());
}

TEST_F(PopupControlTest, TheRateOfferComesOnItsLevelsUnlessBlocked) {
    boot();
    // A due offer is either shown, which leaves the flag clear, or blocked, which sets it, so no
    // row expects both offered and postponedAfter.
    struct Case {
        int saved;
        bool adShown;
        Counts counts;
        bool postponedBefore;
        bool offered, postponedAfter;
    };
    const Case cases[] = {
        {8, false, {0, 0, 0, 0, 0}, false, true, false},  // "rateus1"
        {25, false, {1, 0, 0, 0, 0}, false, true, false}, // "rateus2", one popup is fine
        {35, false, {0, 0, 0, 0, 0}, false, true, false}, // "rateus3"
        {8, true, {0, 0, 0, 0, 0}, false, false, true},   // an interstitial was just shown
        {8, false, {1, 1, 0, 0, 0}, false, false, true},  // two popups already
        {9, false, {0, 0, 0, 0, 0}, false, false, false}, // not a rate level
        {9, false, {0, 0, 0, 0, 0}, true, true, false},   // the postponed offer comes now
        {9, true, {0, 0, 0, 0, 0}, true, false, true},    // and waits again when blocked
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "saved level " << c.saved << (c.adShown ? ", ad shown" : "")
                                        << (c.postponedBefore ? ", postponed" : ""));
        hub().permData->setSavedLevel(c.saved);
        // An offer shown in an earlier case would leave the panel on and spoil the cases that
        // expect no offer.
        hub().consentRateDialogs->rateUsPanel->setActive(false);
        setCounts(c.counts);
        popups().ratePosponed = c.postponedBefore;
        log.clear();
        EXPECT_EQ(popups().showRate(c.adShown), c.offered);
        EXPECT_EQ(on(hub().consentRateDialogs->rateUsPanel), c.offered);
        EXPECT_EQ(popups().ratePosponed, c.postponedAfter);
        EXPECT_EQ(log.contains("*** POSTPONED"), c.postponedAfter);
        // Calling back() on an empty list is undefined, so the test stops here if nothing was
        // logged.
        ASSERT_FALSE(log.lines().empty());
        EXPECT_EQ(log.lines().back(), "*** END");
    }
}

TEST_F(PopupControlTest, ARatedGameIsNotAskedAgain) {
    boot();
    hub().permData->setSavedLevel(8);
    // Level 8 is a rate level in the table above, so the click flag alone keeps the offer away. It
    // is not postponed either, so it will not return later.
    hub().permData->rateUsClicked = true;
    hub().consentRateDialogs->rateUsPanel->setActive(false);
    popups().showRate(false);
    EXPECT_FALSE(on(hub().consentRateDialogs->rateUsPanel));
    EXPECT_FALSE(popups().ratePosponed);
}

TEST_F(PopupControlTest, ARateLevelEndingWithAnInterstitialOffersTheRateAtTheNextLevelEnd) {
    boot({}, true);
    play(8);
    hub().permData->setInterstitialTime(1000); // an interstitial is due
    winAndContinue();
    EXPECT_TRUE(log.contains("*** POSTPONED"));
    EXPECT_TRUE(popups().ratePosponed);
    EXPECT_FALSE(on(hub().consentRateDialogs->rateUsPanel));
    ASSERT_TRUE(network().overlay().has_value()) << "the interstitial is what blocked the offer";
    ASSERT_TRUE(network().closeShown());
    runner->runSeconds(1.5);
    EXPECT_EQ(hub().permData->savedLevel, 9);
    ASSERT_EQ(hub().currentState, GlobalVariables::STATE_GAMING);

    // Level 9 is no rate level; the next interstitial is not due yet, so nothing blocks.
    winAndContinue();
    EXPECT_FALSE(network().overlay().has_value());
    // The flag set at level 8 brings this offer, and showing it clears the flag again.
    EXPECT_TRUE(on(hub().consentRateDialogs->rateUsPanel));
    EXPECT_FALSE(popups().ratePosponed);
    EXPECT_EQ(hub().permData->savedLevel, 10);
}

TEST_F(PopupControlTest, TheScoreboardComesEveryRankRangeLevelsUnlessBlocked) {
    boot();
    EXPECT_EQ(hub().rankRange, 10) << "the remote default";
    struct Case {
        int range, saved;
        bool adShown, rateShown;
        Counts counts;
        bool postponedBefore, postponedAfter;
    };
    // The blocked rows tell due from not due, because a block sets the flag only when the board
    // was due. With range 3, saved level 9 is a multiple and gets postponed, while 10 under the
    // same block leaves the flag clear.
    const Case cases[] = {
        {10, 10, true, false, {0, 0, 0, 0, 0}, false, true},  // due, an interstitial was shown
        {10, 20, false, true, {0, 0, 0, 0, 0}, false, true},  // due, the rate offer was shown
        {10, 30, false, false, {1, 1, 0, 0, 0}, false, true}, // due, two popups already
        {10, 10, false, false, {1, 0, 0, 0, 0}, false, false}, // due and shown
        {10, 6, true, false, {0, 0, 0, 0, 0}, false, false},  // not due
        {10, 6, false, false, {0, 0, 0, 0, 0}, true, false},  // the postponed board shows now
        {10, 6, true, false, {0, 0, 0, 0, 0}, true, true},    // and waits again when blocked
        {3, 9, true, false, {0, 0, 0, 0, 0}, false, true},
        {3, 10, true, false, {0, 0, 0, 0, 0}, false, false},
        {0, 5, true, false, {0, 0, 0, 0, 0}, false, false},   // a range of 0 is never due
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "rankRange " << c.range << ", saved level " << c.saved
                                        << (c.adShown ? ", ad shown" : "") << (c.rateShown ? ", rate shown" : "")
                                        << (c.postponedBefore ? ", postponed" : ""));
        hub().rankRange = c.range;
        hub().permData->setSavedLevel(c.saved);
        setCounts(c.counts);
        popups().scoreboardPosponed = c.postponedBefore;
        // Two of the blockers arrive as arguments; the third, two popups already shown, is read
        // from the counters set above.
        popups().showScore(c.adShown, c.rateShown);
        EXPECT_EQ(popups().scoreboardPosponed, c.postponedAfter);
    }
}
