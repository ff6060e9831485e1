/*
 * Checks how the tank, the spare cans and gold move together when fuel is won, burnt, bought or
 * refilled by time. The tests set a known tank with setTank, call one operation and compare the
 * fields, and in places the store, the labels and the signs. The refill tests also need a remote
 * switch, a server date and a current time in place before refreshFuel, since the countdown starts
 * from them.
 */
#include <functional>

#include <gtest/gtest.h>

#include "engine/ui/Slider.h"
#include "engine/scene/HandlerRegistry.h"
#include "game/economy/EconomyFixture.h"
#include "game/menu/FuelButtons.h"
#include "game/core/PermData.h"
#include "game/menu/FuelRecoverManager.h"
#include "game/menu/GameButtonManager.h"
#include "game/online/NetworkManager.h"

using namespace zumbrel;
using zumbrel::test::EconomyFixture;

namespace {
class FuelTest : public EconomyFixture {};

// The fill takes the manager as a parameter, so the table can be written with lambdas that capture
// nothing and be run later, once the tank is set.
struct FillCase {
    const char* name;
    float fuel;
    int cans;
    std::function<void(UpgradeManager&)> fill;
    float fuelAfter;
    int cansAfter;
};
} // namespace

// Passing 100 turns one full tank into a can and keeps the rest: 50 + 60 = 110 leaves 10 and a
// can, 100 + 60 = 160 leaves 60 and a can. The rows at 120 differ: the ad fill changes nothing,
// while the full fill pays its can and brings the tank down to 100.
TEST_F(FuelTest, FillsOverflowIntoCansAndLeaveAnOverfullTankAlone) {
    const FillCase cases[] = {
        {"full tank + 60: a can, and 60 in the tank", 100, 0, [](UpgradeManager& u) { u.fillFuelByAd(); }, 60, 1},
        {"50 + 60: 10 left over in the tank and a can", 50, 0, [](UpgradeManager& u) { u.fillFuelByAd(); }, 10, 1},
        {"40 + 20 stays below the top", 40, 2, [](UpgradeManager& u) { u.fillFuelByAdOneLevel(); }, 60, 2},
        {"an overfull tank takes nothing", 120, 0, [](UpgradeManager& u) { u.fillFuelByAdLevel(40); }, 120, 0},
        {"full fill above 100 still pays a can", 120, 0, [](UpgradeManager& u) { u.fullFuelFull(); }, 100, 1},
        {"half fill of a full tank", 100, 0, [](UpgradeManager& u) { u.fullFuelHalf(); }, 50, 1},
        {"full fill of 30: 30 and a can", 30, 0, [](UpgradeManager& u) { u.fullFuelFull(); }, 30, 1},
        {"an empty tank filled by 60", 0, 0, [](UpgradeManager& u) { u.fillFuelByAd(); }, 60, 0},
    };
    for (const FillCase& c : cases) {
        SCOPED_TRACE(c.name);
        setTank(2, c.fuel, c.cans);
        c.fill(up());
        EXPECT_FLOAT_EQ(up().currentFuel, c.fuelAfter);
        EXPECT_EQ(up().fuelCans, c.cansAfter);
        // The default of -1 matches no expected value, so a tank that was not saved fails here.
        EXPECT_DOUBLE_EQ(store().floatOr("currentFuel", -1), c.fuelAfter) << "saved at once";
        EXPECT_EQ(store().intOr("bidon", 0), c.cansAfter);
    }
}

TEST_F(FuelTest, BurningTheLastFuelOpensASpareCanAtOnce) {
    setTank(2, 10, 1);
    // 10 - 20 falls below empty. The opened can gives a full 100, and the 10 that were lacking are
    // not taken from it; without a can the tank stops at 0.
    up().decreaseFuel(20);
    EXPECT_FLOAT_EQ(up().currentFuel, 100);
    EXPECT_EQ(up().fuelCans, 0);

    setTank(2, 10, 0);
    up().decreaseFuel(20);
    EXPECT_FLOAT_EQ(up().currentFuel, 0) << "never below empty";
    up().init();
    EXPECT_TRUE(up().nofuel->activeSelf());
    EXPECT_TRUE(up().needsFuel->activeSelf()) << "no timed refill: the need-fuel sign shows";
}

