/*
 * Follows a booster from grant to use. A grant adds levels to a kind and saves them; the pick,
 * either one booster or the default armor, then decides what a level costs. boosterModify() puts
 * the picked look on the player and applyBoosterUsage() charges for it, a booster level or fuel,
 * so the pick has to be made before both. initAreas() rebuilds the list of kinds with levels left
 * and the picker's slots from those counts. The shop, the menu and the upgrade screen are tested
 * as ways into the same path.
 */
#include <limits>

#include <gtest/gtest.h>

#include "engine/scene/HandlerRegistry.h"
#include "game/economy/EconomyFixture.h"
#include "game/menu/BoosterShop.h"
#include "game/core/PermData.h"
#include "game/menu/GameButtonManager.h"

using namespace zumbrel;
using zumbrel::test::EconomyFixture;

namespace {
class BoosterTest : public EconomyFixture {
protected:
    // The picture names in the picker's slots, after the frame that removes the old ones.
    std::vector<std::string> slotPictures() {
        runner->step();
        std::vector<std::string> out;
        for (const Ref<GameObject>& slot : boosters().areas) {
            GameObject* area = slot->find("thearea");
            // An empty slot gives an empty string, so each slot keeps its place in the list and
            // child(0) is not asked of an area without children.
            out.push_back(area->childCount() ? area->child(0)->name() : "");
        }
        return out;
    }
};
} // namespace

TEST_F(BoosterTest, APickedBoosterThatRunsOutDropsOutAndTheArmorShowsAsPicked) {
    boosters().activateABooster(BoosterManager::SPEAR, 1);
    boosters().select(boosters().getABooster(BoosterManager::SPEAR));
    EXPECT_FALSE(boosters().defaultSelected);
    EXPECT_EQ(store().intOr("paid-spear-slct", 0), 1);
    boosters().applyBoosterUsage();
    EXPECT_EQ(kind(BoosterManager::SPEAR).remainedLevels, 0);
    // The fallback of -1 tells a stored 0 from a missing key: the count is written as 0, not
    // removed.
    EXPECT_EQ(store().intOr("paid-spear", -1), 0);
    // The used-up kind drops out here, when the list is rebuilt, and the pick falls back to the
    // armor.
    boosters().initAreas();
    EXPECT_TRUE(boosters().actives.empty());
    EXPECT_TRUE(boosters().defaultSelected);
    EXPECT_EQ(kind(BoosterManager::SPEAR).selected, 1) << "the record keeps its flag";
    EXPECT_EQ(slotPictures()[0], "plusArea");
}

TEST_F(BoosterTest, SurplusKindsAreNotShownAndFewerGetOnePlusSlot) {
    ASSERT_EQ(boosters().areas.size(), 4u);
    boosters().activateABooster(BoosterManager::TWSPEAR, 2);
    boosters().activateABooster(BoosterManager::PROTECTOR2, 4);
    // Two kinds fill two of the four slots, one plus follows and the last slot stays empty. With
    // six kinds there is no room for a plus.
    EXPECT_EQ(slotPictures(), (std::vector<std::string>{"twSpearPicture", "protector2Picture", "plusArea", ""}));
    for (int id = 2; id <= 7; ++id) boosters().activateABooster(id, 1);
    EXPECT_EQ(slotPictures(),
              (std::vector<std::string>{"spearPicture", "twSpearPicture", "twKnivePicture", "mustaPicture"}));
    // The kinds without a slot are still active; the picker just does not show them.
    EXPECT_EQ(boosters().actives.size(), 6u);
    GameObject* text = boosters().areas[1]->find("text");
    EXPECT_TRUE(text->activeSelf());
    // Grants add up: 2 levels first and 1 more in the loop make 3.
    EXPECT_EQ(textOf(text->find("text")), "3");
}