TEST_F(FuelTest, ALevelOnePlayerNeverUsesFuelOrSeesItsSigns) {
    // Everything below depends on the starting level, so the test stops here if the launch gives
    // another one.
    ASSERT_EQ(up().currentCharLevel, 1);
    up().applyFuelUsage();
    up().applyFuelUsage();
    EXPECT_FLOAT_EQ(up().currentFuel, 100);
    // Set directly instead of through setTank, which would also need a character level. At level 2
    // an empty tank brings up a sign or a countdown; here both stay hidden.
    up().currentFuel = 0;
    up().refreshFuel();
    EXPECT_FALSE(up().needsFuel->activeSelf());
    EXPECT_FALSE(up().recoverFuelCountdown->activeSelf());
    up().init();
    EXPECT_TRUE(up().fuelupBlock->activeSelf()) << "the fuel section is locked before the first armor";
}

TEST_F(FuelTest, ArmorOffBurnsNoFuelAndWearsNothing) {
    setTank(3, 60, 0);
    up().activateArmor();
    GameObject* worn = armor().getArmor(3)->gameItem.get();
    EXPECT_TRUE(worn->activeSelf());
    up().deactivateArmor();
    EXPECT_FALSE(worn->activeSelf());
    up().applyFuelUsage();
    EXPECT_FLOAT_EQ(up().currentFuel, 60);
    // Back on with an empty tank: still nothing worn.
    up().currentFuel = 0;
    up().activateArmor();
    EXPECT_FALSE(worn->activeSelf());
    // The label follows the switch, not what is worn: the armor counts as on although the empty
    // tank keeps it hidden.
    EXPECT_EQ(textOf(up().disableButton->child(0)), "DISABLE ARMOR");
}

TEST_F(FuelTest, BuyingTheNextLevelSpendsItsPriceAndFillsTheTank) {
    // increaseAndSaveGold takes a change, not a total, so target minus held lands on the target
    // from either side: with 200 held it adds 500, with 900 it takes 200 away.
    hub().permData->increaseAndSaveGold(700 - hub().permData->gold);
    up().currentFuel = 30;
    // Read before the purchase, while level 2 is still the next one to buy.
    const int price = armor().getArmor(2)->price;
    EXPECT_TRUE(HandlerRegistry::invoke("UpgradeManager", "upgrade"));
    EXPECT_EQ(up().currentCharLevel, 2);
    EXPECT_EQ(store().intOr("currentCharLevel", 0), 2);
    EXPECT_FLOAT_EQ(up().currentFuel, 100);
    EXPECT_EQ(hub().permData->gold, 700 - price);
    EXPECT_EQ(textOf(up().charLevelTxt.get()), "LVL 2");
    EXPECT_FALSE(up().fuelupBlock->activeSelf());

    // Not enough for the next one: nothing changes.
    const int goldBefore = hub().permData->gold;
    up().upgradeNormal();
    EXPECT_EQ(up().currentCharLevel, 2);
    EXPECT_EQ(hub().permData->gold, goldBefore);
}

// A price of 1000 adds 100 and the other prices tried add 20. From 0, 100 exactly fits and gives
// no can; from 40, the sum of 140 leaves 40 and a can. At 90 and 500 the tank goes from 0 to 20
// and from 50 to 70.
TEST_F(FuelTest, BuyingFuelFillsATankOnlyAtAPriceOfExactly1000) {
    struct Case {
        int price;
        float fuel;
        float fuelAfter;
        int cansAfter;
    } cases[] = {{1000, 0, 100, 0}, {1000, 40, 40, 1}, {90, 0, 20, 0}, {500, 50, 70, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.price);
        setTank(2, c.fuel, 0);
        // Back to 5000 for each row, so that all the prices can be paid and the charge shows as
        // 5000 - price.
        hub().permData->increaseAndSaveGold(5000 - hub().permData->gold);
        up().setFuelPrice(c.price);
        up().purchaseFuel();
        EXPECT_FLOAT_EQ(up().currentFuel, c.fuelAfter);
        EXPECT_EQ(up().fuelCans, c.cansAfter);
        EXPECT_EQ(hub().permData->gold, 5000 - c.price);
    }
    // Exactly the price in gold buys it, down to no gold left.
    setTank(2, 0, 0);
    up().setFuelPrice(90);
    hub().permData->increaseAndSaveGold(90 - hub().permData->gold);
    up().purchaseFuel();
    EXPECT_FLOAT_EQ(up().currentFuel, 20);
    EXPECT_EQ(hub().permData->gold, 0);
    // Too poor: no fill and no charge.
    setTank(2, 0, 0);
    // The price is still the 90 set above, so 10 gold falls short.
    hub().permData->increaseAndSaveGold(10 - hub().permData->gold);
    up().purchaseFuel();
    EXPECT_FLOAT_EQ(up().currentFuel, 0);
    EXPECT_EQ(hub().permData->gold, 10);
}

// The lower end of a step belongs to it: 19.9 still costs the base price of 90, 20 already costs
// 120, and 40 costs 180. Holding a can overrides the tank: 55 costs 180 without one and 300 with
// one, and even an empty tank costs 300 with three cans.
TEST_F(FuelTest, TheMultipleGasPriceLadder) {
    remote("multiplegasprice", 1);
    remote("fuelPriceVal", 90);
    struct Case {
        float fuel;
        int cans;
        int price;
    } cases[] = {{10, 0, 90}, {19.9f, 0, 90}, {20, 0, 120}, {39, 0, 120}, {40, 0, 180}, {55, 0, 180},
                 {60, 0, 200}, {80, 0, 240}, {100, 0, 240}, {55, 1, 300}, {0, 3, 300}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fuel);
        setTank(2, c.fuel, c.cans);
        hub().fuelButtons->setGasPrice();
        EXPECT_EQ(up().fuelPrice, c.price);
        EXPECT_EQ(textOf(up().fuelPriceTxtInGameButtonTM.get()), std::to_string(c.price));
    }
    remote("multiplegasprice", 0);
    setTank(2, 55, 1);
    // 77 is no step of the ladder, and this tank with its can would cost 300 with the switch on,
    // so an unchanged 77 shows that nothing was written.
    up().setFuelPrice(77);
    hub().fuelButtons->setGasPrice();
    EXPECT_EQ(up().fuelPrice, 77) << "off: the price is left alone";
}

TEST_F(FuelTest, TheInLevelFuelButtonPaysWithGoldOrAsksForAnAd) {
    // The first press pays 90 of the 100 gold and adds 20, from 30 to 50. The 10 gold left cannot
    // pay for a second press, so the tank stays at 50 until the ad call adds 40.
    setTank(2, 30, 0);
    up().setFuelPrice(90);
    hub().permData->increaseAndSaveGold(100 - hub().permData->gold);
    hub().fuelButtons->inGameRewardedGasButton();
    EXPECT_FLOAT_EQ(up().currentFuel, 50);
    EXPECT_EQ(hub().permData->gold, 10);
    EXPECT_TRUE(hub().fuelButtons->fuelAdArea->activeSelf()) << "now too poor: the ad part shows";
    hub().fuelButtons->inGameRewardedGasButton();
    EXPECT_FLOAT_EQ(up().currentFuel, 50) << "the ad pays, not the button";
    hub().fuelButtons->inGameGasButtonAds();
    EXPECT_FLOAT_EQ(up().currentFuel, 90);
}

namespace {
// Adds the timed refill to the fuel tests. Tests of a missing server date must not use
// startEmptyTank, because it marks the date as good.
class RefillTest : public FuelTest {
protected:
    // The order counts: the switch, the duration, the date and the empty tank must all be set
    // before refreshFuel, which starts the countdown from them. The fixed noon makes the saved
    // refill time predictable.
    void startEmptyTank(int refillSeconds) {
        remote("recoverfuelcdwn", 1);
        remote("recoverfueltime", refillSeconds);
        hub().networkManager->dateOk = true;
        hub().networkManager->currentTime = DateTime::fromParts(2026, 3, 1, 12, 0, 0);
        setTank(2, 0, 0);
        up().refreshFuel();
    }
    std::string countdown() { return textOf(hub().fuelRecoverManager->countDownText.get()); }
};
} // namespace