TEST_F(BoosterTest, AStoredNegativeCountLoadsAsZeroAndAGrantStartsFromZero) {
    store().setInt("paid-musta", -7);
    relaunch();
    runner->runSeconds(5);
    EXPECT_EQ(kind(BoosterManager::MALLET).remainedLevels, 0);
    EXPECT_FALSE(boosters().boosterExists());
    // Sets the saved count and the one in memory both to -7, so the grant meets a negative number
    // wherever it looks. The result is 10, not 3: the count is raised to 0 before the grant is
    // added.
    store().setInt("paid-musta", -7);
    kind(BoosterManager::MALLET).remainedLevels = -7;
    boosters().activateABooster(BoosterManager::MALLET, 10);
    EXPECT_EQ(kind(BoosterManager::MALLET).remainedLevels, 10);
    EXPECT_EQ(boosters().malletLevels, 10);
}

TEST_F(BoosterTest, AGrantThatOverflowsStoresZero) {
    // This is 2147483642, so 10 more goes 5 past the largest int. The sum becomes 0; it neither
    // wraps to a negative number nor stops at the maximum.
    const int big = std::numeric_limits<int>::max() - 5;
    boosters().activateABooster(BoosterManager::TWINKNIVE, big);
    EXPECT_EQ(store().intOr("paid-twinknive", 0), big);
    boosters().activateABooster(BoosterManager::TWINKNIVE, 10);
    EXPECT_EQ(kind(BoosterManager::TWINKNIVE).remainedLevels, 0);
    EXPECT_EQ(store().intOr("paid-twinknive", -1), 0);
    EXPECT_EQ(Booster::grantedLevels(3, -10), 0) << "a negative grant floors at 0";
}

TEST_F(BoosterTest, TheDefaultSlotChargesFuelAndABoosterShowsItsObjectInstead) {
    setTank(2, 100, 0);
    boosters().activateABooster(BoosterManager::SPEAR, 3);
    // Armor: fuel goes, no booster level does.
    boosters().boosterModify(false);
    boosters().applyBoosterUsage();
    // Each level played in the armor takes 20 from the tank here: 100 to 80, and later 80 to 60.
    // The level played with the spear in between takes none.
    EXPECT_FLOAT_EQ(up().currentFuel, 80);
    EXPECT_EQ(kind(BoosterManager::SPEAR).remainedLevels, 3);
    EXPECT_FALSE(boosters().anyInLevelBoosterShowing());
    EXPECT_TRUE(armor().getArmor(2)->gameItem->activeSelf());
    // A booster: its object shows, the armor comes off, no fuel goes, one level does.
    boosters().select(boosters().getABooster(BoosterManager::SPEAR));
    boosters().boosterModify(false);
    boosters().applyBoosterUsage();
    EXPECT_FLOAT_EQ(up().currentFuel, 80);
    EXPECT_TRUE(boosters().inGameSpear->activeSelf());
    EXPECT_FALSE(armor().getArmor(2)->gameItem->activeSelf());
    EXPECT_EQ(kind(BoosterManager::SPEAR).remainedLevels, 2);
    // Back to the armor: the earlier booster is not touched again.
    boosters().selectDefault();
    boosters().boosterModify(false);
    boosters().applyBoosterUsage();
    EXPECT_EQ(kind(BoosterManager::SPEAR).remainedLevels, 2);
    EXPECT_FLOAT_EQ(up().currentFuel, 60);
    EXPECT_FALSE(boosters().inGameSpear->activeSelf());
}

TEST_F(BoosterTest, LevelsOneAndTwoWithoutBoostersSkipTheUpgradeScreen) {
    // Switched off because this setting would let levels start without the upgrade screen, and the
    // level number would then make no difference.
    hub().noArmorScreen = false;
    const std::pair<int, bool> cases[] = {{1, false}, {2, false}, {3, true}};
    for (const auto& [level, screen] : cases) {
        SCOPED_TRACE(level);
        hub().permData->setSavedLevel(level);
        // Returns to the menu before each row, so a screen left open by the previous one is not
        // mistaken for this row's result.
        hub().gameButtonManager->backToMenu(false);
        runner->step();
        boosters().startWithBooster();
        runner->step();
        EXPECT_EQ(shown("upgradeArea"), screen);
        EXPECT_EQ(currentScreen(*scene), screen ? "level" : "level");
        if (screen) {
            EXPECT_TRUE(up().startButton->activeSelf());
            EXPECT_FALSE(up().closeButton->activeSelf());
        } else {
            EXPECT_EQ(hub().level, level);
            EXPECT_TRUE(shown("player")) << "the level started at once";
        }
    }
}