TEST_F(RefillTest, CountdownTextsAtTheirFirstTick) {
    // The first tick has already taken a second off: 36000 s is ten hours and shows 09:59:59,
    // while 36001 s shows 10:00:00. The two rows cover the change from one hour digit to two.
    const std::pair<int, const char*> cases[] = {{36000, "09:59:59"}, {36001, "10:00:00"}, {5, "00:00:04"}};
    for (const auto& [secs, text] : cases) {
        SCOPED_TRACE(secs);
        // Clears the time saved by the previous row, so that the countdown starts afresh with this
        // row's duration.
        hub().permData->resetNextFuelRecoverTime();
        startEmptyTank(secs);
        EXPECT_TRUE(up().recoverFuelCountdown->activeSelf());
        EXPECT_FALSE(up().needsFuel->activeSelf());
        EXPECT_EQ(countdown(), text);
        EXPECT_EQ(hub().permData->nextFuelRecoverTime,
                  hub().networkManager->currentTime.addSeconds(secs).format());
    }
}

TEST_F(RefillTest, TheRefillLandsWhenTheTimeIsUp) {
    remote("recoverfuelBy", 70);
    // The text starts at 00:00:04, so three seconds later it reads 00:00:01, and after six seconds
    // in all the five are over.
    startEmptyTank(5);
    runner->runSeconds(3);
    EXPECT_EQ(countdown(), "00:00:01");
    runner->runSeconds(3);
    EXPECT_FLOAT_EQ(up().currentFuel, 70);
    EXPECT_FALSE(hub().permData->nextFuelRecoverTimeExists()) << "the refill time is used up";
    EXPECT_TRUE(log.contains("RESET NEXT FUEL RECOVER TIME"));
}

TEST_F(RefillTest, WithoutTheServersDateNothingStarts) {
    remote("recoverfuelcdwn", 1);
    ASSERT_FALSE(hub().networkManager->dateOk);
    setTank(2, 0, 0);
    up().refreshFuel();
    EXPECT_TRUE(log.contains("***********CD NOT STARTED"));
    EXPECT_FALSE(hub().permData->nextFuelRecoverTimeExists());
    runner->runSeconds(5);
    EXPECT_FLOAT_EQ(up().currentFuel, 0) << "the tank stays empty";
}

TEST_F(RefillTest, AnUnreadableSavedTimeEndsTheCountdownWithoutARefill) {
    // Saved before the tank is emptied, so that the countdown finds a refill time already there
    // and has to read it.
    hub().permData->saveNextFuelRecoverTime("not a date");
    startEmptyTank(5);
    runner->runSeconds(3);
    EXPECT_FLOAT_EQ(up().currentFuel, 0);
}

TEST_F(RefillTest, OpeningTheUpgradeScreenMidwayGoesOnCountingInsteadOfStartingOver) {
    remote("recoverfuelBy", 70);
    startEmptyTank(30);
    runner->runSeconds(20);
    // The server's time was read once, at the start; the screen opening re-reads it.
    up().init();
    EXPECT_TRUE(log.contains("***TOTAL SEC:  10"));
    // 20 + 11 = 31 s is just past the 30 s refill. Had the screen started the count over, only 11
    // s would have passed and the tank would still be empty.
    runner->runSeconds(11);
    EXPECT_FLOAT_EQ(up().currentFuel, 70) << "refilled 30 s after the tank ran dry";
}

TEST_F(RefillTest, WithoutTheServersDateAnEmptyTankShowsNeedFuelAndItsWaysToFuel) {
    remote("recoverfuelcdwn", 1);
    ASSERT_FALSE(hub().networkManager->dateOk);
    setTank(2, 0, 0);
    up().setFuelPrice(90);
    // 0 and 500 gold lie on either side of the price of 90, so each round expects one of the two
    // buttons shown and the other hidden.
    for (int goldHeld : {0, 500}) {
        SCOPED_TRACE(goldHeld);
        hub().permData->increaseAndSaveGold(goldHeld - hub().permData->gold);
        up().init();
        EXPECT_TRUE(up().needsFuel->activeSelf()) << "no refill is counting";
        EXPECT_TRUE(up().needsFuelInGame->activeSelf());
        EXPECT_FALSE(up().recoverFuelCountdown->activeSelf()) << "no \"-:-:-\" in its place";
        // The ways to fuel: gold when there is enough of it, the ad otherwise.
        EXPECT_EQ(up().purchaseFuelButton->activeSelf(), goldHeld >= 90);
        EXPECT_EQ(up().fuelAdButton->activeSelf(), goldHeld < 90);
    }
}