TEST_F(BoosterTest, ABoosterBoughtFromTheMenuIsWornByTheLevelItStarts) {
    for (const bool noArmorScreen : {true, false}) {
        SCOPED_TRACE(noArmorScreen ? "the level starts at once" : "through the upgrade screen");
        hub().noArmorScreen = noArmorScreen;
        // Clears counts, pick and slots, or the mallet from the first pass would still be worn in
        // the second and hide a purchase that picks nothing.
        for (auto& b : boosters().list) b->setLevelUsage(0);
        boosters().deselectAll();
        boosters().initAreas();
        // Level 1 goes with the direct start; level 3 is the first one that stops at the upgrade
        // screen.
        hub().permData->setSavedLevel(noArmorScreen ? 1 : 3);
        hub().gameButtonManager->backToMenu(false);
        runner->step();
        // Adds the difference, which may be negative, so the gold is exactly 7000 whatever was
        // there. The 1000 left below puts the mallet's price at 6000.
        hub().permData->increaseAndSaveGold(7000 - hub().permData->gold);
        hub().boosterShop->buyMalletWithGoldFromMenu();
        runner->step();
        EXPECT_EQ(hub().permData->gold, 1000);
        EXPECT_EQ(kind(BoosterManager::MALLET).selected, 1) << "bought to be worn";
        if (!noArmorScreen) {
            ASSERT_TRUE(shown("upgradeArea"));
            // On this route the purchase stops at the upgrade screen, and the level begins with
            // its start button.
            hub().gameButtonManager->startButton(false);
            runner->step();
        }
        EXPECT_TRUE(shown("player")) << "a level is in play";
        EXPECT_TRUE(boosters().malletShowing()) << "wearing the mallet";
    }
    // The spear bought from the menu is the next level's pick as well.
    hub().permData->increaseAndSaveGold(6000 - hub().permData->gold);
    hub().boosterShop->buySpearWithGoldFromMenu();
    EXPECT_EQ(kind(BoosterManager::SPEAR).selected, 1);
    EXPECT_FALSE(boosters().defaultSelected);
}

TEST_F(BoosterTest, NoStartGrantsPickTheKindWithoutStartingAndInGameGrantsShowIt) {
    boosters().activateMalletNoStart(3);
    EXPECT_EQ(kind(BoosterManager::MALLET).remainedLevels, 3);
    // Compares addresses: the pick is the very object in the list, so its remaining levels are the
    // ones that get used.
    EXPECT_EQ(boosters().selectedOne.get(), boosters().getABooster(BoosterManager::MALLET).get());
    EXPECT_FALSE(boosters().defaultSelected);
    EXPECT_FALSE(boosters().malletShowing());
    EXPECT_TRUE(log.contains("activateMustaNoStart"));
    boosters().activateInGameSpear(20);
    EXPECT_TRUE(boosters().inGameSpear->activeSelf());
    // Showing the spear also moves the pick: the mallet loses its flag, so one kind at a time is
    // selected.
    EXPECT_EQ(kind(BoosterManager::MALLET).selected, 0);
    EXPECT_EQ(kind(BoosterManager::SPEAR).selected, 1);
}

TEST_F(BoosterTest, LeftoverLevelsPayGoldOnce) {
    boosters().activateABooster(BoosterManager::SPEAR, 2);
    boosters().activateABooster(BoosterManager::MALLET, 1);
    const int before = hub().permData->gold;
    up().calculateBoosterGolds();
    EXPECT_EQ(hub().permData->gold, before + 600);
    // A second call finds no levels left to pay for, so the gold stays where the first call put
    // it.
    up().calculateBoosterGolds();
    EXPECT_EQ(hub().permData->gold, before + 600);
    EXPECT_EQ(store().intOr("nomoreboosterShown", 0), 1);
}
